// GetOpenFileNameW and GetSaveFileNameW answered by scripted steps: what
// the dialog was asked, the path and filter index it gives back, and the
// checks and questions on the way.
#include "filedialog_scratch.h"
#include "support/LongFileNames.h"

#include <platform/commdlg.h>
#include <platform/dialogs.h>
#include <platform/testing.h>

#include <gtest/gtest.h>

#include <climits>

namespace filedialog_test {
namespace {

using namespace platform::testing;
namespace fs = std::filesystem;

// Unlike the parse test, the shown record keeps each pattern list as raw text, as "*.txt;*.text"
// appears below.
constexpr char16_t kScriptedFilters[] = u"All data\0*.vq700z_all\0Texts\0*.txt;*.text\0";

// The structure as the editor fills it, over buffers of 260 units.
class FileDialogScripted : public ::testing::Test
{
protected:
    explicit FileDialogScripted() : tree_{"sub/", "sub/inner.txt", "a.txt", "bank.vq700z_all"}
    {
        // Kept in a member so the pointer given to lpstrInitialDir stays valid for the fixture's
        // life.
        folder_ = tree_.Root().u16string();
        dialog_.lStructSize = 88;
        dialog_.lpstrFilter = kScriptedFilters;
        // Counted from one, so this selects "All data".
        dialog_.nFilterIndex = 1;
        dialog_.lpstrFile = file_;
        dialog_.nMaxFile = 260;
        // Receives the chosen name without its folder.
        dialog_.lpstrFileTitle = title_;
        dialog_.nMaxFileTitle = 260;
        dialog_.lpstrInitialDir = folder_.c_str();
    }
    // Takes whatever the test left recorded, so those records do not reach the next test.
    void TearDown() override
    {
        TakeShownFileDialogs();
        TakeShownMessageBoxes();
    }

    std::u16string File() const { return file_; }
    std::u16string Wide(const char* relative) const { return (tree_ / relative).u16string(); }

    ScratchTree tree_;
    std::u16string folder_;
    char16_t file_[260]{};
    char16_t title_[260]{};
    OPENFILENAMEW dialog_{};
};

TEST_F(FileDialogScripted, RecordsWhatItWasAskedAndGivesBackThePathTitleAndFilterIndex)
{
    dialog_.lpstrTitle = u"Open a bank";
    dialog_.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST;
    // Steps run in order: a filter is chosen, typing "sub" enters that folder, and the next name
    // is resolved inside it.
    QueueFileDialogSteps({ChooseFileFilter(2), TypeFileName("sub"), TypeFileName("inner.txt")});
    ASSERT_TRUE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(File(), Wide("sub/inner.txt"));
    EXPECT_EQ(std::u16string(title_), u"inner.txt");
    // Written back counting from one, as the filter chosen.
    EXPECT_EQ(dialog_.nFilterIndex, 2u);

    const auto shown = TakeShownFileDialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].save);
    EXPECT_EQ(shown[0].title, "Open a bank");
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(shown[0].filters, (std::vector<Pair>{{"All data", "*.vq700z_all"}, {"Texts", "*.txt;*.text"}}));
    EXPECT_EQ(shown[0].filterIndex, 1);
    EXPECT_EQ(shown[0].folder, tree_.Root().string());
    // The flags are recorded as given.
    EXPECT_EQ(shown[0].flags, DWORD(OFN_EXPLORER | OFN_ENABLEHOOK | OFN_FILEMUSTEXIST));
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

TEST_F(FileDialogScripted, TheDefaultExtensionIsAppendedOnlyToANameWithoutOne)
{
    dialog_.lpstrDefExt = u"vq700z_all";
    dialog_.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // The extension is added whenever the last part has no dot. This holds inside an existing
    // subfolder and for a name whose UTF-8 bytes are not ASCII.
    const std::pair<const char*, const char*> cases[] = {{"new", "new.vq700z_all"},
                                                         {"new.syx", "new.syx"},
                                                         {"sub/deeper", "sub/deeper.vq700z_all"},
                                                         {"Kl\xC3\xA4nge", "Kl\xC3\xA4nge.vq700z_all"}};
    for (const auto& [typed, expected] : cases) {
        QueueFileDialogSteps({TypeFileName(typed)});
        ASSERT_TRUE(GetSaveFileNameW(&dialog_)) << typed;
        EXPECT_EQ(File(), Wide(expected)) << typed;
        EXPECT_EQ(TakeShownFileDialogs().at(0).defaultExtension, "vq700z_all");
    }
}

TEST_F(FileDialogScripted, MustExistChecksRefuseWithAMessageAndTheDialogStays)
{
    dialog_.Flags = OFN_FILEMUSTEXIST;
    // The OK answer closes the not-found box; the dialog stays and takes the next typed name.
    QueueMessageBoxAnswers({IDOK});
    QueueFileDialogSteps({TypeFileName("missing.txt"), TypeFileName("a.txt")});
    ASSERT_TRUE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(File(), Wide("a.txt"));
    auto boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("missing.txt"), std::string::npos);
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_OK);

    // A missing folder is refused. The queued Cancel then ends the dialog, and a cancel sets no
    // error.
    dialog_.Flags = OFN_PATHMUSTEXIST;
    QueueMessageBoxAnswers({IDOK});
    QueueFileDialogSteps({TypeFileName("nowhere/x.txt"), CancelFileDialog()});
    EXPECT_FALSE(GetSaveFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("nowhere"), std::string::npos);
}

