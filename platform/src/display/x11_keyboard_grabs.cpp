/*
 * Tells from a raw X event whether another client has grabbed the keyboard from our window, and
 * whether an event reports which keys are held as focus comes back.
 */
#include "x11_keyboard_grabs.h"

#include <SDL_syswm.h>

namespace platform::detail {

bool KeyboardGrabbedAway(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message.msg.x11.event;
    return event.type == FocusOut && event.xfocus.mode == NotifyGrab && event.xfocus.detail != NotifyInferior &&
           event.xfocus.detail != NotifyPointer;
}

bool TellsKeysHeld(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const int type = message.msg.x11.event.type;
    return type == FocusIn || type == KeymapNotify;
}

}  // namespace platform::detail
