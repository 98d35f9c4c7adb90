/*
 * Routes menu and accelerator commands. OnCommand refuses every command while a dialog is open or
 * the mouse is captured. It runs application-level commands itself and forwards document commands
 * to the active MDI child. Commands that load a library go through RunInNewLibraryWindow, which
 * closes the new window again when loading fails. Stepping to the adjacent program is rate-limited
 * by the incDecDelay setting, bracketed by broadcasts to every window, and ends by sending the new
 * program to the device.
 */
#include "app/AppMain.h"

#include "app/BaseWindow.h"
#include "app/CustomMenu.h"
#include "app/DialogRefCount.h"
#include "app/LastTransmittedProgram.h"
#include "app/LibraryWindows.h"
#include "app/PreferencesDialog.h"
#include "app/WindowManager.h"
#include "framework/ui/HfcKnobMode.h"
#include "framework/ui/HfcMouse.h"
#include "model/LibraryData.h"
#include "model/MidiManager.h"
#include "model/WindowEvents.h"

#include <platform/kernel.h>

#include <algorithm>

namespace {

// OnCommand's results: 0 when carried out, 1 when refused or unknown.
constexpr int kHandled = 0;
constexpr int kRefused = 1;
// The data kind of libraries that hold a program bank; only windows of this kind change or
// transmit programs when stepping.
constexpr int kProgramDataKind = 2;
// Highest valid program index; steps are clamped to 0..kLastProgram.
constexpr int kLastProgram = kProgramBankSize - 1;

}  // namespace

// Refused while any dialog holds a reference or a control has the mouse captured, so no command
// acts in the middle of a modal interaction or a drag.
bool CAppMain::CanRunCommand()
{
    const CHfcMouse* mouse = CHfcMouse::GetInstance();
    return GetDialogRefCount() == 0 && (mouse == nullptr || mouse->GetCapture() == nullptr);
}

CBaseWindow* CAppMain::ActiveWindow()
{
    // dynamic_cast gives null when the active child is not a CBaseWindow, which callers treat as
    // having no active window.
    return m_frame != nullptr ? dynamic_cast<CBaseWindow*>(m_frame->GetActiveChild()) : nullptr;
}

