// Invalid areas, WM_PAINT coalescing and order, clipping between windows,
// synchronous updates and screenshots.
#include "display_fixture.h"

#include <platform/timer.h>

#include <png.h>

#include <cstdio>
#include <filesystem>

namespace display_test {
namespace {

// Adds a paint recorder to the shared fixture: once RecordPaints has run, each WM_PAINT the reply
// procedure handles appends its update rectangle to painted, and every other message goes to
// DefWindowProcA.
class DisplayPaintTest : public DisplayTest
{
protected:
    // Records rcPaint of every WM_PAINT that the recording procedure sees.
    void RecordPaints()
    {
        // This replaces the fixture's reply procedure. The tests call it only after the first
        // Pump, so the paint every new window gets on its first pump is not recorded.
        Reply() = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != WM_PAINT)
                return DefWindowProcA(window, message, wParam, lParam);
            PAINTSTRUCT paint;
            // BeginPaint fills rcPaint, and together with EndPaint it validates the area. Without
            // this pair the window would stay invalid and WM_PAINT would keep coming, which the
            // second Pump in the coalescing test checks against.
            BeginPaint(window, &paint);
            painted.push_back(paint.rcPaint);
            EndPaint(window, &paint);
            return 0;
        };
    }
    // Rectangles in the order the paints arrived. The vector is never cleared, so an index counts
    // from the first paint recorded in the test.
    std::vector<RECT> painted;
};

// Compares the rectangles edge by edge, so a failure names the edge that differs.
void ExpectRect(const RECT& actual, const RECT& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// Both colours are read once, at static initialisation. The pixel checks below expect kHighlight
// where a kPlainClass child shows and kWhite where only a default-class window shows.
const COLORREF kWhite = GetSysColor(COLOR_WINDOW);
const COLORREF kHighlight = GetSysColor(COLOR_HIGHLIGHT);

// The bounding box of {10,10,20,20} and {30,5,40,15} takes the smaller left and top and the larger
// right and bottom, which gives {10,5,40,20}.
TEST_F(DisplayPaintTest, InvalidationsCoalesceIntoOnePaintOfTheirBoundingBox)
{
    HWND top = MakeTop({0, 0, 200, 200});
    Pump();
    RecordPaints();
    // Clears the log so the erase check below sees only messages that came after the
    // invalidations.
    Log().clear();
    RECT first{10, 10, 20, 20}, second{30, 5, 40, 15};
    // FALSE asks for no background erase, so no WM_ERASEBKGND should follow.
    InvalidateRect(top, &first, FALSE);
    InvalidateRect(top, &second, FALSE);
    Pump();
    ASSERT_EQ(painted.size(), 1u);
    ExpectRect(painted[0], {10, 5, 40, 20});
    EXPECT_TRUE(LoggedOf(WM_ERASEBKGND).empty()) << "nobody asked for erasing";
    Pump();
    EXPECT_EQ(painted.size(), 1u) << "painting made the area valid";
}

TEST_F(DisplayPaintTest, PaintRectangleIsClippedToTheClientArea)
{
    HWND top = MakeTop({0, 0, 200, 200});
    Pump();
    RecordPaints();
    // The rectangle sticks out past the left and bottom edges. Intersecting it with the 200x200
    // client area gives {0,190,50,200}.
    RECT overhanging{-10, 190, 50, 260};
    InvalidateRect(top, &overhanging, FALSE);
    Pump();
    ASSERT_EQ(painted.size(), 1u);
    ExpectRect(painted[0], {0, 190, 50, 200});

    // This rectangle lies wholly outside the client area, so the window gets no invalid region and
    // no queued paint.
    RECT outside{300, 300, 400, 400};
    InvalidateRect(top, &outside, FALSE);
    Pump();
    EXPECT_EQ(painted.size(), 1u) << "nothing of the client area was invalid";
    // Sending WM_PAINT calls the procedure directly, even with nothing invalid. BeginPaint then
    // reports an empty rectangle.
    SendMessageA(top, WM_PAINT, 0, 0);
    ASSERT_EQ(painted.size(), 2u);
    ExpectRect(painted[1], {0, 0, 0, 0});
}

TEST_F(DisplayPaintTest, PaintComesAfterPostedMessagesAndInputAndBeforeTimers)
{
    // The fake clock starts at 1000. A 10 ms timer plus a 20 ms advance makes WM_TIMER due before
    // the Pump, so all five kinds of message wait at once.
    platform::testing::ScopedFakeClock clock(1000);
    HWND top = MakeTop({0, 0, 200, 200});
    Pump();
    SetTimer(top, 7, 10, nullptr);
    platform::testing::AdvanceClock(20);
    InvalidateRect(top, nullptr, FALSE);
    POINT inside = OnScreen(top, 50, 50);
    platform::testing::Click(platform::testing::MouseButton::Left, inside.x, inside.y);
    PostMessageA(top, WM_USER, 0, 0);
    // The log is cleared only after the timer, the invalid area, the click and the posted message
    // are all pending.
    Log().clear();
    Pump();
    std::vector<UINT> seen;
    // Keeps just the five messages whose relative order is under test and drops anything else the
    // click or the Pump logs.
    for (const Received& r : Log())
        if (r.message == WM_USER || r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP || r.message == WM_PAINT ||
            r.message == WM_TIMER)
            seen.push_back(r.message);
    EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT, WM_TIMER}));
    // Kills the timer so it does not fire after the test ends.
    KillTimer(top, 7);
}

