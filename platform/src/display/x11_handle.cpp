/*
 * Gets the Xlib display and window behind an SDL window, and reads 32-bit list properties of X
 * windows, the two helpers the other X11 files build on.
 */
#include "x11_handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::detail {

std::optional<X11Handle> X11HandleOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version field names the SDL headers compiled against.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return X11Handle{info.info.x11.display, info.info.x11.window};
}

std::vector<long> PropertyLongs(::Display* display, ::Window window, Atom property, Atom type)
{
    std::vector<long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Asks for up to 1024 items; only a property of exactly the requested type in format 32 is
    // taken, so a missing property, another type or a failed call gives an empty list. Xlib hands
    // format-32 items back as longs, hence the copy as long.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data != nullptr && actual == type && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    // Whatever Xlib returned is freed, whether it was used or not.
    if (data != nullptr)
        XFree(data);
    return items;
}

}  // namespace platform::detail
