#pragma once
// What the X window manager must know of a window that another owns (a
// dialog, a message box, a progress dialog, a file dialog): it is a
// dialog of its owner, stays above it, offers no minimise or maximise,
// and while it is modal the owner's input goes to it.
struct SDL_Window;

namespace platform::detail {

// Before the window is first mapped.
void MarkAsDialogOf(SDL_Window* window, SDL_Window* owner, bool sizable);
// Before the window is mapped: the window manager reads the state then.
void MarkModal(SDL_Window* window, bool modal);

}  // namespace platform::detail
