// File names as the user meets them in the running editor: a library named
// by bytes that are not UTF-8 (FF FE) opened from the command line, through
// the Open dialog and by a desktop drop, saved back to the path its window
// keeps and replaced through Save As; a dropped path longer than 260 UTF-16
// units and Save As to one, and a path longer than the system takes refused
// with a box; names as long as a folder takes saved, a longer one refused;
// and files named on the command line that cannot be opened, each with its
// box.
#include "desktop_editor_fixture.h"
#include "model/FileSave.h"
#include "model/LibraryData.h"
#include "support/LongFileNames.h"
#include "support/WaitUntil.h"
#include "x11_clipboard_peers.h"
#include "xdnd_source.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <fstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

// The name is the one whose bytes the system alone can tell.
const char* const kOddName = "\xFF\xFE.vq700z_all";

class FileNamesJourney : public JourneyInFolder
{
protected:
    FileNamesJourney() : JourneyInFolder("file_names_journey") {}

    void SetUp() override
    {
        JourneyInFolder::SetUp();
        if (HasFatalFailure())
            return;
        odd_ = folder_ / kOddName;
        WriteLibrary(odd_);
    }

    static void WriteLibrary(const fs::path& path)
    {
        LibraryData library;
        library.AddItem(LibraryDataItem::kProgramBank);
        library.AddItem(LibraryDataItem::kGlobal);
        SaveAllDataFile(library, path.c_str());
    }

    // Each of the refused files named on the command line gets a box, which
    // is answered before a library window shows.
    void Start(const std::string& name, const std::vector<std::string>& arguments = {}, int refused = 0)
    {
        log_ = fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log");
        editor_ = StartEditor(MakeRegistry(name, 0, 0, 1000, 740), log_, {}, arguments);
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        for (int box = 0; box < refused; ++box) {
            const Window shown = WaitForDialog("^Open$", DialogKind::MessageBox);
            ASSERT_NE(shown, 0u) << "no box for refused file " << box;
            ASSERT_TRUE(Answer(shown, "Return")) << "the box stayed";
        }
        ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value())
            << "no library window is shown";
    }

    // No box saying that the file could not be opened comes.
    void ExpectNoOpenFailure() { EXPECT_EQ(WaitForWindow("^Open$", 2s), 0u) << "the file did not open"; }

    static ino_t Inode(const fs::path& path)
    {
        struct stat info;
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // File > Save in the active library window writes the file it came
    // from: a new file takes the old one's place under the same name.
    bool SavedAgain(const fs::path& path)
    {
        const ino_t before = Inode(path);
        Keys(frame_, {"ctrl+s"});
        test_support::WaitUntil([&] { return Inode(path) != before; }, kPatience);
        return Inode(path) != before && Inode(path) != 0;
    }

    static std::vector<std::string> NamesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().native());
        std::sort(names.begin(), names.end());
        return names;
    }

    // In the file dialog: into the test's folder by its typed path, then
    // down the list past ".." to its first file. The screen once it shows
    // the file picked.
    RgbImage PickFirstFileOfTheFolder(Window dialog)
    {
        const RgbImage before = CaptureScreen(x_);
        Tool({"windowfocus", "--sync", std::to_string(dialog)});
        Tool({"type", "--delay", "20", folder_.string()});
        for (const char* key : {"Return", "shift+Tab", "Down", "Down"})
            Tool({"key", key});
        return WaitForChange(before);
    }

    // File > Save As with the path pasted into the dialog, as typing a long
    // or Japanese one would not be done, and taken with Return; the dialog.
    Window SaveAsPasted(const std::string& path)
    {
        const xvfb_test::ScopedVariable display("DISPLAY", server_->Display().c_str());
        clipboard_test::XclipOffers("UTF8_STRING", path);
        Keys(frame_, {"ctrl+shift+s"});
        const Window save = WaitForWindow("^Save$");
        if (save == 0)
            return 0;
        Tool({"windowfocus", "--sync", std::to_string(save)});
        Tool({"key", "ctrl+v"});
        Keys(save, {"Return"});
        return save;
    }

    void EndWithoutQuestion()
    {
        RequestClose(frame_);
        EXPECT_EQ(editor_->Wait(kPatience), 0) << "unchanged libraries close without a question";
    }

    fs::path odd_;
    fs::path log_;
};

