// The file manager over the scripted file dialogs: each kind's dialog, the
// round trip of every file kind through it, and what the user is told when
// a file cannot be read, written or opened.
#include "app/DialogRefCount.h"
#include "app/FileManager.h"
#include "dialog_fixture.h"
#include "framework/services/HfcFileStreams.h"
#include "framework/services/LogPrintf.h"
#include "framework/ui/HfcAppBase.h"
#include "framework/ui/HfcFileDialogUnicode.h"
#include "framework/ui/HfcWindow.h"
#include "model/FileSave.h"
#include "model/ProgramListExport.h"
#include "model/VpException.h"
#include "model/trace_capture.h"
#include "services/ScratchFile.h"
#include "support/FileSizeLimit.h"
#include "support/ImportFileLayouts.h"
#include "support/LongFileNames.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::CancelFileDialog;
using platform::testing::QueueFileDialogSteps;
using platform::testing::QueueMessageBoxAnswers;
using platform::testing::ShownMessageBox;
using platform::testing::TakeShownFileDialogs;
using platform::testing::TakeShownMessageBoxes;
using platform::testing::TypeFileName;
using Filters = std::vector<std::pair<std::string, std::string>>;

// Collects every status line reported during a test, so ExpectReported can check there was exactly
// one. Returning true accepts each line.
class CStatusLines : public CStatusLogTarget
{
public:
    bool AddLine(const char* text) override
    {
        lines.emplace_back(text);
        return true;
    }
    std::vector<std::string> lines;
};

// Uses the running application if there is one. Otherwise a function-local CHfcApp, built on the
// first call, serves for the rest of the run.
CHfcAppBase& Application()
{
    if (CHfcAppBase* app = CHfcAppBase::GetApp())
        return *app;
    static CHfcApp app;
    return app;
}

// Everything a dialog may change, to compare before and after.
struct Snapshot
{
    // Program regions of the library's bank, in bank order.
    std::vector<ProgramRegion> bank;
    // Raw bytes of the library's global.
    FileBytes global;
    juce::String path;
    bool modified;
    // The separate program that the program dialogs load and save.
    ProgramRegion program;
    // Bytes of the separate global that the global dialogs act on, as against the library's own
    // global.
    FileBytes targetGlobal;

    // The defaulted comparison checks every member, so one changed byte, flag or path makes two
    // snapshots differ.
    bool operator==(const Snapshot&) const = default;
};

class FileManagerTest : public DialogTest
{
protected:
    // Gives each target a mark of its own: program 5 named ROUNDTRP, global byte 3, view word 0
    // set to 9, the separate program's name and its global's byte 7. A round trip into the wrong
    // target then shows in the snapshots. The library starts modified and with a path.
    void SetUp() override
    {
        DialogTest::SetUp();
        SetStatusLog(&log);
        library.AddItem(LibraryDataItem::kProgramBank);
        library.AddItem(LibraryDataItem::kGlobal);
        SetProgramRecordName(Bank()[5], "ROUNDTRP");
        library.GetGlobal()->GetData()[3] = 0x21;
        library.SetViewWord(0, 9);
        library.SetPath("/somewhere/library.vq700z_all");
        library.SetModified(true);
        program.Initialize();
        SetProgramRecordName(program, "ONE PROG");
        global.Initialize();
        global.GetData()[7] = 0x42;
    }
    // The log is detached before the checks. The count of open dialogs must be back at zero even
    // after tests whose dialogs threw. Leftover dialog records are taken so none carry into the
    // next test.
    void TearDown() override
    {
        SetStatusLog(nullptr);
        EXPECT_EQ(GetDialogRefCount(), 0) << "every dialog counted itself down again";
        TakeShownFileDialogs();
        DialogTest::TearDown();
    }

