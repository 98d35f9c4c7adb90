#include "x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <array>

namespace platform::detail {
namespace {

XErrorHandler g_previous = nullptr;

// A request about a drawable (a window or a pixmap) tells of one that went
// with BadDrawable.
constexpr std::array kGoneWindowErrors{
    GoneWindowError{X_SendEvent, BadWindow},           GoneWindowError{X_TranslateCoords, BadWindow},
    GoneWindowError{X_QueryTree, BadWindow},           GoneWindowError{X_GetGeometry, BadDrawable},
    GoneWindowError{X_GetWindowAttributes, BadWindow},
};

int PassLateWakeups(Display* display, XErrorEvent* error)
{
    if (std::any_of(kGoneWindowErrors.begin(), kGoneWindowErrors.end(), [&](const GoneWindowError& harmless) {
            return harmless.request == error->request_code && harmless.error == error->error_code;
        }))
        return 0;
    return g_previous != nullptr ? g_previous(display, error) : 0;
}

}  // namespace

std::span<const GoneWindowError> GoneWindowErrors()
{
    return kGoneWindowErrors;
}

void LetLateWakeupsPass()
{
    // SDL's handler goes in front of ours and hands on to it; once video
    // stops, ours is back, so a new start finds it in place.
    const XErrorHandler current = XSetErrorHandler(PassLateWakeups);
    if (current != PassLateWakeups)
        g_previous = current;
}

}  // namespace platform::detail
