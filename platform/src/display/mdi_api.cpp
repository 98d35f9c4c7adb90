// Creating MDI children and the default frame and child procedures.
#include "geometry.h"
#include "mdi_client.h"
#include "window_ops.h"

#include <platform/mdi.h>

using namespace platform::detail;

namespace {

// Fills the given create-struct type in its member order (class, title, instance, position, size,
// style, lParam), so the A and W entry points share one path; without a registered client
// CreateMdiChild returns null.
template <class CreateStruct, class Text>
HWND CreateMdi(Text className, Text title, DWORD style, int x, int y, int width, int height, HWND client,
               HINSTANCE instance, LPARAM lParam)
{
    CreateStruct create{className, title, instance, x, y, width, height, style, lParam};
    return CreateMdiChild(client, create);
}

// Every unhandled frame or child message, from both the A and the W entry points, ends here in
// DefWindowProcA.
LRESULT DefaultFor(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT FrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    MdiClientState* state = FindMdiClient(client);
    switch (message) {
    case WM_COMMAND:
        // A menu command (high word zero) whose id falls in the client's contiguous child range
        // picks that child: with firstId 100 and three children, ids 100 to 102 are taken, and 101
        // selects children[1].
        if (state && HIWORD(wParam) == 0) {
            UINT id = LOWORD(wParam);
            if (id >= state->firstId && id < state->firstId + state->children.size()) {
                HWND child = state->children[id - state->firstId];
                // A minimized child is restored first, so that the chosen window shows.
                if (IsIconic(child))
                    ShowWindow(child, SW_RESTORE);
                MdiActivate(client, child);
                return 0;
            }
        }
        break;
    case WM_SIZE:
        // Keeps the client filling the frame's client area; a minimize leaves the client's size
        // alone.
        if (client && wParam != SIZE_MINIMIZED) {
            RECT area;
            GetClientRect(frame, &area);
            MoveWindow(client, 0, 0, area.right, area.bottom, TRUE);
        }
        break;
    case WM_SETFOCUS:
        // Focus given to the frame goes to the client, whose own WM_SETFOCUS hands it on to the
        // active child.
        if (client && IsWindow(client))
            SetFocus(client);
        return 0;
    }
    return DefaultFor(frame, message, wParam, lParam);
}

LRESULT ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND client = GetParent(child);
    MdiClientState* state = FindMdiClient(client);
    switch (message) {
    case WM_CLOSE:
        // Closing goes through the client's WM_MDIDESTROY, which destroys the child; outside a
        // known client the close is swallowed.
        if (state)
            SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        return 0;
    case WM_SETFOCUS:
    case WM_CHILDACTIVATE:
        // Focus or activation reaching a child that is not yet active makes it the active one.
        if (state && state->active != child)
            MdiActivate(client, child);
        return 0;
    // The WM_MDIACTIVATE notices that MdiActivate sends are only acknowledged here.
    case WM_MDIACTIVATE: return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before matching.
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW: ActivateNextChild(client, false); return 0;
        case SC_PREVWINDOW: ActivateNextChild(client, true); return 0;
        }
        break;
    }
    return DefaultFor(child, message, wParam, lParam);
}

}  // namespace

HWND CreateMDIWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                      HWND client, HINSTANCE instance, LPARAM lParam)
{
    return CreateMdi<MDICREATESTRUCTA>(className, windowName, style, x, y, width, height, client, instance, lParam);
}

HWND CreateMDIWindowW(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
                      HWND client, HINSTANCE instance, LPARAM lParam)
{
    return CreateMdi<MDICREATESTRUCTW>(className, windowName, style, x, y, width, height, client, instance, lParam);
}

LRESULT DefFrameProcA(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FrameProc(frame, client, message, wParam, lParam);
}

LRESULT DefFrameProcW(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    return FrameProc(frame, client, message, wParam, lParam);
}

LRESULT DefMDIChildProcA(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ChildProc(child, message, wParam, lParam);
}

LRESULT DefMDIChildProcW(HWND child, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ChildProc(child, message, wParam, lParam);
}

BOOL TranslateMDISysAccel(HWND client, LPMSG msg)
{
    MdiClientState* state = FindMdiClient(client);
    // Only key presses aimed at a known MDI client are considered.
    if (!state || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // Only Ctrl+F4, Ctrl+F6 and Ctrl+Tab: every other key, Page Up and Down
    // among them, is the focused window's.
    if (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) >= 0)
        return FALSE;
    // Shift reverses the direction of Ctrl+F6 and Ctrl+Tab.
    bool backwards = GetKeyState(VK_SHIFT) < 0;
    switch (msg->wParam) {
    case VK_F4:
        // Ctrl+F4 with no active child is left for others to handle.
        if (!state->active)
            return FALSE;
        // Asks the active child to close, as its system menu would.
        SendMessageA(state->active, WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    case VK_F6:
    case VK_TAB: ActivateNextChild(client, backwards); return TRUE;
    }
    return FALSE;
}