    ProgramBank& Bank() { return *library.GetProgramBank(); }
    // Copies every piece of state a dialog may change. It needs the bank and global that SetUp
    // added, since both are dereferenced.
    Snapshot Take() const
    {
        Snapshot snapshot;
        for (const CProgram& p : *library.GetProgramBank())
            snapshot.bank.push_back(p.GetRegion());
        const CGlobal* g = library.GetGlobal();
        snapshot.global.assign(g->GetData(), g->GetData() + g->GetDataSize());
        snapshot.path = library.GetPath();
        snapshot.modified = library.IsModified();
        snapshot.program = program.GetRegion();
        snapshot.targetGlobal.assign(global.GetData(), global.GetData() + global.GetDataSize());
        return snapshot;
    }
    // The state of the dialog of that kind on the manager's targets.
    int Run(int kind)
    {
        // Each kind opens its dialog on the fixture's own target: the library for all data and
        // imports, or the program, the global or the report. On success the report receives the
        // file, left open.
        switch (kind) {
        case CFileManager::kOpenAllData: return manager.OpenAllData(library);
        case CFileManager::kSaveAllData: return manager.SaveAllData(library);
        case CFileManager::kLoadProgram: return manager.LoadProgram(program);
        case CFileManager::kSaveProgram: return manager.SaveProgram(program);
        case CFileManager::kLoadGlobal: return manager.LoadGlobal(global);
        case CFileManager::kSaveGlobal: return manager.SaveGlobal(global);
        case CFileManager::kSaveReport: return manager.ShowSaveReportDialog(report);
        case CFileManager::kImportN6Library: return manager.ImportN6Library(library);
        case CFileManager::kImportQTLibrary: return manager.ImportQTLibrary(library);
        case CFileManager::kImportQTPLibrary: return manager.ImportQTPLibrary(library);
        }
        // An unknown kind shows no dialog and returns -1, which matches none of the results the
        // tests expect.
        return -1;
    }
    // The state of the dialog after the user typed the name.
    int RunTyped(int kind, const std::string& name)
    {
        // The step is queued before the dialog runs, and the scripted dialog takes it as the
        // user's typed name, which it then accepts.
        QueueFileDialogSteps({TypeFileName(name)});
        return Run(kind);
    }
    // The one message box and the one log line a reported error gives.
    void ExpectReported(const std::string& caption, const std::string& text, const std::string& line,
                        const std::string& what = "")
    {
        // Takes every box shown since the last take, so exactly one must have appeared. 'what'
        // labels each failure with its case.
        const auto boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << what;
        EXPECT_EQ(boxes[0].caption, caption) << what;
        EXPECT_EQ(boxes[0].text, text) << what;
        // Only the button and icon bits are compared: an OK box with the exclamation icon.
        EXPECT_EQ(boxes[0].type & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OK | MB_ICONEXCLAMATION)) << what;
        EXPECT_EQ(log.lines, std::vector<std::string>{line}) << what;
        // Clearing the log lets the next case expect exactly its own line.
        log.lines.clear();
    }

    CStatusLines log;
    ScratchFolder folder;
    CFileManager manager;
    LibraryData library;
    CProgram program;
    CGlobal global;
    std::unique_ptr<CCustomFile> report;
};

