#pragma once
// Showing a window on X11 waits for the server to say it is mapped, as SDL
// does, but only for a while: a window manager that never maps it (one
// that hangs, or lost the request) must not hold the program for ever.
#include <chrono>

struct SDL_Window;

namespace platform::detail {

enum class Mapping
{
    NotOnX11,  // SDL shows it
    Mapped,
    Pending  // asked for; SDL hears of it when the window manager maps it
};

Mapping MapWithin(SDL_Window* window, std::chrono::milliseconds bound);
// Takes back a map still pending, which SDL does not know of.
void Withdraw(SDL_Window* window);

}  // namespace platform::detail
