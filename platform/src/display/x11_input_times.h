#pragma once
// On an X11 display: the server's time of the input event behind the SDL
// events that follow a window-manager event.
#include <platform/types.h>

#include <cstdint>
#include <optional>

struct SDL_SysWMmsg;

namespace platform::detail {

struct X11InputTime
{
    std::uint32_t sdlType;  // what SDL makes of the event
    DWORD serverMs;
};

// None for events that are not input, and for those another client sent,
// whose time is whatever that client wrote.
std::optional<X11InputTime> X11InputTimeOf(const SDL_SysWMmsg& message);

}  // namespace platform::detail