TEST_F(FileManagerTest, EveryKindShowsItsDialogAndACancelLeavesEverythingAsItWas)
{
    struct Case
    {
        int kind;
        bool save;
        std::string title;
        Filters filters;
        std::string extension;
    };
    const Filters allData = {{"VQ-700Z Library Data Files (*.vq700z_all)", "*.vq700z_all"}, {"All Files (*.*)", "*.*"}};
    const Filters programs = {{"VQ-700Z Program Data Files (*.vq700z_prog)", "*.vq700z_prog"},
                              {"All Files (*.*)", "*.*"}};
    const Filters globals = {{"VQ-700Z Global Data Files (*.vq700z_glob)", "*.vq700z_glob"},
                             {"All Files (*.*)", "*.*"}};
    // The literal kinds 0 to 9 go through Run, so they must line up with the CFileManager
    // constants in its switch. save marks the four dialogs that write a file.
    const Case cases[] = {
        {0, false, "Open", allData, "vq700z_all"},
        {1, true, "Save", allData, "vq700z_all"},
        {2, false, "Open Program Data File", programs, "vq700z_prog"},
        {3, true, "Save Program Data File", programs, "vq700z_prog"},
        {4, false, "Open Global Data File", globals, "vq700z_glob"},
        {5, true, "Save Global Data File", globals, "vq700z_glob"},
        {6, true, "Save Report File", {{"Report File (*.txt)", "*.txt"}, {"All files (*.*)", "*.*"}}, "txt"},
        {7,
         false,
         "Import N6 library file",
         {{"N6 Library Files (*.n6l)", "*.n6l"}, {"All Files (*.*)", "*.*"}},
         "n6l"},
        {8,
         false,
         "Import Sorrel QT library data",
         {{"Sorrel QT Library Files (*.srqt_all)", "*.srqt_all"}, {"All Files (*.*)", "*.*"}},
         "srqt_all"},
        {9,
         false,
         "Import Sorrel QT+ library data",
         {{"Sorrel QT+ Library Files (*.srqtp_all)", "*.srqtp_all"}, {"All Files (*.*)", "*.*"}},
         "srqtp_all"},
    };
    // A real main window, so each dialog can be checked to open owned by it.
    CHfcWindow main;
    ASSERT_TRUE(main.Create("main", 50, 50, 300, 200, 0, nullptr, nullptr));
    Application().SetMainWindow(&main);
    const Snapshot before = Take();
    for (const Case& c : cases) {
        // Each dialog is cancelled at once, so nothing may be read, written or changed.
        QueueFileDialogSteps({CancelFileDialog()});
        EXPECT_EQ(Run(c.kind), CFileManager::kCancelled) << c.kind;
        const auto shown = TakeShownFileDialogs();
        ASSERT_EQ(shown.size(), 1u) << c.kind;
        EXPECT_EQ(shown[0].owner, main.GetHandle()) << c.kind;
        EXPECT_EQ(shown[0].save, c.save) << c.kind;
        EXPECT_EQ(shown[0].title, c.title) << c.kind;
        EXPECT_EQ(shown[0].filters, c.filters) << c.kind;
        // The open form keeps the structure as Setup made it, before the
        // extension was set.
        EXPECT_EQ(shown[0].defaultExtension, c.save ? c.extension : "") << c.kind;
        // Open dialogs require an existing file and save dialogs ask before overwriting; neither
        // flag is set on the other form.
        EXPECT_EQ(shown[0].flags & OFN_FILEMUSTEXIST, c.save ? 0u : DWORD(OFN_FILEMUSTEXIST)) << c.kind;
        EXPECT_EQ(shown[0].flags & OFN_OVERWRITEPROMPT, c.save ? DWORD(OFN_OVERWRITEPROMPT) : 0u) << c.kind;
    }
    // The main window is unset before it is destroyed, so the application never points at a window
    // that is gone.
    Application().SetMainWindow(nullptr);
    main.Destroy();
    // After all ten cancels, the whole state, the report, the last path, the boxes, the log and
    // the folder are as they were.
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(report, nullptr);
    EXPECT_EQ(manager.GetLastPath(), juce::String());
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "a cancelled save writes nothing";
}

