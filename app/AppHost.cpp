/*
 * Implements the host callbacks that the MIDI manager calls on the application. Each call is
 * passed on to the log manager, message boxes, the transfer progress dialog, the timer, the
 * settings or the window manager. Calls that need the log manager, timer or window manager do
 * nothing while that object does not exist.
 */
#include "app/AppMain.h"

#include "app/LogManager.h"
#include "app/MMTimer.h"
#include "app/MessageBoxes.h"
#include "app/WindowManager.h"

void CAppMain::LogLine(const std::string& line)
{
    if (m_logManager != nullptr)
        m_logManager->AddLine(line.c_str());
}

int CAppMain::ShowMessageBox(int style, const std::string& title, const std::string& text)
{
    return ShowAppMessageBox(style, title, text);
}

void CAppMain::OpenProgressDialog(const std::string& title, std::function<void()> onCancel)
{
    // The dialog is owned by the main window when one exists; otherwise it gets a null owner
    // handle.
    m_progress.Open(m_frame != nullptr ? m_frame->GetHandle() : nullptr, title, std::move(onCancel));
}

void CAppMain::SetProgressText(const std::string& text)
{
    m_progress.SetText(text);
}

void CAppMain::SetProgress(std::int32_t position, std::int32_t total)
{
    m_progress.SetProgress(position, total);
}

void CAppMain::CloseProgressDialog()
{
    m_progress.Close();
}

void CAppMain::PauseTimer()
{
    if (m_timer != nullptr)
        m_timer->Pause();
}

void CAppMain::ResumeTimer()
{
    if (m_timer != nullptr)
        m_timer->Resume();
}

CMidiManagerHost::PortSettings CAppMain::GetPortSettings()
{
    // Built from the saved settings, in order: auto-scan flag, input device, output device.
    return {m_settings.midiDeviceAutoScan, m_settings.midiInDevice, m_settings.midiOutDevice};
}

bool CAppMain::GetParameterChangeTarget(ParameterChangeTarget& target)
{
    // Until a target has been set this answers false and leaves target untouched.
    if (!m_parameterTarget.has_value())
        return false;
    target = *m_parameterTarget;
    return true;
}

void CAppMain::SetParameterChangeTarget(const ParameterChangeTarget& target)
{
    m_parameterTarget = target;
}

void CAppMain::Broadcast(int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4)
{
    if (m_windowManager != nullptr)
        m_windowManager->PostMessageToAll(event, p1, p2, p3, p4, nullptr);
}
