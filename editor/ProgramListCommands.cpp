// The program page's commands that change or move programs: the
// clipboard, initialising, the device transfers, program files, reverting
// and the text export.
#include "app/FileManager.h"
#include "app/LastTransmittedProgram.h"
#include "app/MessageBoxes.h"
#include "editor/LibraryShell.h"
#include "editor/LibraryWindow.h"
#include "editor/ProgramClipboardRecord.h"
#include "editor/ProgramListLayer.h"
#include "framework/services/EfTrace.h"
#include "framework/services/HfcClipboard.h"
#include "framework/services/HfcFileStreams.h"
#include "model/MidiManager.h"
#include "model/ProgramListExport.h"
#include "model/VpException.h"
#include "model/WindowEvents.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Copy and PasteFromClipboard both get the format from this one name, so a record written by one
// is looked up under the same format by the other.
UINT ClipboardFormat()
{
    return CHfcClipboard::RegisterFormat(CProgramListLayer::kClipboardFormat);
}

// Texts read from outside end within their fields.
void TerminateTexts(ProgramRegion& region)
{
    // The name is cut at its fixed length and the other two texts at their last byte, so a
    // C-string read of any of these three fields stops inside the region.
    region.name[ProgramRegion::kNameLength] = '\0';
    region.programmerName[sizeof region.programmerName - 1] = '\0';
    region.comment[sizeof region.comment - 1] = '\0';
}

}  // namespace

// Every command that asks the user goes through here with a key naming its question; on false the
// caller does nothing further.
bool CProgramListLayer::Confirm(const char* key)
{
    return ConfirmAction(key);
}

void CProgramListLayer::Copy()
{
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr)
        return;
    // The record is built from the one program index that ReselectFirst returns.
    const ProgramClipboardRecord record = MakeProgramClipboardRecord(*bank, ReselectFirst());
    // If the clipboard cannot be opened, nothing is copied and no message is shown.
    if (!CHfcClipboard::Open(GetOwner() != nullptr ? GetOwner()->GetHandle() : nullptr))
        return;
    // The record goes on the clipboard as raw bytes of its fixed size; PasteFromClipboard takes
    // only a block of exactly that size.
    CHfcClipboard::SetData(ClipboardFormat(), &record, sizeof record);
    CHfcClipboard::Close();
}

void CProgramListLayer::Paste()
{
    if (IsBusy() || GetBank() == nullptr)
        return;
    const int program = ReselectFirst();
    if (PasteFromClipboard(program)) {
        // The program's data has just been replaced, so an edit window open on it is closed.
        CloseEditWindow(program);
        SetProgramFlags(program, GetProgramFlags(program) | kNeedsRedraw);
        MarkModified();
    }
    // The refresh and the clearing below run whether or not the paste succeeded.
    RefreshSelection();
    ClearLastTransmittedProgramOf(GetDocumentId());
}

// Returns true only when the clipboard opened, the block had the record's exact size, GetData read
// it and ReadProgramClipboardRecord accepted the bytes. The caller must have checked that a bank
// exists.
bool CProgramListLayer::PasteFromClipboard(int program)
{
    const UINT format = ClipboardFormat();
    if (!CHfcClipboard::Open(GetOwner() != nullptr ? GetOwner()->GetHandle() : nullptr))
        return false;
    std::uint8_t bytes[sizeof(ProgramClipboardRecord)];
    // A block of another size under the name is no program of ours.
    const int size = CHfcClipboard::GetDataSize(format);
    const bool read = size == static_cast<int>(sizeof bytes) && CHfcClipboard::GetData(format, bytes, size);
    // The clipboard is closed before the bytes are parsed, on success and failure alike.
    CHfcClipboard::Close();
    const std::optional<ProgramClipboardRecord> record =
        read ? ReadProgramClipboardRecord(bytes, sizeof bytes) : std::nullopt;
    if (!record)
        return false;
    // Only the program's region is overwritten; the rest of the program record is left as it was.
    ProgramRegion& region = (*GetBank())[static_cast<std::size_t>(program)].GetRegion();
    region = record->region;
    // The texts came from outside this process, so they are terminated before anything reads them.
    TerminateTexts(region);
    return true;
}

void CProgramListLayer::Cut()
{
    if (IsBusy())
        return;
    Copy();
    // False: a cut resets the selected programs without showing the confirmation box.
    InitializeSelected(false);
}

