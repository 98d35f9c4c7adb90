// Visible windows: creation and activation, showing, frames and rectangles,
// coordinates, z-order, texts, enumeration, enabling, minimising.
#include "display_fixture.h"

#include <platform/kernel.h>

namespace display_test {
namespace {

using DisplayWindowStateTest = DisplayTest;

TEST_F(DisplayWindowStateTest, VisibleTopLevelAppearsAfterCreationAndTakesActivationAndFocus)
{
    BOOL visibleDuringCreate = TRUE;
    // Records whether the window was already visible while WM_CREATE was being handled. Everything
    // else goes to DefWindowProcA.
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_CREATE)
            visibleDuringCreate = IsWindowVisible(window);
        return DefWindowProcA(window, message, wParam, lParam);
    };
    HWND top = MakeTop({10, 10, 210, 110});
    EXPECT_FALSE(visibleDuringCreate);
    EXPECT_TRUE(IsWindowVisible(top));
    EXPECT_EQ(GetActiveWindow(), top);
    EXPECT_EQ(GetFocus(), top);
    auto order = LoggedMessages(top);
    // at gives the index of a message's first occurrence in the log. A missing message yields
    // order.size(), so it fails the comparisons in which it must come first.
    auto at = [&](UINT message) { return std::find(order.begin(), order.end(), message) - order.begin(); };
    EXPECT_LT(at(WM_MOVE), at(WM_ACTIVATE));
    EXPECT_LT(at(WM_ACTIVATE), at(WM_SETFOCUS));
    EXPECT_EQ(LoggedOf(WM_ACTIVATE).at(0).wParam, static_cast<WPARAM>(WA_ACTIVE));
}

TEST_F(DisplayWindowStateTest, ShowWindowAnswersThePreviousVisibilityAndTellsOnlyChanges)
{
    HWND top = MakeTop({0, 0, 100, 100}, 0);
    struct Step
    {
        int command;
        BOOL answer;
        bool visibleAfter;
    };
    // Each step gives a command, the expected return value (the visibility before the call) and
    // the visibility after it. SW_SHOWNORMAL on a window that is already visible and a second
    // SW_HIDE change nothing.
    for (const Step& step : {Step{SW_SHOW, FALSE, true}, Step{SW_SHOWNORMAL, TRUE, true}, Step{SW_HIDE, TRUE, false},
                             Step{SW_HIDE, FALSE, false}, Step{SW_SHOWNA, FALSE, true}}) {
        SCOPED_TRACE(step.command);
        EXPECT_EQ(ShowWindow(top, step.command), step.answer);
        EXPECT_EQ(IsWindowVisible(top) != FALSE, step.visibleAfter);
    }
    auto shows = LoggedOf(WM_SHOWWINDOW);
    // Only the three changes send WM_SHOWWINDOW: show, hide, then show again. The first two
    // therefore carry TRUE and FALSE.
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(TRUE));
    EXPECT_EQ(shows[1].wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(DisplayWindowStateTest, AdjustedOuterSizeGivesTheAskedClientSize)
{
    struct Case
    {
        const char* what;
        DWORD style;
        DWORD exStyle;
        bool menu;
    };
    HWND parent = MakeTop({0, 0, 800, 600});
    // A non-null menu handle, passed only to the top-level case that asks for a menu, so the menu
    // bar counts both in the adjustment and in the created window.
    auto fakeMenu = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x5A5A0));
    for (const Case& c :
         {Case{"MDI child", 0x44C00000u, WS_EX_MDICHILD, false},
          Case{"MDI child sizable", 0x44C00000u | 0x00040000u | 0x00C80000u, WS_EX_MDICHILD, false},
          Case{"child with border", WS_CHILD | WS_BORDER, 0, false},
          Case{"plain child", WS_CHILD, WS_EX_CLIENTEDGE, false}, Case{"frame", 0x10CF0000u, 0x300, true},
          Case{"frame without menu", 0x10CF0000u, 0x300, false}}) {
        SCOPED_TRACE(c.what);
        // Each case turns a 320x200 client area into an outer size, creates a window of that size
        // and checks that the client area comes back as 320x200.
        RECT outer{0, 0, 320, 200};
        ASSERT_TRUE(AdjustWindowRectEx(&outer, c.style, c.menu, c.exStyle));
        // Windows with WS_CHILD set get the top window as parent and no menu. The others are
        // top-level and get the menu handle only when the case asks for one.
        bool child = (c.style & WS_CHILD) != 0;
        HWND window = CreateWindowExA(c.exStyle, kClickClass, "", c.style, 5, 5, outer.right - outer.left,
                                      outer.bottom - outer.top, child ? parent : nullptr,
                                      child ? nullptr : (c.menu ? fakeMenu : nullptr), nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        RECT client;
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 320);
        EXPECT_EQ(client.bottom, 200);
        // The last WM_SIZE must carry 320 in its low word and 200 in its high word.
        EXPECT_EQ(LoggedOf(WM_SIZE).back().lParam, MAKELPARAM(320, 200));
        DestroyWindow(window);
    }
}

