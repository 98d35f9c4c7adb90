#pragma once
// The X window behind an SDL window, for what SDL does not say to the X
// window manager itself.
#include <X11/Xlib.h>

#include <optional>

struct SDL_Window;

namespace platform::detail {

struct X11Handle
{
    ::Display* display;
    ::Window window;
};

// None when the window is not on an X11 display (Wayland).
std::optional<X11Handle> X11HandleOf(SDL_Window* window);

}  // namespace platform::detail