void CProgramListLayer::InitializeSelected(bool ask)
{
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || (ask && !Confirm("InitializeProgram")))
        return;
    // Each selected program is reset, flagged for redraw and has its edit window closed. With
    // nothing selected, only the refresh and the clearing below run.
    for (int program : SelectedPrograms()) {
        InitializeProgramRecord((*bank)[static_cast<std::size_t>(program)]);
        SetProgramFlags(program, GetProgramFlags(program) | kNeedsRedraw);
        CloseEditWindow(program);
        MarkModified();
    }
    RefreshSelection();
    ClearLastTransmittedProgramOf(GetDocumentId());
}

void CProgramListLayer::ShowReceivedPrograms(const std::vector<int>& programs)
{
    // An empty list leaves the page untouched and does not mark the document modified.
    if (programs.empty())
        return;
    for (int program : programs)
        CloseEditWindow(program);
    // Every program in the bank is flagged for redraw, not only the received ones; DrawRow then
    // paints only those on the shown page.
    for (int program = 0; program < kProgramBankSize; ++program)
        SetProgramFlags(program, GetProgramFlags(program) | kNeedsRedraw);
    MarkModified();
    RefreshSelection();
    // Shown now, not at the next tick: a transfer's closing box may come next.
    if (GetOwner() != nullptr)
        GetOwner()->FlushDirtyRects();
}

bool CProgramListLayer::ReceiveSelectedProgram()
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || !Confirm("ReceiveProgram") || midi == nullptr)
        return false;
    std::vector<int> received;
    bool complete = true;
    // Handed to ReceiveProgram. When it is called with false, it shows the programs received so
    // far.
    const auto beforeFailureBox = [&](bool ranToEnd) {
        if (!ranToEnd)
            ShowReceivedPrograms(received);
    };
    for (int program : SelectedPrograms()) {
        if (!midi->ReceiveProgram((*bank)[static_cast<std::size_t>(program)], program, beforeFailureBox)) {
            complete = false;
            break;
        }
        // A program is listed only after its own receive succeeded, so the one that failed is
        // never shown as received.
        received.push_back(program);
    }
    // What arrived before a failure shows and counts as a change too.
    ShowReceivedPrograms(received);
    return complete;
}

bool CProgramListLayer::WriteSelectedProgram()
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || !Confirm("WriteProgram") || midi == nullptr)
        return false;
    for (int program : SelectedPrograms()) {
        // The loop stops at the first failing program; the programs before it have already been
        // written. No message box is shown here.
        if (!midi->WriteProgram((*bank)[static_cast<std::size_t>(program)], program))
            return false;
    }
    return true;
}

bool CProgramListLayer::ReceiveAllPrograms()
{
    CMidiManager* midi = library_shell::MidiManager();
    if (IsBusy() || m_library == nullptr || GetBank() == nullptr || !Confirm("ReceiveAllPrograms") || midi == nullptr)
        return false;
    // The callback ignores its flag. It lists every program set in the manager's received set; for
    // example, bits 0 to 9 set give {0, …, 9}.
    return midi->ReceiveAllPrograms(*m_library, [&](bool) {
        // A receive that stopped early still filled the programs before it.
        std::vector<int> filled;
        for (int program = 0; program < kProgramBankSize; ++program) {
            if (midi->GetReceivedPrograms().test(static_cast<std::size_t>(program)))
                filled.push_back(program);
        }
        ShowReceivedPrograms(filled);
    });
}

bool CProgramListLayer::WriteAllPrograms()
{
    CMidiManager* midi = library_shell::MidiManager();
    // The checks run left to right. The confirmation is asked only when the layer is not busy and
    // a library exists, and the write runs only after the user agreed and a manager exists.
    return !IsBusy() && m_library != nullptr && Confirm("WriteAllPrograms") && midi != nullptr &&
           midi->WriteAllPrograms(*m_library);
}

void CProgramListLayer::ReceiveProgram()
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || !Confirm("ReceiveProgram") || midi == nullptr)
        return;
    // FirstSelected can be negative when nothing is selected; the max then gives program 0, shown
    // as "001".
    const int program = std::max(FirstSelected(), 0);
    if (!midi->ReceiveProgram((*bank)[static_cast<std::size_t>(program)], program)) {
        ShowSimpleMessageBox("Receive Program Failed", midi->GetErrorText().c_str());
        return;
    }
    // The row is redrawn before the success box appears.
    ShowReceivedPrograms({program});
    ShowSimpleMessageBox("Receive Program", "Receive succeeded.");
}

void CProgramListLayer::TransmitProgram()
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || !Confirm("WriteProgram") || midi == nullptr)
        return;
    const int program = std::max(FirstSelected(), 0);
    if (midi->WriteProgram((*bank)[static_cast<std::size_t>(program)], program))
        ShowSimpleMessageBox("Transmit Program", "Transmit succeeded.");
    else
        ShowSimpleMessageBox("Transmit Program Failed", midi->GetErrorText().c_str());
}

