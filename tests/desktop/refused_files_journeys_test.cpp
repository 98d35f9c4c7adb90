// Files named on the command line, as a file manager's double click names
// them, that are no library of this editor: each gets the box File > Open
// shows for a file it cannot read, one after the other over the shown main
// window, and the editor then goes on as it starts without them.
#include "desktop_editor_fixture.h"
#include "support/ImportFileLayouts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

class RefusedFilesJourney : public JourneyInFolder
{
protected:
    RefusedFilesJourney() : JourneyInFolder("refused_files_journey") {}

    fs::path Write(const std::string& name, const FileBytes& bytes)
    {
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return folder_ / name;
    }

    // Whether black shows in a band under the box, where only the main
    // window's own picture belongs.
    bool BlackBelow(const RgbImage& screen, Window box)
    {
        const std::optional<Area> area = AreaOf(box);
        if (!area)
            return false;
        for (int y = area->y + area->height + 4; y < std::min(area->y + area->height + 40, screen.height); ++y)
            for (int x = std::max(area->x, 0); x < std::min(area->x + area->width, screen.width); ++x)
                if (IsColour(screen.At(x, y), 0))
                    return true;
        return false;
    }
};

TEST_F(RefusedFilesJourney, EachFileThatIsNoLibraryGetsTheBoxOfFileOpenOverTheShownMainWindow)
{
    const std::string text = "Programs for Saturday\n";
    const FileBytes picture = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The reason standard error gives: the box's, or for a file that would
    // not open the system's words for why.
    const char* const notThisEditors = "The file has invalid ID.";
    const char* const cannotRead = "Failed to read data.";
    const struct
    {
        const char* what;
        fs::path path;
        const char* reason;
    } kinds[] = {
        {"an older model's library",
         Write("older.vq700z_all", SiblingAllData("3918", {SiblingProgramChunk("3918", SiblingPrograms(1), 128)}, 1)),
         notThisEditors},
        {"a picture", Write("picture.vq700z_all", picture), notThisEditors},
        {"a text", Write("notes.vq700z_all", FileBytes(text.begin(), text.end())), notThisEditors},
        {"an empty file", Write("empty.vq700z_all", {}), cannotRead},
        {"a broken library", Write("broken.vq700z_all", {'4', '7', '3', '0', '0', 'A', 'l', 'D', 1, 2, 3}), cannotRead},
        {"a missing file", folder_ / "missing.vq700z_all", "No such file or directory"},
        {"a directory", folder_ / "folder.vq700z_all", "Is a directory"},
        {"a FIFO", folder_ / "pipe.vq700z_all", "Not a regular file"},
    };
    fs::create_directory(folder_ / "folder.vq700z_all");
    ASSERT_EQ(mkfifo((folder_ / "pipe.vq700z_all").c_str(), 0600), 0);
    std::vector<std::string> arguments;
    for (const auto& kind : kinds)
        arguments.push_back(kind.path.string());
    const fs::path errors = fs::path(VQ_TEST_OUTPUT_DIR) / "journey_refused_files.log";
    editor_ = StartEditor(MakeRegistry("journey_refused_files", 0, 0, 1000, 740), errors, {}, arguments);
    ASSERT_TRUE(editor_->Started());
    frame_ = WaitForFrame();
    ASSERT_NE(frame_, 0u) << "the main window did not come up";

    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const Window box = WaitForDialog("^Open$", DialogKind::MessageBox);
        ASSERT_NE(box, 0u) << "no box said the file was not opened";
        EXPECT_TRUE(AreaOf(frame_).has_value()) << "the main window shows under the box";
        // Each box as it shows once the screen holds still.
        const std::string shot = "journey_refused_file_box_" + std::to_string(&kind - kinds);
        const RgbImage screen = WaitForScreen([](const RgbImage&) { return true; });
        EXPECT_TRUE(SavePng(screen, fs::path(VQ_TEST_OUTPUT_DIR) / (shot + ".png")));
        EXPECT_FALSE(BlackBelow(screen, box)) << "the main window shows a hole beside the box";
        ASSERT_TRUE(Answer(box, "Return")) << "the box stayed";
    }
    EXPECT_EQ(WaitForWindow("^Open$", 2s), 0u) << "one box per file";
    // Nothing opened, so the first library window follows as at any start.
    EXPECT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value())
        << "no library window is shown";
    Shot("journey_refused_files_after");

    RequestClose(frame_);
    EXPECT_EQ(editor_->Wait(kPatience), 0) << "the untouched window closes without a question";
    const std::string said = ReadText(errors);
    for (const auto& kind : kinds) {
        // Appended, not "\"" + ...: GCC 12 at -O3 takes the insert in front for an overlapping copy.
        const std::string name = std::string("\"").append(kind.path.string()).append("\"");
        const std::size_t first = said.find(name + " was not opened: " + kind.reason + "\n");
        EXPECT_NE(first, std::string::npos) << kind.what << "\n" << said;
        EXPECT_EQ(said.find(name, first + 1), std::string::npos) << kind.what << " is named once\n" << said;
    }
}

}  // namespace
}  // namespace desktop_test