TEST_F(DisplayWindowStateTest, CoordinatesConvertThroughFramesAndNestedClientAreas)
{
    HWND top = MakeTop({100, 50, 500, 350});
    HWND framed = MakeChild(top, {10, 20, 210, 170}, kFramedChild);
    HWND inner = MakeChild(framed, {3, 4, 23, 24});
    // A sizing border of 4 and a caption of 18 above the framed child's client area.
    POINT expected{100 + 10 + 4 + 3, 50 + 20 + 4 + 18 + 4};
    POINT point{0, 0};
    ASSERT_TRUE(ClientToScreen(inner, &point));
    EXPECT_EQ(point.x, expected.x);
    EXPECT_EQ(point.y, expected.y);
    // Converting back must return exactly to the origin, so the two conversions are inverses.
    ASSERT_TRUE(ScreenToClient(inner, &point));
    EXPECT_EQ(point.x, 0);
    EXPECT_EQ(point.y, 0);
    RECT rect;
    GetWindowRect(framed, &rect);
    EXPECT_EQ(rect.left, 110);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right, 310);
    EXPECT_EQ(rect.bottom, 220);
}

TEST_F(DisplayWindowStateTest, SetWindowPosSendsOnlyWhatChanged)
{
    HWND top = MakeTop({0, 0, 400, 400});
    HWND framed = MakeChild(top, {10, 10, 110, 110}, kFramedChild);
    Log().clear();
    // An outer size of 208x158 leaves a client area of 208 - 2*4 = 200 wide and 158 - 2*4 - 18 =
    // 132 high.
    SetWindowPos(framed, nullptr, 0, 0, 208, 158, SWP_NOMOVE | SWP_NOZORDER);
    ASSERT_EQ(LoggedOf(WM_SIZE).size(), 1u);
    EXPECT_EQ(LoggedOf(WM_SIZE)[0].lParam, MAKELPARAM(200, 132));
    EXPECT_TRUE(LoggedOf(WM_MOVE).empty());

    Log().clear();
    // WM_MOVE reports the client origin in parent coordinates: 30 + 4 = 34 and 40 + 4 + 18 = 62.
    SetWindowPos(framed, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(LoggedOf(WM_SIZE).empty());
    ASSERT_EQ(LoggedOf(WM_MOVE).size(), 1u);
    EXPECT_EQ(LoggedOf(WM_MOVE)[0].lParam, MAKELPARAM(34, 62));
}

// Appends each window to the vector passed through lParam. It stops the enumeration once 100
// windows have been collected.
BOOL CALLBACK Collect(HWND window, LPARAM list)
{
    auto* found = reinterpret_cast<std::vector<HWND>*>(list);
    found->push_back(window);
    return found->size() < 100 ? TRUE : FALSE;
}

// Returns every descendant of parent in the order in which EnumChildWindows visits them.
std::vector<HWND> ChildrenOf(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Top-most, asked for at creation or later, holds among top-level windows;
// a child asked for it only comes forward once and stacks as its siblings
// do afterwards.
TEST_F(DisplayWindowStateTest, TopMostHoldsAmongTopLevelWindowsAndBringsAChildForwardOnce)
{
    struct Case
    {
        const char* what;
        bool child;
        bool atCreation;  // else asked for afterwards
    };
    for (const Case& c : {Case{"top-level asked", false, false}, Case{"top-level made so", false, true},
                          Case{"child asked", true, false}, Case{"child made so", true, true}}) {
        SCOPED_TRACE(c.what);
        // For top-level cases parent is null, so GetTopWindow(parent) names the frontmost
        // top-level window.
        HWND parent = c.child ? MakeTop({0, 0, 300, 300}) : nullptr;
        auto make = [&](DWORD exStyle) {
            return c.child ? MakeChild(parent, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, kClickClass, exStyle)
                           : MakeTop({0, 0, 50, 50}, WS_VISIBLE, kClickClass, exStyle);
        };
        HWND a = make(0);
        // topMost is created between a and b. Only the atCreation cases give it WS_EX_TOPMOST at
        // creation.
        HWND topMost = make(c.atCreation ? WS_EX_TOPMOST : 0);
        HWND b = make(0);
        if (c.atCreation) {
            // A top-most top-level window stays above the newer b. A child made top-most does not,
            // so b, being newest, is in front.
            EXPECT_EQ(GetTopWindow(parent), c.child ? b : topMost) << "a newer window made";
        } else {
            ASSERT_TRUE(SetWindowPos(topMost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
            EXPECT_EQ(GetTopWindow(parent), topMost) << "brought forward at once";
        }
        // Raising a moves it in front of a child made top-most, but not in front of a top-level
        // top-most window.
        BringWindowToTop(a);
        EXPECT_EQ(GetTopWindow(parent), c.child ? a : topMost) << "another window raised";
        // Dropping top-most lets b come to the front in all four cases.
        SetWindowPos(topMost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        BringWindowToTop(b);
        EXPECT_EQ(GetTopWindow(parent), b) << "no longer top-most";
        // Destroys the windows, with the parent last. The null parent of the top-level cases is
        // skipped.
        for (HWND window : {b, topMost, a, parent})
            if (window)
                DestroyWindow(window);
    }
}

TEST_F(DisplayWindowStateTest, EnumerationVisitsEachChildBeforeItsChildrenAndStopsWhenAsked)
{
    HWND parent = MakeTop({0, 0, 300, 300});
    HWND first = MakeChild(parent, {0, 0, 50, 50});
    HWND grandchild = MakeChild(first, {0, 0, 10, 10});
    HWND second = MakeChild(parent, {0, 0, 50, 50});
    // Newer children come first (second before first), and each child is followed by its own
    // children before the next sibling.
    EXPECT_EQ(ChildrenOf(parent), (std::vector<HWND>{second, first, grandchild}));

    std::vector<HWND> visited;
    auto stopAtFirst = [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return FALSE;
    };
    // The callback returns FALSE after the first window. EnumChildWindows still answers TRUE, and
    // only second is visited.
    EXPECT_TRUE(EnumChildWindows(parent, stopAtFirst, reinterpret_cast<LPARAM>(&visited)));
    EXPECT_EQ(visited, (std::vector<HWND>{second}));
}

TEST_F(DisplayWindowStateTest, TextsRoundTripBetweenBothKindsOfWindowAndInterface)
{
    HWND narrow = MakeTop({0, 0, 100, 100}, 0);
    HWND wide =
        CreateWindowExW(0, u"DisplayClickWindow", u"Wide \u00e9", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(wide, nullptr);
    for (HWND window : {narrow, wide}) {
        SCOPED_TRACE(window == wide ? "W window" : "A window");
        // "Prog ü" is 6 UTF-16 units. In UTF-8 it is 7 bytes, because the ü takes two, hence the
        // two lengths below.
        ASSERT_TRUE(SetWindowTextW(window, u"Prog \u00fc"));
        char16_t wideText[16];
        EXPECT_EQ(GetWindowTextW(window, wideText, 16), 6);
        EXPECT_EQ(std::u16string(wideText), u"Prog \u00fc");
        EXPECT_EQ(GetWindowTextLengthW(window), 6);
        char narrowText[16];
        EXPECT_EQ(GetWindowTextA(window, narrowText, 16), 7);
        EXPECT_STREQ(narrowText, "Prog \xC3\xBC");
        ASSERT_TRUE(SetWindowTextA(window, "Longer title"));
        // A buffer of 5 holds 4 characters and the terminating zero. The return value counts only
        // the characters copied.
        EXPECT_EQ(GetWindowTextA(window, narrowText, 5), 4) << "truncated to the buffer with room for the zero";
        EXPECT_STREQ(narrowText, "Long");
        EXPECT_EQ(GetWindowTextLengthA(window), 12);
    }
    // Two sets on each of the two windows give four WM_SETTEXT messages.
    EXPECT_EQ(LoggedOf(WM_SETTEXT).size(), 4u) << "each set reaches the procedure";
    DestroyWindow(wide);
}

TEST_F(DisplayWindowStateTest, EnableWindowAnswersThePreviousStateAndTakesTheFocusAway)
{
    HWND top = MakeTop({0, 0, 100, 100});
    HWND child = MakeChild(top, {0, 0, 50, 50});
    SetFocus(child);
    // EnableWindow returns whether the window was disabled before the call. FALSE here because it
    // was enabled, TRUE on the second call.
    EXPECT_FALSE(EnableWindow(child, FALSE));
    EXPECT_TRUE(EnableWindow(child, FALSE)) << "already disabled";
    EXPECT_FALSE(IsWindowEnabled(child));
    // Disabling the focused child leaves no window with the focus.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(child, TRUE));
    EXPECT_TRUE(IsWindowEnabled(child));
    auto enables = LoggedOf(WM_ENABLE);
    ASSERT_EQ(enables.size(), 2u) << "only changes are told";
    EXPECT_EQ(enables[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(enables[1].wParam, static_cast<WPARAM>(TRUE));
}

TEST_F(DisplayWindowStateTest, MinimisingAndRestoringReportTheirSizeKindsAndKeepTheNormalPlace)
{
    HWND top = MakeTop({0, 0, 600, 400});
    HWND child = MakeChild(top, {20, 30, 220, 180}, kFramedChild | WS_MINIMIZEBOX);
    Log().clear();
    // CloseWindow minimises the child rather than destroying it.
    ASSERT_TRUE(CloseWindow(child));
    EXPECT_TRUE(IsIconic(child));
    ASSERT_FALSE(LoggedOf(WM_SIZE).empty());
    EXPECT_EQ(LoggedOf(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    ASSERT_TRUE(GetWindowPlacement(child, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    // The normal position keeps the rectangle from before minimising, 20..220 x 30..180.
    EXPECT_EQ(placement.rcNormalPosition.left, 20);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 180);

    Log().clear();
    ASSERT_TRUE(OpenIcon(child));
    EXPECT_FALSE(IsIconic(child));
    ASSERT_FALSE(LoggedOf(WM_SIZE).empty());
    EXPECT_EQ(LoggedOf(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
    // Restored to a 200x150 outer size, the client area is 200 - 8 = 192 by 150 - 8 - 18 = 124.
    EXPECT_EQ(LoggedOf(WM_SIZE).back().lParam, MAKELPARAM(192, 124));
    GetWindowPlacement(child, &placement);
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

TEST_F(DisplayWindowStateTest, DestroyingTheActiveWindowActivatesTheNextOne)
{
    HWND below = MakeTop({0, 0, 100, 100});
    HWND above = MakeTop({50, 50, 150, 150});
    ASSERT_EQ(GetActiveWindow(), above);
    Log().clear();
    DestroyWindow(above);
    EXPECT_EQ(GetActiveWindow(), below);
    EXPECT_EQ(GetFocus(), below);
    // The destroyed window is told first that it loses activation, then the window below is
    // activated.
    ASSERT_EQ(LoggedOf(WM_ACTIVATE).size(), 2u);
    EXPECT_EQ(LoggedOf(WM_ACTIVATE)[0].window, above);
    EXPECT_EQ(LoggedOf(WM_ACTIVATE)[0].wParam, static_cast<WPARAM>(WA_INACTIVE));
    EXPECT_EQ(LoggedOf(WM_ACTIVATE)[1].window, below);
}

TEST_F(DisplayWindowStateTest, WorkAreaComesFromTheDisplay)
{
    platform::testing::SetWorkArea({0, 0, 1024, 700});
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_EQ(area.right, 1024);
    EXPECT_EQ(area.bottom, 700);
    // An action code the function does not handle makes it return FALSE.
    EXPECT_FALSE(SystemParametersInfoA(0x1234, 0, &area, 0));
    // The work area is set again at the end, so later tests in the same process see 1920x1040
    // rather than this test's value.
    platform::testing::SetWorkArea({0, 0, 1920, 1040});
}

}  // namespace
}  // namespace display_test