int CAppMain::OnCommand(UINT, WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    if (!CanRunCommand())
        return kRefused;
    CBaseWindow* active = ActiveWindow();
    // Each forwarded command does nothing without an active window.
    const auto forward = [active](void (CBaseWindow::*operation)()) {
        if (active != nullptr)
            (active->*operation)();
        // A forwarded command counts as handled even when there was no window to do it.
        return kHandled;
    };
    // Presets occupy one contiguous id range and the offset is the preset index, e.g.
    // kCommandFirstPreset + 3 loads preset 3.
    if (id >= kCommandFirstPreset && id <= kCommandLastPreset) {
        NewFromPreset(id - kCommandFirstPreset);
        return kHandled;
    }
    switch (id) {
    case kCommandNew: NewLibraryWindow(false); return kHandled;
    case kCommandOpen: OnFileOpen(); return kHandled;
    case kCommandSave: return forward(&CBaseWindow::OnFileSave);
    case kCommandSaveAs: return forward(&CBaseWindow::OnFileSaveAs);
    case kCommandSaveReport: return forward(&CBaseWindow::OnSaveReport);
    case kCommandImportN6:
        // Each import opens a fresh library window; a failed import closes it again, yet the
        // command still reports handled.
        RunInNewLibraryWindow([](CLibraryWindowInterface& library) { return library.ImportN6Library(); });
        return kHandled;
    case kCommandImportQT:
        RunInNewLibraryWindow([](CLibraryWindowInterface& library) { return library.ImportQTLibrary(); });
        return kHandled;
    case kCommandImportQTP:
        RunInNewLibraryWindow([](CLibraryWindowInterface& library) { return library.ImportQTPLibrary(); });
        return kHandled;
    case kCommandExit: OnFileExit(); return kHandled;
    case kCommandCut: return forward(&CBaseWindow::OnEditCut);
    case kCommandCopy: return forward(&CBaseWindow::OnEditCopy);
    case kCommandPaste: return forward(&CBaseWindow::OnEditPaste);
    case kCommandInitialize: return forward(&CBaseWindow::OnEditInitialize);
    case kCommandRevert: return forward(&CBaseWindow::OnRevertToSaved);
    case kCommandReceiveAllData: return forward(&CBaseWindow::OnReceiveAllData);
    case kCommandWriteAllData: return forward(&CBaseWindow::OnWriteAllData);
    case kCommandReceiveAll: return forward(&CBaseWindow::OnReceiveAll);
    case kCommandTransmitAll: return forward(&CBaseWindow::OnTransmitAll);
    case kCommandReceiveCurrent: return forward(&CBaseWindow::OnReceiveFromCurrent);
    case kCommandTransmitCurrent: return forward(&CBaseWindow::OnTransmitToCurrent);
    case kCommandShowValues: ToggleShowValues(); return kHandled;
    case kCommandPreferences: RunPreferencesCommand(); return kHandled;
    case kCommandMidiMonitor: OpenMidiMonitorWindow(); return kHandled;
    case kCommandStatusLog: OpenStatusLogWindow(); return kHandled;
    case kCommandPrevProgram: SelectAdjacentProgram(-1); return kHandled;
    case kCommandNextProgram: SelectAdjacentProgram(+1); return kHandled;
    case kCommandCloseWindow:
        // Refused until the first library window is marked ready; with receive-on-startup that
        // happens only when the receive's callback runs.
        if (!m_libraryWindowOpened)
            return kRefused;
        return forward(&CBaseWindow::OnCloseWindow);
    case kCommandVersion: OpenVersionWindow(); return kHandled;
    // Any id not listed here is refused.
    default: return kRefused;
    }
}

void CAppMain::OnFileOpen()
{
    // OpenAllData runs inside a new window; if it returns false the still-empty window is closed.
    RunInNewLibraryWindow([](CLibraryWindowInterface& library) { return library.OpenAllData(); });
}

void CAppMain::NewFromPreset(int index)
{
    RunInNewLibraryWindow([index](CLibraryWindowInterface& library) { return library.LoadFactoryPreset(index); });
}

// These overrides do what OnCommand's forwarding does, for callers that reach them directly; none
// acts without an active window.
void CAppMain::OnFileSave()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnFileSave();
}

void CAppMain::OnFileSaveAs()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnFileSaveAs();
}

void CAppMain::OnEditCut()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnEditCut();
}

void CAppMain::OnEditCopy()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnEditCopy();
}

void CAppMain::OnEditPaste()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnEditPaste();
}

void CAppMain::OnEditInitialize()
{
    if (CBaseWindow* active = ActiveWindow())
        active->OnEditInitialize();
}

// The frame's close is the one road out: it asks to save once, keeps the
// placement and the tool windows' settings, and its end quits the loop.
void CAppMain::OnFileExit()
{
    // SendMessageA is synchronous, so the frame's close handling has run by the time this returns.
    if (m_frame != nullptr && m_frame->GetHandle() != nullptr)
        SendMessageA(m_frame->GetHandle(), WM_CLOSE, 0, 0);
}

void CAppMain::RunPreferencesCommand()
{
    // Preferences need the MIDI manager, so this does nothing before it is created or after exit
    // has reset it.
    if (m_midiManager == nullptr)
        return;
    RunPreferences(m_frame != nullptr ? m_frame->GetHandle() : nullptr, m_settings, *m_midiManager, &HfcSetKnobMode);
}

void CAppMain::ToggleShowValues()
{
    // The setting flips first; then the menu check and every window learn the new value, sent as 1
    // or 0 in the first parameter.
    m_settings.showValueLayer = !m_settings.showValueLayer;
    CheckShowValues(m_settings.showValueLayer);
    if (m_windowManager != nullptr)
        m_windowManager->PostMessageToAll(kEventShowValues, m_settings.showValueLayer ? 1 : 0, 0, 0, 0, nullptr);
}

