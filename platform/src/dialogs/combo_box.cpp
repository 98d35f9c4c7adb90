// The combo box's procedure: its messages, keys and mouse, with the list
// dropped or not.
#include "combo_box.h"
#include "../display/text.h"
#include "../utf16.h"
#include "../window_table.h"
#include "combo_dropdown.h"
#include "combo_paint.h"
#include "notify_parent.h"
#include "platform/src/class_registration.h"

#include <platform/combobox.h>
#include <platform/dialogs.h>
#include <platform/painting.h>

#include <algorithm>
#include <cstring>

namespace platform::dialogs {
namespace {

// Runs the COMBOBOX window class: ComboProc keeps a ComboState behind the window's extra bytes
// from WM_NCCREATE to WM_NCDESTROY and passes CB_ messages to OnComboMessage, keys to OnKey and
// mouse input to OnMouse. While the list is dropped (state.list set), keys and the mouse move the
// view's hot entry, and the selection changes only when the list closes with a pick. While it is
// closed, keys change the selection at once. A user's choice goes through Choose, which tells the
// parent CBN_SELCHANGE only on a change, while CB_SETCURSEL and CB_RESETCONTENT change the
// selection without telling. Entries are stored as UTF-16 and cross to callers as UTF-16 for
// Unicode windows, UTF-8 otherwise.
constexpr char kComboClass[] = "COMBOBOX";
// Byte offset 0 of the extra bytes, which RegisterComboBox sizes to one LONG_PTR to hold the
// ComboState pointer.
constexpr int kStateSlot = 0;  // window extra bytes holding the state

bool IsUnicode(HWND combo)
{
    auto window = detail::FindWindowRecord(combo);
    return window && window->unicode;
}

// A null text pointer adds an empty entry rather than failing.
std::u16string TextFrom(HWND combo, LPARAM text)
{
    if (!text)
        return {};
    if (IsUnicode(combo))
        return reinterpret_cast<const char16_t*>(text);
    return detail::Utf8ToUtf16(reinterpret_cast<const char*>(text));
}

// The length is in the caller's units: for a narrow window it is the UTF-8 byte count, so u"é"
// counts 2 there and 1 for a Unicode window.
LRESULT TextLength(HWND combo, const std::u16string& text)
{
    return LRESULT(IsUnicode(combo) ? text.size() : Utf16ToUtf8(text.c_str()).size());
}

// At most size - 1 characters and a terminating zero; the count copied.
LRESULT CopyText(HWND combo, const std::u16string& text, std::size_t size, LPARAM buffer)
{
    // A zero-size buffer gets nothing written, not even the terminating zero.
    if (!buffer || size == 0)
        return 0;
    if (IsUnicode(combo)) {
        // With size 5 and text "abcdefg", 4 characters and a zero are written and 4 is returned.
        const std::size_t count = std::min(text.size(), size - 1);
        auto* out = reinterpret_cast<char16_t*>(buffer);
        std::copy_n(text.begin(), count, out);
        out[count] = 0;
        return LRESULT(count);
    }
    const std::string narrow = Utf16ToUtf8(text.c_str());
    const std::size_t count = std::min(narrow.size(), size - 1);
    auto* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, narrow.data(), count);
    out[count] = 0;
    return LRESULT(count);
}

// The user's choice: a change is told to the parent.
void Choose(HWND combo, ComboState& state, int entry)
{
    // A negative entry, or the one already selected, changes nothing and sends no notification.
    if (entry < 0 || entry == state.selected)
        return;
    state.selected = entry;
    InvalidateRect(combo, nullptr, FALSE);
    NotifyParent(combo, CBN_SELCHANGE);
}

void Close(HWND combo, ComboState& state, bool pick)
{
    // Whatever entry CloseComboList returns is made the selection through Choose, so a negative
    // result leaves the selection as it was.
    Choose(combo, state, CloseComboList(combo, state, pick));
}

void Toggle(HWND combo, ComboState& state)
{
    if (state.list)
        Close(combo, state, true);
    else
        OpenComboList(combo, state);
}

void InvalidateList(const ComboState& state)
{
    if (state.list)
        InvalidateRect(state.list, nullptr, FALSE);
}

bool IsToggleKey(UINT message, WPARAM key)
{
    // F4 comes as WM_KEYDOWN; Alt+Down and Alt+Up come as WM_SYSKEYDOWN and also need Alt held,
    // which GetKeyState reports through its sign bit.
    return (message == WM_KEYDOWN && key == VK_F4) ||
           (message == WM_SYSKEYDOWN && (key == VK_DOWN || key == VK_UP) && GetKeyState(VK_MENU) < 0);
}

// True when the key was the combo box's.
bool OnKey(HWND combo, ComboState& state, UINT message, WPARAM key)
{
    if (IsToggleKey(message, key)) {
        Toggle(combo, state);
        return true;
    }
    // Other system keys are not the combo box's and go on to DefWindowProcA.
    if (message != WM_KEYDOWN)
        return false;
    if (state.list) {
        if (key == VK_ESCAPE || key == VK_RETURN) {
            Close(combo, state, key == VK_RETURN);
            return true;
        }
        // While dropped, arrows and paging move only the hot mark; the selection waits for Enter
        // or a click.
        if (auto entry = EntryAfterKey(UINT(key), state.view.hot, state.view.count, state.view.rows)) {
            state.view.Mark(*entry);
            InvalidateList(state);
            return true;
        }
        return false;
    }
    // With the list closed, kComboMinimumRows serves as the page for paging keys, and the
    // selection moves at once.
    auto entry = EntryAfterKey(UINT(key), state.selected, int(state.entries.size()), kComboMinimumRows);
    if (entry)
        Choose(combo, state, *entry);
    // True whenever the key maps to an entry, even when Choose finds nothing changed.
    return entry.has_value();
}

void OnMouse(HWND combo, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!state.list) {
        if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
            SetFocus(combo);
            // The list opens only if the box actually took the focus.
            if (GetFocus() == combo)
                OpenComboList(combo, state);
        }
        return;
    }
    ComboListView& view = state.view;
    if (message == WM_MOUSEWHEEL) {
        // Integer division counts whole notches only: a delta of -240 scrolls 2 * kComboWheelRows
        // rows down, and a delta under 120 either way scrolls nothing.
        view.ScrollBy(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kComboWheelRows);
        InvalidateList(state);
        return;
    }
    // Mouse coordinates arrive in the box's client space and are taken into the list's space
    // before hit-testing.
    const POINT at = ComboPointInList(combo, state, lParam);
    switch (message) {
    case WM_MOUSEMOVE:
        if (state.draggingThumb)
            view.DragThumbTo(at.y);
        else if (int entry = view.EntryAt(at); entry >= 0)
            view.hot = entry;
        InvalidateList(state);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!view.Contains(at)) {
            Close(combo, state, false);  // the box itself or anywhere else
        } else if (view.InScrollBar(at)) {
            state.draggingThumb = true;
            view.DragThumbTo(at.y);
            InvalidateList(state);
        }
        break;
    case WM_LBUTTONUP:
        // The release that ends a thumb drag picks nothing.
        if (state.draggingThumb) {
            state.draggingThumb = false;
        } else if (int entry = view.EntryAt(at); entry >= 0) {
            view.hot = entry;
            Close(combo, state, true);
        }
        break;
    }
}