TEST_F(FileManagerTest, AllDataProgramsAndGlobalsGoOutAndComeBackThroughTheDialogs)
{
    // A name typed without extension gets the kind's.
    ASSERT_EQ(RunTyped(CFileManager::kSaveAllData, folder.File("bank")), CFileManager::kDone);
    // The typed name 'bank' gained the all-data extension.
    const std::string bankPath = folder.File("bank.vq700z_all");
    EXPECT_EQ(manager.GetLastPath().toStdString(), bankPath);
    // The size of an all-data file as written for this library.
    EXPECT_EQ(ScratchFolder::ReadFile(bankPath).size(), 106048u);
    EXPECT_FALSE(Bank()[5].IsModified()) << "a saved bank is marked saved";

    // The program and the global go to files of their own kinds, next to the bank.
    ASSERT_EQ(RunTyped(CFileManager::kSaveProgram, folder.File("one")), CFileManager::kDone);
    EXPECT_EQ(manager.GetLastPath().toStdString(), folder.File("one.vq700z_prog"));
    ASSERT_EQ(RunTyped(CFileManager::kSaveGlobal, folder.File("settings")), CFileManager::kDone);
    EXPECT_EQ(manager.GetLastPath().toStdString(), folder.File("settings.vq700z_glob"));

    // Taken before the targets are reset; the loads must reproduce it.
    const Snapshot saved = Take();
    // Clear empties the library, so the bank and global are added again fresh and the loads have
    // to fill them.
    library.Clear();
    library.AddItem(LibraryDataItem::kProgramBank);
    library.AddItem(LibraryDataItem::kGlobal);
    program.Initialize();
    global.Initialize();
    ASSERT_EQ(RunTyped(CFileManager::kOpenAllData, bankPath), CFileManager::kDone);
    ASSERT_EQ(RunTyped(CFileManager::kLoadProgram, folder.File("one.vq700z_prog")), CFileManager::kDone);
    ASSERT_EQ(RunTyped(CFileManager::kLoadGlobal, folder.File("settings.vq700z_glob")), CFileManager::kDone);
    EXPECT_EQ(manager.GetLastPath().toStdString(), folder.File("settings.vq700z_glob"));
    const Snapshot loaded = Take();
    // Only the data fields are compared; the path and the modified flag are left out of this
    // check.
    EXPECT_EQ(loaded.bank, saved.bank);
    EXPECT_EQ(loaded.global, saved.global);
    EXPECT_EQ(loaded.program, saved.program);
    EXPECT_EQ(loaded.targetGlobal, saved.targetGlobal);
    // View word 0, set to 9 in SetUp, came back through the file.
    EXPECT_EQ(library.GetViewWord(0), 9);
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileManagerTest, TheReportDialogHandsBackItsFileOpenForTheCaller)
{
    // The typed 'list' gets .txt, and the file stays open in report for the caller to write.
    ASSERT_EQ(RunTyped(CFileManager::kSaveReport, folder.File("list")), CFileManager::kDone);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsOpen());
    EXPECT_EQ(manager.GetLastPath().toStdString(), folder.File("list.txt"));
    {
        // The stream lives only in this block, so it is gone before Close runs.
        CHfcFileOutputStream stream(*report);
        ExportProgramList(stream, Bank());
    }
    EXPECT_TRUE(report->Close());
    const auto text = ScratchFolder::ReadFile(folder.File("list.txt"));
    // The written list must begin with this tab-separated header.
    const std::string header = "No.\tProgram Name\t";
    ASSERT_GE(text.size(), header.size());
    EXPECT_EQ(std::string(text.begin(), text.begin() + static_cast<long>(header.size())), header);

    // A cancelled report dialog hands back nothing.
    report.reset();
    QueueFileDialogSteps({CancelFileDialog()});
    EXPECT_EQ(Run(CFileManager::kSaveReport), CFileManager::kCancelled);
    EXPECT_EQ(report, nullptr);
}