TEST_F(FileNamesJourney, CommandLineFilesOpenWhateverTheirNameAndThoseThatCannotAreNamedWithTheReason)
{
    const fs::path missing = folder_ / "missing.vq700z_all";
    const fs::path subfolder = folder_ / "sub";
    const fs::path notes = folder_ / "notes.txt";
    fs::create_directories(subfolder);
    std::ofstream(notes) << "not a library";
    Start("journey_names_command_line", {missing.string(), subfolder.string(), notes.string(), odd_.string()}, 3);
    ExpectNoOpenFailure();
    Shot("journey_names_command_line");

    EXPECT_TRUE(SavedAgain(odd_)) << "the window keeps the path it was opened from";
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"notes.txt", "sub", kOddName}))
        << "saved under its own name, nothing left beside it";
    EndWithoutQuestion();

    const std::string errors = ReadText(log_);
    for (const auto& [path, why] :
         {std::pair{missing, "No such file or directory"}, std::pair{subfolder, "Is a directory"},
          std::pair{notes, "The file has invalid ID."}}) {
        // Appended, not "\"" + ...: GCC 12 at -O3 takes the insert in front for an overlapping copy.
        const std::string line = std::string("\"").append(path.string()).append("\" was not opened: ").append(why);
        EXPECT_NE(errors.find(line + "\n"), std::string::npos) << errors;
    }
    EXPECT_EQ(errors.find(kOddName), std::string::npos) << "the file that opened is not reported";
}

TEST_F(FileNamesJourney, TheOpenAndSaveAsDialogsListTakeAndReplaceTheFile)
{
    Start("journey_names_dialogs");
    Keys(frame_, {"ctrl+o"});
    const Window open = WaitForWindow("^Open$");
    ASSERT_NE(open, 0u) << "no Open dialog";
    const RgbImage picked = PickFirstFileOfTheFolder(open);
    EXPECT_TRUE(SavePng(picked, fs::path(VQ_TEST_OUTPUT_DIR) / "journey_names_open_dialog.png"));
    ASSERT_TRUE(Answer(open, "Return")) << "the Open dialog stayed";
    ExpectNoOpenFailure();
    EXPECT_TRUE(SavePng(WaitForChange(picked), fs::path(VQ_TEST_OUTPUT_DIR) / "journey_names_opened.png"));
    EXPECT_TRUE(SavedAgain(odd_));

    // Save As onto the same file: the user is asked, says Yes, and the file
    // is replaced in place.
    const ino_t before = Inode(odd_);
    Keys(frame_, {"ctrl+shift+s"});
    const Window save = WaitForWindow("^Save$");
    ASSERT_NE(save, 0u) << "no Save dialog";
    PickFirstFileOfTheFolder(save);
    Keys(save, {"Return"});
    const Window question = WaitForWindow("^Save$", kPatience, save);
    ASSERT_NE(question, 0u) << "replacing the file was not asked";
    Shot("journey_names_replace_question");
    ASSERT_TRUE(Answer(question, "Return")) << "the question stayed";
    ASSERT_TRUE(WaitUntilGone(save)) << "Yes did not end the dialog";
    test_support::WaitUntil([&] { return Inode(odd_) != before; }, kPatience);
    EXPECT_NE(Inode(odd_), before) << "Save As did not replace the file";
    EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{kOddName});
    EndWithoutQuestion();
}

TEST_F(FileNamesJourney, SaveAsTakesAPathLongerThan259Characters)
{
    constexpr std::size_t kLength = 289;
    fs::path deep = folder_;
    while (deep.string().size() + 1 + 40 < kLength)
        deep /= "a-folder-on-the-long-way-down";
    fs::create_directories(deep);
    const std::string extension = ".vq700z_all";
    const fs::path path = deep / (std::string(kLength - deep.string().size() - 1 - extension.size(), 's') + extension);
    ASSERT_EQ(path.string().size(), kLength);
    Start("journey_names_long_save");

    Keys(frame_, {"ctrl+shift+s"});
    const Window save = WaitForWindow("^Save$");
    ASSERT_NE(save, 0u) << "no Save dialog";
    Tool({"windowfocus", "--sync", std::to_string(save)});
    Tool({"type", "--delay", "20", path.string()});
    Keys(save, {"Return"});
    ASSERT_TRUE(WaitUntilGone(save)) << "the Save dialog stayed";
    test_support::WaitUntil([&] { return fs::exists(path); }, kPatience);
    EXPECT_EQ(NamesIn(deep), std::vector<std::string>{path.filename().string()}) << "Save As wrote nothing";
    EXPECT_EQ(WaitForWindow("^Save$", 2s), 0u) << "a box came";
    Shot("journey_names_long_save");
    EXPECT_TRUE(SavedAgain(path)) << "the window keeps the long path";

    // A path longer than any the system takes, pasted as typing it would
    // take minutes, is refused with a box; the window keeps its path.
    if (xvfb_test::FindProgram("xclip").empty())
        GTEST_FAIL() << "xclip is not installed (scripts/install-deps.sh installs it)";
    const Window again = SaveAsPasted((deep / std::string(PATH_MAX, 'n')).string());
    ASSERT_NE(again, 0u) << "no Save dialog";
    const Window box = WaitForWindow("^Save$", kPatience, again);
    ASSERT_NE(box, 0u) << "no box says the path was not taken";
    Shot("journey_names_path_too_long");
    ASSERT_TRUE(Answer(box, "Return")) << "the box stayed";
    EXPECT_EQ(NamesIn(deep), std::vector<std::string>{path.filename().string()}) << "something else was written";
    EXPECT_TRUE(SavedAgain(path)) << "the window keeps the long path";
    EndWithoutQuestion();
}

