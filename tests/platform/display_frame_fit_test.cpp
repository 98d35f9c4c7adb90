// Where a window placed in a work area told without its frame goes once the
// window manager says what frame it has.
#include "platform/src/display/x11_frame_extents.h"

#include <gtest/gtest.h>

namespace {

using platform::detail::FitFrameInto;
using platform::detail::FrameExtents;

TEST(FrameFit, APlaceMadeWithoutTheFrameMovesOnlyAsFarAsTheFrameNeeds)
{
    const FrameExtents frame{1, 2, 20, 3};  // left, right, top, bottom
    const RECT screen{0, 0, 800, 600};
    const RECT belowPanel{0, 30, 800, 600};
    struct Case
    {
        const char* what;
        RECT area;
        RECT placed;
        POINT fitted;
    };
    const Case cases[] = {
        {"at the corner", screen, {0, 0, 400, 300}, {1, 20}},
        {"at the corner below a panel", belowPanel, {0, 30, 400, 330}, {1, 50}},
        {"at the far corner", screen, {400, 300, 800, 600}, {398, 297}},
        {"with room for the frame", screen, {200, 150, 500, 350}, {200, 150}},
        {"partly off the area on purpose", screen, {-50, 0, 350, 300}, {-50, 0}},
        {"above a panel's area on purpose", belowPanel, {100, 0, 400, 300}, {100, 0}},
        {"as big as the area", screen, {0, 0, 800, 600}, {1, 20}},
    };
    for (const Case& c : cases) {
        const POINT at = FitFrameInto(c.area, c.placed, frame);
        EXPECT_EQ(at.x, c.fitted.x) << c.what;
        EXPECT_EQ(at.y, c.fitted.y) << c.what;
    }
}

}  // namespace