void CAppMain::SelectAdjacentProgram(int step)
{
    const DWORD now = GetTickCount();
    // Steps closer together than incDecDelay milliseconds are dropped, and a negative delay counts
    // as 0. Unsigned subtraction survives GetTickCount wrap-around: a last time of 0xFFFFFF00 and
    // a now of 0x100 give 0x200, i.e. 512 ms.
    if (m_anyStepTaken && now - m_lastStepTime < static_cast<DWORD>(std::max(m_settings.incDecDelay, 0)))
        return;
    // The time is recorded before the window check, so even a step that finds no active window
    // restarts the delay.
    m_anyStepTaken = true;
    m_lastStepTime = now;
    CBaseWindow* window = ActiveWindow();
    if (window == nullptr || m_windowManager == nullptr)
        return;
    const LONG_PTR document = window->GetDocumentId();
    const int old = window->GetProgramIndex();
    // Every step is bracketed: an opening broadcast with p2 0 before any change and a closing one
    // with p2 1 plus the old and target indexes. The closing one is sent even when nothing
    // changed.
    m_windowManager->PostMessageToAll(kEventSwitchBracket, document, 0, 0, 0, nullptr);
    int target = old + step;
    // Non-program windows change nothing, but their closing bracket still carries old + step as
    // the target.
    if (window->GetDataKind() == kProgramDataKind) {
        // At either end the clamp leaves target equal to old (e.g. kLastProgram + 1 becomes
        // kLastProgram), so no change is broadcast or transmitted.
        target = std::clamp(target, 0, kLastProgram);
        if (target != old) {
            m_windowManager->PostMessageToAll(kEventProgramSwitch, document, 1, old, target, nullptr);
            m_windowManager->PostMessageToAll(kEventProgramDataChanged, target, -1, document, target, nullptr);
            m_windowManager->PostMessageToAll(kEventProgramReplaced, target, -1, document, target, nullptr);
            TransmitWindowProgram(window, target);
        }
    }
    m_windowManager->PostMessageToAll(kEventSwitchBracket, document, 1, old, target, nullptr);
}

void CAppMain::TransmitWindowProgram(CBaseWindow* window, int program)
{
    // Transmission needs a ready MIDI manager and a program-bank window with a document list;
    // otherwise the step stays local.
    if (m_midiManager == nullptr || !m_midiManager->IsReady() || window->GetDocumentList() == nullptr ||
        window->GetDataKind() != kProgramDataKind)
        return;
    ProgramBank* bank = window->GetDocumentList()->GetProgramBank();
    if (bank == nullptr || program < 0 || program > kLastProgram)
        return;
    // Skips the program already recorded as last transmitted for this document.
    if (IsLastTransmittedProgram(window->GetDocumentId(), program))
        return;
    CProgram& record = (*bank)[static_cast<std::size_t>(program)];
    // Records the program before writing it, so the check above suppresses the next identical
    // request.
    StoreLastTransmittedProgram(&record, window->GetDocumentId(), program);
    m_midiManager->WriteProgram(record, -1, true);
}

void CAppMain::CheckShowValues(bool checked)
{
    // These wrappers tolerate a missing menu or frame, which exit resets.
    if (m_customMenu != nullptr)
        m_customMenu->SetShowValuesCheck(checked);
}

void CAppMain::ApplyMenuKind(int kind)
{
    if (m_customMenu != nullptr)
        m_customMenu->SetEditMenuTexts(kind);
}

void CAppMain::AddChildWindow(CBaseWindow* window)
{
    if (m_frame != nullptr)
        m_frame->LinkChildWindow(window);
}

void CAppMain::RemoveChildWindow(CBaseWindow* window)
{
    if (m_frame != nullptr)
        m_frame->UnlinkChildWindow(window);
}
