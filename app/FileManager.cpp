/*
 * Runs the file dialogs for loading, saving and importing library, program and global data, and
 * for the report file. Each public entry stores its target in a member and calls ShowDialog, which
 * builds an open or save dialog from the kKinds row for the kind. ShowDialog runs the dialog and
 * returns m_state. The chosen path comes back through OnHfcFileDialogAction, which reads, saves or
 * opens the file and sets m_state. Failures are told to the user and the log through Report, and
 * the dialog-level ones are thrown as C strings.
 */
#include "app/FileManager.h"

#include "app/DialogRefCount.h"
#include "app/MessageBoxes.h"
#include "framework/services/EfTrace.h"
#include "framework/services/LogPrintf.h"
#include "framework/ui/HfcAppBase.h"
#include "framework/ui/HfcFileDialogUnicode.h"
#include "model/AllDataFile.h"
#include "model/DataFileTransfer.h"
#include "model/FileSave.h"
#include "model/LocalizedText.h"
#include "model/N6Import.h"
#include "model/ProgramFile.h"
#include "model/SiblingImport.h"
#include "model/VpException.h"

#include <platform/commdlg.h>

#include <iterator>
#include <new>
#include <utility>

namespace {

struct DialogKind
{
    const char* key;  // names the kind's texts in the localised strings
    // Picks the save dialog over the open one, and SaveFile over ReadFile for the chosen path.
    bool save;
    // Given without the dot: the filter pattern prefixes "*.", while the default extension takes
    // it as it is.
    const char* extension;
};

// Indexed directly by the kind constants, so the rows must stay in their order.
constexpr DialogKind kKinds[] = {
    {"OpenAllData", false, "vq700z_all"},
    {"SaveAllData", true, "vq700z_all"},
    {"LoadProgram", false, "vq700z_prog"},
    {"SaveProgram", true, "vq700z_prog"},
    {"LoadGlobal", false, "vq700z_glob"},
    {"SaveGlobal", true, "vq700z_glob"},
    {"SaveReport", true, "txt"},
    {"ImportN6Library", false, "n6l"},
    {"ImportQTLibrary", false, "srqt_all"},
    {"ImportQTPLibrary", false, "srqtp_all"},
};

// The failure texts of one form of dialog.
struct DialogFailures
{
    // Thrown, in turn, when the dialog cannot be allocated, when its Setup fails, and when
    // GetOneFile throws a C string.
    const char* allocation;
    const char* creation;
    const char* run;
};

constexpr DialogFailures kOpenFailures = {"Can not allocate memory for CHfcOpenFileDialogUnicode.",
                                          "Failed to create OpenFileDialog.",
                                          "Failed to call CHfcOpenFileDialogUnicode::GetOneFile()."};
constexpr DialogFailures kSaveFailures = {"Can not allocate memory for CHfcSaveFileDialogUnicode.",
                                          "Failed to create SaveFileDialogUnicode.",
                                          "Failed to call CHfcSaveFileDialogUnicode::GetOneFile()."};
// The report dialog has its own texts; every other kind takes the open or save set according to
// its save flag.
constexpr DialogFailures kReportFailures = {"Can not allocate memory for CHfcSaveFileDialog.",
                                            "Failed to create SaveFileDialog.",
                                            "Failed to call CHfcSaveFileDialog::GetOneFile()."};

constexpr const char* kOpenFailed = "Failed to open file.";
constexpr const char* kUnknownKind = "Unknown dialog type...";

bool IsKnownKind(int kind)
{
    // Guards HandleChosenFile, whose kind comes back through the dialog callback.
    return kind >= 0 && kind < static_cast<int>(std::size(kKinds));
}

CHfcWindow* MainWindow()
{
    CHfcAppBase* app = CHfcAppBase::GetApp();
    return app != nullptr ? app->GetMainWindow() : nullptr;
}

juce::String Localized(const std::string& key)
{
    return juce::String::fromUTF8(LocalizedText(key).c_str());
}

// "TitleX" has its status-log form in "TitleLogX".
std::string LogTitleKey(const std::string& titleKey)
{
    const std::string prefix = "Title";
    // A key without the prefix is logged under its own name; "TitleSaveProgram" becomes
    // "TitleLogSaveProgram".
    if (titleKey.compare(0, prefix.size(), prefix) != 0)
        return titleKey;
    return prefix + "Log" + titleKey.substr(prefix.size());
}

std::string MessageKey(const CVpFileException& exception)
{
    const char* key = exception.GetMessage();
    // An exception without a message key is shown as an internal error.
    return key != nullptr ? key : "FileErrorInternalError";
}

// An import fills a fresh library that takes the target's place only when
// the whole file was read, so a file that fails leaves the target as it was.
template <class Import>
juce::String ImportReplacing(LibraryData& target, Import import)
{
    LibraryData fresh;
    // The fresh library starts with the target's modified mark, so after the swap the mark is as
    // it was, unless the import itself changed it.
    fresh.SetModified(target.IsModified());
    juce::String messageKey = import(fresh);
    // An empty key means success; any other key leaves the fresh library to be dropped and is
    // returned for the caller to report.
    if (messageKey.isEmpty())
        target.Swap(fresh);
    return messageKey;
}

std::unique_ptr<CHfcFileDialogUnicode> MakeDialog(int kind, const DialogFailures& failures)
{
    // nothrow new gives null instead of throwing std::bad_alloc, so a failed allocation is thrown
    // as the kind's own failure text.
    CHfcFileDialogUnicode* dialog = nullptr;
    if (kKinds[kind].save)
        dialog = new (std::nothrow) CHfcSaveFileDialogUnicode;
    else
        dialog = new (std::nothrow) CHfcOpenFileDialogUnicode;
    if (dialog == nullptr)
        throw failures.allocation;
    return std::unique_ptr<CHfcFileDialogUnicode>(dialog);
}

void AddTexts(CHfcFileDialogUnicode& dialog, int kind)
{
    // The report dialog uses fixed texts; every other kind takes its title and file-type name from
    // the localised strings.
    if (kind == CFileManager::kSaveReport) {
        dialog.SetTitle("Save Report File");
        dialog.AddFilter("Report File (*.txt)", "*.txt");
        dialog.AddFilter("All files (*.*)", "*.*");
        dialog.SetDefaultExtension("txt");
        return;
    }
    const std::string key = kKinds[kind].key;
    const juce::String pattern = juce::String("*.") + kKinds[kind].extension;
    // For SaveProgram the title key is "TitleSaveProgram" and the file-type key is
    // "DialogSaveProgramFileType", with the pattern "*.vq700z_prog".
    dialog.SetTitle(Localized("Title" + key));
    dialog.AddFilter(Localized("Dialog" + key + "FileType") + " (" + pattern + ")", pattern);
    dialog.AddFilter("All Files (*.*)", "*.*");
    dialog.SetDefaultExtension(kKinds[kind].extension);
}

}  // namespace

