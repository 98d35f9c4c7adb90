// Leaving the editor with work that no file holds yet: a library imported
// from the sibling model's file is offered for saving at File > Exit, and
// Cancel keeps the editor running with it.
#include "desktop_editor_fixture.h"
#include "support/ImportFileLayouts.h"

#include <gtest/gtest.h>

#include <fstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

class ExitJourney : public JourneyInFolder
{
protected:
    ExitJourney() : JourneyInFolder("exit_journey") {}

    // File > Exit, answered by the keys; the question it asked.
    Window ExitAnswering(const std::string& name, const std::vector<std::string>& keys)
    {
        ChooseMenuItem(frame_, {"alt+f", "x"});
        const Window question = WaitForDialog("^Confirm$", DialogKind::MessageBox);
        if (question == 0)
            return 0;
        Shot(name);
        Keys(question, keys);
        EXPECT_TRUE(WaitUntilGone(question)) << "the question stayed";
        return question;
    }
};

TEST_F(ExitJourney, AnImportedLibraryIsOfferedForSavingAtExit)
{
    const fs::path imported = folder_ / "sibling.srqt_all";
    const FileBytes bytes = SiblingAllData("3917", {SiblingProgramChunk("3917", SiblingPrograms(1), 128)}, 1);
    std::ofstream(imported, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / "journey_import_exit.log";
    editor_ = StartEditor(MakeRegistry("journey_import_exit", 0, 0, 1000, 740), log);
    ASSERT_TRUE(editor_->Started());
    frame_ = WaitForFrame();
    ASSERT_NE(frame_, 0u) << "the main window did not come up";
    ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value())
        << "no library window is shown";

    // File > Import Sorrel QT Library Data, the file's path typed.
    ChooseMenuItem(frame_, {"alt+f", "i"});
    const Window dialog = WaitForWindow("^Import", kPatience, frame_);
    ASSERT_NE(dialog, 0u) << "no import dialog";
    Tool({"windowfocus", "--sync", std::to_string(dialog)});
    Tool({"type", "--delay", "20", imported.string()});
    const RgbImage typed = CaptureScreen(x_);
    ASSERT_TRUE(Answer(dialog, "Return")) << "the import dialog stayed";
    EXPECT_TRUE(SavePng(WaitForChange(typed), fs::path(VQ_TEST_OUTPUT_DIR) / "journey_import_done.png"));

    // Only a library that took the import is asked about; a refusal's box
    // would stand in the way of the menu.
    ASSERT_NE(ExitAnswering("journey_import_exit_question", {"Escape"}), 0u)
        << "leaving did not ask: the imported library would be lost"
        << (ShownWindows("^Import").empty() ? "" : "; the import was refused: " + ReadText(log));
    EXPECT_EQ(editor_->Wait(1s), -1) << "Cancel kept the editor running";

    // No: the editor ends, and only the import was asked about.
    ASSERT_NE(ExitAnswering("journey_import_exit_again", {"Tab", "Return"}), 0u);
    EXPECT_EQ(editor_->Wait(kPatience), 0) << ReadText(log);
}

}  // namespace
}  // namespace desktop_test