// Unlike ReceiveProgram, this asks no confirmation. It needs the manager to report itself ready.
void CProgramListLayer::ReceiveFromCurrent()
{
    CMidiManager* midi = library_shell::MidiManager();
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || midi == nullptr || !midi->IsReady())
        return;
    const int program = ReselectFirst();
    if (!midi->ReceiveCurrentProgram((*bank)[static_cast<std::size_t>(program)], GetDocumentId(), program))
        return;
    // The row is drawn at once with force, not left for the next redraw pass.
    DrawRow(program, true);
    CloseEditWindow(program);
    MarkModified();
    UpdateHeaderFields();
    // The data-changed event carries the document id; the received event passes 0 in that place.
    PostMessageToAll(kEventProgramDataChanged, program, -1, GetDocumentId(), 0);
    PostMessageToAll(kEventProgramReceived, program, -1, 0, 0);
}

void CProgramListLayer::TransmitToCurrent()
{
    if (!IsBusy())
        SendSelectedProgramToDevice(std::max(FirstSelected(), 0));
}

void CProgramListLayer::RestoreProgram()
{
    ProgramBank* bank = GetBank();
    if (IsBusy() || bank == nullptr || !Confirm("RestoreProgram"))
        return;
    // The selection is copied so that its size and first entry are still at hand after the loop.
    const std::vector<int> reverted = SelectedPrograms();
    for (int program : reverted) {
        RevertProgramRecord((*bank)[static_cast<std::size_t>(program)]);
        SetProgramFlags(program, GetProgramFlags(program) | kNeedsRedraw);
        CloseEditWindow(program);
        MarkModified();
        PostMessageToAll(kEventProgramDataChanged, program, -1, GetDocumentId(), 0);
        PostMessageToAll(kEventProgramReplaced, program, -1, GetDocumentId(), 0);
    }
    if (CLibraryWindow* window = GetLibraryWindow())
        window->ClearMarkWhenUnchanged();
    RefreshSelection();
    // The program is sent to the device only when exactly one was reverted and auto dump is on.
    if (reverted.size() == 1 && IsAutoDumpOn())
        SendSelectedProgramToDevice(reverted.front());
}

void CProgramListLayer::OpenProgramFile()
{
    CFileManager* files = library_shell::FileManager();
    if (IsBusy() || GetBank() == nullptr || files == nullptr)
        return;
    const int program = ReselectFirst();
    try {
        // Any result other than kDone, such as a cancelled dialog, leaves the row and the modified
        // mark untouched.
        if (files->LoadProgram((*GetBank())[static_cast<std::size_t>(program)]) != CFileManager::kDone)
            return;
    } catch (const char* failure) {
        EfTrace("CProgramListLayer::OpenProgramFile - %s", failure);
        return;
    }
    DrawRow(program, true);
    CloseEditWindow(program);
    MarkModified();
    UpdateHeaderFields();
}

void CProgramListLayer::SaveProgramFile()
{
    CFileManager* files = library_shell::FileManager();
    if (IsBusy() || GetBank() == nullptr || files == nullptr)
        return;
    const int program = ReselectFirst();
    try {
        // The result of SaveProgram is not checked; only a thrown C string is traced.
        files->SaveProgram((*GetBank())[static_cast<std::size_t>(program)]);
    } catch (const char* failure) {
        EfTrace("CProgramListLayer::SaveProgramFile - %s", failure);
    }
}

void CProgramListLayer::ExportListText()
{
    CFileManager* files = library_shell::FileManager();
    if (IsBusy() || GetBank() == nullptr || files == nullptr)
        return;
    std::unique_ptr<CCustomFile> file;
    try {
        // A cancelled dialog or a missing file ends the export before anything is written.
        if (files->ShowSaveReportDialog(file) != CFileManager::kDone || file == nullptr)
            return;
    } catch (const char* failure) {
        EfTrace("CProgramListLayer::ExportListText - %s", failure);
        return;
    }
    // Holds the first failure, so the file is still closed after a write error.
    std::optional<CVpFileException> failure;
    try {
        CHfcFileOutputStream stream(*file);
        ExportProgramList(stream, *GetBank());
    } catch (const CVpFileException& error) {
        failure.emplace(error);
    }
    // The last block reaches the disk only as the file closes.
    if (!file->Close() && !failure)
        failure.emplace(CVpFileException::WriteData);
    // At most one report is shown for the export.
    if (failure)
        files->ReportFileException(*failure, "TitleSaveReport");
}