// Names of 255 bytes, the longest a Linux folder takes, in ASCII and in
// Japanese: Save As writes each, and File > Save writes it again. A name
// one byte longer is refused with a box and nothing is written.
TEST_F(FileNamesJourney, SaveAsAndSaveTakeTheLongestNamesAndRefuseALongerOne)
{
    using test_support::FileNameOfBytes;
    if (xvfb_test::FindProgram("xclip").empty())
        GTEST_FAIL() << "xclip is not installed (scripts/install-deps.sh installs it)";
    const std::string extension = ".vq700z_all";
    const std::string ascii = FileNameOfBytes(test_support::kLongestName, "s", extension);
    const std::string japanese = FileNameOfBytes(test_support::kLongestName, test_support::kJapaneseLetter, extension);
    Start("journey_names_longest");

    for (const std::string& name : {ascii, japanese}) {
        SCOPED_TRACE(name);
        const fs::path path = folder_ / name;
        const Window save = SaveAsPasted(path.string());
        ASSERT_NE(save, 0u) << "no Save dialog";
        ASSERT_TRUE(WaitUntilGone(save)) << "the Save dialog stayed";
        test_support::WaitUntil([&] { return fs::exists(path); }, kPatience);
        EXPECT_TRUE(fs::exists(path)) << "Save As wrote nothing";
        EXPECT_EQ(WaitForWindow("^Save$", 2s), 0u) << "a box came";
        EXPECT_TRUE(SavedAgain(path)) << "File > Save did not write the file again";
    }
    Shot("journey_names_longest");

    const std::string longer =
        FileNameOfBytes(test_support::kLongestName + 1, test_support::kJapaneseLetter, extension);
    const Window save = SaveAsPasted((folder_ / longer).string());
    ASSERT_NE(save, 0u) << "no Save dialog";
    const Window box = WaitForWindow("^Save$", kPatience, save);
    ASSERT_NE(box, 0u) << "no box says the name was not taken";
    Shot("journey_names_name_too_long");
    ASSERT_TRUE(Answer(box, "Return")) << "the box stayed";
    std::vector<std::string> kept{ascii, japanese, kOddName};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(folder_), kept) << "something else was written";
    EXPECT_TRUE(SavedAgain(folder_ / japanese)) << "the window keeps its path";
    EndWithoutQuestion();
}

TEST_F(FileNamesJourney, DroppedFilesOpenWhateverTheirNameAndHoweverLongTheirPath)
{
    fs::path deep = folder_;
    while (deep.u16string().size() <= 300)
        deep /= "a-folder-on-the-long-way-down";
    fs::create_directories(deep);
    const fs::path far = deep / "far.vq700z_all";
    WriteLibrary(far);
    Start("journey_names_drop");
    ASSERT_TRUE(TakesDrops(x_, frame_)) << "the main window takes no drops";

    const Point frameAt = WindowOrigin(frame_);
    const Point over{frameAt.x + 400, frameAt.y + 300};
    for (const fs::path& dropped : {odd_, far}) {
        Tool({"mousemove", "--sync", std::to_string(over.x), std::to_string(over.y)});
        const RgbImage before = CaptureScreen(x_);
        ASSERT_TRUE(DropFiles(x_, frame_, over.x, over.y, {dropped})) << "the drop was not taken";
        WaitForChange(before);
        EXPECT_TRUE(SavedAgain(dropped)) << dropped.string().size() << " bytes of path";
    }
    Shot("journey_names_dropped");
    EXPECT_EQ(NamesIn(folder_), (std::vector<std::string>{"a-folder-on-the-long-way-down", kOddName}));
    EXPECT_EQ(NamesIn(deep), std::vector<std::string>{"far.vq700z_all"});
    EndWithoutQuestion();
}

}  // namespace
}  // namespace desktop_test
