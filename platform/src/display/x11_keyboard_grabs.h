#pragma once
// On an X11 display: the desktop takes the keyboard for keys of its own
// (a window manager's Alt+Tab) while a window of ours has it.
struct SDL_SysWMmsg;

namespace platform::detail {

// Whether the event says another client grabbed the keyboard from our window.
bool KeyboardGrabbedAway(const SDL_SysWMmsg& message);

}  // namespace platform::detail
