#pragma once
// On an X11 display: every press of a mouse button and turn of the wheel,
// whichever client gets it. The server reports them raw on the root window
// even while another client holds a grab, as a window manager does that
// keeps Alt with a press or a wheel turn for itself and sends us nothing
// else. SDL selects them there, with the version of the input extension
// that has them come during grabs.
#include <map>
#include <vector>

struct SDL_SysWMmsg;
union SDL_Event;
struct _XDisplay;

namespace platform::detail {

class RawPointerUses
{
public:
    // Filters SDL's events while it lasts; one at a time.
    RawPointerUses();
    ~RawPointerUses();
    RawPointerUses(const RawPointerUses&) = delete;
    RawPointerUses& operator=(const RawPointerUses&) = delete;

    // Whether the event reports a button pressed or the wheel turned anywhere.
    bool Reports(const SDL_SysWMmsg& message);

private:
    // A wheel with scroll axes turns in raw motion on them; the presses the
    // server makes of that for older clients need not come raw. The axes
    // can be read only while SDL queues the event: raw motion that turns
    // no wheel goes no further.
    static int Keep(void* self, SDL_Event* event);
    bool TurnsAWheel(_XDisplay* display, const void* rawEvent);
    // The input extension's events on that display, or -1.
    int ExtensionOf(_XDisplay* display);

    _XDisplay* display_ = nullptr;
    int extension_ = -1;
    // The scroll axes of each device that has sent raw motion.
    std::map<int, std::vector<int>> scrollAxes_;
};

}  // namespace platform::detail
