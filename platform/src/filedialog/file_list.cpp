/*
 * A custom list control that draws folder entries with cairo and keeps a ListState in
 * GWLP_USERDATA from WM_CREATE to WM_NCDESTROY. It reports selection changes, double-clicks and
 * Backspace to its parent as notifications. The dialog fills it with SetFileListEntries and reads
 * it with SelectedFileListEntry. Every change to the selection or scroll goes through Select and
 * ScrollTo, which clamp to the entries and keep the selected row in view.
 */
#include "file_list.h"

#include "platform/src/class_registration.h"
#include "platform/src/dialogs/control_paint.h"
#include "platform/src/dialogs/notify_parent.h"

#include <platform/input.h>
#include <platform/painting.h>
#include <platform/window.h>

#include <algorithm>

namespace platform::filedialog {
namespace {

constexpr int kRowHeight = 18;
constexpr int kInset = 2;
constexpr COLORREF kFolderColor = 0x0040B3D9;
constexpr COLORREF kFileColor = 0x00807373;

struct ListState
{
    std::vector<FolderEntry> entries;
    // -1 means no row is selected.
    int selected = -1;
    int top = 0;  // the first row shown
};

ListState* StateOf(HWND list)
{
    return reinterpret_cast<ListState*>(GetWindowLongPtrW(list, GWLP_USERDATA));
}

int VisibleRows(HWND list)
{
    RECT client{};
    GetClientRect(list, &client);
    // For example, a client height of 108 gives (108 - 4) / 18 = 5 rows. A list too small for one
    // row still counts 1.
    return std::max(1, (client.bottom - 2 * kInset) / kRowHeight);
}

void ScrollTo(HWND list, ListState& state, int top)
{
    const int count = int(state.entries.size());
    // top stays within 0 to count minus the visible rows. For example, 12 entries in 5 rows allow
    // a top of at most 7, and fewer entries than rows pin it at 0.
    state.top = std::clamp(top, 0, std::max(0, count - VisibleRows(list)));
    InvalidateRect(list, nullptr, FALSE);
}

void Select(HWND list, ListState& state, int row)
{
    const int count = int(state.entries.size());
    if (count == 0)
        return;
    // Clamping lets callers pass rows past either end. Down on the last row stays there, and Page
    // Up near the top goes to row 0.
    row = std::clamp(row, 0, count - 1);
    const int rows = VisibleRows(list);
    if (row < state.top)
        ScrollTo(list, state, row);
    else if (row >= state.top + rows)
        ScrollTo(list, state, row - rows + 1);
    // Scrolling happens even when the row is unchanged, but the parent is notified only when the
    // selection moves.
    if (row == state.selected)
        return;
    state.selected = row;
    InvalidateRect(list, nullptr, FALSE);
    dialogs::NotifyParent(list, kListSelectionChanged);
}

int RowAt(const ListState& state, LPARAM lParam)
{
    const int y = GET_Y_LPARAM(lParam) - kInset;
    if (y < 0)
        return -1;
    // Rows below the last entry give -1, so a click there selects nothing.
    const int row = state.top + y / kRowHeight;
    return row < int(state.entries.size()) ? row : -1;
}

// A folder as a tab over a box, a file as an outlined page.
void DrawIcon(cairo_t* cr, bool folder, int x, int y)
{
    if (folder) {
        dialogs::FillBox(cr, {x, y + 1, x + 5, y + 3}, kFolderColor);
        dialogs::FillBox(cr, {x, y + 3, x + 12, y + 11}, kFolderColor);
        return;
    }
    dialogs::OutlineBox(cr, {x + 2, y, x + 11, y + 12}, kFileColor);
}

void DrawRows(cairo_t* cr, HWND list, const ListState& state, const RECT& client)
{
    dialogs::FillBox(cr, client, GetSysColor(COLOR_WINDOW));
    const bool focused = GetFocus() == list;
    // One row more than VisibleRows, so a partly visible last row is still drawn.
    const int rows = VisibleRows(list) + 1;
    for (int i = 0; i < rows && state.top + i < int(state.entries.size()); ++i) {
        const int row = state.top + i;
        const RECT box{kInset, kInset + i * kRowHeight, client.right - kInset, kInset + (i + 1) * kRowHeight};
        const bool selected = row == state.selected;
        if (selected)
            dialogs::FillBox(cr, box, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        const FolderEntry& entry = state.entries[row];
        DrawIcon(cr, entry.folder, box.left + 4, box.top + 3);
        const COLORREF color = GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        const RECT text{box.left + 22, box.top, box.right - kInset, box.bottom};
        dialogs::DrawLine(cr, gdi::FitWithEllipsis(dialogs::kControlFont, entry.name, text.right - text.left), text,
                          dialogs::Align::Left, color);
    }
    dialogs::DrawBevel(cr, client, false);
}

bool HandleKey(HWND list, ListState& state, WPARAM key)
{
    const int page = VisibleRows(list);
    const int at = state.selected;
    switch (key) {
    // With no selection (-1), Up goes to row 0 and Down to -1 + 1 = 0 as well.
    case VK_UP: Select(list, state, at < 0 ? 0 : at - 1); return true;
    case VK_DOWN: Select(list, state, at + 1); return true;
    case VK_PRIOR: Select(list, state, at - page); return true;
    case VK_NEXT: Select(list, state, at + page); return true;
    case VK_HOME: Select(list, state, 0); return true;
    case VK_END: Select(list, state, int(state.entries.size()) - 1); return true;
    // Backspace only notifies; the parent decides to go up a folder.
    case VK_BACK: dialogs::NotifyParent(list, kListBackspace); return true;
    }
    return false;
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListState* state = StateOf(list);
    switch (message) {
    // Before WM_CREATE the state is null and every message goes to DefWindowProcW below.
    case WM_CREATE: SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ListState)); return 0;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the window's last message. Zeroing the pointer makes any later lookup
        // see null instead of freed memory.
        delete state;
        SetWindowLongPtrW(list, GWLP_USERDATA, 0);
        break;
    }
    if (!state)
        return DefWindowProcW(list, message, wParam, lParam);
    switch (message) {
    // Asking for arrows and characters makes the dialog manager pass those keys here. Tab and
    // Enter still go to the dialog, so Enter reaches the default OK button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        dialogs::PaintWindow(list, [&](cairo_t* cr, const RECT& client) { DrawRows(cr, list, *state, client); });
        return 0;
    // Erasing is skipped because DrawRows fills the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(list, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(list);
        const int row = RowAt(*state, lParam);
        if (row >= 0)
            Select(list, *state, row);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // A double-click counts only on the row its first click already selected. The class
        // registers CS_DBLCLKS so that WM_LBUTTONDBLCLK arrives at all.
        if (RowAt(*state, lParam) == state->selected && state->selected >= 0)
            dialogs::NotifyParent(list, kListDoubleClicked);
        return 0;
    // Each notch of WHEEL_DELTA moves three rows, and turning the wheel away from the user scrolls
    // up. For example, a delta of 120 gives top - 3.
    case WM_MOUSEWHEEL: ScrollTo(list, *state, state->top - 3 * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA); return 0;
    case WM_KEYDOWN:
        if (HandleKey(list, *state, wParam))
            return 0;
        break;
    }
    return DefWindowProcW(list, message, wParam, lParam);
}

}  // namespace

void RegisterFileList()
{
    // The static registers the class once per process, however many dialogs are opened.
    static const ATOM atom =
        detail::RegisterOwnClass({.name = kFileListClass, .procedure = ListProc, .style = CS_DBLCLKS, .unicode = true});
    (void)atom;
}

void SetFileListEntries(HWND list, std::vector<FolderEntry> entries)
{
    ListState* state = StateOf(list);
    if (!state)
        return;
    state->entries = std::move(entries);
    // New entries start unselected and scrolled to the top, so the old index cannot point past the
    // new vector.
    state->selected = -1;
    state->top = 0;
    InvalidateRect(list, nullptr, FALSE);
}

const FolderEntry* SelectedFileListEntry(HWND list)
{
    const ListState* state = StateOf(list);
    // Null when nothing is selected or the window has no state.
    return state && state->selected >= 0 ? &state->entries[state->selected] : nullptr;
}

}  // namespace platform::filedialog
