// The library window's file operations through the scripted file dialogs:
// open, save and save as, the imports and the factory presets, a file that
// another window shows already, and what the user is told on failure.
#include "library_window_fixture.h"
#include "model/FileSave.h"
#include "model/WindowEvents.h"
#include "support/FileSizeLimit.h"
#include "support/ImportFileLayouts.h"

#include <platform/locale.h>
#include <platform/resource_table.h>
#include <platform/resources.h>
#include <platform/testing.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>

namespace library_test {
namespace {

using platform::testing::CancelFileDialog;
using platform::testing::QueueFileDialogSteps;
using platform::testing::QueueMessageBoxAnswers;
using platform::testing::TakeShownMessageBoxes;
using platform::testing::TypeFileName;

// The answer queued for the save question when an imported window closes; it makes CanClose
// refuse, and the window stays open.
constexpr int kFilesIdCancel = 2;

// A factory preset that is missing or cut short while the object lives: an
// entry in the user's language is found before the program's neutral one,
// and it gets the program's bytes back at the end. Registered entries stay
// for the process, hence one kept entry per preset.
class PresetOverride
{
public:
    // m_entry is bound to the one kept entry for this preset, and m_original copies it before the
    // body runs, so the body can change the entry and the destructor can still restore it.
    PresetOverride(int preset, int keptBytes) : m_entry(EntryFor(preset))
    {
        // A negative count takes the data away entirely. Otherwise the bytes stay where they were
        // and only the size shrinks: 4000 kept bytes of a larger preset leave 4000, and a count
        // above the real size keeps the real size through std::min.
        m_entry.data = keptBytes < 0 ? nullptr : m_original.data;
        m_entry.size = keptBytes < 0 ? 0 : std::min<DWORD>(static_cast<DWORD>(keptBytes), m_original.size);
    }
    // The entry stays registered after this object dies, so it must be restored here. Otherwise
    // later cases and the final load of preset 0 would still see the damaged bytes.
    ~PresetOverride() { m_entry = m_original; }
    // Copying is deleted so that each override restores its entry exactly once.
    PresetOverride(const PresetOverride&) = delete;
    PresetOverride& operator=(const PresetOverride&) = delete;

private:
    // Looks the preset up by name among the kept entries. On the first request for a name, it
    // copies the program's own resource into a new entry tagged with the user's UI language and
    // registers it. Later requests return that same entry, so each preset is registered once.
    static platform::EmbeddedResource& EntryFor(int preset)
    {
        // A deque never moves its existing elements on emplace_back. The references handed out
        // earlier, and the c_str pointers kept inside the entries, therefore stay valid as more
        // presets are added. The static lifetime matches that of the registration.
        static std::deque<std::pair<std::string, platform::EmbeddedResource>> entries;
        // Preset 0 gets its own name and extension. Any other index n is named from n + 1; for
        // example, preset 3 gives "Preset_04.srqtp_all".
        const std::string name =
            preset == 0 ? "Preset_01.vq700z_all" : "Preset_0" + std::to_string(preset + 1) + ".srqtp_all";
        for (auto& [kept, entry] : entries)
            if (kept == name)
                return entry;
        // Searches the running program's own module for the preset under the "PRESET" type. The
        // new entry reuses its bytes and size.
        HRSRC found = FindResourceA(nullptr, name.c_str(), "PRESET");
        // kept refers to the string stored in the deque, not to the local name. The c_str pointer
        // in the entry must outlive this call, which the local would not.
        auto& [kept, entry] = entries.emplace_back(name, platform::EmbeddedResource{});
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
        entry = {"PRESET", kept.c_str(), GetUserDefaultUILanguage(), bytes, SizeofResource(nullptr, found)};
        platform::RegisterResourceTable(&entry, 1);
        return entry;
    }