LRESULT OnComboMessage(HWND combo, ComboState& state, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int count = int(state.entries.size());
    const int index = int(wParam);
    switch (message) {
    // The appended entry's index is the count before the push.
    case CB_ADDSTRING: state.entries.push_back(TextFrom(combo, lParam)); return count;
    case CB_INSERTSTRING: {
        // An index of -1 inserts at the end; a selection at or after the insertion point shifts
        // down one to stay on the same entry.
        const int at = index == -1 ? count : index;
        if (at < 0 || at > count)
            return CB_ERR;
        state.entries.insert(state.entries.begin() + at, TextFrom(combo, lParam));
        if (state.selected >= at)
            ++state.selected;
        return at;
    }
    case CB_RESETCONTENT:
        CloseComboList(combo, state, false);
        state.entries.clear();
        state.selected = -1;
        InvalidateRect(combo, nullptr, FALSE);
        return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return state.selected;
    case CB_SETCURSEL:
        // CB_SETCURSEL with -1 clears the selection and returns CB_ERR.
        state.selected = index >= 0 && index < count ? index : -1;  // anything else clears it
        InvalidateRect(combo, nullptr, FALSE);
        return state.selected >= 0 ? state.selected : CB_ERR;
    case CB_GETLBTEXTLEN: return index >= 0 && index < count ? TextLength(combo, state.entries[index]) : CB_ERR;
    case CB_GETLBTEXT:
        if (index < 0 || index >= count)
            return CB_ERR;
        // The caller sized the buffer by CB_GETLBTEXTLEN.
        return CopyText(combo, state.entries[index], std::size_t(TextLength(combo, state.entries[index])) + 1, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam && !state.list)
            OpenComboList(combo, state);
        if (!wParam)
            CloseComboList(combo, state, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return state.list != nullptr;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return CB_ERR;
        // When the list is not dropped, or its rectangle cannot be read, the box's own rectangle
        // is reported.
        if (!state.list || !GetWindowRect(state.list, rect))
            GetWindowRect(combo, rect);
        return CB_OKAY;
    }
    }
    return 0;
}

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The state is null before WM_NCCREATE and after WM_NCDESTROY, so those messages fall through
    // to DefWindowProcA.
    auto* state = reinterpret_cast<ComboState*>(GetWindowLongPtrA(combo, kStateSlot));
    if (message == WM_NCCREATE) {
        SetWindowLongPtrA(combo, kStateSlot, reinterpret_cast<LONG_PTR>(new ComboState));
        return DefWindowProcA(combo, message, wParam, lParam);
    }
    if (!state)
        return DefWindowProcA(combo, message, wParam, lParam);
    if (message >= CB_ADDSTRING && message <= CB_GETDROPPEDSTATE)
        return OnComboMessage(combo, *state, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: {
        // The height given is that of the box with its dropped list.
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // The full requested height is kept for the dropped list, and the window itself is cut to
        // the box's height.
        state->requestedHeight = create->cy;
        SetWindowPos(combo, nullptr, 0, 0, create->cx, kComboBoxHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_NCDESTROY:
        CloseComboList(combo, *state, false);
        // The slot is cleared before the delete so that any later message finds no state.
        SetWindowLongPtrA(combo, kStateSlot, 0);
        delete state;
        break;
    case WM_PAINT: PaintComboBox(combo, *state); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: {
        // The dialog manager keeps Enter and Escape unless they are for the open list.
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        const bool forList =
            state->list && msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
        return DLGC_WANTARROWS | (forList ? DLGC_WANTALLKEYS : 0);
    }
    case WM_SETFOCUS: InvalidateRect(combo, nullptr, FALSE); return 0;
    // Losing focus closes the list without picking.
    case WM_KILLFOCUS:
        CloseComboList(combo, *state, false);
        InvalidateRect(combo, nullptr, FALSE);
        return 0;
    case WM_CAPTURECHANGED:
        // Capture going to any other window closes the list without picking.
        if (reinterpret_cast<HWND>(lParam) != combo)
            CloseComboList(combo, *state, false);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            CloseComboList(combo, *state, false);
        break;
    case WM_ENABLE:
        if (!wParam)
            CloseComboList(combo, *state, false);
        InvalidateRect(combo, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (OnKey(combo, *state, message, wParam))
            return 0;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: OnMouse(combo, *state, message, wParam, lParam); return 0;
    case WM_MOUSEWHEEL:
        // With the list closed, the wheel goes to DefWindowProcA.
        if (!state->list)
            break;
        OnMouse(combo, *state, message, wParam, lParam);
        return 0;
    case WM_GETTEXT:
        // wParam is the buffer size in characters; with no selection an empty string is copied.
        return state->selected >= 0 ? CopyText(combo, state->entries[state->selected], wParam, lParam)
                                    : CopyText(combo, u"", wParam, lParam);
    case WM_GETTEXTLENGTH: return state->selected >= 0 ? TextLength(combo, state->entries[state->selected]) : 0;
    }
    return DefWindowProcA(combo, message, wParam, lParam);
}

}  // namespace

ComboState* ComboStateOf(HWND combo)
{
    auto window = detail::FindWindowRecord(combo);
    // Checking the procedure makes this return null for any window that is not a combo box.
    if (!window || window->procedure != ComboProc)
        return nullptr;
    return reinterpret_cast<ComboState*>(GetWindowLongPtrA(combo, kStateSlot));
}

void RegisterComboBox()
{
    // The function-local static registers the class once, however often this is called.
    static const ATOM atom = detail::RegisterOwnClass(
        {.name = kComboClass, .procedure = ComboProc, .windowExtraBytes = sizeof(LONG_PTR), .cursor = IDC_ARROW});
    (void)atom;
}

}  // namespace platform::dialogs
