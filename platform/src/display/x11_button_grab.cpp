/*
 * Grabs the clicking buttons passively on the X11 root window and turns the events this grab
 * delivers into RootPointerEvents. Take syncs before and after the grab requests, with a temporary
 * error handler that records BadAccess, which means another client already holds such a grab. If
 * any grab was refused, Take drops every grab it made. Drop ungrabs the same three buttons.
 * RootPointerEventOf accepts only events reported on the root window.
 */
#include "x11_button_grab.h"

#include "x11_handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::detail {
namespace {

// The buttons that click; the wheel's stay with the window under the pointer.
constexpr unsigned kButtons[] = {Button1, Button2, Button3};

// Global because an Xlib error handler receives no user data.
bool g_refused = false;

int NoteRefusal(::Display*, XErrorEvent* error)
{
    g_refused = g_refused || error->error_code == BadAccess;
    return 0;
}

}  // namespace

bool RootButtonGrab::Take(SDL_Window* any)
{
    // A grab already held counts as success.
    if (display_ != nullptr)
        return true;
    const std::optional<X11Handle> x = X11HandleOf(any);
    if (!x)
        return false;
    const ::Window root = DefaultRootWindow(x->display);
    // The first sync lets earlier errors reach the previous handler instead of being counted as
    // refusals.
    XSync(x->display, False);
    g_refused = false;
    const XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    for (unsigned button : kButtons)
        XGrabButton(x->display, button, AnyModifier, root, False,
                    ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync, GrabModeAsync, None, None);
    XSync(x->display, False);
    XSetErrorHandler(previous);
    // display_ is set before Drop, because Drop does nothing while it is null.
    display_ = x->display;
    if (g_refused)
        Drop();
    return Held();
}

void RootButtonGrab::Drop()
{
    if (display_ == nullptr)
        return;
    for (unsigned button : kButtons)
        XUngrabButton(display_, button, AnyModifier, DefaultRootWindow(display_));
    XFlush(display_);
    display_ = nullptr;
}

std::optional<RootPointerEvent> RootPointerEventOf(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    using Kind = RootPointerEvent::Kind;
    if (event.type == MotionNotify && event.xmotion.window == event.xmotion.root)
        return RootPointerEvent{Kind::Motion, 0, {event.xmotion.x_root, event.xmotion.y_root}};
    if ((event.type != ButtonPress && event.type != ButtonRelease) || event.xbutton.window != event.xbutton.root)
        return std::nullopt;
    int button = 0;
    // X button 1 maps to left (0), 3 to right (1) and 2 to middle (2). Wheel buttons give no
    // event.
    switch (event.xbutton.button) {
    case Button1: button = 0; break;
    case Button3: button = 1; break;
    case Button2: button = 2; break;
    default: return std::nullopt;
    }
    return RootPointerEvent{
        event.type == ButtonPress ? Kind::Press : Kind::Release, button, {event.xbutton.x_root, event.xbutton.y_root}};
}

}  // namespace platform::detail