TEST_F(FileManagerTest, TheThreeImportsReadTheirFilesIntoTheLibrary)
{
    // One N6 program named 'N6 PROG', wrapped as a one-set library and written as an .n6l file.
    N6ProgramLayout n6;
    std::memcpy(n6.data.data(), "N6 PROG", 7);
    const std::string n6Path = folder.WriteFile("old.n6l", N6Library({N6ProgramSet({n6}, 1)}, 1));
    ASSERT_EQ(RunTyped(CFileManager::kImportN6Library, n6Path), CFileManager::kDone);
    EXPECT_STREQ(Bank()[0].GetRegion().name, "N6 PROG");
    EXPECT_EQ(manager.GetLastPath().toStdString(), n6Path);

    // Model 3917 goes through the QT import and 3918 through the QT+ one, each from a file with
    // its own extension.
    for (const std::string model : {"3917", "3918"}) {
        const std::string name = model == "3917" ? "sibling.srqt_all" : "sibling.srqtp_all";
        const std::string path = folder.WriteFile(
            name.c_str(), SiblingAllData(model, {SiblingProgramChunk(model, SiblingPrograms(1), 128)}, 1));
        const int kind = model == "3917" ? CFileManager::kImportQTLibrary : CFileManager::kImportQTPLibrary;
        // The name of program 0 is zeroed first, so only the import can put 'SIB' there.
        std::memset(Bank()[0].GetRegion().name, 0, sizeof Bank()[0].GetRegion().name);
        ASSERT_EQ(RunTyped(kind, path), CFileManager::kDone) << model;
        EXPECT_EQ(std::string(Bank()[0].GetRegion().name, 3), "SIB") << model;
        EXPECT_EQ(manager.GetLastPath().toStdString(), path) << model;
    }
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileManagerTest, AFileThatDoesNotReadIsReportedUnderItsKindAndChangesNothing)
{
    CProgram source;
    source.Initialize();
    SaveProgramFile(source, folder.File("whole.vq700z_prog").c_str());
    const auto whole = ScratchFolder::ReadFile(folder.File("whole.vq700z_prog"));
    // A program file cut to its first 20 bytes.
    const std::string cut = folder.WriteFile("cut.vq700z_prog", {whole.begin(), whole.begin() + 20});
    const std::string allData = folder.File("bank.vq700z_all");
    SaveAllDataFile(library, allData.c_str());
    // The flag is set again after the direct save, so each case starts from a library marked
    // modified.
    library.SetModified(true);
    // A QT+ file, to be offered to the QT import.
    const std::string qtp = folder.WriteFile(
        "other.srqtp_all", SiblingAllData("3918", {SiblingProgramChunk("3918", SiblingPrograms(2), 128)}, 1));

    struct Case
    {
        int kind;
        std::string path;
        std::string caption, text, line;
    };
    // Each case hands a dialog a file of another kind or a cut one. All but the cut program read
    // as a program give 'invalid ID', so the wrong kinds fail on the ID. Even the cut program,
    // offered as a global, fails there.
    const Case cases[] = {
        {CFileManager::kLoadProgram, allData, "Open Program Data File", "The file has invalid ID.",
         "Load Program : An invalid file ID was found."},
        {CFileManager::kLoadProgram, cut, "Open Program Data File", "Failed to read data.",
         "Load Program : Failed to read data from the file."},
        {CFileManager::kOpenAllData, folder.File("whole.vq700z_prog"), "Open", "The file has invalid ID.",
         "Open All Data : An invalid file ID was found."},
        {CFileManager::kLoadGlobal, cut, "Open Global Data File", "The file has invalid ID.",
         "Load Global : An invalid file ID was found."},
        {CFileManager::kImportQTLibrary, qtp, "Import Sorrel QT library data", "The file has invalid ID.",
         "Import Sorrel QT Library : An invalid file ID was found."},
        {CFileManager::kImportN6Library, allData, "Import N6 library file", "The file has invalid ID.",
         "Import N6 Library : An invalid file ID was found."},
    };
    for (const Case& c : cases) {
        const Snapshot before = Take();
        QueueMessageBoxAnswers({IDOK});
        // A file that does not read ends the dialog as cancelled, not failed, with one box and one
        // log line under the dialog's title.
        EXPECT_EQ(RunTyped(c.kind, c.path), CFileManager::kCancelled) << c.caption << " " << c.path;
        ExpectReported(c.caption, c.text, c.line, c.path);
        // Nothing is loaded in part.
        EXPECT_TRUE(Take() == before) << c.caption << " " << c.path;
    }
    // None of the failed loads sets the last path.
    EXPECT_EQ(manager.GetLastPath(), juce::String());
}

