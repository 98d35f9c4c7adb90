#pragma once
// On an X11 display: the desktop takes the keyboard for keys of its own
// (a window manager's Alt+Tab) while a window of ours has it, and gives it
// back with keys still held; it takes the pointer for presses of its own
// (a window manager's Alt+click) while the pointer is over a window of ours.
struct SDL_SysWMmsg;

namespace platform::detail {

// Whether the event says another client grabbed the keyboard from our window.
bool KeyboardGrabbedAway(const SDL_SysWMmsg& message);
// Whether the event tells which keys are down as the keyboard comes to us:
// the presses SDL reports for it were made elsewhere (Alt of an Alt+Tab).
bool TellsKeysHeld(const SDL_SysWMmsg& message);
// Whether the event says the pointer over our window was grabbed: the
// press or wheel turn that did it went to the grabbing client.
bool PointerGrabbedAway(const SDL_SysWMmsg& message);

}  // namespace platform::detail
