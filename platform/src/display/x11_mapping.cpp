/*
 * Maps an SDL window's X window and waits, for at most a given time, for the server's MapNotify,
 * taking that event off the queue; Withdraw takes back a map still outstanding.
 */
#include "x11_mapping.h"

#include "x11_handle.h"

#include <thread>

namespace platform::detail {
namespace {

bool IsMapped(const X11Handle& x)
{
    XWindowAttributes attributes{};
    // A window that is mapped under an unmapped ancestor (IsUnviewable) counts as mapped; a failed
    // query counts as unmapped.
    return XGetWindowAttributes(x.display, x.window, &attributes) != 0 && attributes.map_state != IsUnmapped;
}

Bool IsMapNotifyOf(::Display*, XEvent* event, XPointer window)
{
    return event->type == MapNotify && event->xmap.window == *reinterpret_cast<::Window*>(window) ? True : False;
}

}  // namespace

Mapping MapWithin(SDL_Window* window, std::chrono::milliseconds bound)
{
    std::optional<X11Handle> x = X11HandleOf(window);
    if (!x)
        return Mapping::NotOnX11;
    if (IsMapped(*x))
        return Mapping::Mapped;
    XMapRaised(x->display, x->window);
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The map is taken from the queue, as SDL does, which would otherwise
    // take it for a restore.
    XEvent event;
    // XCheckIfEvent never blocks, so the loop sleeps 2 ms between looks and checks the deadline on
    // each pass.
    while (!XCheckIfEvent(x->display, &event, IsMapNotifyOf, reinterpret_cast<XPointer>(&x->window))) {
        if (std::chrono::steady_clock::now() >= deadline)
            return Mapping::Pending;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Mapping::Mapped;
}

void Withdraw(SDL_Window* window)
{
    if (const std::optional<X11Handle> x = X11HandleOf(window)) {
        // XWithdrawWindow also tells the window manager, so a map it has not done yet is dropped;
        // the flush sends this now.
        XWithdrawWindow(x->display, x->window, DefaultScreen(x->display));
        XFlush(x->display);
    }
}

}  // namespace platform::detail
