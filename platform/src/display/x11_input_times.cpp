/*
 * Reads the X server's timestamp from the raw X event behind an SDL window-manager event, paired
 * with the SDL event type that the input becomes.
 */
#include "x11_input_times.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

namespace platform::detail {

std::optional<X11InputTime> X11InputTimeOf(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    // A synthetic event carries whatever time its sender wrote, so it gives none.
    if (event.xany.send_event)
        return std::nullopt;
    // X protocol timestamps are 32-bit server milliseconds, so the narrowing to DWORD loses
    // nothing.
    auto stamped = [](std::uint32_t sdlType, Time time) { return X11InputTime{sdlType, static_cast<DWORD>(time)}; };
    switch (event.type) {
    case ButtonPress: {
        // Buttons 4 to 7 are the wheel's notches.
        const bool wheel = event.xbutton.button >= 4 && event.xbutton.button <= 7;
        // Example: button 5, a wheel notch, is tagged SDL_MOUSEWHEEL; button 3 is tagged
        // SDL_MOUSEBUTTONDOWN.
        return stamped(wheel ? SDL_MOUSEWHEEL : SDL_MOUSEBUTTONDOWN, event.xbutton.time);
    }
    case ButtonRelease: return stamped(SDL_MOUSEBUTTONUP, event.xbutton.time);
    case MotionNotify: return stamped(SDL_MOUSEMOTION, event.xmotion.time);
    case KeyPress: return stamped(SDL_KEYDOWN, event.xkey.time);
    case KeyRelease: return stamped(SDL_KEYUP, event.xkey.time);
    default: return std::nullopt;
    }
}

}  // namespace platform::detail
