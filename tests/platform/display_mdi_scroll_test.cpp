// The MDI client's scroll bars: they show while children reach past the
// client area, and the bars, the wheel and the keys move the children.
#include "display_mdi_fixture.h"

#include <png.h>

#include <functional>
#include <string>

namespace display_test {
namespace {

namespace input = platform::testing;

// Private message posted to the client so a test's gOnScroll hook can run inside the scroll bar's
// tracking loop; RecordingClientProc passes it to the hook but never records it in gScrolls.
constexpr UINT kPoke = WM_APP + 7;

// One scroll message as the client received it. code is LOWORD(wParam) and position is
// HIWORD(wParam), which the tests expect to be 0 for every code except the thumb ones. The
// defaulted == lets whole vectors be compared with EXPECT_EQ.
struct ScrollSeen
{
    UINT message;
    WORD code;
    WORD position;
    bool operator==(const ScrollSeen&) const = default;
};

// Records the scroll messages the client gets and lets a test act inside the bar's tracking loop.
std::vector<ScrollSeen> gScrolls;
// The client's previous window procedure, saved by SetUp when it installs RecordingClientProc;
// every message is forwarded to it.
WNDPROC gClientProc = nullptr;
// Optional hook called after each recorded scroll message and each kPoke. TearDown clears it, so a
// lambda that captures a test's locals is not called after that test ends.
std::function<void(UINT message, WPARAM wParam)> gOnScroll;

// Subclass procedure for the MDI client that only watches: every message, scroll or not, still
// reaches the saved procedure.
LRESULT CALLBACK RecordingClientProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL || message == WM_VSCROLL || message == kPoke) {
        // The record is pushed before the hook runs, so a hook reading gScrolls.size() counts the
        // current message too, e.g. 1 on the first SB_LINEDOWN.
        if (message != kPoke)
            gScrolls.push_back({message, LOWORD(wParam), HIWORD(wParam)});
        if (gOnScroll)
            gOnScroll(message, wParam);
    }
    return CallWindowProcA(gClientProc, window, message, wParam, lParam);
}

// Fixture that records the client's scroll messages and turns positions along the bars into screen
// points.
class MdiScrollTest : public DisplayMdiTest
{
protected:
    void SetUp() override
    {
        DisplayMdiTest::SetUp();
        // Taken before any child exists, so no bar narrows it yet.
        GetClientRect(client, &full);
        gScrolls.clear();
        gOnScroll = nullptr;
        // Installed after the base SetUp has made the client; the returned old procedure is kept
        // for forwarding.
        gClientProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(client, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingClientProc)));
    }
    void TearDown() override
    {
        gOnScroll = nullptr;
        DisplayMdiTest::TearDown();
    }
    // A child's window rectangle in its parent's client coordinates, so a scrolled child shows a
    // negative left or top, e.g. -16 after one line right.
    static RECT Placed(HWND child)
    {
        RECT rect;
        GetWindowRect(child, &rect);
        POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        for (POINT& corner : corners)
            ScreenToClient(GetParent(child), &corner);
        return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    RECT View() const
    {
        RECT view;
        GetClientRect(client, &view);
        return view;
    }
    // Screen points on the bars: along 0 is the first pixel of the bar, negative counts from its end.
    POINT OnVerticalBar(int along) const
    {
        RECT view = View();
        // The bars lie outside GetClientRect, which shrinks by kBar for each shown bar, so
        // view.right + kBar / 2 is the middle of the vertical bar; along = -8 gives view.bottom -
        // 8, the middle of the down arrow.
        return OnScreen(client, view.right + kBar / 2, along >= 0 ? along : view.bottom + along);
    }
    POINT OnHorizontalBar(int along) const
    {
        RECT view = View();
        return OnScreen(client, along >= 0 ? along : view.right + along, view.bottom + kBar / 2);
    }
    // Bar thickness assumed throughout; the first test checks it by watching the view shrink by
    // this much.
    static constexpr int kBar = 16;
    RECT full{};  // the client area without bars
};