TEST_F(FileDialogScripted, TheOverwriteQuestionAnsweredNoKeepsTheDialogAndYesTakesTheFile)
{
    dialog_.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    // No keeps the dialog open for the same name typed again, and Yes takes it.
    QueueMessageBoxAnswers({IDNO, IDYES});
    QueueFileDialogSteps({TypeFileName("a.txt"), TypeFileName("a.txt")});
    ASSERT_TRUE(GetSaveFileNameW(&dialog_));
    EXPECT_EQ(File(), Wide("a.txt"));
    const auto boxes = TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].type & MB_TYPEMASK, MB_YESNO);
    EXPECT_NE(boxes[0].text.find("a.txt"), std::string::npos);

    // After No the user picks a new name, which needs no question.
    QueueMessageBoxAnswers({IDNO});
    QueueFileDialogSteps({TypeFileName("a.txt"), TypeFileName("b.txt")});
    ASSERT_TRUE(GetSaveFileNameW(&dialog_));
    EXPECT_EQ(File(), Wide("b.txt"));
    EXPECT_EQ(TakeShownMessageBoxes().size(), 1u);

    // The open dialog never asks.
    QueueFileDialogSteps({TypeFileName("a.txt")});
    ASSERT_TRUE(GetOpenFileNameW(&dialog_));
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

TEST_F(FileDialogScripted, CancelAndRunningOutOfStepsGiveFalseWithErrorZeroAndLeaveTheBuffer)
{
    // Ten units include the NUL.
    std::copy_n(u"untouched", 10, file_);
    QueueFileDialogSteps({CancelFileDialog()});
    EXPECT_FALSE(GetSaveFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // A filter choice followed by no further steps runs out of steps and ends like a cancel. The
    // choice is not written back, so nFilterIndex stays 1.
    QueueFileDialogSteps({ChooseFileFilter(2)});
    EXPECT_FALSE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(File(), u"untouched");
    EXPECT_EQ(dialog_.nFilterIndex, 1u);
    EXPECT_EQ(TakeShownFileDialogs().size(), 2u);
}

TEST_F(FileDialogScripted, APathThatDoesNotFitFailsWithBufferTooSmall)
{
    const std::u16string path = Wide("a.txt");
    dialog_.nMaxFile = DWORD(path.size());  // no room for the NUL
    QueueFileDialogSteps({TypeFileName("a.txt")});
    EXPECT_FALSE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    // On FNERR_BUFFERTOOSMALL the first unit holds the size needed: the path's length plus one for
    // the NUL.
    EXPECT_EQ(file_[0], char16_t(path.size() + 1));  // the units needed

    // A cancel afterwards is no failure; an exact fit works.
    QueueFileDialogSteps({CancelFileDialog()});
    EXPECT_FALSE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // The path length plus the NUL is an exact fit.
    dialog_.nMaxFile = DWORD(path.size() + 1);
    QueueFileDialogSteps({TypeFileName("a.txt")});
    ASSERT_TRUE(GetOpenFileNameW(&dialog_));
    EXPECT_EQ(File(), path);
}

TEST_F(FileDialogScripted, ANullStructureOrADeadOwnerFails)
{
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
    // A handle value no window was made with counts as a dead owner.
    dialog_.hwndOwner = reinterpret_cast<HWND>(0x1234);
    QueueFileDialogSteps({TypeFileName("a.txt")});
    EXPECT_FALSE(GetSaveFileNameW(&dialog_));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
}

// A name longer than its folder takes can name no file: the dialog fails
// rather than handing it on, whichever letters make up its bytes.
TEST_F(FileDialogScripted, ANameLongerThanItsFolderTakesFailsWithInvalidFileName)
{
    // A buffer of PATH_MAX units holds the full path of the longest name.
    std::u16string file(PATH_MAX, u'\0');
    dialog_.lpstrFile = file.data();
    dialog_.nMaxFile = PATH_MAX;
    dialog_.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    // The second letter takes several UTF-8 bytes, so the limit is counted in bytes.
    for (const std::string& letter : {std::string("s"), test_support::kJapaneseLetter}) {
        // kLongestName bytes still fits, and one byte more must fail.
        for (const std::size_t bytes : {test_support::kLongestName, test_support::kLongestName + 1}) {
            const std::string name = test_support::FileNameOfBytes(bytes, letter, ".txt");
            SCOPED_TRACE(name);
            // Reset on each pass so a failure can be seen to leave the buffer alone.
            std::copy_n(u"untouched", 10, file.data());
            QueueFileDialogSteps({TypeFileName(name)});
            if (bytes == test_support::kLongestName) {
                ASSERT_TRUE(GetSaveFileNameW(&dialog_));
                EXPECT_EQ(std::u16string(file.c_str()), (tree_.Root() / name).u16string());
            } else {
                EXPECT_FALSE(GetSaveFileNameW(&dialog_));
                EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_INVALIDFILENAME));
                EXPECT_EQ(std::u16string(file.c_str()), u"untouched");
            }
        }
    }
    // A name that is too long shows no message box; the only sign is the error code.
    EXPECT_TRUE(TakeShownMessageBoxes().empty()) << "the caller tells the user";
}

}  // namespace
}  // namespace filedialog_test