CFileManager::~CFileManager() = default;

int CFileManager::OpenAllData(LibraryData& library)
{
    // The target is kept for ReadFile or SaveFile, which run from the dialog callback while
    // ShowDialog waits.
    m_targetLibrary = &library;
    return ShowDialog(kOpenAllData);
}

int CFileManager::SaveAllData(LibraryData& library)
{
    m_targetLibrary = &library;
    return ShowDialog(kSaveAllData);
}

int CFileManager::LoadProgram(CProgram& program)
{
    m_targetProgram = &program;
    return ShowDialog(kLoadProgram);
}

int CFileManager::SaveProgram(CProgram& program)
{
    m_targetProgram = &program;
    return ShowDialog(kSaveProgram);
}

int CFileManager::LoadGlobal(CGlobal& global)
{
    m_targetGlobal = &global;
    return ShowDialog(kLoadGlobal);
}

int CFileManager::SaveGlobal(CGlobal& global)
{
    m_targetGlobal = &global;
    return ShowDialog(kSaveGlobal);
}

int CFileManager::ImportN6Library(LibraryData& library)
{
    m_targetLibrary = &library;
    return ShowDialog(kImportN6Library);
}

int CFileManager::ImportQTLibrary(LibraryData& library)
{
    m_targetLibrary = &library;
    return ShowDialog(kImportQTLibrary);
}