// Checks one bar's state. The minimum must be 0 in every case; maximum, page and position are as
// given.
void ExpectBar(const input::ScrollBar& bar, bool shown, int maximum, int page, int position)
{
    EXPECT_EQ(bar.shown, shown);
    EXPECT_EQ(bar.minimum, 0);
    EXPECT_EQ(bar.maximum, maximum);
    EXPECT_EQ(bar.page, page);
    EXPECT_EQ(bar.position, position);
}

TEST_F(MdiScrollTest, BarsShowWhereChildrenReachPastTheClientAndGoWhenTheyFit)
{
    // The sizes the later numbers depend on: 796 x 576 with no bars, so 780 x 560 with both.
    ASSERT_EQ(full.right, 796);
    ASSERT_EQ(full.bottom, 576);
    HWND child = MakeMdiChildAt("A", {10, 10, 310, 210});
    // Each case gives a child rectangle and the bars it should bring. {0,0,796,576} fills the
    // client exactly and shows none. {0,0,790,600} is too tall, the vertical bar cuts the view to
    // 780 wide, and so the horizontal bar shows too.
    struct Case
    {
        RECT rect;
        bool across, down;
    } cases[] = {
        {{10, 10, 310, 210}, false, false}, {{700, 0, 1000, 200}, true, false},
        {{0, 450, 300, 650}, false, true},  {{-100, 450, 200, 650}, true, true},
        {{0, 0, 796, 576}, false, false},   {{0, 0, 790, 600}, true, true},  // the vertical bar narrows the view
        {{0, -1, 300, 100}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.left << "," << c.rect.top << " to " << c.rect.right << ","
                                        << c.rect.bottom);
        MoveWindow(child, c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top, TRUE);
        EXPECT_EQ(input::ScrollBarOf(client, false).shown, c.across);
        EXPECT_EQ(input::ScrollBarOf(client, true).shown, c.down);
        // The view narrows by one bar width for each shown bar, e.g. 796 - 16 = 780 when the
        // vertical bar shows.
        EXPECT_EQ(View().right, full.right - (c.down ? kBar : 0));
        EXPECT_EQ(View().bottom, full.bottom - (c.across ? kBar : 0));
        EXPECT_EQ(GetWindowLongPtrA(client, GWL_STYLE), 0x52300001) << "the style keeps asking for both bars";
    }

    // The range is the union of the children and the view; the position is where the view starts in it.
    MoveWindow(child, -100, 450, 300, 200, TRUE);
    // Across, the child spans -100..200 and the view 0..780, so the union is -100..780: 880 wide,
    // maximum 879, page 780, position 100. Down, 0..650 gives maximum 649, page 560, position 0.
    ExpectBar(input::ScrollBarOf(client, false), true, 879, 780, 100);
    ExpectBar(input::ScrollBarOf(client, true), true, 649, 560, 0);
    HWND other = MakeMdiChildAt("B", {500, -40, 600, 60});
    ExpectBar(input::ScrollBarOf(client, false), true, 879, 780, 100);
    // B reaches up to -40, so the vertical union becomes -40..650: maximum 689, position 40. B's
    // 500..600 lies inside the horizontal union, which stays unchanged.
    ExpectBar(input::ScrollBarOf(client, true), true, 689, 560, 40);

    // Hiding, showing, destroying and maximising children; resizing the frame.
    ShowWindow(child, SW_HIDE);
    ShowWindow(other, SW_HIDE);
    // With every child hidden, nothing counts toward the range.
    EXPECT_FALSE(input::ScrollBarOf(client, false).shown);
    EXPECT_FALSE(input::ScrollBarOf(client, true).shown);
    ShowWindow(other, SW_SHOW);
    EXPECT_TRUE(input::ScrollBarOf(client, true).shown);
    DestroyWindow(other);
    EXPECT_FALSE(input::ScrollBarOf(client, true).shown);
    ShowWindow(child, SW_SHOW);
    EXPECT_TRUE(input::ScrollBarOf(client, true).shown);
    ShowWindow(child, SW_MAXIMIZE);
    EXPECT_FALSE(input::ScrollBarOf(client, false).shown) << "a maximised child fills the client";
    EXPECT_EQ(View().right, full.right);
    ShowWindow(child, SW_RESTORE);
    EXPECT_TRUE(input::ScrollBarOf(client, false).shown);
    MoveWindow(child, 700, 300, 300, 200, TRUE);
    ASSERT_TRUE(input::ScrollBarOf(client, false).shown);
    // At 1200 x 900 the client holds the child at 700..1000, 300..500, so both bars go; back at
    // 800 x 600 they return.
    SetWindowPos(frame, nullptr, 0, 0, 1200, 900, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_FALSE(input::ScrollBarOf(client, false).shown);
    EXPECT_FALSE(input::ScrollBarOf(client, true).shown);
    SetWindowPos(frame, nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_TRUE(input::ScrollBarOf(client, false).shown);
}

TEST_F(MdiScrollTest, PressesOnTheBarScrollTheChildrenAndNeverReachThem)
{
    // Wide and tall enough to lie under both bars.
    HWND child = MakeMdiChildAt("A", {0, 0, 900, 1200});
    Pump();
    ASSERT_TRUE(input::ScrollBarOf(client, true).shown);
    ASSERT_TRUE(input::ScrollBarOf(client, false).shown);
    // The page step for the "below the thumb" case is read from the bar rather than assumed.
    const int page = input::ScrollBarOf(client, true).page;
    Log().clear();

    // The cases run in order and depend on it. -20 from the end is just above the down arrow and
    // below a thumb at position 0; +20 is above the thumb only after the page down has moved it.
    // An arrow step is 16 pixels, and the last SB_LINEUP at position 0 is still sent but moves
    // nothing.
    struct Case
    {
        const char* what;
        POINT at;
        std::vector<ScrollSeen> sent;
        int across, down;  // positions after
    } cases[] = {
        {"down arrow", OnVerticalBar(-8), {{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}, 0, 16},
        {"up arrow", OnVerticalBar(8), {{WM_VSCROLL, SB_LINEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}, 0, 0},
        {"below the thumb", OnVerticalBar(-20), {{WM_VSCROLL, SB_PAGEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}, 0, page},
        {"above the thumb", OnVerticalBar(20), {{WM_VSCROLL, SB_PAGEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}, 0, 0},
        {"right arrow", OnHorizontalBar(-8), {{WM_HSCROLL, SB_LINERIGHT, 0}, {WM_HSCROLL, SB_ENDSCROLL, 0}}, 16, 0},
        {"up arrow again", OnVerticalBar(8), {{WM_VSCROLL, SB_LINEUP, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gScrolls.clear();
        // Hit testing names a bar. A point at or below the view's bottom edge, in screen
        // coordinates, is on the horizontal bar.
        EXPECT_EQ(SendMessageA(client, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)),
                  c.at.y >= OnScreen(client, 0, View().bottom).y ? HTHSCROLL : HTVSCROLL);
        input::Click(input::MouseButton::Left, c.at.x, c.at.y);
        Pump();
        EXPECT_EQ(gScrolls, c.sent);
        EXPECT_EQ(input::ScrollBarOf(client, false).position, c.across);
        EXPECT_EQ(input::ScrollBarOf(client, true).position, c.down);
        // Scrolling moves the child by minus the position, e.g. down position 16 puts its top at
        // -16.
        EXPECT_EQ(Placed(child).left, -c.across);
        EXPECT_EQ(Placed(child).top, -c.down);
    }
    // No client or non-client mouse message from the clicks may reach the child lying under the
    // bars.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN, WM_MOUSEMOVE})
        for (const auto& seen : LoggedOf(message))
            EXPECT_NE(seen.window, child) << std::hex << message;
    EXPECT_FALSE(LoggedOf(WM_MOVE).empty()) << "the child hears that it moved";
}

TEST_F(MdiScrollTest, DraggingTheThumbTracksAndDropsWithinTheRange)
{
    HWND child = MakeMdiChildAt("A", {0, 0, 300, 1200});
    Pump();
    const input::ScrollBar bar = input::ScrollBarOf(client, true);
    // The highest position the thumb can reach. The 300 x 1200 child needs no horizontal bar, so
    // page is 576 and maximum is 1199, giving 1199 - 576 + 1 = 624.
    const int last = bar.maximum - bar.page + 1;
    // kBar + 10 down the bar is just below the up arrow, on the thumb at position 0.
    POINT thumb = OnVerticalBar(kBar + 10);
    input::PressMouse(input::MouseButton::Left, thumb.x, thumb.y);
    input::MoveMouse(thumb.x, thumb.y + 40);
    input::MoveMouse(thumb.x + 200, thumb.y + 2000);  // far off the bar: still tracking, held at the end
    input::ReleaseMouse(input::MouseButton::Left, thumb.x + 200, thumb.y + 2000);
    Pump();
    // One SB_THUMBTRACK for the 40-pixel move, one clamped to last for the far move, then
    // SB_THUMBPOSITION at last and SB_ENDSCROLL on release.
    ASSERT_EQ(gScrolls.size(), 4u);
    EXPECT_EQ(gScrolls[0].code, SB_THUMBTRACK);
    EXPECT_GT(gScrolls[0].position, 0);
    EXPECT_LT(gScrolls[0].position, last);
    EXPECT_EQ(gScrolls[1], (ScrollSeen{WM_VSCROLL, SB_THUMBTRACK, static_cast<WORD>(last)}));
    EXPECT_EQ(gScrolls[2], (ScrollSeen{WM_VSCROLL, SB_THUMBPOSITION, static_cast<WORD>(last)}));
    EXPECT_EQ(gScrolls[3].code, SB_ENDSCROLL);
    EXPECT_EQ(input::ScrollBarOf(client, true).position, last);
    // At position 624 the child's bottom, 1200 - 624 = 576, meets the view's bottom.
    EXPECT_EQ(Placed(child).bottom, View().bottom) << "the child's bottom edge is in view";
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MdiScrollTest, HoldingAnArrowRepeatsUntilReleased)
{
    // The arrow's repeat timing runs on this fake clock, so a repeat comes only when the hook
    // advances it.
    input::ScopedFakeClock clock(1000);
    MakeMdiChildAt("A", {0, 0, 300, 1200});
    Pump();
    POINT arrow = OnVerticalBar(-8);
    // Inside the tracking loop: the first step lets time pass, the third lets go.
    gOnScroll = [&](UINT message, WPARAM wParam) {
        if (message == kPoke)
            input::AdvanceClock(400);
        if (message != WM_VSCROLL || LOWORD(wParam) != SB_LINEDOWN)
            return;
        // gScrolls already holds the current message, so sizes 1 and 2 mean the first and second
        // steps. Each posts kPoke, whose handling advances the clock by 400 so that the loop's
        // next step comes due.
        if (gScrolls.size() == 1)
            PostMessageA(client, kPoke, 0, 0);
        if (gScrolls.size() == 2)
            PostMessageA(client, kPoke, 0, 0);
        // Letting go during the third step ends the loop, which then sends SB_ENDSCROLL.
        if (gScrolls.size() == 3)
            input::ReleaseMouse(input::MouseButton::Left, arrow.x, arrow.y);
    };
    input::PressMouse(input::MouseButton::Left, arrow.x, arrow.y);
    Pump();
    EXPECT_EQ(gScrolls, (std::vector<ScrollSeen>{{WM_VSCROLL, SB_LINEDOWN, 0},
                                                 {WM_VSCROLL, SB_LINEDOWN, 0},
                                                 {WM_VSCROLL, SB_LINEDOWN, 0},
                                                 {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    // Three line steps of 16 pixels.
    EXPECT_EQ(input::ScrollBarOf(client, true).position, 48);
}

// A click on an arrow posted back after its release steps once, as a click
// does, and does not go on repeating.
TEST_F(MdiScrollTest, APostedClickOnAnArrowStepsOnce)
{
    // Under the fake clock the arrow can repeat only when the hook advances time.
    input::ScopedFakeClock clock(1000);
    MakeMdiChildAt("A", {0, 0, 300, 1200});
    Pump();
    gOnScroll = [&](UINT message, WPARAM wParam) {
        if (message == kPoke)
            input::AdvanceClock(400);
        // A loop left running lets go at its second step, so that the test ends.
        if (message == WM_VSCROLL && LOWORD(wParam) == SB_LINEDOWN && gScrolls.size() == 2)
            ReleaseCapture();
    };
    POINT arrow = OnVerticalBar(-8);
    input::Click(input::MouseButton::Left, arrow.x, arrow.y);
    PostBackWaitingMouseInput();
    // Handling this kPoke advances the clock by 400, enough for a repeat if the loop were still
    // tracking.
    PostMessageA(client, kPoke, 0, 0);
    Pump();
    EXPECT_EQ(gScrolls, (std::vector<ScrollSeen>{{WM_VSCROLL, SB_LINEDOWN, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    EXPECT_EQ(input::ScrollBarOf(client, true).position, 16);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MdiScrollTest, TheWheelAndTheKeysScrollTheChildren)
{
    // The child is far larger than the client both ways, so both bars show with room to scroll.
    HWND child = MakeMdiChildAt("A", {0, 0, 3000, 1500});
    Pump();
    const int page = input::ScrollBarOf(client, true).page;
    const int pageAcross = input::ScrollBarOf(client, false).page;
    // The wheel is turned with the pointer 100 pixels down the vertical bar.
    POINT bar = OnVerticalBar(100);

    input::TurnWheel(-120, bar.x, bar.y);
    Pump();
    EXPECT_EQ(input::ScrollBarOf(client, true).position, 48) << "three lines a notch";
    input::TurnWheel(-40, bar.x, bar.y);
    Pump();
    EXPECT_EQ(input::ScrollBarOf(client, true).position, 64) << "a third of a notch is a line";
    // A notch up takes back three lines: 64 - 48 = 16.
    input::TurnWheel(120, bar.x, bar.y);
    Pump();
    EXPECT_EQ(input::ScrollBarOf(client, true).position, 16);
    // Shift is held only around the turn, and its release is pumped before the next step.
    input::PressKey(VK_SHIFT);
    input::TurnWheel(-120, bar.x, bar.y);
    Pump();
    input::ReleaseKey(VK_SHIFT);
    Pump();
    EXPECT_EQ(input::ScrollBarOf(client, false).position, 48) << "Shift turns the wheel sideways";

    // Page keys in a child are the child's, whatever the loop's MDI shortcuts see.
    SetFocus(child);
    // Page Down and Page Up, with and without Shift, typed into the focused child. The positions
    // must stay at 48 across and 16 down, and the last WM_KEYDOWN must be the child's, with the
    // same key.
    struct Case
    {
        UINT key;
        std::vector<UINT> modifiers;
    } cases[] = {
        {VK_NEXT, {}},
        {VK_PRIOR, {}},
        {VK_NEXT, {VK_SHIFT}},
        {VK_PRIOR, {VK_SHIFT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Log().clear();
        input::TypeKey(c.key, c.modifiers);
        PumpWithShortcuts();
        EXPECT_EQ(input::ScrollBarOf(client, false).position, 48);
        EXPECT_EQ(input::ScrollBarOf(client, true).position, 16);
        auto keys = LoggedOf(WM_KEYDOWN);
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys.back().window, child);
        EXPECT_EQ(keys.back().wParam, c.key);
    }
    EXPECT_EQ(Placed(child).left, -48);
    EXPECT_EQ(Placed(child).top, -16);

    // The client's own keys: arrows, Home and End, Shift turning the last two sideways.
    struct Own
    {
        UINT key;
        bool shift;
        int across, down;
    } own[] = {
        {VK_DOWN, false, 48, 32},
        {VK_UP, false, 48, 16},
        {VK_RIGHT, false, 64, 16},
        {VK_LEFT, false, 48, 16},
        {VK_END, false, 48, 1500 - page},
        {VK_HOME, false, 48, 0},
        {VK_END, true, 3000 - pageAcross, 0},
    };
    // Each key is sent straight to the client with a repeat count of 1. Shift is pressed and
    // pumped first, so it is down when the client handles the key. A step is 16 pixels, End goes
    // to the last position (1500 - page down, or 3000 - pageAcross across with Shift) and Home
    // goes to 0.
    for (const Own& o : own) {
        SCOPED_TRACE(o.key);
        if (o.shift)
            input::PressKey(VK_SHIFT);
        Pump();
        SendMessageA(client, WM_KEYDOWN, o.key, 1);
        if (o.shift)
            input::ReleaseKey(VK_SHIFT);
        Pump();
        EXPECT_EQ(input::ScrollBarOf(client, false).position, o.across);
        EXPECT_EQ(input::ScrollBarOf(client, true).position, o.down);
    }
}

TEST_F(MdiScrollTest, PageKeysPassOnWithoutABar)
{
    // 300 x 200 fits in the client, so no bar shows and Page Down has nothing to scroll.
    HWND child = MakeMdiChildAt("A", {0, 0, 300, 200});
    SetFocus(child);
    Pump();
    Log().clear();
    input::TypeKey(VK_NEXT);
    PumpWithShortcuts();
    ASSERT_EQ(LoggedOf(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(LoggedOf(WM_KEYDOWN)[0].window, child);
}

// The library window: 982 x 667 of client area in the default 800 x 600 frame.
TEST_F(MdiScrollTest, ALargeChildIsReachableToItsLastPixel)
{
    // The wanted client size, which AdjustWindowRectEx turns into the outer size the child must be
    // given for this style and WS_EX_MDICHILD.
    RECT outer{0, 0, 982, 667};
    const DWORD style = 0x44C00000u | 0x00C80000u;
    AdjustWindowRectEx(&outer, style, FALSE, WS_EX_MDICHILD);
    HWND child = MakeMdiChildAt("Library", {0, 0, outer.right - outer.left, outer.bottom - outer.top});
    Pump();
    RECT inside;
    GetClientRect(child, &inside);
    // Confirms that the adjustment gave the child exactly a 982 x 667 client area.
    ASSERT_EQ(inside.right, 982);
    ASSERT_EQ(inside.bottom, 667);
    ASSERT_TRUE(input::ScrollBarOf(client, false).shown);
    ASSERT_TRUE(input::ScrollBarOf(client, true).shown);

    // Both thumbs dragged to the end of their bars.
    for (POINT thumb : {OnVerticalBar(kBar + 4), OnHorizontalBar(kBar + 4)}) {
        // Each thumb is grabbed kBar + 4 past the bar's start, just past its first arrow, and
        // dragged 1000 pixels past the end so it lands on the last position.
        input::PressMouse(input::MouseButton::Left, thumb.x, thumb.y);
        input::MoveMouse(thumb.x + 1000, thumb.y + 1000);
        input::ReleaseMouse(input::MouseButton::Left, thumb.x + 1000, thumb.y + 1000);
        Pump();
    }
    // At both last positions the child's right and bottom edges meet the view's, so all of it can
    // be brought into view.
    EXPECT_EQ(Placed(child).right, View().right);
    EXPECT_EQ(Placed(child).bottom, View().bottom);
    Log().clear();
    POINT last = OnScreen(child, 981, 666);
    input::Click(input::MouseButton::Left, last.x, last.y);
    Pump();
    auto presses = LoggedOf(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].window, child);
    // The press lands on the child itself, at its bottom-right client pixel.
    EXPECT_EQ(presses[0].lParam, MAKELPARAM(981, 666));

    // And back to the first pixel with Home, then Shift+Home.
    SendMessageA(client, WM_KEYDOWN, VK_HOME, 1);
    // Plain Home resets the vertical position and Shift+Home the horizontal one; Shift is pumped
    // in before the second key is sent.
    input::PressKey(VK_SHIFT);
    Pump();
    SendMessageA(client, WM_KEYDOWN, VK_HOME, 1);
    input::ReleaseKey(VK_SHIFT);
    Pump();
    EXPECT_EQ(Placed(child).left, 0);
    EXPECT_EQ(Placed(child).top, 0);
    EXPECT_FALSE(input::ScrollBarOf(client, false).position);
}

// A part of the window's framebuffer (client coordinates) as an RGB PNG in the build folder.
void SaveCrop(HWND window, const RECT& area, const char* name)
{
    // libpng's simplified API takes rows of width * 3 bytes with no padding between them.
    const int width = area.right - area.left, height = area.bottom - area.top;
    std::vector<png_byte> rgb;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            COLORREF color = input::PixelAt(window, x, y);
            // A COLORREF keeps red in its low byte, then green, then blue, so shifts of 0, 8 and
            // 16 write the bytes in RGB order.
            for (int shift : {0, 8, 16})
                rgb.push_back(static_cast<png_byte>(color >> shift));
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/" + name;
    // A failed write is reported with its path but does not stop the test.
    EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) << path;
}

TEST_F(MdiScrollTest, TheBarsAreDrawnOverTheChildrenWithArrowsAndThumbs)
{
    MakeMdiChildAt("A", {0, 0, 900, 1200});
    // A page down and a line right move both thumbs off their starts, so there is track above the
    // vertical thumb.
    SendMessageA(client, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageA(client, WM_HSCROLL, SB_LINERIGHT, 0);
    Pump();
    const RECT view = View();
    // Each crop takes in the bar plus 8 pixels of the view beside it, out to the full client edge.
    // The images are only written, not compared.
    SaveCrop(client, {view.right - 24, 0, full.right, full.bottom}, "mdi_scroll_vertical.png");
    SaveCrop(client, {0, view.bottom - 24, full.right, full.bottom}, "mdi_scroll_horizontal.png");

    const COLORREF track = GetSysColor(COLOR_SCROLLBAR), face = GetSysColor(COLOR_BTNFACE);
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
    // The centre lines of the vertical and horizontal bars.
    const int across = view.right + kBar / 2, down = view.bottom + kBar / 2;
    EXPECT_EQ(input::PixelAt(client, across, kBar / 2), glyph) << "the up arrow's triangle";
    EXPECT_EQ(input::PixelAt(client, across, view.bottom - kBar / 2), glyph) << "the down arrow's triangle";
    EXPECT_EQ(input::PixelAt(client, kBar / 2, down), glyph) << "the left arrow's triangle";
    // kBar + 4 is just under the up arrow, above the moved thumb.
    EXPECT_EQ(input::PixelAt(client, across, kBar + 4), track) << "the track above the thumb, over the child";
    EXPECT_EQ(input::PixelAt(client, across, view.bottom / 2), face) << "the thumb, half way down";
    EXPECT_EQ(input::PixelAt(client, across, view.bottom - kBar - 4), track) << "the track below the thumb";
    // The square where the two bars meet, beyond both view edges.
    EXPECT_EQ(input::PixelAt(client, view.right + 4, view.bottom + 4), face) << "the corner";
    EXPECT_EQ(input::PixelAt(client, view.right - 4, view.bottom - 4), GetSysColor(COLOR_WINDOW)) << "the child";
}

}  // namespace
}  // namespace display_test
