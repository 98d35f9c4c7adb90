// A lone Alt on a real X server enters the menu bar; an Alt the desktop
// reports held as it gives the keyboard back does not, in whatever order
// the window manager's focus events come, nor one held over a press the
// window manager took. The desktop's part is played
// with SDL events, each X event before the events SDL makes of it, or by
// another client of the server.
#include "xvfb_fixture.h"

#include "platform/src/display/sdl_windows.h"
#include "platform/src/display/x11_handle.h"
#include "support/WaitUntil.h"

#include <platform/menus.h>

#include <SDL_syswm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <deque>
#include <vector>

namespace xvfb_test {
namespace {

using display_test::LoggedOf;
using namespace std::chrono_literals;

constexpr UINT kNew = 101;

// A window with a menu bar holding File, whose first item is New; it has the keyboard.
template <class Desktop>
class WithFileMenu : public Desktop
{
public:
    void SetUp() override
    {
        Desktop::SetUp();
        top_ = this->MakeTop({40, 40, 440, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, kNew, "&New");
        HMENU bar = CreateMenu();
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        SetMenu(top_, bar);
        Desktop::Settle(top_);
    }

protected:
    // What the two Enters after an Alt did: New picked, or Enters reaching the window.
    static std::vector<UINT> Picked()
    {
        std::vector<UINT> picked;
        for (const auto& m : LoggedOf(WM_COMMAND))
            picked.push_back(LOWORD(m.wParam));
        return picked;
    }
    static std::size_t EntersReceived()
    {
        std::size_t enters = 0;
        for (const auto& m : LoggedOf(WM_KEYDOWN))
            enters += m.wParam == VK_RETURN ? 1 : 0;
        return enters;
    }

    HWND top_ = nullptr;
};

class DesktopAltTest : public WithFileMenu<DesktopTest>
{
public:
    // The X event SDL passes on first; kept until the events are read.
    void Queue(int type, int mode = NotifyNormal)
    {
        SDL_SysWMmsg& message = messages_.emplace_back();
        SDL_VERSION(&message.version);
        message.subsystem = SDL_SYSWM_X11;
        XEvent& x = message.msg.x11.event;
        x.type = type;
        // Sent by no server: it stamps no input with a time.
        x.xany.send_event = True;
        if (type == FocusIn) {
            x.xfocus.mode = mode;
            x.xfocus.detail = NotifyNonlinear;
        }
        // The window manager's frame, which holds the window, is where the pointer goes.
        if (type == LeaveNotify || type == EnterNotify) {
            x.xcrossing.mode = mode;
            x.xcrossing.detail = type == LeaveNotify ? NotifyAncestor : NotifyInferior;
        }
        SDL_Event event{};
        event.type = SDL_SYSWMEVENT;
        event.syswm.msg = &message;
        events_.push_back(event);
    }
    void QueueKey(SDL_Keycode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        events_.push_back(event);
    }
    // A key event the server sent to the window, and the key SDL makes of it.
    void QueueServerKey(SDL_Keycode key, bool down)
    {
        Queue(down ? KeyPress : KeyRelease);
        QueueKey(key, down);
    }
    void QueueFocusGained()
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(platform::detail::SdlWindowOf(top_));
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        events_.push_back(event);
    }
    // Everything queued arrives before any is read, as from one busy moment.
    void Arrive()
    {
        for (SDL_Event& event : events_)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        events_.clear();
        Pump();
    }

private:
    std::deque<SDL_SysWMmsg> messages_;
    std::vector<SDL_Event> events_;
};

// Each way the Alt came, then Enter twice: a lone Alt opens File and picks
// New; otherwise both Enters reach the window.
TEST_F(DesktopAltTest, OnlyAnAltPressedAndReleasedHereEntersTheMenuBar)
{
    struct Case
    {
        const char* what;
        void (*alt)(DesktopAltTest&);
        bool entersBar;
    };
    const Case cases[] = {
        {"Alt held as the desktop gives the keyboard, released here",
         [](DesktopAltTest& t) {
             t.Queue(FocusIn);
             t.QueueFocusGained();
             t.QueueKey(SDLK_LALT, true);
             t.Queue(KeymapNotify);
             t.QueueServerKey(SDLK_LALT, false);
         },
         false},
        // The window manager gives the keyboard while it still holds it for
        // its own Alt+Tab, and lets go once Alt is up: SDL may have taken
        // the release before the focus event is read.
        {"Alt held as the keyboard comes during the desktop's grab",
         [](DesktopAltTest& t) {
             t.Queue(FocusIn, NotifyWhileGrabbed);
             t.QueueFocusGained();
             t.QueueKey(SDLK_LALT, true);
             t.Queue(FocusIn, NotifyUngrab);
             t.Queue(KeymapNotify);
             t.QueueKey(SDLK_LALT, false);
         },
         false},
        {"Alt with another key released between, pressed elsewhere",
         [](DesktopAltTest& t) {
             t.QueueServerKey(SDLK_LALT, true);
             t.QueueServerKey(SDLK_TAB, false);
             t.QueueServerKey(SDLK_LALT, false);
         },
         false},
        {"a lone Alt",
         [](DesktopAltTest& t) {
             t.QueueServerKey(SDLK_LALT, true);
             t.QueueServerKey(SDLK_LALT, false);
         },
         true},
        // The window manager keeps Alt with a press for itself: the press
        // never comes here, only the crossing events of its grab.
        {"Alt held over a press the window manager took",
         [](DesktopAltTest& t) {
             t.QueueServerKey(SDLK_LALT, true);
             t.Queue(LeaveNotify, NotifyGrab);
             t.Queue(EnterNotify, NotifyUngrab);
             t.QueueServerKey(SDLK_LALT, false);
         },
         false},
        {"Alt held as the pointer goes off the window and back",
         [](DesktopAltTest& t) {
             t.QueueServerKey(SDLK_LALT, true);
             t.Queue(LeaveNotify);
             t.Queue(EnterNotify);
             t.QueueServerKey(SDLK_LALT, false);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display_test::Log().clear();
        c.alt(*this);
        for (int i = 0; i < 2; ++i) {
            QueueServerKey(SDLK_RETURN, true);
            QueueServerKey(SDLK_RETURN, false);
        }
        Arrive();
        EXPECT_EQ(Picked(), c.entersBar ? std::vector<UINT>{kNew} : std::vector<UINT>{});
        EXPECT_EQ(EntersReceived(), c.entersBar ? 0u : 2u);
    }
}

// On plain X another client, as a window manager does, grabs presses made
// with Alt on the window itself: neither the press nor any crossing of the
// pointer comes to the window. Keys and presses are the server's own.
class GrabbedAltTest : public WithFileMenu<BareDesktopTest>
{
public:
    void SetUp() override
    {
        WithFileMenu<BareDesktopTest>::SetUp();
        manager_ = XOpenDisplay(nullptr);
        ASSERT_NE(manager_, nullptr);
        const auto window = platform::detail::X11HandleOf(platform::detail::SdlWindowOf(top_));
        ASSERT_TRUE(window.has_value());
        window_ = window->window;
        XGrabButton(manager_, AnyButton, Mod1Mask, window_, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
                    GrabModeAsync, None, None);
        XTestFakeMotionEvent(manager_, -1, 240, 200, CurrentTime);
        XSync(manager_, False);
    }
    void TearDown() override
    {
        if (manager_ != nullptr)
            XCloseDisplay(manager_);
        WithFileMenu<BareDesktopTest>::TearDown();
    }

protected:
    // With no window manager, the keyboard goes nowhere once a menu that had it closes.
    void GiveKeyboard()
    {
        XSetInputFocus(manager_, window_, RevertToParent, CurrentTime);
        XSync(manager_, False);
        Settle(top_);
    }
    void Key(KeySym key, bool down)
    {
        XTestFakeKeyEvent(manager_, XKeysymToKeycode(manager_, key), down ? True : False, CurrentTime);
    }
    void Button(unsigned button, bool down)
    {
        XTestFakeButtonEvent(manager_, button, down ? True : False, CurrentTime);
    }

    ::Display* manager_ = nullptr;
    ::Window window_ = 0;
};

// Alt held over a wheel turn or a click the other client took, then Enter
// twice: both Enters reach the window. A lone Alt, also one held as the
// pointer moves, opens File and Enter picks New.
TEST_F(GrabbedAltTest, OnlyAnAltWithNoPressAnywhereEntersTheMenuBar)
{
    struct Case
    {
        const char* what;
        unsigned button;  // pressed and released with Alt held; 0 for none
        bool moved;       // the pointer moved with Alt held
        bool entersBar;
    };
    const Case cases[] = {
        {"Alt held over a wheel turn grabbed elsewhere", Button5, false, false},
        {"Alt held over a click grabbed elsewhere", Button1, false, false},
        {"Alt held as the pointer moves", 0, true, true},
        {"a lone Alt", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveKeyboard();
        display_test::Log().clear();
        Key(XK_Alt_L, true);
        if (c.button != 0) {
            Button(c.button, true);
            Button(c.button, false);
        }
        if (c.moved) {
            XTestFakeRelativeMotionEvent(manager_, 5, 5, CurrentTime);
            XTestFakeRelativeMotionEvent(manager_, -5, -5, CurrentTime);
        }
        Key(XK_Alt_L, false);
        for (int i = 0; i < 2; ++i) {
            Key(XK_Return, true);
            Key(XK_Return, false);
        }
        XSync(manager_, False);
        EXPECT_TRUE(test_support::WaitUntil(
            [&] {
                Pump();
                return !Picked().empty() || EntersReceived() == 2;
            },
            30s, 10ms))
            << "the Enters did not come";
        EXPECT_EQ(Picked(), c.entersBar ? std::vector<UINT>{kNew} : std::vector<UINT>{});
        EXPECT_EQ(EntersReceived(), c.entersBar ? 0u : 2u);
    }
}

}  // namespace
}  // namespace xvfb_test
