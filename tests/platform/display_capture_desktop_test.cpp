// The mouse capture on a real X server under a window manager: every press,
// on our windows or off them, goes to the capture, while the pointer stays
// free for the window manager to grab, as its Alt+Tab switcher does.
#include "xvfb_fixture.h"
#include "xvfb_pointer.h"

#include "support/WaitUntil.h"

#include <X11/Xlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace xvfb_test {
namespace {

using namespace std::chrono_literals;
// Another client's connection, as the window manager's.
class OtherClient
{
public:
    OtherClient() : x_(XOpenDisplay(nullptr)) {}
    ~OtherClient()
    {
        if (x_ != nullptr)
            XCloseDisplay(x_);
    }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;
    bool Opened() const { return x_ != nullptr; }

    // What the server answers a grab of the pointer; the grab goes again at once.
    int GrabPointer()
    {
        const int answer = XGrabPointer(x_, DefaultRootWindow(x_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                        None, None, CurrentTime);
        XUngrabPointer(x_, CurrentTime);
        XSync(x_, False);
        return answer;
    }

private:
    ::Display* x_;
};

// The button messages the window got, with the screen point of each.
struct Pressed
{
    UINT message;
    POINT screen;
    bool operator==(const Pressed& other) const
    {
        return message == other.message && screen.x == other.screen.x && screen.y == other.screen.y;
    }
};

std::vector<Pressed> ButtonsTo(HWND window)
{
    std::vector<Pressed> pressed;
    for (const auto& r : display_test::Log())
        if (r.window == window && r.message >= WM_LBUTTONDOWN && r.message <= WM_MBUTTONDBLCLK) {
            POINT screen{static_cast<short>(LOWORD(r.lParam)), static_cast<short>(HIWORD(r.lParam))};
            ClientToScreen(window, &screen);
            pressed.push_back({r.message, screen});
        }
    return pressed;
}

void PrintTo(const Pressed& p, std::ostream* out)
{
    *out << "message " << p.message << " at " << p.screen.x << "," << p.screen.y;
}

class DesktopCaptureTest : public DesktopTest
{
protected:
    // Pumps until the window got that many button messages, or a while passed.
    static std::vector<Pressed> WaitForButtons(HWND window, std::size_t count)
    {
        test_support::WaitUntil(
            [&] {
                Pump();
                return ButtonsTo(window).size() >= count;
            },
            5s, 10ms);
        return ButtonsTo(window);
    }
};

TEST_F(DesktopCaptureTest, TheCaptureHearsEveryPressYetLeavesThePointerToTheWindowManager)
{
    ServerPointer pointer;
    OtherClient manager;
    ASSERT_TRUE(pointer.Opened() && manager.Opened());
    // No double clicks: each press is its own.
    HWND top = MakeTop({40, 40, 440, 340}, WS_VISIBLE, display_test::kPlainClass);
    Settle(top);
    SetCapture(top);
    Pump();
    EXPECT_EQ(manager.GrabPointer(), GrabSuccess) << "the capture holds the pointer from the window manager";

    struct Case
    {
        const char* what;
        POINT pressed;
        POINT released;
        int button;
        UINT down;
        UINT up;
    };
    const POINT inside = OnScreen(top, 100, 100);
    const POINT desktop{700, 500};
    const Case cases[] = {
        {"a left click on the window", inside, inside, 1, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {"a left click on the bare desktop", desktop, desktop, 1, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {"a right click on the bare desktop", {600, 20}, {600, 20}, 3, WM_RBUTTONDOWN, WM_RBUTTONUP},
        {"a drag from the window onto the desktop", inside, desktop, 1, WM_LBUTTONDOWN, WM_LBUTTONUP},
        {"a drag from the desktop onto the window", desktop, inside, 1, WM_LBUTTONDOWN, WM_LBUTTONUP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display_test::Log().clear();
        pointer.MoveTo(c.pressed.x, c.pressed.y);
        pointer.Button(c.button, true);
        pointer.MoveTo(c.released.x, c.released.y);
        pointer.Button(c.button, false);
        EXPECT_EQ(WaitForButtons(top, 2), (std::vector<Pressed>{{c.down, c.pressed}, {c.up, c.released}}));
        ASSERT_EQ(GetCapture(), top);
        EXPECT_EQ(manager.GrabPointer(), GrabSuccess) << "a press left the pointer held";
    }

    // Without the capture a press off the window is not the window's: only
    // the one on it comes.
    ReleaseCapture();
    Pump();
    display_test::Log().clear();
    pointer.MoveTo(desktop.x, desktop.y);
    pointer.Click(1);
    pointer.MoveTo(inside.x, inside.y);
    pointer.Click(1);
    EXPECT_EQ(WaitForButtons(top, 2), (std::vector<Pressed>{{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}));
}

// A click the server reported to the capture before it heard the capture
// end, as a busy program's release of the capture comes late: the press of
// a double click's second click, which must not be lost.
TEST_F(DesktopCaptureTest, APressMadeWhileTheCaptureHeldStillComesAfterItsRelease)
{
    ServerPointer pointer;
    ASSERT_TRUE(pointer.Opened());
    HWND top = MakeTop({40, 40, 440, 340}, WS_VISIBLE, display_test::kPlainClass);
    Settle(top);
    SetCapture(top);
    Pump();
    const POINT inside = OnScreen(top, 100, 100);
    pointer.MoveTo(inside.x, inside.y);
    display_test::Log().clear();
    pointer.Click(1);
    ReleaseCapture();
    EXPECT_EQ(WaitForButtons(top, 2), (std::vector<Pressed>{{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}));
}

}  // namespace
}  // namespace xvfb_test
