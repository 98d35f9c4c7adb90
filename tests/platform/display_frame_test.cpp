// Frames drawn here: hit testing, caption and border drags, caption
// buttons, maximising and the caption colours.
#include "display_fixture.h"

#include <array>

namespace display_test {
namespace {

using platform::testing::MouseButton;
namespace input = platform::testing;

// A framed child at (50, 50) of a frameless top level at the screen origin,
// so its window coordinates plus 50 are screen coordinates.
class DisplayFrameTest : public DisplayTest
{
protected:
    // Runs after the base SetUp; the Pump lets the creation and showing messages be handled before
    // Log is cleared, so each test sees only what its own steps cause.
    void SetUp() override
    {
        DisplayTest::SetUp();
        top = MakeTop({0, 0, 600, 400});
        // The framed child's window rectangle is 200 by 150 at screen (50, 50); WS_MAXIMIZEBOX
        // gives the caption the button the hit test finds at (172, 12).
        framed = MakeChild(top, {50, 50, 250, 200}, kFramedChild | WS_MAXIMIZEBOX);
        Pump();
        Log().clear();
    }
    // The press, the single move and the release are only handled by the Pump, where the loop sees
    // one step, so the rectangle it proposes is shifted by exactly to minus from.
    void Drag(POINT from, POINT to)
    {
        input::PressMouse(MouseButton::Left, from.x, from.y);
        input::MoveMouse(to.x, to.y);
        input::ReleaseMouse(MouseButton::Left, to.x, to.y);
        Pump();
    }
    RECT WindowRect()
    {
        RECT rect;
        GetWindowRect(framed, &rect);
        return rect;
    }
    HWND top = nullptr;
    HWND framed = nullptr;
};

TEST_F(DisplayFrameTest, HitTestingFindsTheFrameParts)
{
    struct Case
    {
        POINT inWindow;
        LRESULT hit;
    };
    // Points are in the child's window coordinates: it is 200 wide, so x 188 and 172 lie near its
    // right end in the caption, x 1 and (198, 148) on the borders, and (300, 300) outside it.
    for (const Case& c : {Case{{60, 10}, HTCAPTION}, Case{{188, 12}, HTCLOSE}, Case{{172, 12}, HTMAXBUTTON},
                          Case{{1, 75}, HTLEFT}, Case{{198, 148}, HTBOTTOMRIGHT}, Case{{100, 2}, HTTOP},
                          Case{{100, 100}, HTCLIENT}, Case{{300, 300}, HTNOWHERE}}) {
        SCOPED_TRACE(testing::Message() << c.inWindow.x << "," << c.inWindow.y);
        // WM_NCHITTEST takes screen coordinates, hence the 50 added to each.
        EXPECT_EQ(SendMessageA(framed, WM_NCHITTEST, 0, MAKELPARAM(50 + c.inWindow.x, 50 + c.inWindow.y)), c.hit);
    }
    HWND withMenu = CreateWindowExA(0, kClickClass, "", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 700, 0, 200, 100, nullptr,
                                    reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(0x77770)), nullptr, nullptr);
    // The test expects the menu bar 10 pixels below this top level's upper edge and the client
    // area by 30 pixels down.
    EXPECT_EQ(SendMessageA(withMenu, WM_NCHITTEST, 0, MAKELPARAM(710, 10)), HTMENU);
    EXPECT_EQ(SendMessageA(withMenu, WM_NCHITTEST, 0, MAKELPARAM(710, 30)), HTCLIENT);
    // Made with CreateWindowExA rather than MakeTop, so it is destroyed here.
    DestroyWindow(withMenu);
}

TEST_F(DisplayFrameTest, DraggingTheCaptionMovesWhereWM_MOVINGLeavesTheRectangle)
{
    RECT proposed{};
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_MOVING) {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            proposed = *rect;
            // Moving the proposal 5 pixels right shows that the window lands where the handler
            // leaves the rectangle, not under the pointer.
            rect->left += 5;
            rect->right += 5;
            return TRUE;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    };
    Drag({110, 60}, {140, 80});
    // The drag of (30, 20) from the caption point (110, 60) proposes 50 + 30 = 80 on the left and
    // 50 + 20 = 70 on top; the handler's 5 then gives 85.
    EXPECT_EQ(proposed.left, 80);
    EXPECT_EQ(proposed.top, 70);
    EXPECT_EQ(proposed.right, 280);
    RECT rect = WindowRect();
    EXPECT_EQ(rect.left, 85);
    EXPECT_EQ(rect.top, 70);
    EXPECT_EQ(rect.right, 285);
    EXPECT_EQ(LoggedOf(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(LoggedOf(WM_EXITSIZEMOVE).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr) << "the loop gives the capture back";
}

TEST_F(DisplayFrameTest, DraggingABorderSizesThroughWM_SIZINGWithinTheMinimumSize)
{
    WPARAM edge = 0;
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_SIZING)
            edge = wParam;
        if (message == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 150;
        return DefWindowProcA(window, message, wParam, lParam);
    };
    // Window x 199 is the last column of the 200-wide window, its right border; the drag of 40
    // puts the right edge at 250 + 40 = 290.
    Drag({50 + 199, 50 + 75}, {50 + 239, 50 + 75});
    EXPECT_EQ(edge, static_cast<WPARAM>(WMSZ_RIGHT));
    EXPECT_EQ(WindowRect().right, 290);
    ASSERT_FALSE(LoggedOf(WM_SIZE).empty());
    // The client width is the window's 240 less 8 for the left and right borders.
    EXPECT_EQ(LOWORD(LoggedOf(WM_SIZE).back().lParam), 240 - 8);

    // Dragging from the new right edge at window x 239 back to x 50 would leave it 50 wide; the
    // minimum tracking width of 150 holds it.
    Drag({50 + 239, 50 + 75}, {50 + 50, 50 + 75});
    RECT rect = WindowRect();
    EXPECT_EQ(rect.right - rect.left, 150) << "no narrower than WM_GETMINMAXINFO allows";
}

// A press on the caption or a border posted back after its release starts
// no drag that outlives it; one whose button is still held drags as a press
// does.
TEST_F(DisplayFrameTest, APostedPressDragsOnlyWhileItsButtonIsHeld)
{
    // A loop left running lets go at the first move it follows, so that the test ends.
    Reply() = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // ReleaseCapture at the first WM_MOVING still lets that move through, as the held case's
        // rectangle, shifted by (30, 20), shows.
        if (message == WM_MOVING || message == WM_SIZING)
            ReleaseCapture();
        return DefWindowProcA(window, message, wParam, lParam);
    };
    struct Case
    {
        const char* what;
        POINT from;
        bool held;
        RECT after;
    };
    const Case cases[] = {
        {"caption, released", {110, 60}, false, {50, 50, 250, 200}},
        {"right border, released", {50 + 199, 50 + 75}, false, {50, 50, 250, 200}},
        {"caption, held", {110, 60}, true, {80, 70, 280, 220}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same rectangle, since the held case moves the window.
        SetWindowPos(framed, nullptr, 50, 50, 200, 150, SWP_NOZORDER);
        Pump();
        input::PressMouse(MouseButton::Left, c.from.x, c.from.y);
        if (!c.held)
            input::ReleaseMouse(MouseButton::Left, c.from.x, c.from.y);
        // In the released cases the release is posted back after the press, so it is already
        // waiting when the press is handled, and the move comes after both.
        PostBackWaitingMouseInput();
        input::MoveMouse(c.from.x + 30, c.from.y + 20);
        if (c.held)
            input::ReleaseMouse(MouseButton::Left, c.from.x + 30, c.from.y + 20);
        Pump();
        RECT rect = WindowRect();
        EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}),
                  (std::array{c.after.left, c.after.top, c.after.right, c.after.bottom}));
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(DisplayFrameTest, TheCloseButtonClosesUnlessTheWindowRefuses)
{
    bool refuse = true;
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_CLOSE && refuse)
            return 0;
        return DefWindowProcA(window, message, wParam, lParam);
    };
    // Window point (188, 12) is the close button in the hit test above; the click yields
    // WM_SYSCOMMAND with SC_CLOSE, which leads to WM_CLOSE.
    input::Click(MouseButton::Left, 50 + 188, 50 + 12);
    Pump();
    EXPECT_EQ(LoggedOf(WM_SYSCOMMAND).at(0).wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_TRUE(IsWindow(framed));
    refuse = false;
    input::Click(MouseButton::Left, 50 + 188, 50 + 12);
    Pump();
    EXPECT_FALSE(IsWindow(framed));
}

