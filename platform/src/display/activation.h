#pragma once
// The active top-level window, the keyboard focus and the mouse capture.
#include "display_state.h"

namespace platform::detail {

bool IsSameOrInside(HWND ancestor, HWND window);
HWND ActivateTopLevel(HWND window);
// The desktop gave the keyboard to another program: as on a switch to it,
// the active window is told it is inactive and any capture ends.
void DeactivateForDesktop();
// Counts the times the desktop took the keyboard: for another program, or
// for keys of its own (Alt+Tab). What began before (an open menu, an Alt
// press) does not go on after.
unsigned DesktopKeyboardTakes();
// The desktop grabbed the keyboard for keys of its own.
void NoteDesktopKeyboardGrab();
// Counts the presses and wheel turns the desktop may have taken for itself
// (a window manager's Alt+click): each one the server reports, whichever
// client got it, and each time the pointer over a window of ours was grabbed.
unsigned DesktopPointerTakes();
void NoteDesktopPointerGrab();
HWND CurrentFocus();
HWND CurrentCapture();
HWND CurrentActive();
// The window is about to be hidden or destroyed: focus, capture and
// activation inside it move away.
void LeaveWindow(Window& window, bool destroying);

}  // namespace platform::detail
