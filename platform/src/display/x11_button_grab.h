#pragma once
// On an X11 display: the mouse capture without a pointer grab. A grab of
// the buttons on the root window brings a press anywhere on the screen to
// us, as a pointer grab does, yet holds nothing until a button goes down:
// the window manager can still grab the pointer meanwhile, as its window
// switcher does for Alt+Tab (one gives up when it cannot). From a press to
// its release everything comes through the root window, also over our own
// windows: the server reports the press there.
#include <platform/types.h>

#include <optional>

struct SDL_SysWMmsg;
struct SDL_Window;
struct _XDisplay;

namespace platform::detail {

class RootButtonGrab
{
public:
    // On the display of any of our windows. False, with nothing grabbed,
    // off X11 or when another client holds such a grab.
    bool Take(SDL_Window* any);
    void Drop();
    bool Held() const { return display_ != nullptr; }

private:
    _XDisplay* display_ = nullptr;
};

struct RootPointerEvent
{
    enum class Kind
    {
        Press,
        Release,
        Motion
    } kind = Kind::Motion;
    int button = 0;  // 0 left, 1 right, 2 middle
    POINT screen{0, 0};
};

// What the grab brought; none for any other event.
std::optional<RootPointerEvent> RootPointerEventOf(const SDL_SysWMmsg& message);

}  // namespace platform::detail