    platform::EmbeddedResource& m_entry;
    // Declared after m_entry, so it is initialized from the entry as it stood before the
    // constructor body changed it.
    const platform::EmbeddedResource m_original = m_entry;
};

// A bank slot that a preset leaves unfilled is expected to start with the name of a freshly
// initialized program.
std::string InitialProgramName()
{
    CProgram program;
    program.Initialize();
    return program.GetRegion().name;
}

class LibraryFilesTest : public LibraryWindowTest
{
protected:
    // Event 0 came once, from the window.
    void ExpectTitlesBroadcastFrom(CLibraryWindow& window)
    {
        // Exactly one titles-changed post is expected, and it must come from the window, seen
        // through its listener base.
        const auto titles = TakePosts(kEventTitlesChanged);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].sender, static_cast<CWindowManagerListener*>(&window));
    }
    // The one message box shown since the last call.
    platform::testing::ShownMessageBox TakeOneBox()
    {
        auto boxes = TakeShownMessageBoxes();
        // EXPECT rather than ASSERT lets the caller go on. With no box at all, it gets a
        // default-constructed box, so its checks on caption and text fail instead of reading past
        // the end.
        EXPECT_EQ(boxes.size(), 1u);
        return boxes.empty() ? platform::testing::ShownMessageBox{} : boxes[0];
    }
};

TEST_F(LibraryFilesTest, OpenFromTheDialogLoadsNamesAndLogs)
{
    const std::string path = WriteAllDataFile("bank one.vq700z_all", "OPENED 1");
    CLibraryWindow& window = MakeWindow();
    // The scripted dialog types this path when OpenAllData shows it.
    QueueFileDialogSteps({TypeFileName(path)});
    ASSERT_TRUE(window.OpenAllData());
    EXPECT_EQ(ProgramName(*window.GetLibraryData(), 1), "OPENED 1");
    EXPECT_EQ(window.GetFilePath().toStdString(), path);
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.AreLayersBuilt());
    // The caption is the file name without its folder, followed by the page's name.
    EXPECT_EQ(window.GetWindowTitle(), "bank one.vq700z_all - Program");
    EXPECT_EQ(log.lines, std::vector<std::string>{"File opened \"bank one.vq700z_all\""});
    ExpectTitlesBroadcastFrom(window);
}

TEST_F(LibraryFilesTest, ACancelledOrFailedOpenBuildsNothing)
{
    CLibraryWindow& cancelled = MakeWindow();
    // A cancelled dialog is not a failure to report, so no message box is shown.
    QueueFileDialogSteps({CancelFileDialog()});
    EXPECT_FALSE(cancelled.OpenAllData());
    EXPECT_FALSE(cancelled.AreLayersBuilt());
    EXPECT_TRUE(TakeShownMessageBoxes().empty());

    // A few bytes that make no readable library, so that opening fails after the dialog.
    const std::string broken = folder.WriteFile("broken.vq700z_all", {'4', '7', '3', '0', '0', 'A', 'l', 'D', 1});
    CLibraryWindow& failed = MakeWindow();
    QueueFileDialogSteps({TypeFileName(broken)});
    // Answer 1 dismisses the failure box that the failed open shows.
    QueueMessageBoxAnswers({1});
    EXPECT_FALSE(failed.OpenAllData());
    EXPECT_FALSE(failed.AreLayersBuilt());
    EXPECT_EQ(TakeOneBox().caption, "Open");
    // A failed open leaves the other windows' titles alone.
    EXPECT_TRUE(TakePosts(kEventTitlesChanged).empty());
}

TEST_F(LibraryFilesTest, AFileShownElsewhereBringsThatWindowForward)
{
    const std::string path = WriteAllDataFile("shared.vq700z_all", "SHARED 1");
    CLibraryWindow& first = MakeWindow();
    ASSERT_TRUE(first.OpenAllDataFile(path));
    first.Show();
    CLibraryWindow& elsewhere = NewWindow();
    // The new untitled window is the active child. Seeing first become active again below can then
    // only come from the refused open.
    ASSERT_EQ(frame.GetActiveChild(), &elsewhere);

    // The same file by another name: from the dialog, and as the command
    // line and a drop name it.
    std::filesystem::create_directory(folder.File("sub"));
    std::filesystem::create_symlink(path, folder.File("link.vq700z_all"));
    // Two names for the file that first already holds: a path through a subfolder and "..", and a
    // symbolic link. Both strings differ from path, so the window must recognise the file itself,
    // not compare the strings.
    const std::string names[] = {folder.File("sub/../shared.vq700z_all"), folder.File("link.vq700z_all")};
    for (const std::string& name : names) {
        CLibraryWindow& fromDialog = MakeWindow();
        QueueFileDialogSteps({TypeFileName(name)});
        EXPECT_FALSE(fromDialog.OpenAllData()) << name;
        EXPECT_FALSE(fromDialog.AreLayersBuilt());
        Pump();
        EXPECT_EQ(frame.GetActiveChild(), &first) << name;
        // Moves the focus away again, so that the next open has to bring first forward on its own.
        elsewhere.Activate();

        CLibraryWindow& fromCommandLine = MakeWindow();
        EXPECT_FALSE(fromCommandLine.OpenAllDataFile(name)) << name;
        Pump();
        EXPECT_EQ(frame.GetActiveChild(), &first) << name;
        elsewhere.Activate();
    }
    // Each refused open brought the other window forward and added no log line.
    EXPECT_TRUE(log.lines.empty()) << "nothing was opened";
}