TEST_F(FileManagerTest, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    struct Case
    {
        int kind;
        const char* name;
        std::string caption, line;
    };
    const Case cases[] = {
        {CFileManager::kSaveAllData, "old.vq700z_all", "Save", "Save All Data : Failed to write data to the file."},
        {CFileManager::kSaveProgram, "old.vq700z_prog", "Save Program Data File",
         "Save Program : Failed to write data to the file."},
        {CFileManager::kSaveGlobal, "old.vq700z_glob", "Save Global Data File",
         "Save Global : Failed to write data to the file."},
    };
    // Each old file is 100 bytes of 'o', so anything written over it, even in part, would show.
    const std::vector<unsigned char> old(100, 'o');
    for (const Case& c : cases) {
        const std::string path = folder.WriteFile(c.name, old);
        QueueMessageBoxAnswers({IDYES, IDOK});  // replace it; then the error
        int state = -1;
        {
            FileSizeLimit limit(64);  // every kind's file is longer
            // The limit lives only while the dialog runs.
            state = RunTyped(c.kind, path);
        }
        // A failed write also ends as cancelled.
        EXPECT_EQ(state, CFileManager::kCancelled) << c.name;
        auto boxes = TakeShownMessageBoxes();
        ASSERT_EQ(boxes.size(), 2u) << c.name;
        EXPECT_EQ(boxes[0].type & MB_TYPEMASK, UINT(MB_YESNO)) << "the overwrite question";
        EXPECT_EQ(boxes[1].caption, c.caption);
        EXPECT_EQ(boxes[1].text, "Failed to write data.");
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
        log.lines.clear();
        // The old file is left byte for byte.
        EXPECT_EQ(ScratchFolder::ReadFile(path), old) << c.name;
    }
    EXPECT_TRUE(Bank()[5].IsModified()) << "a bank that was not saved stays unsaved";
    EXPECT_TRUE(program.IsModified());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3) << "no temporary file left";
    // None of the failed saves sets the last path.
    EXPECT_EQ(manager.GetLastPath(), juce::String());
}

TEST_F(FileManagerTest, AFileThatDoesNotOpenFailsTheDialogAndSaysSo)
{
    // No file can be made in that folder, not even by the superuser.
    QueueMessageBoxAnswers({IDOK});
    // A file that cannot be opened ends as kFailed, unlike the read and write failures, which end
    // as cancelled; no file appears under the extended name.
    EXPECT_EQ(RunTyped(CFileManager::kSaveAllData, "/proc/bank"), CFileManager::kFailed);
    ExpectReported("Save", "The file couldn't open.", "Save All Data : The file couldn't be opened.");
    EXPECT_FALSE(std::filesystem::exists("/proc/bank.vq700z_all"));
    QueueMessageBoxAnswers({IDOK});
    // The report dialog fails the same way and hands back no file.
    EXPECT_EQ(RunTyped(CFileManager::kSaveReport, "/proc/list"), CFileManager::kFailed);
    ExpectReported("Save Report File", "The file couldn't open.", "Save Report : The file couldn't be opened.");
    EXPECT_EQ(report, nullptr);

    // A pipe is there to choose but is no file to read.
    const std::string pipe = folder.File("pipe.vq700z_prog");
    // A named pipe with the program extension; the test stops if it cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Snapshot before = Take();
    // Collects trace lines while it is alive, to catch the manager's trace of the failed open.
    TraceCapture trace;
    QueueMessageBoxAnswers({IDOK});
    EXPECT_EQ(RunTyped(CFileManager::kLoadProgram, pipe), CFileManager::kFailed);
    ExpectReported("Open Program Data File", "The file couldn't open.", "Load Program : The file couldn't be opened.");
    // The failed open changes nothing.
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(TraceCapture::Lines(),
              std::vector<std::string>{"CFileManager::OnHfcFileDialogAction() - Failed to open file."});
    EXPECT_EQ(manager.GetLastPath(), juce::String());
}

