#pragma once

#include <span>

namespace platform::detail {

// A request and the error with which the server answers it when the
// window it names has gone.
struct GoneWindowError
{
    unsigned char request;
    unsigned char error;
};

// The answers that only say that a window went: a wakeup has nobody left
// to reach, and a question about where a window is, asked of a frame that
// the window manager has just taken away, has no answer.
std::span<const GoneWindowError> GoneWindowErrors();

// On an X11 display: SDL wakes the thread that waits for events by sending
// an event to one of its windows over a second connection. When that
// window has just been destroyed (a popup, a closing window, the windows at
// exit), the server answers BadWindow, which Xlib's default handler turns
// into the end of the program with code 1; the last such answers can
// arrive while SDL closes its connections. Under a window manager, SDL
// asks where a window's frame is while the manager may just be taking that
// frame away. Such answers (GoneWindowErrors) are let pass; every other X
// error goes on to the handler installed before. Called before SDL's video
// starts, so SDL's own handler hands on to this one.
void LetLateWakeupsPass();

}  // namespace platform::detail