TEST_F(LibraryFilesTest, OpenAFileByNameReportsOneThatDoesNotOpen)
{
    const std::string path = WriteAllDataFile("named.vq700z_all", "NAMED  1");
    CLibraryWindow& window = MakeWindow();
    ASSERT_TRUE(window.OpenAllDataFile(path));
    EXPECT_EQ(ProgramName(*window.GetLibraryData(), 1), "NAMED  1");
    EXPECT_FALSE(window.IsModified());
    ExpectTitlesBroadcastFrom(window);

    CLibraryWindow& missing = MakeWindow();
    QueueMessageBoxAnswers({1});
    // For a missing file, the box and the log line carry different wording.
    EXPECT_FALSE(missing.OpenAllDataFile(folder.File("missing.vq700z_all")));
    const auto box = TakeOneBox();
    EXPECT_EQ(box.caption, "Open");
    EXPECT_EQ(box.text, "The file couldn't open.");
    EXPECT_EQ(log.lines, std::vector<std::string>{"Open All Data : The file couldn't be opened."});
    EXPECT_FALSE(missing.AreLayersBuilt());
}

TEST_F(LibraryFilesTest, SaveWritesThePathAndAFailedSaveKeepsTheOldFile)
{
    const std::string path = WriteAllDataFile("saved.vq700z_all", "BEFORE 1");
    CLibraryWindow& window = MakeWindow();
    ASSERT_TRUE(window.OpenAllDataFile(path));
    SetProgramRecordName((*window.GetLibraryData()->GetProgramBank())[1], "AFTER  1");
    window.SetModified(true);
    // The file's bytes before the failing save, for comparison afterwards.
    const auto before = ScratchFolder::ReadFile(path);

    {
        // A disk that fills up while writing.
        FileSizeLimit full(4096);
        QueueMessageBoxAnswers({1});
        EXPECT_FALSE(window.SaveAllData());
    }
    EXPECT_EQ(TakeOneBox().caption, "Save");
    EXPECT_TRUE(window.IsModified());
    // The failed save left the original untouched, and no other file remains in the folder.
    EXPECT_EQ(ScratchFolder::ReadFile(path), before) << "the old file is as it was";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file left";

    log.lines.clear();
    // With the limit gone, the same window saves to its path and clears the mark.
    ASSERT_TRUE(window.SaveAllData());
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.GetWindowTitle(), "saved.vq700z_all - Program");
    EXPECT_EQ(log.lines, std::vector<std::string>{"Save to \"saved.vq700z_all\" complete."});
    SaveAllDataFile(*window.GetLibraryData(), folder.File("copy.vq700z_all").c_str());
    // The saved file matches, byte for byte, what SaveAllDataFile writes directly for the same
    // library data.
    EXPECT_EQ(ScratchFolder::ReadFile(path), ScratchFolder::ReadFile(folder.File("copy.vq700z_all")));
}

