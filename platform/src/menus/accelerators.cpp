/*
 * Loads accelerator tables from ACCELERATORS resources, parsing each resource's text once and
 * caching it for the process, and turns matching key-down messages into WM_COMMAND for the window.
 * A handle is the address of its cached table, and byHandle maps it back, so Translate rejects
 * handles it never gave out. One mutex guards both maps, and the lookup is done under it before
 * any message is sent.
 */
#include "accelerator_format.h"
#include "menu_table.h"

#include <platform/input.h>
#include <platform/kernel.h>
#include <platform/menus.h>
#include <platform/resources.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

using namespace platform::menus;

namespace {

constexpr DWORD kErrorInvalidAcceleratorHandle = 1403;

// Tables loaded from resources live as long as the process, as the
// resources themselves do; loading one resource twice gives the same table.
struct AcceleratorTables
{
    std::mutex mutex;
    std::unordered_map<HRSRC, std::vector<ACCEL>> byResource;
    std::unordered_map<HACCEL, const std::vector<ACCEL>*> byHandle;
};

AcceleratorTables& Tables()
{
    // Allocated once and never freed, so the tables stay usable through static destruction.
    static AcceleratorTables* tables = new AcceleratorTables;
    return *tables;
}

HACCEL Load(HINSTANCE instance, HRSRC resource)
{
    if (!resource) {
        SetLastError(kErrorResourceNameNotFound);
        return nullptr;
    }
    auto& tables = Tables();
    std::lock_guard lock(tables.mutex);
    auto found = tables.byResource.find(resource);
    if (found == tables.byResource.end()) {
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
        ParsedAccelerators parsed = ParseAcceleratorText({bytes, SizeofResource(instance, resource)});
        // A failed parse caches nothing, so a later load of the same resource parses it again.
        if (!parsed.error.empty()) {
            SetLastError(kErrorResourceDataNotFound);
            return nullptr;
        }
        found = tables.byResource.emplace(resource, std::move(parsed.entries)).first;
    }
    // The handle is the address of the vector inside its map node; unordered_map nodes do not move
    // on rehash, so the handle stays valid as more tables are added.
    auto handle = reinterpret_cast<HACCEL>(&found->second);
    tables.byHandle[handle] = &found->second;
    return handle;
}

bool IsDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// A command the window's menu bar shows grey or disabled stays off.
bool IsCommandEnabled(HWND window, WORD command)
{
    HMENU bar = GetMenu(window);
    ItemPlace place;
    if (!bar || !FindItem(bar, command, false, &place))
        return true;
    return (place.Item().state & (MF_GRAYED | MF_DISABLED)) == 0;
}

int Translate(HWND window, HACCEL handle, LPMSG msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    const std::vector<ACCEL>* entries = nullptr;
    {
        auto& tables = Tables();
        std::lock_guard lock(tables.mutex);
        auto found = tables.byHandle.find(handle);
        if (found != tables.byHandle.end())
            entries = found->second;
    }
    if (!entries) {
        SetLastError(kErrorInvalidAcceleratorHandle);
        return 0;
    }
    // FVIRTKEY is always set and the modifiers must match exactly, ignoring FNOINVERT:
    // Ctrl+Shift+S does not match an entry for Ctrl+S, and only virtual-key entries ever match.
    BYTE held = FVIRTKEY;
    if (IsDown(VK_CONTROL))
        held |= FCONTROL;
    if (IsDown(VK_SHIFT))
        held |= FSHIFT;
    if (IsDown(VK_MENU))
        held |= FALT;
    auto match = std::find_if(entries->begin(), entries->end(), [&](const ACCEL& entry) {
        return entry.key == msg->wParam && (entry.fVirt & ~FNOINVERT) == held;
    });
    if (match == entries->end())
        return 0;
    // A match on a disabled command still consumes the key: 1 is returned but no WM_COMMAND is
    // sent. A high word of 1 marks the command as coming from an accelerator.
    if (IsCommandEnabled(window, match->cmd))
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(match->cmd, 1), 0);
    return 1;
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    HRSRC resource = FindResourceA(instance, name, "ACCELERATORS");
    return Load(instance, resource);
}

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC resource = FindResourceW(instance, name, u"ACCELERATORS");
    return Load(instance, resource);
}

int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg)
{
    return Translate(window, table, msg);
}
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg)
{
    return Translate(window, table, msg);
}
