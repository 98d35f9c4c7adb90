#include "x11_desktop_grabs.h"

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

// A grab's crossing event names no grabber; those of ours come with a
// press of ours, which counts by itself.
bool PointerGrabbedAway(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& event = message.msg.x11.event;
    return event.type == LeaveNotify && event.xcrossing.mode == NotifyGrab && event.xcrossing.detail != NotifyInferior;
}

}  // namespace platform::detail
