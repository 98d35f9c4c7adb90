#pragma once
// The X window behind an SDL window, for what SDL does not say to the X
// window manager itself.
#include <X11/Xlib.h>

#include <optional>
#include <vector>

struct SDL_Window;

namespace platform::detail {

struct X11Handle
{
    ::Display* display;
    ::Window window;
};

// None when the window is not on an X11 display (Wayland).
std::optional<X11Handle> X11HandleOf(SDL_Window* window);

// A property of 32-bit items; empty when the window has none of that type.
std::vector<long> PropertyLongs(::Display* display, ::Window window, Atom property, Atom type);

}  // namespace platform::detail