int CFileManager::ImportQTPLibrary(LibraryData& library)
{
    m_targetLibrary = &library;
    return ShowDialog(kImportQTPLibrary);
}

int CFileManager::ShowSaveReportDialog(std::unique_ptr<CCustomFile>& file)
{
    // Cleared first, so a file comes back only from this run; on any state but kDone the caller's
    // pointer is left untouched.
    m_reportFile.reset();
    const int state = ShowDialog(kSaveReport);
    if (state == kDone)
        file = std::move(m_reportFile);
    return state;
}

bool CFileManager::LoadAllDataFileFor(LibraryData& library, CHfcFile& file)
{
    m_targetLibrary = &library;
    // These two entries read an already open file without a dialog, and they report failures the
    // same way.
    return ReadFile(kOpenAllData, file);
}

bool CFileManager::ImportQTPLibraryFileFor(LibraryData& library, CHfcFile& file)
{
    m_targetLibrary = &library;
    return ReadFile(kImportQTPLibrary, file);
}

void CFileManager::ReportFileException(const CVpFileException& exception, const std::string& titleKey)
{
    Report(titleKey, MessageKey(exception));
}

std::string CFileManager::TakeReportedError()
{
    // Returns the last reported message key and empties it, so each error is handed out only once.
    return std::exchange(m_reportedError, {});
}

void CFileManager::Report(const std::string& titleKey, const std::string& messageKey)
{
    // The key is kept for TakeReportedError; the box shows the localised title and message, and
    // the log line uses their "Log" forms.
    m_reportedError = messageKey;
    ShowNoticeBox(LocalizedText(titleKey), LocalizedText(messageKey), true);
    LogPrintf("%s : %s", LocalizedText(LogTitleKey(titleKey)).c_str(), LocalizedText(messageKey + "Log").c_str());
}

int CFileManager::ShowDialog(int kind)
{
    // Counted open until the dialog is gone, whatever it throws.
    CDialogFlag open;
    // Stays cancelled unless the callback sets kDone or kFailed during GetOneFile.
    m_state = kCancelled;
    const DialogFailures& failures =
        kind == kSaveReport ? kReportFailures : (kKinds[kind].save ? kSaveFailures : kOpenFailures);
    std::unique_ptr<CHfcFileDialogUnicode> dialog = MakeDialog(kind, failures);
    // If Setup fails, the unique_ptr still owns the dialog and deletes it on the throw.
    if (!dialog->Setup(MainWindow(), this, kind))
        throw failures.creation;
    AddTexts(*dialog, kind);

    // Once it has told its end the dialog is deleted by the listener; until
    // then, as after a failure, it is still ours.
    CHfcFileDialogUnicode* running = dialog.release();
    try {
        // The chosen path reaches OnHfcFileDialogAction during this call, and m_state holds that
        // outcome when it is returned below.
        running->GetOneFile();
    } catch (const char*) {
        delete running;
        // The user chose a file, or meant to: say why nothing came of it.
        const DWORD error = CommDlgExtendedError();
        // A too-small buffer and an invalid name are both shown as a path that is too long; any
        // other dialog error is shown as a general dialog failure.
        const bool tooLong = error == FNERR_BUFFERTOOSMALL || error == FNERR_INVALIDFILENAME;
        ReportKindError(kind, tooLong ? "FileErrorPathTooLong" : "FileErrorFileDialog");
        throw failures.run;
    } catch (...) {
        delete running;
        throw;
    }
    return m_state;
}

void CFileManager::OnHfcFileDialogAction(CHfcFileDialogUnicode* dialog, int action, int kind)
{
    // Only action 1 carries a chosen file; any other action leaves m_state as ShowDialog set it.
    if (action != 1 || dialog == nullptr)
        return;
    const juce::String path = dialog->GetFilePath();
    try {
        // A false result keeps the previous path and the cancelled state; a thrown C string goes
        // only to the trace and sets kFailed.
        if (HandleChosenFile(kind, path)) {
            m_lastPath = path;
            m_state = kDone;
        }
    } catch (const char* failure) {
        EfTrace("CFileManager::OnHfcFileDialogAction() - %s", failure);
        m_state = kFailed;
    }
}

