#include "x11_pending_events.h"

#include "x11_handle.h"

#include <SDL.h>

namespace platform::detail {

void TakeEventsAlreadySent(SDL_Window* window)
{
    // The round trip brings in what the server sent before it answered.
    if (auto x = X11HandleOf(window))
        XSync(x->display, False);
    SDL_PumpEvents();
}

}  // namespace platform::detail
