/*
 * Watches XInput2 raw events as SDL receives them, to tell when any pointer button was pressed or
 * a wheel turned. The constructor installs Keep as SDL's event filter, which runs as events are
 * queued, while the cookie data can still be read. Keep drops raw motion that moves no scroll axis
 * and clears the axis cache when the devices change; Reports later looks at the events that got
 * through. Scroll axes are cached per source device, and the extension's opcode is cached for the
 * last display seen.
 */
#include "x11_raw_pointer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace platform::detail {

RawPointerUses::RawPointerUses()
{
    // SDL keeps a single event filter, so a second instance would replace this one, and either
    // destructor clears it for both.
    SDL_SetEventFilter(&RawPointerUses::Keep, this);
}

RawPointerUses::~RawPointerUses()
{
    SDL_SetEventFilter(nullptr, nullptr);
}

int RawPointerUses::ExtensionOf(::Display* display)
{
    // The extension is looked up again only when the display changes; -1 means the server lacks
    // it, and no cookie's extension matches that.
    if (display != display_) {
        int event = 0;
        int error = 0;
        display_ = display;
        if (XQueryExtension(display, "XInputExtension", &extension_, &event, &error) == False)
            extension_ = -1;
    }
    return extension_;
}

bool RawPointerUses::Reports(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return false;
    const XGenericEventCookie& cookie = message.msg.x11.event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != ExtensionOf(cookie.display))
        return false;
    // Raw motion that reaches here has passed Keep, so it turned a wheel.
    return cookie.evtype == XI_RawButtonPress || cookie.evtype == XI_RawMotion;
}

int RawPointerUses::Keep(void* self, SDL_Event* event)
{
    // Returning 1 keeps the event; anything that is not an XInput2 event passes untouched.
    if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 1;
    auto& uses = *static_cast<RawPointerUses*>(self);
    const XGenericEventCookie& cookie = event->syswm.msg->msg.x11.event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != uses.ExtensionOf(cookie.display))
        return 1;
    // A device plugged in may take the number of one gone.
    if (cookie.evtype == XI_HierarchyChanged)
        uses.scrollAxes_.clear();
    if (cookie.evtype != XI_RawMotion)
        return 1;
    // Raw motion that turns no wheel returns 0, and SDL drops it.
    return uses.TurnsAWheel(cookie.display, cookie.data) ? 1 : 0;
}

bool RawPointerUses::TurnsAWheel(::Display* display, const void* rawEvent)
{
    const auto* raw = static_cast<const XIRawEvent*>(rawEvent);
    if (raw == nullptr)
        return false;
    auto known = scrollAxes_.find(raw->sourceid);
    if (known == scrollAxes_.end()) {
        std::vector<int> axes;
        int count = 0;
        // A device gone by now is answered with an error: it turns nothing.
        XSync(display, False);
        const XErrorHandler previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
        XIDeviceInfo* info = XIQueryDevice(display, raw->sourceid, &count);
        XSetErrorHandler(previous);
        if (info != nullptr) {
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < info[i].num_classes; ++c)
                    if (info[i].classes[c]->type == XIScrollClass)
                        axes.push_back(reinterpret_cast<const XIScrollClassInfo*>(info[i].classes[c])->number);
            XIFreeDeviceInfo(info);
        }
        // A device with no scroll axes, or one that is gone, is cached with an empty list, so it
        // is not asked about again until the hierarchy changes.
        known = scrollAxes_.emplace(raw->sourceid, std::move(axes)).first;
    }
    for (int axis : known->second)
        if (axis < raw->valuators.mask_len * 8 && XIMaskIsSet(raw->valuators.mask, axis))
            return true;
    return false;
}

}  // namespace platform::detail
