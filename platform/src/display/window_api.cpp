// Showing, placing and asking about windows.
#include "activation.h"
#include "backend.h"
#include "geometry.h"
#include "paint_state.h"
#include "window_ops.h"

#include <platform/input.h>
#include <platform/kernel.h>

using namespace platform::detail;

namespace {

// Only SPI_GETWORKAREA with a non-null buffer succeeds. Any other action fails with
// ERROR_INVALID_PARAMETER.
BOOL WorkArea(UINT action, LPVOID value)
{
    if (action != SPI_GETWORKAREA || !value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Window rectangles leave out the desktop's frames; the area they may
    // cover leaves room for them.
    *static_cast<RECT*>(value) = Display().WorkAreaInsideFrames();
    return TRUE;
}

// Both topmost markers set or clear state.topMost and then raise the window. A sibling handle
// reorders only child windows, so a top-level window given a sibling keeps its place. A shown
// window is exposed again after any of these cases.
void Reorder(Window& window, HWND insertAfter)
{
    DisplayState& state = StateOf(window);
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        state.topMost = insertAfter == HWND_TOPMOST;
        Raise(window);
    } else if (insertAfter == HWND_TOP) {
        Raise(window);
    } else if (insertAfter == HWND_BOTTOM) {
        Lower(window);
    } else if (auto parent = FindWindowRecord(window.parent); parent && !IsTopLevel(window)) {
        // Just below the given sibling.
        auto& order = parent->children;
        // The window is erased first, so the search below cannot find its own old slot. Children
        // run from bottom to top (GetTopWindow takes back()), so inserting before insertAfter puts
        // it just below. If insertAfter is absent, find gives end() and the window goes to the
        // top.
        std::erase(order, window.handle);
        auto above = std::find(order.begin(), order.end(), insertAfter);
        order.insert(above, window.handle);
    }
    if (IsShown(window))
        ExposeWindow(window);
}

}  // namespace

// The remaining arguments are ignored, and the W form below behaves the same.
BOOL SystemParametersInfoA(UINT action, UINT, LPVOID value, UINT)
{
    return WorkArea(action, value);
}
BOOL SystemParametersInfoW(UINT action, UINT, LPVOID value, UINT)
{
    return WorkArea(action, value);
}

// Returns whether the window was visible before the call. The commands listed in `activate` show
// or hide without activating.
BOOL ShowWindow(HWND handle, int command)
{
    auto window = OwnedWindow(handle);
    if (!window)
        return FALSE;
    BOOL wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    DisplayState& state = StateOf(*window);
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                    command != SW_MINIMIZE && command != SW_HIDE;
    if (command == SW_HIDE) {
        // Hiding a window that is already hidden sends no WM_SHOWWINDOW.
        if (!wasVisible)
            return FALSE;
        CallWindow(handle, WM_SHOWWINDOW, FALSE, 0);
        // The window procedure may destroy the window while handling WM_SHOWWINDOW, so the record
        // is touched only if the handle still exists.
        if (IsWindow(handle))
            SetShown(*window, false, false);
        return wasVisible;
    }
    // WM_SHOWWINDOW is sent only when visibility changes from hidden to shown.
    if (!wasVisible)
        CallWindow(handle, WM_SHOWWINDOW, TRUE, 0);
    if (!IsWindow(handle))
        return wasVisible;
    switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: Minimize(*window); break;
    case SW_SHOWMAXIMIZED: Maximize(*window); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        // Normal, restore and default only restore a window that is minimized or maximized. Other
        // commands just show the window.
        if (state.minimized || state.maximized)
            Restore(*window);
        break;
    default: break;
    }
    if (IsWindow(handle))
        SetShown(*window, true, activate);
    return wasVisible;
}

BOOL IsWindowVisible(HWND handle)
{
    auto window = FindWindowRecord(handle);
    return window && IsShown(*window) ? TRUE : FALSE;
}