TEST_F(DisplayPaintTest, ChildrenPaintOnlyWhereNoSiblingAboveCoversThem)
{
    HWND top = MakeTop({0, 0, 200, 200});
    // The kPlainClass child comes first and the default-class child comes second. The second one
    // is above it in z-order, and they overlap over 60..120 on both axes.
    HWND below = MakeChild(top, {20, 20, 120, 120}, WS_CHILD | WS_VISIBLE, kPlainClass);
    HWND above = MakeChild(top, {60, 60, 160, 160});
    Pump();
    using platform::testing::PixelAt;
    // Point 10,10 lies outside both children, 40,40 lies only in the lower child, and 100,100 lies
    // in both.
    EXPECT_EQ(PixelAt(top, 10, 10), kWhite);
    EXPECT_EQ(PixelAt(top, 40, 40), kHighlight);
    EXPECT_EQ(PixelAt(top, 100, 100), kWhite) << "the later child covers the earlier one";

    // Both windows ask for erasing. The checks show that each erase is clipped to the window's
    // visible area and does not spill into overlapping or child windows.
    InvalidateRect(below, nullptr, TRUE);
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    EXPECT_EQ(PixelAt(top, 100, 100), kWhite) << "erasing the lower child stays out of the upper one";
    EXPECT_EQ(PixelAt(top, 40, 40), kHighlight) << "erasing the parent stays out of its children";

    // Raising the lower child puts it over the shared square, so 100,100 now shows its colour.
    BringWindowToTop(below);
    Pump();
    EXPECT_EQ(PixelAt(top, 100, 100), kHighlight) << "raised above its sibling";
    // The child moves to 120..180 x 20..80. Point 40,40 is uncovered, 130,30 lies inside the moved
    // child, and parent point 60,60 (the upper child's 0,0) no longer touches it.
    MoveWindow(below, 120, 20, 60, 60, TRUE);
    Pump();
    EXPECT_EQ(PixelAt(top, 40, 40), kWhite) << "the parent paints where the child was";
    EXPECT_EQ(PixelAt(top, 130, 30), kHighlight);
    EXPECT_EQ(PixelAt(above, 0, 0), kWhite);
}