TEST_F(LibraryFilesTest, SaveOfAnUntitledWindowAsksForANameAndRetitlesEveryWindow)
{
    CLibraryWindow& window = NewWindow();
    window.SetModified(true);
    // For an untitled window, saving goes through the name dialog; cancelling it fails the save
    // and keeps the mark.
    QueueFileDialogSteps({CancelFileDialog()});
    EXPECT_FALSE(window.SaveAllData());
    EXPECT_TRUE(window.IsModified());

    const std::string path = folder.File("named later.vq700z_all");
    QueueFileDialogSteps({TypeFileName(path)});
    // The menu command takes the same route as SaveAllData, and here the dialog supplies the name.
    window.OnFileSave();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(window.GetFilePath().toStdString(), path);
    EXPECT_FALSE(window.IsModified());
    EXPECT_EQ(window.GetWindowTitle(), "named later.vq700z_all - Program");
    EXPECT_EQ(log.lines.back(), "Save to \"named later.vq700z_all\" complete.");
    ExpectTitlesBroadcastFrom(window);

    // Save As always asks, also with a name.
    const std::string other = folder.File("other.vq700z_all");
    QueueFileDialogSteps({TypeFileName(other)});
    // The window already has a path, yet the dialog is still consulted, and the new name becomes
    // the title.
    window.OnFileSaveAs();
    EXPECT_EQ(window.GetWindowTitle(), "other.vq700z_all - Program");
}

// No file of the editor's own holds an import, so closing asks to save it.
TEST_F(LibraryFilesTest, ImportsOpenUntitledAndModifiedAndAFailedImportBuildsNothing)
{
    struct Case
    {
        const char* model;
        const char* otherModel;
        const char* extension;
        bool (CLibraryWindow::*import)();
        const char* logLine;
    };
    // The two cases mirror each other: each import gets its own model's file, then a file of the
    // other model under the same extension.
    const Case cases[] = {
        {"3917", "3918", "srqt_all", &CLibraryWindow::ImportQTLibrary, "Imported Sorrel QT library data."},
        {"3918", "3917", "srqtp_all", &CLibraryWindow::ImportQTPLibrary, "Imported Sorrel QT+ library data."},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("sibling.") + c.extension;
        const std::string path = folder.WriteFile(
            name.c_str(), SiblingAllData(c.model, {SiblingProgramChunk(c.model, SiblingPrograms(1), 128)}, 1));
        CLibraryWindow& window = MakeWindow();
        log.lines.clear();
        QueueFileDialogSteps({TypeFileName(path)});
        // A call through a member function pointer needs the parentheses around window.*c.import.
        ASSERT_TRUE((window.*c.import)()) << c.model;
        EXPECT_TRUE(window.IsModified());
        EXPECT_TRUE(window.AreLayersBuilt());
        // An import has no file of its own, so the window stays untitled, carries the mark, and
        // begins with the imported programs.
        EXPECT_EQ(window.GetWindowTitle(), "Untitled * - Program");
        EXPECT_EQ(ProgramName(*window.GetLibraryData(), 0), "SIB 000 ");
        EXPECT_EQ(log.lines, std::vector<std::string>{c.logLine});
        ExpectTitlesBroadcastFrom(window);
        // Cancel on the save question keeps the window open. The question itself must name
        // "Untitled".
        QueueMessageBoxAnswers({kFilesIdCancel});
        EXPECT_FALSE(window.CanClose()) << c.model;
        const auto question = TakeOneBox();
        EXPECT_EQ(question.caption, "Confirm");
        EXPECT_NE(question.text.find("\"Untitled\""), std::string::npos) << question.text;

        // The other model's file: reported, and the shell closes the window.
        const std::string broken = folder.WriteFile(
            (std::string("other.") + c.extension).c_str(),
            SiblingAllData(c.otherModel, {SiblingProgramChunk(c.otherModel, SiblingPrograms(1), 128)}, 1));
        CLibraryWindow& failed = MakeWindow();
        QueueFileDialogSteps({TypeFileName(broken)});
        QueueMessageBoxAnswers({1});
        EXPECT_FALSE((failed.*c.import)()) << c.model;
        EXPECT_EQ(TakeShownMessageBoxes().size(), 1u);
        EXPECT_FALSE(failed.AreLayersBuilt());
        EXPECT_TRUE(TakePosts(kEventTitlesChanged).empty());
    }

    CLibraryWindow& n6 = MakeWindow();
    QueueFileDialogSteps({CancelFileDialog()});
    // Cancelling the N6 import's dialog fails the import. The test only checks the dialog's title.
    EXPECT_FALSE(n6.ImportN6Library());
    const auto dialogs = platform::testing::TakeShownFileDialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs.back().title, "Import N6 library file");
}

