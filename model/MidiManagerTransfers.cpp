// The transfers of programs and global data: the frame every transfer runs
// in, and the request loops inside it.
#include "framework/services/ServiceSlots.h"
#include "model/LibraryData.h"
#include "model/MidiManager.h"
#include "model/SysExProtocol.h"

#include <cstring>

namespace {

// How long a call waits for the running transfer to finish before it is refused as busy.
constexpr DWORD kBusyWaitMs = 50;
// These match the phases the reply handler requires for write replies (1) and dump replies (3);
// any other value makes every reply be ignored.
constexpr std::int32_t kTransferPhaseWrite = 1;
constexpr std::int32_t kTransferPhaseDump = 3;
// Selects the current-program messages instead of a numbered program.
constexpr std::int32_t kCurrentProgram = -1;
// Every program plus one global dump, the progress total of ReceiveAll and WriteAll.
constexpr std::int32_t kAllDataTotal = kProgramBankSize + 1;

// The image's first eight bytes as they are, blanks kept.
void CopyNameFromImage(CProgram& program)
{
    ProgramRegion& region = program.GetRegion();
    std::memcpy(region.name, region.image, ProgramRegion::kNameLength);
    // The terminator is written at kNameLength, so the name buffer must hold kNameLength + 1
    // bytes.
    region.name[ProgramRegion::kNameLength] = '\0';
}

ProgramBank& RequireBank(LibraryData& library)
{
    // Thrown inside the steps, so RunTransfer catches and reports it like a MIDI failure.
    ProgramBank* bank = library.GetProgramBank();
    if (bank == nullptr)
        throw CVpMidiException(CVpMidiException::InternalError);
    return *bank;
}

CGlobal& RequireGlobal(LibraryData& library)
{
    CGlobal* global = library.GetGlobal();
    if (global == nullptr)
        throw CVpMidiException(CVpMidiException::InternalError);
    return *global;
}

}  // namespace

