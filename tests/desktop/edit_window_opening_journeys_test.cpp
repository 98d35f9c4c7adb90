// A program's edit window opened from the library window, by its EDIT
// button and by a double click on the row, comes up in front and active
// however the press and the release went: the screen shows it over the
// library window, and Ctrl+W closes it, not the library window under it.
// It opens where the library window's corner is, so while it is in front
// the library window's page strip is hidden.
#include "desktop_editor_fixture.h"
#include "editor/ProgramListGeometry.h"
#include "editor/layout/Layouts.h"

#include <gtest/gtest.h>

namespace desktop_test {
namespace {

constexpr int kEditButton = 2;
// Right of the edit window, on the strip's bare part: a press there
// activates the library window and does nothing else.
constexpr int kBareStripX = 900;

class EditWindowOpeningJourney : public JourneyInFolder
{
protected:
    EditWindowOpeningJourney() : JourneyInFolder("edit_window_opening_journey") {}

    bool StripShows(const RgbImage& screen) const { return ShowsAt(screen, strip_, at_, kStripFreeFrom, kStripFreeTo); }

    // The screen once the edit window covers the library window's strip;
    // false when it stayed behind.
    bool EditWindowInFront(const std::string& shot)
    {
        const RgbImage screen = WaitForScreen([this](const RgbImage& now) { return !StripShows(now); });
        SavePng(screen, fs::path(VQ_TEST_OUTPUT_DIR) / (shot + ".png"));
        return !StripShows(screen);
    }

    // Ctrl+W closes the active window: the edit window, so the library
    // window's strip shows again.
    bool CtrlWClosesTheEditWindow()
    {
        Keys(frame_, {"ctrl+w"});
        return StripShows(WaitForScreen([this](const RgbImage& now) { return StripShows(now); }));
    }

    RgbImage strip_ = LoadSkinBitmap(kStripBitmaps[0]);
    Point at_{};
};

TEST_F(EditWindowOpeningJourney, TheEditButtonAndADoubleClickOpenTheEditWindowInFrontAndActive)
{
    editor_ = StartEditor(MakeRegistry("journey_edit_window_opening", 0, 0, 1000, 740));
    ASSERT_TRUE(editor_->Started());
    frame_ = WaitForFrame();
    ASSERT_NE(frame_, 0u) << "the main window did not come up";
    const std::optional<Point> strip = WaitForPicture(strip_, kStripFreeFrom, kStripFreeTo);
    ASSERT_TRUE(strip.has_value()) << "the library window is not shown";
    at_ = *strip;
    const Point list{at_.x, at_.y + kStripHeight};
    const Point firstRow{list.x + program_list::kListX + 40,
                         list.y + program_list::kListY + program_list::kRowHeight / 2};
    const layout::Control& edit = layout::ProgramListLayout().controls[kEditButton];
    const Point editButton{list.x + edit.x + edit.w / 2, list.y + edit.y + edit.h / 2};

    Click(firstRow);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Click(editButton);
        ASSERT_TRUE(EditWindowInFront("journey_edit_button_" + std::to_string(round)))
            << "the EDIT button's window stayed behind the library window";
        ASSERT_TRUE(CtrlWClosesTheEditWindow()) << "Ctrl+W did not close the EDIT button's window";

        DoubleClickUntil(firstRow, [this](const RgbImage& screen) { return !StripShows(screen); });
        ASSERT_TRUE(EditWindowInFront("journey_edit_double_click_" + std::to_string(round)))
            << "the double-clicked program's window stayed behind";
        ASSERT_TRUE(CtrlWClosesTheEditWindow()) << "Ctrl+W did not close the double-clicked program's window";
    }

    // Open behind the library window, the edit window comes forward again.
    Click(editButton);
    ASSERT_TRUE(EditWindowInFront("journey_edit_button_open"));
    Click({at_.x + kBareStripX, at_.y + kStripHeight / 2});
    ASSERT_TRUE(StripShows(WaitForScreen([this](const RgbImage& now) { return StripShows(now); })))
        << "a press on the library window did not bring it forward";
    Click(editButton);
    ASSERT_TRUE(EditWindowInFront("journey_edit_button_again")) << "the open edit window stayed behind";
    ASSERT_TRUE(CtrlWClosesTheEditWindow());

    RequestClose(frame_);
    EXPECT_EQ(editor_->Wait(kPatience), 0) << "the untouched library closes without a question";
}

}  // namespace
}  // namespace desktop_test
