// A lone Alt on a real X server enters the menu bar; an Alt the desktop
// reports held as it gives the keyboard back does not, in whatever order
// the window manager's focus events come, nor one held over a press the
// window manager took. The desktop's part is played
// with SDL events, each X event before the events SDL makes of it.
#include "xvfb_fixture.h"

#include "platform/src/display/sdl_windows.h"

#include <platform/menus.h>

#include <SDL_syswm.h>

#include <deque>
#include <vector>

namespace xvfb_test {
namespace {

using display_test::LoggedOf;

constexpr UINT kNew = 101;

class DesktopAltTest : public DesktopTest
{
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        top_ = MakeTop({40, 40, 440, 340}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, kNew, "&New");
        HMENU bar = CreateMenu();
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        SetMenu(top_, bar);
        Settle(top_);
    }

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

protected:
    HWND top_ = nullptr;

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
        std::vector<UINT> picked;
        for (const auto& m : LoggedOf(WM_COMMAND))
            picked.push_back(LOWORD(m.wParam));
        std::size_t enters = 0;
        for (const auto& m : LoggedOf(WM_KEYDOWN))
            enters += m.wParam == VK_RETURN ? 1 : 0;
        EXPECT_EQ(picked, c.entersBar ? std::vector<UINT>{kNew} : std::vector<UINT>{});
        EXPECT_EQ(enters, c.entersBar ? 0u : 2u);
    }
}

}  // namespace
}  // namespace xvfb_test