// An owned window has its own surface, placed by the window manager where it
// likes: the owner and its children paint all of their own picture under it.
TEST_F(DisplayPaintTest, OwnedWindowsCutNothingOutOfTheOwnersPicture)
{
    HWND top = MakeTop({0, 0, 200, 200});
    // The plain child covers the right half of the parent. The popup at 40..160 x 40..100 spans
    // both the parent's own area and the child.
    HWND child = MakeChild(top, {100, 0, 200, 200}, WS_CHILD | WS_VISIBLE, kPlainClass);
    MakeChild(top, {40, 40, 160, 100}, WS_POPUP | WS_VISIBLE);
    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    Pump();
    using platform::testing::PixelAt;
    // Point 60,60 lies under the popup in the parent's own area, and 120,60 lies under it in the
    // child's area.
    EXPECT_EQ(PixelAt(top, 60, 60), kWhite) << "the owner left a hole";
    EXPECT_EQ(PixelAt(top, 120, 60), kHighlight) << "the owner's child left a hole";
}

TEST_F(DisplayPaintTest, UpdateWindowPaintsTheWindowAndItsChildrenBeforeReturning)
{
    HWND top = MakeTop({0, 0, 200, 200});
    HWND child = MakeChild(top, {10, 10, 60, 60});
    Pump();
    // The child is invalidated first and the parent second. UpdateWindow still paints the parent
    // before its child.
    InvalidateRect(child, nullptr, FALSE);
    InvalidateRect(top, nullptr, FALSE);
    Log().clear();
    ASSERT_TRUE(UpdateWindow(top));
    auto paints = LoggedOf(WM_PAINT);
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].window, top);
    EXPECT_EQ(paints[1].window, child);
    MSG msg;
    // Once UpdateWindow has returned, no WM_PAINT is left in the queue for either window, because
    // both were painted synchronously.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(DisplayPaintTest, HiddenWindowsGetNoPaintUntilShown)
{
    // A style of 0 leaves out WS_VISIBLE, so the invalid area waits while the window is hidden.
    HWND top = MakeTop({0, 0, 100, 100}, 0);
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    EXPECT_TRUE(LoggedOf(WM_PAINT).empty());
    // SW_SHOWNA shows the window without activating it. The pending area is then painted once.
    ShowWindow(top, SW_SHOWNA);
    Pump();
    EXPECT_EQ(LoggedOf(WM_PAINT).size(), 1u);
}

TEST_F(DisplayPaintTest, ScreenshotHoldsTheTopLevelFramebuffer)
{
    HWND top = MakeTop({0, 0, 64, 48});
    // The plain child covers 16..48 x 8..40 of the 64x48 window. Point 2,2 therefore shows the
    // parent and 20,20 shows the child.
    MakeChild(top, {16, 8, 48, 40}, WS_CHILD | WS_VISIBLE, kPlainClass);
    Pump();
    auto path = std::filesystem::temp_directory_path() / "display_paint_test.png";
    ASSERT_TRUE(platform::testing::SaveScreenshot(top, path.c_str()));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The pixels are decoded as 8-bit RGB. A row stride of 0 lets libpng use width*3, and the
    // lambda below relies on that layout.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // The file is removed as soon as the pixels are in memory.
    std::filesystem::remove(path);
    EXPECT_EQ(image.width, 64u);
    EXPECT_EQ(image.height, 48u);
    auto at = [&](int x, int y) {
        // Three bytes per pixel, in rows of image.width pixels. For example, at(20,20) reads from
        // byte (20*64+20)*3 = 3900.
        const png_byte* p = &pixels[(static_cast<size_t>(y) * image.width + x) * 3];
        return RGB(p[0], p[1], p[2]);
    };
    EXPECT_EQ(at(2, 2), kWhite);
    EXPECT_EQ(at(20, 20), kHighlight);

    ShowWindow(top, SW_HIDE);
    // The same call fails once the window is hidden.
    EXPECT_FALSE(platform::testing::SaveScreenshot(top, path.c_str())) << "a hidden window shows nothing";
}

}  // namespace
}  // namespace display_test