bool CFileManager::HandleChosenFile(int kind, const juce::String& path)
{
    if (!IsKnownKind(kind))
        throw kUnknownKind;
    // The report file is only opened for text writing here; ShowSaveReportDialog hands it to the
    // caller when the state is kDone.
    if (kind == kSaveReport) {
        m_reportFile = OpenChosenFile(kind, path, CCustomFile::kWriteText);
        return true;
    }
    // A save writes beside the old file and replaces it only when complete.
    if (kKinds[kind].save)
        return SaveFile(kind, path);
    // Owned only for the read, and released when this call ends.
    const std::unique_ptr<CCustomFile> file = OpenChosenFile(kind, path, CCustomFile::kReadBinary);
    return ReadFile(kind, *file);
}

std::unique_ptr<CCustomFile> CFileManager::OpenChosenFile(int kind, const juce::String& path, int mode)
{
    auto file = std::make_unique<CCustomFile>();
    // An open failure is shown to the user as FileOpen under the kind's title, then thrown, which
    // sets kFailed in the callback.
    if (!file->Open(path, mode)) {
        ReportKindError(kind, CVpFileException(CVpFileException::FileOpen));
        throw kOpenFailed;
    }
    return file;
}

bool CFileManager::ReadFile(int kind, CHfcFile& file)
{
    try {
        juce::String messageKey;
        // The all-data, program and global reads write straight into their targets; the three
        // imports go through ImportReplacing and may return a message key.
        switch (kind) {
        case kOpenAllData: ReadAllDataFile(*m_targetLibrary, file); break;
        case kLoadProgram: ReadProgramFile(*m_targetProgram, file); break;
        case kLoadGlobal: ReadDataFromFile(*m_targetGlobal, file); break;
        case kImportN6Library:
            // ReadN6LibraryFile fails only by throwing; the catch below then reports it, and the
            // fresh library is dropped with the target untouched.
            messageKey = ImportReplacing(*m_targetLibrary, [&](LibraryData& fresh) {
                ReadN6LibraryFile(fresh, file);
                return juce::String();
            });
            break;
        case kImportQTLibrary:
            messageKey = ImportReplacing(*m_targetLibrary,
                                         [&](LibraryData& fresh) { return Q3917FileImporter(fresh, file).Import(); });
            break;
        case kImportQTPLibrary:
            messageKey = ImportReplacing(*m_targetLibrary,
                                         [&](LibraryData& fresh) { return Q3918FileImporter(fresh, file).Import(); });
            break;
        default: throw kUnknownKind;
        }
        if (messageKey.isEmpty())
            return true;
        // A non-empty key from an import means failure: it is reported under the kind's title and
        // the read returns false.
        ReportKindError(kind, messageKey.toStdString());
    } catch (const CVpFileException& exception) {
        // A file exception from any reader is reported and the read fails; other exceptions, such
        // as kUnknownKind, pass on to the caller.
        ReportKindError(kind, exception);
    }
    return false;
}

bool CFileManager::SaveFile(int kind, const juce::String& path)
{
    // The savers take a char pointer, so the path is converted once and kept alive for the whole
    // call.
    const std::string target = path.toStdString();
    try {
        switch (kind) {
        case kSaveAllData: SaveAllDataFile(*m_targetLibrary, target.c_str()); break;
        case kSaveProgram: SaveProgramFile(*m_targetProgram, target.c_str()); break;
        case kSaveGlobal: SaveGlobalFile(*m_targetGlobal, target.c_str()); break;
        default: throw kUnknownKind;
        }
        return true;
    } catch (const CVpFileException& exception) {
        ReportKindError(kind, exception);
        // An open failure is thrown as well, so the callback records kFailed; any other save error
        // only returns false and leaves the state cancelled.
        if (exception.GetCode() == CVpFileException::FileOpen)
            throw kOpenFailed;
    }
    return false;
}

void CFileManager::ReportKindError(int kind, const CVpFileException& exception)
{
    ReportKindError(kind, MessageKey(exception));
}

void CFileManager::ReportKindError(int kind, const std::string& messageKey)
{
    // For LoadGlobal the title key is "TitleLoadGlobal", and its log form is "TitleLogLoadGlobal".
    Report(std::string("Title") + kKinds[kind].key, messageKey);
}