TEST_F(LibraryFilesTest, EveryFactoryPresetLoadsUntitledAndUnmodified)
{
    std::set<std::string> firstNames;
    // Each preset goes to a fresh window, and no box may be shown for any of them.
    for (int preset = 0; preset < CLibraryWindow::kFactoryPresetCount; ++preset) {
        CLibraryWindow& window = MakeWindow();
        ASSERT_TRUE(window.LoadFactoryPreset(preset)) << preset;
        EXPECT_TRUE(TakeShownMessageBoxes().empty()) << preset;
        EXPECT_FALSE(window.IsModified()) << preset;
        EXPECT_TRUE(window.AreLayersBuilt()) << preset;
        EXPECT_TRUE(window.GetFilePath().isEmpty()) << preset;
        EXPECT_EQ(window.GetWindowTitle(), "Untitled - Program") << preset;
        ExpectTitlesBroadcastFrom(window);

        // The first preset fills the bank; the sibling model's hold 128
        // programs, after which the bank keeps initial programs.
        const LibraryData& library = *window.GetLibraryData();
        // Preset 0 fills every slot. The sibling presets fill 128 slots, and the slots after them
        // keep initial programs.
        const int named = preset == 0 ? kProgramBankSize : 128;
        std::set<std::string> names;
        for (int program = 0; program < named; ++program)
            names.insert(ProgramName(library, program));
        // The set drops duplicates, so its size equals named only if every filled program's name
        // is distinct.
        EXPECT_EQ(names.size(), static_cast<std::size_t>(named)) << preset << ": every program has a name of its own";
        if (named < kProgramBankSize) {
            // rfind(prefix, 0) == 0 tests whether the name starts with the initial program's name.
            // Only the first unfilled slot is checked.
            EXPECT_EQ(ProgramName(library, named).rfind(InitialProgramName(), 0), 0u) << preset << ": initial";
        }
        for (const CProgram& program : *library.GetProgramBank())
            EXPECT_FALSE(program.IsModified()) << preset;
        // Distinct first names across all presets show that each index loaded a different bank.
        firstNames.insert(ProgramName(library, 0));
    }
    EXPECT_EQ(firstNames.size(), static_cast<std::size_t>(CLibraryWindow::kFactoryPresetCount))
        << "each preset is a bank of its own";
}

TEST_F(LibraryFilesTest, FactoryPresetsOutOfRangeLoadNothingAndAMissingOrDamagedOneIsReported)
{
    CLibraryWindow& window = MakeWindow();
    // Indexes 6 and -1 load nothing and show no box, unlike a preset that is damaged.
    EXPECT_FALSE(window.LoadFactoryPreset(6));
    EXPECT_FALSE(window.LoadFactoryPreset(-1));
    EXPECT_TRUE(TakeShownMessageBoxes().empty());

    struct Case
    {
        const char* what;
        int preset;
        // The preset's first bytes, or no bytes at all when negative.
        int keptBytes;
        const char* caption;
        const char* text;
    };
    // Preset 0 is the editor's own bank, and preset 3 is a sibling model's. A cut-short sibling is
    // reported under its import's caption, while a missing one is reported under "Open", as the
    // editor's own preset is.
    const Case cases[] = {
        {"missing", 0, -1, "Open", "The file couldn't open."},
        {"cut short", 0, 4000, "Open", "Failed to read data."},
        {"missing sibling", 3, -1, "Open", "The file couldn't open."},
        {"sibling cut short", 3, 4000, "Import Sorrel QT+ library data", "Failed to read data."},
    };
    for (const Case& c : cases) {
        // The override lasts for one iteration, so each case sees only its own damage.
        PresetOverride damaged(c.preset, c.keptBytes);
        CLibraryWindow& failed = MakeWindow();
        log.lines.clear();
        QueueMessageBoxAnswers({1});
        EXPECT_FALSE(failed.LoadFactoryPreset(c.preset)) << c.what;
        const auto box = TakeOneBox();
        EXPECT_EQ(box.caption, c.caption) << c.what;
        EXPECT_EQ(box.text, c.text) << c.what;
        // Each failure writes exactly one log line, cleared just before the attempt.
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_FALSE(failed.AreLayersBuilt()) << c.what;
        EXPECT_TRUE(TakePosts(kEventTitlesChanged).empty()) << c.what;
    }
    // Whole again, the preset loads.
    EXPECT_TRUE(MakeWindow().LoadFactoryPreset(0));
}

}  // namespace
}  // namespace library_test