// Paths as long as the system takes come back from every form of dialog.
TEST_F(FileManagerTest, PathsAsLongAsTheSystemTakesGoOutAndComeBack)
{
    // Two lengths: 289, and 1000, which needs nested folders.
    for (std::size_t length : {std::size_t{289}, std::size_t{1000}}) {
        SCOPED_TRACE(length);
        std::filesystem::path deep = folder.path();
        // Folders of 200 letters are added while a 255-byte name would still fall short of the
        // length. For 289, a scratch path of, say, 40 bytes already gives 40 + 1 + 255 = 296, so
        // no folder is added and room is 248.
        while (deep.native().size() + 1 + 255 < length)
            deep /= std::string(200, 'd');
        std::filesystem::create_directories(deep);
        // The name's byte budget after the separator; the loop keeps it at most 255.
        const std::size_t room = length - deep.native().size() - 1;
        // The letters fill the budget less the 11 bytes of '.vq700z_all', and for the list less
        // the 4 bytes of '.txt', so each path is exactly length bytes.
        const std::string bank = (deep / (std::string(room - 11, 'b') + ".vq700z_all")).native();
        const std::string list = (deep / (std::string(room - 4, 'l') + ".txt")).native();
        ASSERT_EQ(bank.size(), length);
        ASSERT_EQ(list.size(), length);

        // The long path goes out as all data and comes back unchanged through the open dialog.
        ASSERT_EQ(RunTyped(CFileManager::kSaveAllData, bank), CFileManager::kDone);
        EXPECT_EQ(manager.GetLastPath().toStdString(), bank);
        EXPECT_EQ(ScratchFolder::ReadFile(bank).size(), 106048u);
        const Snapshot saved = Take();
        library.Clear();
        library.AddItem(LibraryDataItem::kProgramBank);
        library.AddItem(LibraryDataItem::kGlobal);
        ASSERT_EQ(RunTyped(CFileManager::kOpenAllData, bank), CFileManager::kDone);
        EXPECT_EQ(manager.GetLastPath().toStdString(), bank);
        EXPECT_EQ(Take().bank, saved.bank);

        // The report dialog also takes the long path; Close must succeed before the file is
        // checked.
        ASSERT_EQ(RunTyped(CFileManager::kSaveReport, list), CFileManager::kDone);
        ASSERT_NE(report, nullptr);
        EXPECT_TRUE(report->Close());
        EXPECT_TRUE(std::filesystem::exists(list));
        report.reset();
    }
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FileManagerTest, ADialogThatCannotRunSaysSoThrowsItsTextAndCountsItselfDown)
{
    // Longer than any path the system takes, or than any name its folder
    // takes: neither can come back.
    const std::string tooLongPath = folder.File(std::string(PATH_MAX, 'n').c_str());
    // One byte past the longest name, built of the Japanese letter and carrying the global
    // extension.
    const std::string longName =
        test_support::FileNameOfBytes(test_support::kLongestName + 1, test_support::kJapaneseLetter, ".vq700z_glob");
    const std::string tooLongName = folder.File(longName.c_str());
    struct Case
    {
        int kind;
        const char* failure;
        const char* caption;
        const char* line;
    };
    // The global save uses the Unicode save dialog and the report the plain one; each throws its
    // own text.
    const Case cases[] = {
        {CFileManager::kSaveGlobal, "Failed to call CHfcSaveFileDialogUnicode::GetOneFile().", "Save Global Data File",
         "Save Global : The chosen path is too long to be taken."},
        {CFileManager::kSaveReport, "Failed to call CHfcSaveFileDialog::GetOneFile().", "Save Report File",
         "Save Report : The chosen path is too long to be taken."},
    };
    for (const std::string& tooLong : {tooLongPath, tooLongName}) {
        SCOPED_TRACE(tooLong.size());
        for (const Case& c : cases) {
            QueueMessageBoxAnswers({IDOK});
            QueueFileDialogSteps({TypeFileName(tooLong)});
            // The dialog must throw a C string; reaching the next line means nothing was thrown.
            try {
                Run(c.kind);
                ADD_FAILURE() << "nothing thrown for " << c.kind;
            } catch (const char* failure) {
                EXPECT_STREQ(failure, c.failure);
            }
            // The dialog count is back at zero even though the exception left Run early.
            EXPECT_EQ(GetDialogRefCount(), 0);
            // Before throwing, the manager showed its box and logged its line under the dialog's
            // title.
            ExpectReported(c.caption, "The path is too long.", c.line, c.failure);
        }
    }
}