// Whatever way a transfer ends, the semaphores, the timer, the dialog and
// the reply state are back as they were, and its caller reads which
// programs arrived.
struct CMidiManager::Frame
{
    // Built only after the exclusive semaphore is obtained, because the destructor releases it.
    explicit Frame(CMidiManager& manager) : m(manager) { m.m_host->PauseTimer(); }
    ~Frame()
    {
        // Clearing the reply state makes a late reply find nothing expected; the semaphore is
        // released last so a waiting transfer starts only after everything is restored.
        m.CloseProgressDialog();
        m.ClearReplyState();
        m.m_host->ResumeTimer();
        m.m_receivedPrograms = m.m_arrivingPrograms;
        m.m_exclusiveSemaphore->Release();
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    CMidiManager& m;
};

bool CMidiManager::RunTransfer(const char* key, std::int32_t total, bool report, const std::function<void()>& steps,
                               const std::function<void()>& onFinished, const ShowArrived& show)
{
    // Cleared first so that a refused call leaves its caller reading no records.
    m_receivedPrograms.reset();
    if (!m_created) {
        if (report)
            m_errorText = ReportMidiException(CVpMidiException(CVpMidiException::DeviceNotSpecified), key, true);
        return false;
    }
    // A busy refusal is not reported and leaves m_arrivingPrograms alone, since it belongs to the
    // running transfer.
    if (m_exclusiveSemaphore->WaitWithTimeout(kBusyWaitMs) != CHfcSemaphore::kObtained)
        return false;
    Frame frame(*this);
    m_arrivingPrograms.reset();
    // From here on the frame's destructor releases the semaphore on every return.
    if (!IsReady()) {
        if (report)
            m_errorText = ReportMidiException(CVpMidiException(CVpMidiException::DeviceNotSpecified), key, true);
        return false;
    }
    m_continue = true;
    OpenProgressDialog(key, total);
    // Lets the dialog appear before the inquiry blocks in its wait.
    PumpMessages();
    try {
        // DeviceInquiry returns false only when not ready; a time-out or a foreign device throws,
        // and both reach the catch.
        if (!DeviceInquiry())
            throw CVpMidiException(CVpMidiException::DeviceInquiry);
        // The connection check is done: the dialog says what runs now.
        SetProgressText(key);
        PumpMessages();
        steps();
        // Order: the dialog closes, the arrived data is shown, then onFinished's box and log;
        // m_continue is false after Cancel, so a cancelled bank receive logs its count.
        CloseProgressDialog();
        EndFilling(show, true);
        onFinished();
        LogProgramsReceived(key, m_continue);
        return true;
    } catch (const CVpMidiException& error) {
        CloseProgressDialog();
        EndFilling(show, false);
        // Kept as the last failure's text too, for callers that report it again.
        m_errorText = ReportMidiException(error, key, true);
        LogProgramsReceived(key, false);
        return false;
    }
}

void CMidiManager::EndFilling(const ShowArrived& show, bool ranToEnd)
{
    // Handed over here as well as in the frame, so the show callback can already read
    // GetReceivedPrograms().
    m_receivedPrograms = m_arrivingPrograms;
    if (!show)
        return;
    show(ranToEnd);
    // What the windows were told reaches them, and is painted, before any box.
    PumpMessages();
}

bool CMidiManager::ReceiveProgram(CProgram& program, std::int32_t number, const ShowArrived& show)
{
    const char* key = number == kCurrentProgram ? "ReceiveCurrentProgram" : "ReceiveProgram";
    return RunTransfer(
        key, 1, true,
        [&] {
            const auto request = number == kCurrentProgram
                                     ? BuildSysExMessage(CurrentProgramDumpRequest, m_globalChannel)
                                     : BuildSysExMessage(ProgramDumpRequest, m_globalChannel, number);
            // Exchange throws on a time-out or refusal, so the copy runs only after a successful
            // dump; the buffer is read under the mutex because the MIDI thread writes it.
            Exchange(ReplyKind::ProgramDumpReply, kTransferPhaseDump, request);
            {
                std::lock_guard lock(m_replyMutex);
                CopyProgramImage(program, m_programBuffer);
            }
            CopyNameFromImage(program);
            // A received program keeps the oscillator memory its record had;
            // only one made the device's current program is rebuilt.
            AdvanceProgress();
        },
        [&] { LogSuccess(true, key, program.GetRegion().name); }, show);
}

bool CMidiManager::ReceiveCurrentProgram(CProgram& program, LONG_PTR owner, std::int32_t programNumber)
{
    // The target is set before the transfer and stays set even if it fails.
    m_host->SetParameterChangeTarget({&program, programNumber, owner});
    return ReceiveProgram(program, kCurrentProgram);
}

bool CMidiManager::WriteProgram(CProgram& program, std::int32_t number, bool report)
{
    const char* key = number == kCurrentProgram ? "TransmitCurrentProgram" : "WriteProgram";
    return RunTransfer(
        key, 1, report,
        [&] {
            const std::span<const std::uint8_t> image(program.GetData(), CQ3917ProgramData::kImageSize);
            const auto dump = number == kCurrentProgram
                                  ? BuildSysExMessage(CurrentProgramDump, m_globalChannel, 0, image)
                                  : BuildSysExMessage(ProgramDump, m_globalChannel, number, image);
            Exchange(ReplyKind::ProgramWriteReply, kTransferPhaseWrite, dump);
            AdvanceProgress();
            LogSuccess(true, key, program.GetRegion().name);
            // GetParameterChangeTarget may leave the target untouched when none is set, so the
            // defaults (program -1, owner 0) stand; the program pointer becomes this record either
            // way.
            if (number == kCurrentProgram) {
                CMidiManagerHost::ParameterChangeTarget target{nullptr, kCurrentProgram, 0};
                m_host->GetParameterChangeTarget(target);
                target.program = &program;
                m_host->SetParameterChangeTarget(target);
                program.ResetOscControlMemory();
            }
        },
        [] {});
}

bool CMidiManager::RequestAllProgramDumps(ProgramBank& bank)
{
    // Cancel stops the loop before the next request; false from it means cancelled, and ReceiveAll
    // then skips the global dump.
    for (std::int32_t number = 0; number < kProgramBankSize && m_continue; ++number) {
        Exchange(ReplyKind::ProgramDumpReply, kTransferPhaseDump,
                 BuildSysExMessage(ProgramDumpRequest, m_globalChannel, number));
        CProgram& record = bank[static_cast<std::size_t>(number)];
        {
            std::lock_guard lock(m_replyMutex);
            CopyProgramRegion(m_programBuffer, record);
        }
        CopyNameFromImage(record);
        // The bit is set only once the record is filled, so a failure midway keeps the bits of
        // earlier programs.
        m_arrivingPrograms.set(static_cast<std::size_t>(number));
        AdvanceProgress();
        // Lets a Cancel click be handled between programs.
        PumpMessages();
    }
    return m_continue;
}

bool CMidiManager::SendAllProgramDumps(ProgramBank& bank)
{
    for (std::int32_t number = 0; number < kProgramBankSize && m_continue; ++number) {
        const CProgram& record = bank[static_cast<std::size_t>(number)];
        const std::span<const std::uint8_t> image(record.GetData(), CQ3917ProgramData::kImageSize);
        Exchange(ReplyKind::ProgramWriteReply, kTransferPhaseWrite,
                 BuildSysExMessage(ProgramDump, m_globalChannel, number, image));
        AdvanceProgress();
        PumpMessages();
    }
    return m_continue;
}

void CMidiManager::RequestGlobalDump(CGlobal& global)
{
    SetProgressText("ReceiveGlobal");
    Exchange(ReplyKind::GlobalDumpReply, kTransferPhaseDump, BuildSysExMessage(GlobalDumpRequest, m_globalChannel));
    std::lock_guard lock(m_replyMutex);
    // The global buffer is copied under the mutex because the MIDI thread fills it.
    std::memcpy(global.GetData(), m_globalBuffer.GetData(), CQ3917GlobalData::kImageSize);
}

void CMidiManager::SendGlobalDump(CGlobal& global)
{
    SetProgressText("WriteGlobal");
    // The length comes from the record's own size, not from kImageSize as in the program dumps.
    const std::span<const std::uint8_t> image(global.GetData(), static_cast<std::size_t>(global.GetDataSize()));
    Exchange(ReplyKind::GlobalWriteReply, kTransferPhaseWrite,
             BuildSysExMessage(GlobalDump, m_globalChannel, 0, image));
    AdvanceProgress();
}

bool CMidiManager::ReceiveAllPrograms(LibraryData& library, const ShowArrived& show)
{
    const char* key = "ReceiveAllPrograms";
    return RunTransfer(
        key, kProgramBankSize, true, [&] { RequestAllProgramDumps(RequireBank(library)); },
        [&] { LogBatchResult(key, m_continue); }, show);
}

bool CMidiManager::WriteAllPrograms(LibraryData& library)
{
    const char* key = "WriteAllPrograms";
    return RunTransfer(
        key, kProgramBankSize, true, [&] { SendAllProgramDumps(RequireBank(library)); },
        [&] { LogBatchResult(key, m_continue); });
}

bool CMidiManager::ReceiveGlobal(LibraryData& library)
{
    const char* key = "ReceiveGlobal";
    return RunTransfer(
        key, 1, true, [&] { RequestGlobalDump(RequireGlobal(library)); }, [&] { LogSuccess(true, key, {}); });
}

bool CMidiManager::WriteGlobal(LibraryData& library)
{
    const char* key = "WriteGlobal";
    return RunTransfer(
        key, 1, true, [&] { SendGlobalDump(RequireGlobal(library)); }, [&] { LogSuccess(true, key, {}); });
}

bool CMidiManager::ReceiveAll(LibraryData& library, bool report, const ShowArrived& show)
{
    const char* key = "ReceiveAll";
    return RunTransfer(
        key, kAllDataTotal, report,
        [&] {
            // Fetched before any request, so a missing global fails before any program is asked
            // for.
            CGlobal& global = RequireGlobal(library);
            if (RequestAllProgramDumps(RequireBank(library)))
                RequestGlobalDump(global);
        },
        [&] {
            // Without report, only a log line is written, with m_continue as its success.
            if (report)
                LogBatchResult(key, m_continue);
            else
                LogSuccess(m_continue, key, {});
        },
        show);
}

bool CMidiManager::WriteAll(LibraryData& library)
{
    const char* key = "WriteAll";
    return RunTransfer(
        key, kAllDataTotal, true,
        [&] {
            CGlobal& global = RequireGlobal(library);
            if (SendAllProgramDumps(RequireBank(library)))
                SendGlobalDump(global);
        },
        [&] { LogBatchResult(key, m_continue); });
}