// Steps run in a fixed order: z-order, geometry in parent coordinates, frame change, show or hide,
// then activation. Negative sizes clamp to 0. With both SWP_NOMOVE and SWP_NOSIZE set, Place is
// skipped.
BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    auto window = OwnedWindow(handle);
    if (!window)
        return FALSE;
    if (!(flags & SWP_NOZORDER))
        Reorder(*window, insertAfter);
    RECT rect = WindowRectInParent(*window);
    if (!(flags & SWP_NOMOVE))
        rect = Offset(rect, x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(width, 0);
        rect.bottom = rect.top + std::max(height, 0);
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        Place(*window, rect);
    if (flags & SWP_FRAMECHANGED)
        FrameChanged(*window);
    if ((flags & SWP_SHOWWINDOW) && IsWindow(handle))
        SetShown(*window, true, !(flags & SWP_NOACTIVATE));
    if ((flags & SWP_HIDEWINDOW) && IsWindow(handle))
        SetShown(*window, false, false);
    // SWP_SHOWWINDOW already activates through SetShown, so this branch covers a reorder of a
    // window that is already visible.
    if (!(flags & (SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW)) && IsTopLevel(*window) && IsShown(*window))
        ActivateTopLevel(handle);
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL)
{
    // The repaint flag is ignored. The call keeps the z-order and never activates the window.
    return SetWindowPos(handle, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL BringWindowToTop(HWND handle)
{
    return SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    auto window = FindWindowRecord(handle);
    if (!window || !rect)
        return FALSE;
    // The size comes from the record and the origin from screen coordinates.
    POINT origin = WindowOriginOnScreen(*window);
    *rect = {origin.x, origin.y, origin.x + window->width, origin.y + window->height};
    return TRUE;
}

BOOL GetClientRect(HWND handle, LPRECT rect)
{
    auto window = FindWindowRecord(handle);
    if (!window || !rect)
        return FALSE;
    // Client rectangles always start at 0,0.
    RECT client = ClientRectInWindow(*window);
    *rect = {0, 0, client.right - client.left, client.bottom - client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point)
{
    auto window = FindWindowRecord(handle);
    if (!window || !point)
        return FALSE;
    POINT origin = ClientOriginOnScreen(*window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point)
{
    auto window = FindWindowRecord(handle);
    if (!window || !point)
        return FALSE;
    POINT origin = ClientOriginOnScreen(*window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

HWND WindowFromPoint(POINT point)
{
    return WindowFromScreenPoint(point);
}

// Each side grows by border plus edge, and the top also by caption and menu. With border 1, edge
// 2, caption 20 and no menu, {0,0,100,50} becomes {-3,-23,103,53}.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    FrameParts parts = FramePartsFor(style, exStyle, menu != FALSE);
    LONG side = parts.border + parts.edge;
    rect->left -= side;
    rect->right += side;
    rect->top -= parts.border + parts.caption + parts.menu + parts.edge;
    rect->bottom += side;
    return TRUE;
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    auto window = FindWindowRecord(handle);
    if (!window || !placement)
        return FALSE;
    DisplayState& state = StateOf(*window);
    bool changed = state.minimized || state.maximized;
    placement->flags = 0;
    placement->showCmd = state.minimized                ? SW_SHOWMINIMIZED
                         : state.maximized              ? SW_SHOWMAXIMIZED
                         : (window->style & WS_VISIBLE) ? SW_SHOWNORMAL
                                                        : SW_HIDE;
    // Minimized and maximized positions are not kept and are reported as -1,-1.
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    // While the window is minimized or maximized, the normal position is the saved restore
    // rectangle.
    placement->rcNormalPosition = changed ? state.restoreRect : WindowRectInParent(*window);
    return TRUE;
}

BOOL CloseWindow(HWND handle)
{
    // Returns TRUE for any existing window, whatever ShowWindow returned.
    return IsWindow(handle) ? (ShowWindow(handle, SW_MINIMIZE), TRUE) : FALSE;
}
BOOL OpenIcon(HWND handle)
{
    return IsWindow(handle) ? (ShowWindow(handle, SW_RESTORE), TRUE) : FALSE;
}

BOOL IsIconic(HWND handle)
{
    auto window = FindWindowRecord(handle);
    // Reads window->display directly instead of calling StateOf, so asking never creates state.
    return window && window->display && window->display->minimized ? TRUE : FALSE;
}

BOOL IsZoomed(HWND handle)
{
    auto window = FindWindowRecord(handle);
    return window && window->display && window->display->maximized ? TRUE : FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC procedure, LPARAM lParam)
{
    auto window = FindWindowRecord(parent);
    if (!window || !procedure)
        return FALSE;
    // The lambda passes on whether the procedure returned nonzero. EnumChildWindows returns TRUE
    // even if enumeration ended early.
    ForEachDescendant(*window, [&](Window& child) { return procedure(child.handle, lParam) != FALSE; });
    return TRUE;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    auto window = OwnedWindow(handle);
    if (!window)
        return FALSE;
    // Returns the previous disabled state. When the state does not change, no WM_ENABLE is sent.
    BOOL wasDisabled = (window->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable == !wasDisabled)
        return wasDisabled;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        // A disabled window keeps its activation but no input.
        if (HWND capture = GetCapture(); capture && IsSameOrInside(handle, capture))
            ReleaseCapture();
        if (HWND focus = GetFocus(); focus && IsSameOrInside(handle, focus))
            SetFocus(nullptr);
        window->style |= WS_DISABLED;
    }
    // Releasing capture or focus may have destroyed the window, so it is checked again first.
    if (IsWindow(handle))
        CallWindow(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND handle)
{
    auto window = FindWindowRecord(handle);
    return window && !(window->style & WS_DISABLED) ? TRUE : FALSE;
}

HWND GetTopWindow(HWND parent)
{
    if (!parent) {
        auto order = TopLevelWindows();
        // Top-level windows are listed bottom to top, so back() is the topmost.
        return order.empty() ? nullptr : order.back();
    }
    auto window = FindWindowRecord(parent);
    return window && !window->children.empty() ? window->children.back() : nullptr;
}

BOOL IsChild(HWND parent, HWND handle)
{
    // A window is not its own child.
    return handle != parent && IsSameOrInside(parent, handle) ? TRUE : FALSE;
}
