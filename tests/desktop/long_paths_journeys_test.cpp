// Paths longer than a dialog's line, as the user meets them in the running
// editor: the Open dialog's folder line names the folder listed however
// deep it lies, in either language, and the box that says a file of a
// 300-character name is not there stays on the screen.
#include "desktop_editor_fixture.h"

#include <gtest/gtest.h>

namespace desktop_test {
namespace {

class LongPathsJourney : public JourneyInFolder
{
protected:
    LongPathsJourney() : JourneyInFolder("long_paths_journey", "1280x1024x24") {}

    void Start(const std::string& name)
    {
        editor_ = StartEditor(MakeRegistry(name, 0, 0, 1000, 740), fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"));
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value())
            << "no library window is shown";
    }

    // Types the text into the file dialog's name field and presses Return;
    // the screen once it has changed and held still.
    RgbImage Enter(Window dialog, const std::string& text)
    {
        const RgbImage before = CaptureScreen(x_);
        Tool({"windowfocus", "--sync", std::to_string(dialog)});
        Tool({"type", "--delay", "10", text});
        Tool({"key", "Return"});
        return WaitForChange(before);
    }

    void End()
    {
        RequestClose(frame_);
        EXPECT_EQ(editor_->Wait(kPatience), 0) << "the untouched library closes without a question";
    }
};

TEST_F(LongPathsJourney, TheOpenDialogsFolderLineNamesTheFolderListed)
{
    // Five nested folders of 60 characters; the last two differ only in their last character.
    std::string name;
    while (name.size() < 59)
        name += "sound-bank-";
    name.resize(59);
    fs::path deep = folder_;
    for (int i = 0; i < 4; ++i)
        deep /= name + "x";
    const fs::path folders[] = {deep / (name + "1"), deep / (name + "2")};
    for (const fs::path& folder : folders)
        fs::create_directories(folder);
    struct Language
    {
        const char* name;
        const char* locale;
    };
    for (const Language& language : {Language{"en", "en_US.UTF-8"}, Language{"ja", "ja_JP.UTF-8"}}) {
        SCOPED_TRACE(language.name);
        const xvfb_test::ScopedVariable locale("LC_ALL", language.locale);
        Start(std::string("journey_folder_line_") + language.name);
        if (HasFatalFailure())
            return;
        Keys(frame_, {"ctrl+o"});
        const Window open = WaitForWindow(ExactTitle(InterfaceText(language.locale, "TitleOpenAllData")));
        ASSERT_NE(open, 0u) << "no Open dialog";
        std::vector<RgbImage> lines;
        for (const fs::path& folder : folders) {
            const RgbImage screen = Enter(open, folder.string());
            const std::optional<Area> area = AreaOf(open);
            ASSERT_TRUE(area.has_value()) << "the dialog went";
            const std::string shot =
                std::string("journey_folder_line_") + language.name + "_" + std::to_string(lines.size() + 1) + ".png";
            EXPECT_TRUE(SavePng(Crop(screen, *area), fs::path(VQ_TEST_OUTPUT_DIR) / shot));
            // The strip above the list, where the folder line is.
            lines.push_back(Crop(screen, {area->x, area->y, area->width, area->height / 10}));
        }
        EXPECT_FALSE(lines[0].rgb == lines[1].rgb) << "two folders look the same";
        ASSERT_TRUE(Answer(open, "Escape")) << "the dialog stayed";
        End();
    }
}

TEST_F(LongPathsJourney, TheNotFoundBoxOfA300CharacterNameStaysOnTheScreen)
{
    Start("journey_long_name_box");
    Keys(frame_, {"ctrl+o"});
    const Window open = WaitForWindow("^Open$");
    ASSERT_NE(open, 0u) << "no Open dialog";
    const std::string name = std::string(289, 'n') + ".vq700z_all";
    Enter(open, name);
    const Window box = WaitForWindow("^Open$", kPatience, open);
    ASSERT_NE(box, 0u) << "no box says the file is not there";
    const RgbImage screen = WaitForScreen([](const RgbImage&) { return true; });
    EXPECT_TRUE(SavePng(screen, fs::path(VQ_TEST_OUTPUT_DIR) / "journey_long_name_box.png"));
    const std::optional<Area> inside = AreaOf(box);
    ASSERT_TRUE(inside.has_value());
    const Area framed = FramedArea(x_, box, *inside);
    EXPECT_GE(framed.x, 0);
    EXPECT_GE(framed.y, 0);
    EXPECT_LE(framed.x + framed.width, screen.width) << "the box reaches off the screen's right";
    EXPECT_LE(framed.y + framed.height, screen.height);
    ASSERT_TRUE(Answer(box, "Return")) << "the box stayed";
    ASSERT_TRUE(Answer(open, "Escape")) << "the dialog stayed";
    End();
}

}  // namespace
}  // namespace desktop_test
