// The clipboard. On a desktop it is the one the desktop's programs share:
// what this process sets is offered to every program when the clipboard
// closes, and what another program offers is read from it. Memory (the
// headless display) keeps it in this process.
#include "clipboard_text.h"
#include "display/backend.h"
#include "display/text.h"
#include "global_memory.h"
#include "registry_file.h"
#include "shared_clipboard.h"
#include "utf16.h"

#include <platform/clipboard.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

using namespace platform::detail;

struct Clipboard
{
    std::mutex mutex;
    DWORD openBy = 0;  // thread id, 0 when closed
    // What this process set; the desktop's clipboard while this process holds it.
    std::map<UINT, HGLOBAL> blocks;
    // Read from another program since the clipboard was opened, freed when
    // it closes; null for a format it did not give.
    std::map<UINT, HGLOBAL> fetched;
    std::map<std::string, UINT, platform::detail::CaseInsensitiveLess> formats;
    std::map<UINT, std::string> names;
    UINT nextFormat = 0xC000;
    bool changed = false;  // emptied or set since opened
};

Clipboard& TheClipboard()
{
    static Clipboard* clipboard = new Clipboard;
    return *clipboard;
}

// The desktop's clipboard, asked only from the display's thread.
SharedClipboard* Shared()
{
    return OnDisplayThread() ? Display().Clipboard() : nullptr;
}

// Called with the lock held.
bool OpenHere(const Clipboard& clipboard)
{
    if (clipboard.openBy == GetCurrentThreadId())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

void FreeAll(std::map<UINT, HGLOBAL>& blocks)
{
    for (auto& [format, block] : blocks)
        if (block)
            GlobalFree(block);
    blocks.clear();
}

// Called with the lock held.
void Replace(std::map<UINT, HGLOBAL>& blocks, UINT format, HGLOBAL block)
{
    HGLOBAL& held = blocks[format];
    if (held && held != block)
        GlobalFree(held);
    held = block;
}

std::string BytesOf(HGLOBAL block)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy = bytes ? std::string(bytes, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return copy;
}

HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// What the desktop is offered: every block of a registered format under
// its name, and the text, the UTF-16 one where both are set.
ClipboardOffer OfferOf(const Clipboard& clipboard)
{
    ClipboardOffer offer;
    for (const auto& [format, block] : clipboard.blocks) {
        if (auto name = clipboard.names.find(format); name != clipboard.names.end())
            offer.blocks.emplace_back(name->second, BytesOf(block));
    }
    for (UINT format : {CF_TEXT, CF_UNICODETEXT})
        if (auto found = clipboard.blocks.find(format); found != clipboard.blocks.end())
            offer.text = platform::Utf16ToUtf8(ReadTextBlock(format, found->second).c_str());
    return offer;
}

// The desktop's clipboard when another program holds it, unless this
// process is setting the clipboard now; null when what is here counts.
// Called without the lock.
SharedClipboard* HeldElsewhere(Clipboard& clipboard, bool& nobody)
{
    nobody = false;
    {
        std::lock_guard lock(clipboard.mutex);
        if (clipboard.changed && clipboard.openBy == GetCurrentThreadId())
            return nullptr;
    }
    SharedClipboard* shared = Shared();
    if (!shared)
        return nullptr;
    const SharedClipboard::Holder holder = shared->Held();
    nobody = holder == SharedClipboard::Holder::Nobody;
    return holder == SharedClipboard::Holder::Another ? shared : nullptr;
}

// Once another program has taken the desktop's clipboard, or it has gone
// empty there, nothing this process set before is on it any more: a set
// that did not empty first must not offer it again.
// Called without the lock, while this thread has the clipboard open.
void ForgetIfTakenElsewhere(Clipboard& clipboard)
{
    {
        std::lock_guard lock(clipboard.mutex);
        if (clipboard.changed || clipboard.blocks.empty())
            return;
    }
    SharedClipboard* shared = Shared();
    if (!shared || shared->Held() == SharedClipboard::Holder::ThisProcess)
        return;
    std::lock_guard lock(clipboard.mutex);
    FreeAll(clipboard.blocks);
}

// Reads the format from another program once while the clipboard is open:
// the text formats come together from the text.
void Fetch(Clipboard& clipboard, SharedClipboard& shared, UINT format)
{
    std::string name;
    {
        std::lock_guard lock(clipboard.mutex);
        if (clipboard.fetched.count(format))
            return;
        if (auto found = clipboard.names.find(format); found != clipboard.names.end())
            name = found->second;
    }
    std::map<UINT, HGLOBAL> read;
    if (IsTextFormat(format)) {
        const std::optional<std::string> text = shared.ReadText();
        const std::u16string wide = text ? Utf8ToUtf16(text->c_str()) : std::u16string();
        for (UINT each : {CF_UNICODETEXT, CF_TEXT})
            read[each] = text ? MakeTextBlock(each, wide) : nullptr;
    } else {
        const std::optional<std::string> bytes = name.empty() ? std::nullopt : shared.Read(name);
        read[format] = bytes ? BlockOf(*bytes) : nullptr;
    }
    std::lock_guard lock(clipboard.mutex);
    for (auto& [each, block] : read)
        Replace(clipboard.fetched, each, block);
}

}  // namespace

