// A program's file dialogs start where its last one chose a file, in the
// same run and the next, when the program names no folder of its own.
#include "filedialog_scratch.h"
#include "xvfb_fixture.h"

#include <platform/commdlg.h>
#include <platform/dialogs.h>
#include <platform/testing.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace filedialog_test {
namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

class FileDialogLastFolder : public ::testing::Test
{
protected:
    FileDialogLastFolder()
        : tree_{"settings/", "saved/", "saved/bank.txt", "elsewhere/"},
          hive_("VQ_REGISTRY_DIR", (tree_ / "settings").c_str())
    {
        dialog_.lpstrFilter = u"Texts\0*.txt\0";
        dialog_.lpstrFile = file_;
        dialog_.nMaxFile = 260;
    }
    ~FileDialogLastFolder() override
    {
        TakeShownFileDialogs();
        TakeShownMessageBoxes();
    }

    // Runs an open or save dialog through the steps; the folder it started in.
    std::string StartedIn(bool save, const std::vector<FileDialogStep>& steps)
    {
        file_[0] = 0;
        // An open dialog takes any name, so that a name in the wrong folder
        // shows in the path chosen rather than in a message box.
        dialog_.Flags = save ? OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT : 0;
        QueueFileDialogSteps(steps);
        if (save)
            GetSaveFileNameW(&dialog_);
        else
            GetOpenFileNameW(&dialog_);
        const auto shown = TakeShownFileDialogs();
        return shown.size() == 1 ? shown[0].folder : "shown " + std::to_string(shown.size()) + " times";
    }
    std::string Path(const char* relative) const { return (tree_ / relative).string(); }

    ScratchTree tree_;
    xvfb_test::ScopedVariable hive_;
    char16_t file_[260]{};
    OPENFILENAMEW dialog_{};
};

TEST_F(FileDialogLastFolder, TheNextDialogStartsWhereTheLastOneChose)
{
    const std::string current = fs::current_path().string();
    EXPECT_EQ(StartedIn(false, {CancelFileDialog()}), current) << "nothing chosen yet";
    EXPECT_EQ(StartedIn(true, {TypeFileName(Path("saved/new.txt"))}), current);
    EXPECT_EQ(StartedIn(false, {TypeFileName("bank.txt")}), Path("saved")) << "the save's folder";
    EXPECT_EQ(std::u16string(file_), (tree_ / "saved/bank.txt").u16string());

    // A dialog that chose nothing keeps nothing, wherever it went.
    EXPECT_EQ(StartedIn(false, {TypeFileName(Path("elsewhere")), CancelFileDialog()}), Path("saved"));
    QueueMessageBoxAnswers({IDOK});  // the folder does not exist
    EXPECT_EQ(StartedIn(true, {TypeFileName(Path("nowhere/x.txt"))}), Path("saved"));
    EXPECT_EQ(StartedIn(false, {CancelFileDialog()}), Path("saved"));

    // A folder the program gives, or a file it names, comes first and is no choice.
    const std::u16string given = tree_.Root().u16string();
    dialog_.lpstrInitialDir = given.c_str();
    EXPECT_EQ(StartedIn(false, {CancelFileDialog()}), tree_.Root().string());
    dialog_.lpstrInitialDir = nullptr;
    const std::u16string named = (tree_ / "elsewhere/a.txt").u16string();
    QueueFileDialogSteps({CancelFileDialog()});
    std::copy_n(named.c_str(), named.size() + 1, file_);
    GetOpenFileNameW(&dialog_);
    EXPECT_EQ(TakeShownFileDialogs().at(0).folder, Path("elsewhere"));
    EXPECT_EQ(StartedIn(false, {CancelFileDialog()}), Path("saved"));
}

TEST_F(FileDialogLastFolder, TheFolderIsKeptForTheProgramsNextRunWhileItExists)
{
    // The same program run again: a process of its own chooses in a folder.
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        QueueFileDialogSteps({TypeFileName(Path("elsewhere/kept.txt"))});
        std::_Exit(GetSaveFileNameW(&dialog_) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(StartedIn(true, {CancelFileDialog()}), Path("elsewhere"));

    fs::remove(tree_ / "elsewhere");
    EXPECT_EQ(StartedIn(true, {CancelFileDialog()}), fs::current_path().string());
}

}  // namespace
}  // namespace filedialog_test
