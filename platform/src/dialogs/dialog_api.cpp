// Making dialogs from template resources, the modal loop, the dialog
// manager's keys and the item functions.
#include "control_paint.h"
#include "dialog_scripts.h"
#include "dialog_state.h"
#include "platform/src/menus/mnemonic.h"

#include <platform/display.h>
#include <platform/resources.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace platform::dialogs {
namespace {

std::optional<DialogTemplate> LoadTemplate(HRSRC found)
{
    // A null handle from a failed FindResource gives no template.
    if (!found)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    if (!bytes)
        return std::nullopt;
    // SizeofResource bounds the view, so the parse does not rely on a terminator; any parse error
    // drops the whole dialog.
    ParsedDialog parsed = ParseDialogText(std::string_view(bytes, SizeofResource(nullptr, found)));
    if (!parsed.error.empty())
        return std::nullopt;
    return std::move(parsed.dialog);
}

std::optional<DialogTemplate> LoadTemplateA(HINSTANCE instance, LPCSTR name)
{
    return LoadTemplate(FindResourceA(instance, name, "DIALOG"));
}
std::optional<DialogTemplate> LoadTemplateW(HINSTANCE instance, LPCWSTR name)
{
    return LoadTemplate(FindResourceW(instance, name, reinterpret_cast<LPCWSTR>(u"DIALOG")));
}

INT_PTR Modal(const std::optional<DialogTemplate>& dialog, HWND owner, DLGPROC procedure, LPARAM param, bool unicode)
{
    // Returns -1 for a template that could not be loaded, an owner that is no longer a window, or
    // a failed creation; TakeDialogScript's result goes to RunModal, which runs it at most once.
    if (!dialog || (owner && !IsWindow(owner)))
        return -1;
    HWND window = CreateDialogFrom(*dialog, owner, procedure, param, unicode);
    return window ? RunModal(window, owner, TakeDialogScript()) : -1;
}

bool IsPushButtonControl(HWND control)
{
    LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
    // Push buttons, default or not, are told apart by the flags they return from WM_GETDLGCODE.
    return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// The focused push button, else the default push button, else IDOK.
void PressDefault(HWND dialog, const DialogState& state)
{
    // The focus counts only when it is a push button inside this dialog; otherwise the scan keeps
    // the last control reporting DLGC_DEFPUSHBUTTON, because the loop never breaks, and with none
    // found IDOK is sent with a null control.
    HWND button = GetFocus();
    if (!button || !IsChild(dialog, button) || !IsPushButtonControl(button)) {
        button = nullptr;
        for (HWND control : state.controls)
            if (IsWindow(control) && (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
                button = control;
    }
    if (button && !IsWindowEnabled(button))
        return;  // a greyed default cannot be pressed
    const int id = button ? GetDlgCtrlID(button) : IDOK;
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// True when the key was the dialog manager's.
bool HandleKey(HWND dialog, DialogState& state, const MSG& msg)
{
    // The target receives the message itself, so it can claim keys one at a time; DLGC_WANTALLKEYS
    // hands it every key.
    const LRESULT code = SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return false;
    switch (msg.wParam) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return false;
        HWND focus = GetFocus();
        // Shift reverses the direction, and a focus outside the dialog gives NextTabStop no start;
        // Tab counts as handled even when there is no next stop.
        HWND next = NextTabStop(state, focus && IsChild(dialog, focus) ? focus : nullptr, GetKeyState(VK_SHIFT) < 0);
        if (next)
            FocusItem(next);
        return true;
    }
    case VK_RETURN: PressDefault(dialog, state); return true;
    case VK_ESCAPE:
        // Escape sends IDCANCEL even when no such item exists, with a null control in lParam.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return true;
    }
    return false;
}

// A shown, enabled button or label whose text marks the key; a label only
// when it shows "&" as a mark.
bool MarksKey(HWND control, int key)
{
    const DWORD style = DWORD(GetWindowLongPtrA(control, GWL_STYLE));
    if (!IsWindow(control) || !(style & WS_VISIBLE) || !IsWindowEnabled(control))
        return false;
    const LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
    // Buttons always qualify, labels only without SS_NOPREFIX, and their texts are compared
    // through MnemonicOf.
    if (!(code & (DLGC_BUTTON | DLGC_STATIC)) || ((code & DLGC_STATIC) && (style & SS_NOPREFIX)))
        return false;
    return menus::MnemonicOf(WindowTextOf(control)).key == key;
}

// A character with Alt, or alone when the focused control takes no
// characters, picks the control whose text marks it: a label hands the
// focus to the tab stop after it, a button is pressed. When several share
// the letter, each press only moves the focus on to the next of them.
bool HandleMnemonic(DialogState& state, const MSG& msg)
{
    // A plain WM_CHAR stays with a control that takes characters, while WM_SYSCHAR (with Alt) is
    // always tried.
    if (msg.message == WM_CHAR && (SendMessageA(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                                   (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))
        return false;
    // Only ASCII characters are matched, and tolower makes 'S' and 's' the same key.
    if (msg.wParam > 0x7F)
        return false;
    const int key = std::tolower(int(msg.wParam));
    std::vector<HWND> marked;
    for (HWND control : state.controls)
        if (MarksKey(control, key))
            marked.push_back(control);
    if (marked.empty())
        return false;
    auto after = std::find(marked.begin(), marked.end(), GetFocus());
    // Picks the marked control after the focused one and wraps around; with A, B and C marked and
    // C focused, A is picked, and a focus outside the list also picks the first.
    HWND picked = after == marked.end() || after + 1 == marked.end() ? marked.front() : *(after + 1);
    const LRESULT code = SendMessageA(picked, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_STATIC) {
        // A label passes the focus to the tab stop that follows it.
        if (HWND next = NextTabStop(state, picked, false))
            FocusItem(next);
    } else {
        FocusItem(picked);
        // A button is clicked only when it alone has the letter; otherwise each press just moves
        // the focus on.
        if (marked.size() == 1)
            SendMessageA(picked, BM_CLICK, 0, 0);
    }
    return true;
}

BOOL IsDialogMessageFor(HWND dialog, LPMSG msg)
{
    DialogState* state = FindDialog(dialog);
    // Only messages for this dialog or its descendants are taken, and an unknown dialog gives
    // FALSE.
    if (!state || !msg || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN && HandleKey(dialog, *state, *msg))
        return TRUE;
    if ((msg->message == WM_CHAR || msg->message == WM_SYSCHAR) && HandleMnemonic(*state, *msg))
        return TRUE;
    // Any other message is translated and dispatched here and still reported as handled, so
    // callers must not dispatch it a second time.
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

// An empty text for a missing item.
template <typename Char>
UINT ItemText(HWND dialog, int id, Char* buffer, int size, int (*get)(HWND, Char*, int))
{
    if (HWND item = GetDlgItem(dialog, id))
        return UINT(get(item, buffer, size));
    // A missing item empties the buffer when it has room, and returns 0.
    if (buffer && size > 0)
        buffer[0] = 0;
    return 0;
}

}  // namespace

INT_PTR RunModal(HWND dialog, HWND owner, testing::DialogScript script)
{
    // The owner is disabled only if it was enabled, so it is enabled again only in that case.
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOWNORMAL);
    MSG msg;
    // The state is looked up again on every pass because dispatching can end or destroy the
    // dialog, and a missing state stops the loop.
    for (DialogState* state = FindDialog(dialog); state && !state->ended; state = FindDialog(dialog)) {
        // The script runs once, the first time the queue is empty; exchange clears it so that it
        // never runs again.
        if (script && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            std::exchange(script, nullptr)(dialog);  // once the dialog is up and its queue is quiet
            continue;
        }
        // GetMessageW returns 0 for WM_QUIT, and its exit code is posted again.
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));  // the outer loop must still see it
            break;
        }
        // IsDialogMessageFor dispatches the dialog's own messages itself, so only messages outside
        // the dialog reach the fallback here.
        if (!IsDialogMessageFor(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    DialogState* state = FindDialog(dialog);
    // A loop left by quitting or by the dialog's destruction, without ended being set, returns
    // IDCANCEL.
    const INT_PTR result = state && state->ended ? state->result : IDCANCEL;
    // The owner comes back before the dialog goes so that it is activated again.
    if (disableOwner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    // The owner is activated last, once the dialog is gone.
    if (owner && IsWindow(owner))
        SetActiveWindow(owner);
    return result;
}

}  // namespace platform::dialogs

using namespace platform::dialogs;

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM param)
{
    // -1 when the template cannot be found or parsed; the A and W forms differ in the resource
    // lookup and the unicode flag the dialog is created with.
    return Modal(LoadTemplateA(instance, templateName), owner, procedure, param, false);
}
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM param)
{
    return Modal(LoadTemplateW(instance, templateName), owner, procedure, param, true);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure, LPARAM param)
{
    auto dialog = LoadTemplateA(instance, templateName);
    return dialog ? CreateDialogFrom(*dialog, owner, procedure, param, false) : nullptr;
}
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC procedure, LPARAM param)
{
    auto dialog = LoadTemplateW(instance, templateName);
    return dialog ? CreateDialogFrom(*dialog, owner, procedure, param, true) : nullptr;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    // Both forms share one path, which dispatches with DispatchMessageW.
    return IsDialogMessageFor(dialog, msg);
}
BOOL IsDialogMessageW(HWND dialog, LPMSG msg)
{
    return IsDialogMessageFor(dialog, msg);
}

HWND GetDlgItem(HWND dialog, int id)
{
    struct Search
    {
        HWND dialog;
        int id;
        HWND found;
    } search{dialog, id, nullptr};
    // EnumChildWindows also visits grandchildren, so the GetParent test keeps direct children
    // only; returning FALSE stops at the first match.
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            if (GetParent(child) != s->dialog || GetDlgCtrlID(child) != s->id)
                return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int GetDlgCtrlID(HWND control)
{
    // The control id is kept in the GWLP_ID slot.
    return int(GetWindowLongPtrA(control, GWLP_ID));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    // A missing item gives FALSE without calling SetWindowText.
    return item && SetWindowTextA(item, text);
}
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text)
{
    HWND item = GetDlgItem(dialog, id);
    return item && SetWindowTextW(item, text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size)
{
    return ItemText(dialog, id, buffer, size, GetWindowTextA);
}
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size)
{
    return ItemText(dialog, id, buffer, size, GetWindowTextW);
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    // A missing item returns 0, which cannot be told apart from an item that replied 0.
    return item ? SendMessageA(item, message, wParam, lParam) : 0;
}
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wParam, lParam) : 0;
}