UINT RegisterClipboardFormatA(LPCSTR formatName)
{
    if (!formatName || !*formatName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& clipboard = TheClipboard();
    std::lock_guard lock(clipboard.mutex);
    auto [entry, added] = clipboard.formats.emplace(formatName, clipboard.nextFormat);
    if (added) {
        if (clipboard.nextFormat == 0xFFFF) {
            clipboard.formats.erase(entry);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        clipboard.names[clipboard.nextFormat] = formatName;
        ++clipboard.nextFormat;
    }
    return entry->second;
}

BOOL OpenClipboard(HWND)
{
    auto& clipboard = TheClipboard();
    std::lock_guard lock(clipboard.mutex);
    DWORD self = GetCurrentThreadId();
    if (clipboard.openBy != 0 && clipboard.openBy != self) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.openBy = self;
    clipboard.changed = false;
    return TRUE;
}

BOOL CloseClipboard()
{
    auto& clipboard = TheClipboard();
    ClipboardOffer offer;
    bool offering = false;
    {
        std::lock_guard lock(clipboard.mutex);
        if (!OpenHere(clipboard))
            return FALSE;
        clipboard.openBy = 0;
        // What another program gave is read afresh each time, and a large
        // block a paste refused does not stay.
        FreeAll(clipboard.fetched);
        offering = std::exchange(clipboard.changed, false);
        if (offering)
            offer = OfferOf(clipboard);
    }
    if (SharedClipboard* shared = offering ? Shared() : nullptr)
        shared->Offer(std::move(offer));
    return TRUE;
}

BOOL EmptyClipboard()
{
    auto& clipboard = TheClipboard();
    std::lock_guard lock(clipboard.mutex);
    if (!OpenHere(clipboard))
        return FALSE;
    FreeAll(clipboard.blocks);
    FreeAll(clipboard.fetched);
    clipboard.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE block)
{
    auto& clipboard = TheClipboard();
    {
        std::lock_guard lock(clipboard.mutex);
        if (!OpenHere(clipboard))
            return nullptr;
        // Only a block the clipboard can free is taken; delayed rendering does not exist here.
        if (format == 0 || !platform::detail::IsGlobalBlock(block)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    ForgetIfTakenElsewhere(clipboard);
    std::lock_guard lock(clipboard.mutex);
    Replace(clipboard.blocks, format, block);
    clipboard.changed = true;
    return block;
}

HANDLE GetClipboardData(UINT format)
{
    auto& clipboard = TheClipboard();
    {
        std::lock_guard lock(clipboard.mutex);
        if (!OpenHere(clipboard))
            return nullptr;
    }
    bool nobody = false;
    SharedClipboard* elsewhere = HeldElsewhere(clipboard, nobody);
    if (elsewhere)
        Fetch(clipboard, *elsewhere, format);
    std::lock_guard lock(clipboard.mutex);
    const std::map<UINT, HGLOBAL>& from = elsewhere ? clipboard.fetched : clipboard.blocks;
    auto found = from.find(format);
    return nobody || found == from.end() ? nullptr : found->second;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    auto& clipboard = TheClipboard();
    bool nobody = false;
    if (SharedClipboard* elsewhere = HeldElsewhere(clipboard, nobody)) {
        if (IsTextFormat(format))
            return elsewhere->OffersText() ? TRUE : FALSE;
        std::string name;
        {
            std::lock_guard lock(clipboard.mutex);
            if (auto found = clipboard.names.find(format); found != clipboard.names.end())
                name = found->second;
        }
        return !name.empty() && elsewhere->Offers(name) ? TRUE : FALSE;
    }
    std::lock_guard lock(clipboard.mutex);
    return !nobody && clipboard.blocks.count(format) ? TRUE : FALSE;
}