TEST_F(FileManagerTest, CallersOwnFilesAndErrorsAreReportedUnderTheTitlesTheyName)
{
    const std::string path = folder.File("bank.vq700z_all");
    // An all-data file written directly, with program 5 named ROUNDTRP.
    SaveAllDataFile(library, path.c_str());
    LibraryData other;
    CCustomFile file;
    ASSERT_TRUE(file.Open(juce::String::fromUTF8(path.c_str()), CCustomFile::kReadBinary));
    // The caller opens the file and keeps it; the manager only reads it into the given library.
    EXPECT_TRUE(manager.LoadAllDataFileFor(other, file));
    ASSERT_NE(other.GetProgramBank(), nullptr);
    EXPECT_STREQ(other.GetProgramBank()->at(5).GetRegion().name, "ROUNDTRP");

    // An empty file of zero bytes.
    const std::string empty = folder.WriteFile("empty.vq700z_all", {});
    ASSERT_TRUE(file.Open(juce::String::fromUTF8(empty.c_str()), CCustomFile::kReadBinary));
    QueueMessageBoxAnswers({IDOK});
    // Reading it fails, is reported under the open-all-data title and leaves 'other' as it was.
    EXPECT_FALSE(manager.LoadAllDataFileFor(other, file));
    ExpectReported("Open", "Failed to read data.", "Open All Data : Failed to read data from the file.");
    EXPECT_STREQ(other.GetProgramBank()->at(5).GetRegion().name, "ROUNDTRP") << "a failed read keeps the library";

    QueueMessageBoxAnswers({IDOK});
    // A title key is passed: 'TitleOpenAllData' gives the caption 'Open' and the log prefix 'Open
    // All Data'.
    manager.ReportFileException(CVpFileException(CVpFileException::FileOpen), "TitleOpenAllData");
    ExpectReported("Open", "The file couldn't open.", "Open All Data : The file couldn't be opened.");
    QueueMessageBoxAnswers({IDOK});
    // A cause code the manager does not know is reported as an internal error, here under the
    // save-all-data title.
    manager.ReportFileException(CVpFileException(99), "TitleSaveAllData");
    ExpectReported("Save", "VQ-700Z Sound Editor Internal Error",
                   "Save All Data : VQ-700Z Sound Editor Internal Error");
}

TEST_F(FileManagerTest, OnlyTheOkActionOfAKnownKindDoesAnything)
{
    CHfcOpenFileDialogUnicode dialog;
    // A dialog set up with null and zero arguments, only to be passed to the handler.
    dialog.Setup(nullptr, nullptr, 0);
    TraceCapture trace;
    // Action 0 with a known kind does nothing and traces nothing.
    manager.OnHfcFileDialogAction(&dialog, 0, CFileManager::kLoadProgram);
    EXPECT_TRUE(TraceCapture::Lines().empty());
    // Action 1 with kinds 10 and -1, outside the known kinds, only traces the unknown type, once
    // for each.
    manager.OnHfcFileDialogAction(&dialog, 1, 10);
    manager.OnHfcFileDialogAction(&dialog, 1, -1);
    EXPECT_EQ(TraceCapture::Lines(),
              (std::vector<std::string>{"CFileManager::OnHfcFileDialogAction() - Unknown dialog type...",
                                        "CFileManager::OnHfcFileDialogAction() - Unknown dialog type..."}));
    // Neither case shows a box.
    EXPECT_TRUE(TakeShownMessageBoxes().empty());
}

}  // namespace
