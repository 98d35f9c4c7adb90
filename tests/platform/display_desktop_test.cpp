// The desktop display on a real X server: what the desktop does to the
// windows (focus, minimising, maximising, restoring) and the keys and text
// it delivers, played by SDL events; and no start without a visible desktop.
#include "xvfb_fixture.h"
#include "xvfb_pointer.h"

#include "platform/src/display/sdl_windows.h"
#include "platform/src/display/x11_errors.h"
#include "platform/src/display/x11_handle.h"
#include "support/WaitUntil.h"

#include <platform/display.h>

#include <X11/Xatom.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace xvfb_test {
namespace {

using display_test::LoggedMessages;
using display_test::LoggedOf;
using display_test::Received;
using testing::HasSubstr;

std::tuple<LONG, LONG, LONG, LONG> Sides(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST(DesktopStart, WithoutAnX11OrWaylandDisplayTheDesktopDoesNotStartUnseen)
{
    ScopedVariable display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        runtime("XDG_RUNTIME_DIR", "/nonexistent"), forced("VQ_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    EXPECT_FALSE(platform::StartDisplay(platform::DisplayKind::Desktop));
    EXPECT_THAT(platform::DisplayFailure(), HasSubstr("no X11 or Wayland display could be opened"));
    EXPECT_THAT(platform::DisplayFailure(), HasSubstr("DISPLAY unset"));

    // Asked for by name, the invisible drivers run (tests use them).
    for (const char* asked : {"offscreen", "dummy"}) {
        ScopedVariable named("SDL_VIDEODRIVER", asked);
        EXPECT_TRUE(platform::StartDisplay(platform::DisplayKind::Desktop))
            << asked << ": " << platform::DisplayFailure();
    }
    platform::StartDisplay(platform::DisplayKind::Headless);
}

using DesktopWindowTest = DesktopTest;

std::vector<std::pair<UINT, WPARAM>> Told(HWND window, std::initializer_list<UINT> messages)
{
    std::vector<std::pair<UINT, WPARAM>> told;
    for (const Received& r : display_test::Log())
        if (r.window == window && std::find(messages.begin(), messages.end(), r.message) != messages.end())
            told.emplace_back(r.message, r.message == WM_ACTIVATE ? LOWORD(r.wParam) : r.wParam);
    return told;
}

std::vector<std::pair<int, int>> g_xErrors;  // request and error codes

int RecordXError(::Display*, XErrorEvent* error)
{
    g_xErrors.emplace_back(error->request_code, error->error_code);
    return 0;
}

// The window manager takes a frame away while the display asks where it
// is, or a wakeup goes to a window that was just destroyed: the server's
// answer that the window went ends nothing. The answers the display lets
// pass are those the server gives each such request.
TEST_F(DesktopWindowTest, EveryQuestionAboutAWindowThatWentEndsNothing)
{
    ::Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const ::Window root = DefaultRootWindow(x);
    const ::Window gone = XCreateSimpleWindow(x, root, 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(x, gone);
    const std::vector<std::function<void()>> asks{
        [&] {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = gone;
            event.xclient.format = 32;
            XSendEvent(x, gone, False, NoEventMask, &event);
        },
        [&] {
            int left = 0, top = 0;
            ::Window child = 0;
            EXPECT_FALSE(XTranslateCoordinates(x, gone, root, 0, 0, &left, &top, &child));
        },
        [&] {
            ::Window rootOf = 0, parent = 0;
            ::Window* children = nullptr;
            unsigned int count = 0;
            EXPECT_EQ(XQueryTree(x, gone, &rootOf, &parent, &children, &count), 0);
        },
        [&] {
            ::Window rootOf = 0;
            int left = 0, top = 0;
            unsigned int width = 0, height = 0, border = 0, depth = 0;
            EXPECT_EQ(XGetGeometry(x, gone, &rootOf, &left, &top, &width, &height, &border, &depth), 0);
        },
        [&] {
            XWindowAttributes attributes{};
            EXPECT_EQ(XGetWindowAttributes(x, gone, &attributes), 0);
        },
    };
    const auto askAll = [&] {
        for (const auto& ask : asks) {
            ask();
            XSync(x, False);
        }
    };
    g_xErrors.clear();
    const XErrorHandler handler = XSetErrorHandler(RecordXError);
    askAll();
    XSetErrorHandler(handler);
    std::vector<std::pair<int, int>> passed;
    for (const auto& [request, error] : platform::detail::GoneWindowErrors())
        passed.emplace_back(request, error);
    std::sort(g_xErrors.begin(), g_xErrors.end());
    std::sort(passed.begin(), passed.end());
    EXPECT_EQ(g_xErrors, passed) << "the server's answers, by request code and error code";

    askAll();
    XCloseDisplay(x);
}

TEST_F(DesktopWindowTest, LosingTheDesktopFocusDeactivatesAndEndsTheCapture)
{
    HWND top = MakeTop({40, 40, 440, 340});
    HWND child = MakeChild(top, {10, 10, 110, 110});
    Settle(top);
    SetFocus(child);
    SetCapture(child);
    display_test::Log().clear();

    DeliverWindowEvent(top, SDL_WINDOWEVENT_FOCUS_LOST);
    using Told = std::vector<std::pair<UINT, WPARAM>>;
    EXPECT_EQ(xvfb_test::Told(top, {WM_NCACTIVATE, WM_ACTIVATE}),
              (Told{{WM_NCACTIVATE, FALSE}, {WM_ACTIVATE, WA_INACTIVE}}));
    EXPECT_EQ(LoggedMessages(child), (std::vector<UINT>{WM_CAPTURECHANGED, WM_KILLFOCUS}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    display_test::Log().clear();
    DeliverWindowEvent(top, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(xvfb_test::Told(top, {WM_NCACTIVATE, WM_ACTIVATE}),
              (Told{{WM_NCACTIVATE, TRUE}, {WM_ACTIVATE, WA_ACTIVE}}));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(GetFocus() == top || GetFocus() == child);
}

TEST_F(DesktopWindowTest, APopupTheDesktopFocusesIsNeverActivated)
{
    HWND top = MakeTop({40, 40, 440, 340});
    Settle(top);
    HWND popup = MakeTop({60, 60, 160, 160}, WS_POPUP);
    ShowWindow(popup, SW_SHOWNA);
    Pump();
    display_test::Log().clear();
    DeliverWindowEvent(popup, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_TRUE(LoggedOf(WM_ACTIVATE).empty());
}

// A window manager that does not know the dialog is modal may focus its
// disabled owner: the dialog takes the input all the same.
TEST_F(DesktopWindowTest, TheDesktopFocusingADisabledOwnerActivatesTheDialogItOwns)
{
    HWND owner = MakeTop({40, 40, 440, 340});
    Settle(owner);
    HWND dialog = CreateWindowExA(0, display_test::kClickClass, "Dialog", WS_POPUP | WS_CAPTION, 100, 100, 200, 150,
                                  owner, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOWNORMAL);
    Pump();
    ASSERT_EQ(GetActiveWindow(), dialog);

    DeliverWindowEvent(owner, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(GetActiveWindow(), dialog);
    // Still above its owner, where a click is the dialog's.
    EXPECT_EQ(GetTopWindow(nullptr), dialog);

    EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
}

// Minimise, maximise and restore by ShowWindow and by the desktop: the
// state, the kind of WM_SIZE and the placement; the normal place stays
// the restored rectangle whatever size the desktop gives the maximised window.
// The test plays the desktop, so no window manager answers ShowWindow.
using DesktopWindowOnBareXTest = BareDesktopTest;

TEST_F(DesktopWindowOnBareXTest, MinimiseMaximiseAndRestoreSetTheStateTheSizeKindAndThePlacement)
{
    const RECT normal{40, 40, 440, 340};
    struct Step
    {
        const char* what;
        int command;                // by ShowWindow, or 0
        SDL_WindowEventID desktop;  // else by the desktop
        WPARAM sizeKind;
        UINT showCmd;
    };
    const Step steps[] = {
        {"minimise", SW_MINIMIZE, {}, SIZE_MINIMIZED, SW_SHOWMINIMIZED},
        {"restore", SW_RESTORE, {}, SIZE_RESTORED, SW_SHOWNORMAL},
        {"maximise", SW_MAXIMIZE, {}, SIZE_MAXIMIZED, SW_SHOWMAXIMIZED},
        {"restore", SW_RESTORE, {}, SIZE_RESTORED, SW_SHOWNORMAL},
        {"desktop minimises", 0, SDL_WINDOWEVENT_MINIMIZED, SIZE_MINIMIZED, SW_SHOWMINIMIZED},
        {"desktop restores", 0, SDL_WINDOWEVENT_RESTORED, SIZE_RESTORED, SW_SHOWNORMAL},
        {"desktop maximises", 0, SDL_WINDOWEVENT_MAXIMIZED, SIZE_MAXIMIZED, SW_SHOWMAXIMIZED},
        {"desktop sizes the maximised window", 0, SDL_WINDOWEVENT_SIZE_CHANGED, SIZE_MAXIMIZED, SW_SHOWMAXIMIZED},
        {"desktop restores", 0, SDL_WINDOWEVENT_RESTORED, SIZE_RESTORED, SW_SHOWNORMAL},
    };
    HWND top = MakeTop(normal);
    Settle(top);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        display_test::Log().clear();
        if (step.command)
            ShowWindow(top, step.command);
        else
            DeliverWindowEvent(top, step.desktop, 700, 500);
        Pump();
        auto sizes = LoggedOf(WM_SIZE);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].wParam, step.sizeKind);
        if (step.desktop == SDL_WINDOWEVENT_SIZE_CHANGED) {
            EXPECT_EQ(sizes[0].lParam, MAKELPARAM(700, 500));
        }
        EXPECT_EQ(IsIconic(top) != FALSE, step.sizeKind == SIZE_MINIMIZED);
        EXPECT_EQ(IsZoomed(top) != FALSE, step.sizeKind == SIZE_MAXIMIZED);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        ASSERT_TRUE(GetWindowPlacement(top, &placement));
        EXPECT_EQ(placement.showCmd, step.showCmd);
        EXPECT_EQ(Sides(placement.rcNormalPosition), Sides(normal));
        if (step.sizeKind == SIZE_RESTORED) {
            RECT now;
            GetWindowRect(top, &now);
            EXPECT_EQ(Sides(now), Sides(normal));
        }
    }
}

// Where the X server has the window's inside, and the frame the window
// manager draws around it (left, right, top, bottom).
POINT InsideOnScreen(HWND top)
{
    auto x = platform::detail::X11HandleOf(platform::detail::SdlWindowOf(top));
    int left = 0, upper = 0;
    ::Window child = 0;
    if (x)
        XTranslateCoordinates(x->display, x->window, DefaultRootWindow(x->display), 0, 0, &left, &upper, &child);
    return {left, upper};
}

// SDL's queue may hold word of a move that a later one has overtaken, a
// window manager's or the program's own: the window stays where it is last
// known to be, and the program is told that place.
TEST_F(DesktopWindowOnBareXTest, WordOfAMoveOvertakenByAnotherLeavesTheWindowWhereItIs)
{
    HWND top = MakeTop({40, 40, 440, 340});
    Settle(top);
    SetWindowPos(top, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    ASSERT_EQ(InsideOnScreen(top).x, 100);
    ASSERT_EQ(InsideOnScreen(top).y, 120);

    DeliverWindowEvent(top, SDL_WINDOWEVENT_MOVED, 40, 40);
    EXPECT_EQ(InsideOnScreen(top).x, 100) << "the window went back";
    EXPECT_EQ(InsideOnScreen(top).y, 120);
    RECT kept{};
    GetWindowRect(top, &kept);
    EXPECT_EQ(kept.left, 100) << "the program knows where its window is";
    EXPECT_EQ(kept.top, 120);
}

// How long a window manager on a busy machine may take to frame a window
// and to move it.
constexpr std::chrono::seconds kManagerPatience{60};

std::vector<long> FrameOf(HWND top)
{
    auto x = platform::detail::X11HandleOf(platform::detail::SdlWindowOf(top));
    if (!x)
        return {};
    return platform::detail::PropertyLongs(x->display, x->window, XInternAtom(x->display, "_NET_FRAME_EXTENTS", False),
                                           XA_CARDINAL);
}

// Waits until the window manager has framed the window with the frame's
// corner at the corner of the desktop's work area, and the program is told
// that its window and the work area inside the frames begin where the
// window's inside is.
void ExpectFramedAtTheWorkAreasCorner(HWND top)
{
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0) << SDL_GetError();
    std::vector<long> frame;
    POINT opened{};
    RECT area{}, kept{};
    const auto placed = [&] {
        platform::testing::PumpMessages();
        frame = FrameOf(top);
        opened = InsideOnScreen(top);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
        GetWindowRect(top, &kept);
        return frame.size() == 4 && opened.x - frame[0] == desktop.x && opened.y - frame[2] == desktop.y &&
               area.left == opened.x && area.top == opened.y && kept.left == opened.x && kept.top == opened.y;
    };
    // A busy window manager sets the frame's extents and puts the frame in
    // place a while after the window has the keyboard; the window may pass
    // other places on its way.
    test_support::WaitUntil(placed, kManagerPatience, std::chrono::milliseconds(10));
    ASSERT_EQ(frame.size(), 4u) << "the window manager did not frame the window";
    EXPECT_GT(frame[2], 0) << "a title bar";
    EXPECT_EQ(opened.x - frame[0], desktop.x);
    EXPECT_EQ(opened.y - frame[2], desktop.y) << "the title bar is on the screen";
    EXPECT_EQ(area.left, opened.x) << "the work area leaves room for the frame";
    EXPECT_EQ(area.top, opened.y);
    EXPECT_EQ(kept.left, opened.x) << "the program knows where its window is";
    EXPECT_EQ(kept.top, opened.y);
}

// Under the window manager a window opens with its inside where it was
// placed, as a later move places it, so that a place kept and given back
// is the same place; and the work area the program is told leaves room
// for the frame: a window at its corner has the whole frame on the screen.
TEST_F(DesktopWindowTest, AWindowOpensWithItsInsideWhereItWasPlacedAndItsFrameOnTheScreen)
{
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    HWND top = MakeTop({area.left, area.top, area.left + 400, area.top + 300}, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    Settle(top);
    ExpectFramedAtTheWorkAreasCorner(top);

    const auto insideAt = [&](LONG x, LONG y) {
        Pump();
        const POINT inside = InsideOnScreen(top);
        return FrameOf(top).size() == 4 && inside.x == x && inside.y == y;
    };
    SetWindowPos(top, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    test_support::WaitUntil([&] { return insideAt(100, 120); }, kManagerPatience, std::chrono::milliseconds(10));
    EXPECT_EQ(InsideOnScreen(top).x, 100) << "a move places the inside too";
    EXPECT_EQ(InsideOnScreen(top).y, 120);
}

// Whether the window manager answers a question about the frame it gives
// a window of the test's own: it runs, past its start, and has answered
// the questions asked before.
bool ManagerAnswers()
{
    ::Display* x = XOpenDisplay(nullptr);
    if (x == nullptr)
        return false;
    const ::Window asking = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = asking;
    request.xclient.message_type = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    const Atom extents = XInternAtom(x, "_NET_FRAME_EXTENTS", False);
    // A manager still starting may drop what it is asked: asked until it answers.
    const bool answered = test_support::WaitUntil(
        [&] {
            if (platform::detail::PropertyLongs(x, asking, extents, XA_CARDINAL).size() == 4)
                return true;
            XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
            XFlush(x);
            return false;
        },
        kManagerPatience);
    XDestroyWindow(x, asking);
    XCloseDisplay(x);
    return answered;
}

// A window manager too busy to answer what frame it gives, for longer than
// the display waits for it: the work area told meanwhile leaves the frame
// out. Once the manager answers, whether before the windows placed in that
// area open or only after they were shown, they are put where their frames
// are on the screen; a window put at a place of its own stays there.
enum class ManagerWakes
{
    BeforeTheWindowsOpen,
    AfterTheyAreShown
};

class LateFrameAnswerTest : public DesktopTest, public testing::WithParamInterface<ManagerWakes>
{
protected:
    void TearDown() override
    {
        StopWindowManager(false);
        DesktopTest::TearDown();
    }
};

TEST_P(LateFrameAnswerTest, WindowsPlacedBeforeTheFrameIsKnownHaveItOnTheScreenOnceItIs)
{
    // Stopped while it starts, it might not come back to its work.
    ASSERT_TRUE(ManagerAnswers()) << "the window manager is not up";
    StopWindowManager(true);
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    if (GetParam() == ManagerWakes::BeforeTheWindowsOpen) {
        StopWindowManager(false);
        ASSERT_TRUE(ManagerAnswers()) << "the window manager did not wake";
    }
    HWND corner = MakeTop({area.left, area.top, area.left + 400, area.top + 300}, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    HWND placed = MakeTop({200, 150, 500, 350}, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    StopWindowManager(false);

    ExpectFramedAtTheWorkAreasCorner(corner);
    test_support::WaitUntil(
        [&] {
            Pump();
            return FrameOf(placed).size() == 4 && InsideOnScreen(placed).x == 200 && InsideOnScreen(placed).y == 150;
        },
        kManagerPatience, std::chrono::milliseconds(10));
    EXPECT_EQ(InsideOnScreen(placed).x, 200) << "a window at a place of its own stays there";
    EXPECT_EQ(InsideOnScreen(placed).y, 150);
}

INSTANTIATE_TEST_SUITE_P(ManagerWakes, LateFrameAnswerTest,
                         testing::Values(ManagerWakes::BeforeTheWindowsOpen, ManagerWakes::AfterTheyAreShown),
                         [](const testing::TestParamInfo<ManagerWakes>& info) {
                             return info.param == ManagerWakes::BeforeTheWindowsOpen ? "BeforeTheWindowsOpen"
                                                                                     : "AfterTheyAreShown";
                         });

TEST_F(DesktopWindowTest, AWindowFirstShownMaximisedOpensOnTheDesktopAtItsNormalPlace)
{
    HWND top = MakeTop({40, 40, 440, 340}, 0);
    ShowWindow(top, SW_SHOWMAXIMIZED);
    Pump();
    int width = 0, height = 0;
    SDL_GetWindowSize(platform::detail::SdlWindowOf(top), &width, &height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_TRUE(IsZoomed(top));
}

struct Typed
{
    std::vector<std::pair<UINT, WPARAM>> keys;   // key messages with their keys
    std::vector<std::pair<UINT, WPARAM>> chars;  // character messages with their characters
};

Typed TypedInto(HWND window)
{
    Typed typed;
    for (const Received& r : display_test::Log()) {
        if (r.window != window)
            continue;
        if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_SYSKEYDOWN || r.message == WM_SYSKEYUP)
            typed.keys.emplace_back(r.message, r.wParam);
        if (r.message == WM_CHAR || r.message == WM_SYSCHAR)
            typed.chars.emplace_back(r.message, r.wParam);
    }
    return typed;
}

TEST_F(DesktopWindowTest, F10AndAltArriveAsSystemKeys)
{
    HWND top = MakeTop({40, 40, 440, 340});
    Settle(top);
    display_test::Log().clear();
    DeliverKey(SDLK_F10, true);
    DeliverKey(SDLK_F10, false);
    DeliverKey(SDLK_LALT, true, KMOD_LALT);
    DeliverKey(SDLK_LALT, false);
    using Messages = std::vector<std::pair<UINT, WPARAM>>;
    EXPECT_EQ(
        TypedInto(top).keys,
        (Messages{{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}, {WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYUP, VK_MENU}}));
    EXPECT_TRUE(TypedInto(top).chars.empty());
}

// Each key as the desktop sends it: the key, then the text its layout
// typed (none for keys that type nothing); each character arrives once.
TEST_F(DesktopWindowTest, CharactersFollowTheKeyboardLayoutAndArriveOnce)
{
    struct Press
    {
        SDL_Keycode key;
        Uint16 modifiers;
        const char* text;  // the desktop's, or null
    };
    struct Case
    {
        const char* what;
        std::vector<Press> presses;
        std::vector<std::pair<UINT, WPARAM>> chars;
    };
    const Case cases[] = {
        {"a German Z key types y", {{SDLK_y, KMOD_NONE, "y"}}, {{WM_CHAR, 'y'}}},
        {"a French key of its own", {{SDLK_2, KMOD_NONE, "\xC3\xA9"}}, {{WM_CHAR, 0xE9}}},
        {"a layout's own letter without a key of ours", {{0x444, KMOD_NONE, "\xD1\x84"}}, {{WM_CHAR, 0x444}}},
        {"shifted digit of a French layout",
         {{SDLK_LSHIFT, KMOD_LSHIFT, nullptr}, {SDLK_1, KMOD_LSHIFT, "1"}},
         {{WM_CHAR, '1'}}},
        {"an input method's word",
         {{SDLK_UNKNOWN, KMOD_NONE, "\xE3\x81\x82\xE3\x81\x84"}},
         {{WM_CHAR, 0x3042}, {WM_CHAR, 0x3044}}},
        {"Enter, Tab, Backspace, Escape",
         {{SDLK_RETURN, KMOD_NONE, nullptr},
          {SDLK_TAB, KMOD_NONE, nullptr},
          {SDLK_BACKSPACE, KMOD_NONE, nullptr},
          {SDLK_ESCAPE, KMOD_NONE, nullptr}},
         {{WM_CHAR, 13}, {WM_CHAR, 9}, {WM_CHAR, 8}, {WM_CHAR, 27}}},
        {"Ctrl+C", {{SDLK_LCTRL, KMOD_LCTRL, nullptr}, {SDLK_c, KMOD_LCTRL, "c"}}, {{WM_CHAR, 3}}},
        {"Alt+F", {{SDLK_LALT, KMOD_LALT, nullptr}, {SDLK_f, KMOD_LALT, "f"}}, {{WM_SYSCHAR, 'f'}}},
    };
    HWND top = MakeTop({40, 40, 440, 340});
    HWND edit = MakeChild(top, {10, 10, 110, 40});
    Settle(top);
    SetFocus(edit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        display_test::Log().clear();
        for (const Press& press : c.presses) {
            if (press.key != SDLK_UNKNOWN)
                DeliverKey(press.key, true, press.modifiers);
            if (press.text)
                DeliverText(press.text);
        }
        for (auto it = c.presses.rbegin(); it != c.presses.rend(); ++it)
            if (it->key != SDLK_UNKNOWN)
                DeliverKey(it->key, false);
        EXPECT_EQ(TypedInto(edit).chars, c.chars);
    }
}

// A second press that the message thread reads long after the first, as
// when the first one started work, counts by the time the server gave it.
TEST_F(DesktopWindowTest, ASecondPressReadLateIsADoubleClickByWhenItHappened)
{
    using namespace std::chrono_literals;
    ServerPointer pointer;
    ASSERT_TRUE(pointer.Opened());
    HWND top = MakeTop({40, 40, 440, 340});
    Settle(top);
    POINT at = OnScreen(top, 100, 100);
    pointer.MoveTo(at.x, at.y);

    struct Press
    {
        UINT message;
        DWORD time;
    };
    std::vector<Press> presses;
    auto readUntil = [&presses](std::size_t count) {
        test_support::WaitUntil(
            [&] {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK)
                        presses.push_back({msg.message, msg.time});
                    DispatchMessageA(&msg);
                }
                return presses.size() >= count;
            },
            5s, 5ms);
    };
    pointer.Click(1);
    readUntil(1);
    pointer.Click(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(GetDoubleClickTime()) + 300ms);
    readUntil(2);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1].message, static_cast<UINT>(WM_LBUTTONDBLCLK));
    EXPECT_LT(presses[1].time - presses[0].time, GetDoubleClickTime()) << "the message time is when it happened";
}

// SDL may still report a motion for a window that has gone (a popup just
// closed): the pointer stays where the server has it, not at that motion's
// place in the gone window taken for a place on the screen.
TEST_F(DesktopWindowTest, AMotionForAWindowThatWentLeavesThePointerWhereItIs)
{
    ServerPointer pointer;
    ASSERT_TRUE(pointer.Opened());
    HWND top = MakeTop({40, 40, 440, 340});
    Settle(top);
    const POINT at = OnScreen(top, 100, 100);
    pointer.MoveTo(at.x, at.y);
    test_support::WaitUntil(
        [&] {
            Pump();
            POINT now{};
            return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
        },
        std::chrono::seconds(5), std::chrono::milliseconds(5));

    SDL_Event gone{};
    gone.type = SDL_MOUSEMOTION;
    gone.motion.windowID = SDL_GetWindowID(platform::detail::SdlWindowOf(top)) + 1000;
    gone.motion.x = 5;
    gone.motion.y = 7;
    Deliver(gone);
    POINT now{};
    ASSERT_TRUE(GetCursorPos(&now));
    EXPECT_EQ(now.x, at.x);
    EXPECT_EQ(now.y, at.y);
}

}  // namespace
}  // namespace xvfb_test
