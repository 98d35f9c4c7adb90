#pragma once
// Events the X server has already sent about a window, before it goes.

struct SDL_Window;

namespace platform::detail {

// Takes every event the server has sent so far into SDL's queue, where it
// stays once the window is gone; without X, SDL's own pump does the same.
void TakeEventsAlreadySent(SDL_Window* window);

}  // namespace platform::detail
