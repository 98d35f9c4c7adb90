// Files named on the command line, as a file manager's double click names
// them, opened by the editor's own library windows: a file that does not
// load gets the box that File > Open shows for it, one box per file over
// the shown main window, and no window is left behind for it.
#include "app_main_fixture.h"

#include "editor/EditorLibraryWindows.h"
#include "model/FileSave.h"
#include "support/ImportFileLayouts.h"

#include <platform/testing.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace app_test {
namespace {

namespace fs = std::filesystem;

constexpr char kCannotOpen[] = "The file couldn't open.";
constexpr char kCannotRead[] = "Failed to read data.";
constexpr char kNotThisEditors[] = "The file has invalid ID.";

class CommandLineFilesTest : public AppMainTest
{
protected:
    fs::path Write(const std::string& name, const std::string& bytes)
    {
        fs::create_directories(Folder());
        std::ofstream(Folder() / name, std::ios::binary) << bytes;
        return Folder() / name;
    }

    // The second sibling model's all-data file of 128 programs.
    static std::string OlderLibrary()
    {
        const FileBytes bytes = SiblingAllData("3918", {SiblingProgramChunk("3918", SiblingPrograms(1), 128)}, 1);
        return {bytes.begin(), bytes.end()};
    }

    fs::path WriteLibrary(const std::string& name)
    {
        fs::create_directories(Folder());
        LibraryData library;
        library.AddItem(LibraryDataItem::kProgramBank);
        library.AddItem(LibraryDataItem::kGlobal);
        SaveAllDataFile(library, (Folder() / name).c_str());
        return Folder() / name;
    }

    std::vector<std::string> WindowNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < app->GetFrame()->GetLibraryWindowCount(); ++i)
            names.push_back(app->GetFrame()->GetLibraryWindow(i)->GetDocumentName());
        return names;
    }

    fs::path Folder() const { return registry / "files"; }
};

// Standard error names each refused file once, with the reason its box
// gave: the box's own words, or for a file that would not open the
// system's words for why, which the box leaves out.
TEST_F(CommandLineFilesTest, EachFileThatDoesNotLoadGetsTheBoxOfFileOpenAndTheEditorStartsAsWithoutIt)
{
    CEditorLibraryWindows editorLibraries;
    struct Kind
    {
        const char* what;
        fs::path path;
        const char* box;
        const char* line;
    };
    const fs::path fifo = Folder() / "pipe.vq700z_all";
    fs::create_directories(Folder() / "folder.vq700z_all");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Kind kinds[] = {
        {"an older model's library", Write("older.vq700z_all", OlderLibrary()), kNotThisEditors, kNotThisEditors},
        {"a picture", Write("picture.vq700z_all", "\x89PNG\r\n\x1a\n" + std::string(64, '\x01')), kNotThisEditors,
         kNotThisEditors},
        {"a text", Write("notes.vq700z_all", "Programs for Saturday\n"), kNotThisEditors, kNotThisEditors},
        {"an empty file", Write("empty.vq700z_all", ""), kCannotRead, kCannotRead},
        {"a broken library", Write("broken.vq700z_all", "47300AlD\x01\x02\x03"), kCannotRead, kCannotRead},
        {"a missing file", Folder() / "missing.vq700z_all", kCannotOpen, "No such file or directory"},
        {"a directory", Folder() / "folder.vq700z_all", kCannotOpen, "Is a directory"},
        {"a FIFO without a writer", fifo, kCannotOpen, "Not a regular file"},
    };
    std::vector<std::string> arguments;
    for (const Kind& kind : kinds)
        arguments.push_back(kind.path.string());
    platform::testing::QueueMessageBoxAnswers(std::vector<int>(std::size(kinds), IDOK));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start(arguments));
    std::string errors;
    std::istringstream said(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(said, line);)
        if (line.rfind("vq700z-editor: ", 0) == 0)
            errors.append(line).append("\n");

    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(kinds)) << "one box per file";
    std::string expected;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(kinds[i].what);
        EXPECT_EQ(boxes[i].caption, "Open");
        EXPECT_EQ(boxes[i].text, kinds[i].box);
        EXPECT_EQ(boxes[i].owner, app->GetFrame()->GetHandle()) << "over the main window";
        expected.append("vq700z-editor: \"").append(kinds[i].path.string()).append("\" was not opened: ");
        expected.append(kinds[i].line).append("\n");
    }
    EXPECT_EQ(errors, expected) << "one line per file, in their order";
    EXPECT_EQ(WindowNames(), std::vector<std::string>{"Untitled"})
        << "nothing opened: the first window follows as at any start";
}

TEST_F(CommandLineFilesTest, AFileThatLoadsBesideOneThatDoesNotOpensAloneAfterTheOthersBox)
{
    CEditorLibraryWindows editorLibraries;
    const fs::path good = WriteLibrary("good.vq700z_all");
    const fs::path bad = Write("bad.vq700z_all", "47300AlD");
    platform::testing::QueueMessageBoxAnswers({IDOK});
    ASSERT_TRUE(Start({bad.string(), good.string()}));
    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kCannotRead);
    EXPECT_EQ(WindowNames(), std::vector<std::string>{"good.vq700z_all"}) << "and no Untitled window";
}

}  // namespace
}  // namespace app_test
