/*
 * Shows the newest log lines in a small topmost tool window, with a lamp that lights when a line
 * arrives and dims one step per tick. The layer builds its text lines and its lamp from the status
 * log layout. Each kEventLogLineAdded message makes Refresh pull the newest lines from the log
 * manager and set the lamp to its maximum.
 */
#include "editor/StatusLogWindow.h"

#include "app/LogManager.h"
#include "editor/layout/Layouts.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcCtrlButtons.h"
#include "framework/ui/HfcCtrlCharStaticText.h"

namespace {

const layout::Window& StatusLogPage()
{
    static const layout::Window page = layout::StatusLogLayout();
    return page;
}

}  // namespace

CStatusLogLayer::CStatusLogLayer(const CLogManager* log) : CToolLayer(StatusLogPage(), kLogo | kListens), m_log(log)
{}

bool CStatusLogLayer::Build(CHfcWindow* window)
{
    if (!CToolLayer::Build(window))
        return false;
    for (const layout::Control& control : Layout().controls) {
        if (control.kind == layout::Kind::StaticText) {
            // The control id is the line index; at() throws if the id is outside the line array.
            m_lines.at(static_cast<std::size_t>(control.id)) = AddText(control);
            continue;
        }
        // Every non-text control is built as a lamp; the last one created successfully is kept.
        const HfcWord words[kHfcStripWords] = {
            control.x,
            control.y,
            0,
            0,
            HfcBitmapWord(GetBitmap(control.skin)),
            HfcBitmapWord(Background()),
            control.x,
            control.y,
            0,
            control.frames,
        };
        auto lamp = std::make_unique<CHfcCtrlLed>();
        if (lamp->Create(words, static_cast<std::uint32_t>(control.id), 0))
            m_lamp = Keep(std::move(lamp));
    }
    return true;
}

void CStatusLogLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                             CWindowManagerListener*)
{
    if (event == kEventLogLineAdded)
        Refresh();
}

void CStatusLogLayer::OnTick()
{
    if (m_lamp != nullptr && m_lamp->GetValue() > 0)
        m_lamp->SetValue(m_lamp->GetValue() - 1, true);
}

int CStatusLogLayer::GetLampValue() const
{
    return m_lamp != nullptr ? m_lamp->GetValue() : 0;
}

void CStatusLogLayer::Refresh()
{
    if (m_log == nullptr)
        return;
    // With fewer than kLines lines in the log, the remaining fields keep their old text.
    const std::vector<std::string> newest = m_log->GetNewestLines(kLines);
    for (std::size_t i = 0; i < newest.size(); ++i) {
        if (m_lines.at(i) != nullptr)
            m_lines.at(i)->SetData(newest[i].c_str(), true);
    }
    if (m_lamp != nullptr)
        m_lamp->SetValue(m_lamp->GetMaximum(), true);
}

CStatusLogWindow::CStatusLogWindow(const CLogManager* log)
    : CToolWindow(kStatusLogWindow, StatusLogPage(), true), m_log(log)
{}

bool CStatusLogWindow::CreateMdiWindow(const ToolWindowSetup& setup)
{
    return CToolWindow::CreateMdiWindow("Status", kCaption | kCaptionMinimizeBox, setup);
}

bool CStatusLogWindow::CreateRootLayer()
{
    if (!CToolWindow::CreateRootLayer())
        return false;
    // Made topmost only after the base root layer exists.
    MakeTopMost();
    return true;
}

std::unique_ptr<CToolLayer> CStatusLogWindow::MakeLayer()
{
    return std::make_unique<CStatusLogLayer>(m_log);
}

void CStatusLogWindow::UpdateTitle()
{
    SetTitle("Log");
}
