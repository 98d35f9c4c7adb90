#include "x11_handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::detail {

std::optional<X11Handle> X11HandleOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Handle{info.info.x11.display, info.info.x11.window};
}

}  // namespace platform::detail
