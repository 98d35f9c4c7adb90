#include "x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace platform::detail {
namespace {

XErrorHandler g_previous = nullptr;

// Requests whose BadWindow only says that the window went: a wakeup has
// nobody left to reach, and a question about where a window is, asked of
// a frame that the window manager has just taken away, has no answer.
bool GoneWindowIsHarmless(unsigned char request)
{
    switch (request) {
    case X_SendEvent:
    case X_TranslateCoords:
    case X_QueryTree:
    case X_GetGeometry:
    case X_GetWindowAttributes: return true;
    default: return false;
    }
}

int PassLateWakeups(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && GoneWindowIsHarmless(error->request_code))
        return 0;
    return g_previous != nullptr ? g_previous(display, error) : 0;
}

}  // namespace

void LetLateWakeupsPass()
{
    // SDL's handler goes in front of ours and hands on to it; once video
    // stops, ours is back, so a new start finds it in place.
    const XErrorHandler current = XSetErrorHandler(PassLateWakeups);
    if (current != PassLateWakeups)
        g_previous = current;
}

}  // namespace platform::detail