TEST_F(DisplayFrameTest, DoubleClickOnTheCaptionMaximisesIntoTheParentAndBack)
{
    // Two clicks on the caption with no time between them, on a class with CS_DBLCLKS, make a
    // double click.
    input::Click(MouseButton::Left, 110, 60);
    input::Click(MouseButton::Left, 110, 60);
    Pump();
    EXPECT_TRUE(IsZoomed(framed));
    RECT rect;
    GetWindowRect(framed, &rect);
    // The parent's client area spans 600 by 400 from the screen origin, so the maximised window
    // fills it from x 0 to 600 and down to 400.
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, 600);
    EXPECT_EQ(rect.bottom, 400);
    EXPECT_EQ(LoggedOf(WM_SIZE).back().wParam, static_cast<WPARAM>(SIZE_MAXIMIZED));
    ShowWindow(framed, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(framed));
    EXPECT_EQ(WindowRect().left, 50);
    EXPECT_EQ(WindowRect().right, 250);
}

TEST_F(DisplayFrameTest, TheCaptionShowsWhetherTheWindowIsActiveAndItsTitle)
{
    using platform::testing::PixelAt;
    // Client coordinates above the client area reach the caption.
    SendMessageA(framed, WM_NCACTIVATE, TRUE, 0);
    Pump();
    EXPECT_EQ(PixelAt(framed, 150, -10), GetSysColor(COLOR_ACTIVECAPTION));
    SendMessageA(framed, WM_NCACTIVATE, FALSE, 0);
    Pump();
    EXPECT_EQ(PixelAt(framed, 150, -10), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(PixelAt(framed, 20, 20), GetSysColor(COLOR_WINDOW));

    // Counts pixels of the inactive caption text colour in the caption rows from y -17 to -2 over
    // the first 100 columns; the window is inactive after the WM_NCACTIVATE FALSE above.
    auto titleInk = [&] {
        int ink = 0;
        for (int y = -17; y < -1; ++y)
            for (int x = 0; x < 100; ++x)
                ink += PixelAt(framed, x, y) == GetSysColor(COLOR_INACTIVECAPTIONTEXT);
        return ink;
    };
    SetWindowTextA(framed, "Program 1");
    Pump();
    EXPECT_GT(titleInk(), 10) << "the title is written in the caption";
    SetWindowTextA(framed, "");
    Pump();
    EXPECT_EQ(titleInk(), 0);
}

}  // namespace
}  // namespace display_test
