// How transfers tell the user: status-log lines, message boxes and the
// progress dialog, all in the texts named by the transfer's key.
#include "model/LocalizedText.h"
#include "model/MidiManager.h"

#include <string>
#include <utility>

namespace {

// The box style for a transfer that succeeded; the warning style below is used for failed batches
// and for every reported exception.
constexpr int kStyleOk = 0x12;
constexpr int kReportWarningStyle = 0x82;

}  // namespace

// The log text's key is the prefix plus the transfer key, e.g. "WriteGlobal" gives
// "SuccessLogWriteGlobal"; a detail such as a program's name follows after " : " only when it is
// not empty.
void CMidiManager::LogSuccess(bool success, const std::string& key, const std::string& detail)
{
    std::string line = LocalizedText((success ? "SuccessLog" : "FailedLog") + key);
    if (!detail.empty())
        line += " : " + detail;
    m_host->LogLine(line);
}

// Unlike LogSuccess, this writes a log line and then shows a modal box; the box's answer is not
// used.
void CMidiManager::LogBatchResult(const std::string& key, bool success)
{
    m_host->LogLine(LocalizedText("TitleLog" + key) + " : " +
                    LocalizedText((success ? "SuccessLog" : "FailedLog") + key));
    m_host->ShowMessageBox(success ? kStyleOk : kReportWarningStyle, LocalizedText("Title" + key),
                           LocalizedText((success ? "Success" : "Failed") + key));
}

void CMidiManager::LogProgramsReceived(const std::string& key, bool complete)
{
    // Only a bank receive that stopped early and filled at least one record logs, e.g. cancelled
    // after 12 programs logs 12; m_arrivingPrograms holds the bits the request loop set.
    if (complete || m_arrivingPrograms.none())
        return;
    m_host->LogLine(LocalizedText("TitleLog" + key) + " : " + LocalizedText("ProgramsReceivedLog") + " : " +
                    std::to_string(m_arrivingPrograms.count()));
}

std::string CMidiManager::ReportMidiException(const CVpMidiException& error, const std::string& key, bool withLog)
{
    // An exception without a message key falls back to the internal-error text; the log line looks
    // up the same key with "Log" appended.
    const std::string messageKey = error.GetMessage() != nullptr ? error.GetMessage() : "MidiErrorInternalError";
    std::string message = LocalizedText(messageKey);
    m_host->ShowMessageBox(kReportWarningStyle, LocalizedText("Title" + key), message);
    if (withLog)
        m_host->LogLine(LocalizedText("TitleLog" + key) + " : " + LocalizedText(messageKey + "Log"));
    return message;
}

void CMidiManager::OnHfcMidiInputDropped(CHfcMidi* /*midi*/, const HfcInputDrops& drops)
{
    // The cut bytes are part of the byte count, so the first line gives only the rest, e.g. 40
    // bytes with 10 cut logs 30 dropped and 10 cut.
    if (drops.bytes > drops.cut)
        m_host->LogLine(LocalizedText("MidiInputDroppedLog") + " " + std::to_string(drops.bytes - drops.cut));
    if (drops.cut > 0)
        m_host->LogLine(LocalizedText("MidiInputCutLog") + " " + std::to_string(drops.cut));
    // The system says how many messages it dropped at least, not their
    // bytes; a count it could not say makes the figure unknown.
    if (drops.uncounted > 0)
        m_host->LogLine(LocalizedText("MidiInputMessagesLostUncountedLog"));
    else if (drops.messages > 0)
        m_host->LogLine(LocalizedText("MidiInputMessagesLostLog") + " " + std::to_string(drops.messages));
}

void CMidiManager::OnHfcMidiSendersGoUnheard(CHfcMidi* /*midi*/)
{
    // Every open would say the same.
    if (!std::exchange(m_sendersGoUnheardTold, true))
        m_host->LogLine(LocalizedText("MidiInputSendersUnheardLog"));
}

void CMidiManager::OnHfcMidiSenderFellSilent(CHfcMidi* /*midi*/, const std::string& sender)
{
    m_host->LogLine(LocalizedText("MidiInputSenderSilentLog") + " " + sender);
}

void CMidiManager::NoteSendFailed()
{
    // The exchange checks and sets in one step, so of failures on either thread only the first one
    // after a delivered send logs; NoteSendDelivered logs only when it clears a set flag.
    if (!m_sendsFailing.exchange(true))
        m_host->LogLine(LocalizedText("MidiSendFailingLog"));
}

void CMidiManager::NoteSendDelivered()
{
    if (m_sendsFailing.exchange(false))
        m_host->LogLine(LocalizedText("MidiSendWorksAgainLog"));
}

void CMidiManager::OpenProgressDialog(const std::string& key, std::int32_t total)
{
    // Cancel only clears m_continue; the flag set here lets the progress calls below do nothing
    // when no dialog is open.
    m_host->OpenProgressDialog(LocalizedText("Title" + key), [this] { CancelTransfer(); });
    m_progressOpen = true;
    m_progressTotal = total;
    m_progressPosition = 0;
    m_host->SetProgress(m_progressPosition, m_progressTotal);
}

void CMidiManager::SetProgressText(const std::string& key)
{
    if (m_progressOpen)
        m_host->SetProgressText(LocalizedText("Progress" + key));
}

void CMidiManager::AdvanceProgress()
{
    // The position counts on even without a dialog; with one, the host shows position * 100 /
    // total, e.g. 1 of 1 gives 100.
    ++m_progressPosition;
    if (m_progressOpen)
        m_host->SetProgress(m_progressPosition, m_progressTotal);
}

void CMidiManager::CloseProgressDialog()
{
    // A second call does nothing, so RunTransfer's own close and the Frame's close in its
    // destructor can both run.
    if (!m_progressOpen)
        return;
    m_host->CloseProgressDialog();
    m_progressOpen = false;
}
