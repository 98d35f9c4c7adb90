// The library window's menu commands: the edit and transfer commands go to
// the layer of the page shown, the whole-device commands ask first.
#include "app/BaseLayer.h"
#include "app/LibraryWindowServices.h"
#include "app/MessageBoxes.h"
#include "editor/LibraryShell.h"
#include "editor/LibraryWindow.h"
#include "editor/ProgramListPage.h"
#include "framework/services/PslMessageDispatchEngine.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcMdiFrameWindow.h"
#include "model/MidiManager.h"
#include "model/WindowEvents.h"

// Callers test the result for null, so a page whose first layer is null makes each forwarding
// command below do nothing.
CBaseLayer* CLibraryWindow::ShownPageLayer() const
{
    return PageLayers(GetCurrentPage())[0];
}

CProgramListPage* CLibraryWindow::ShownProgramList() const
{
    // Null on every page but the program page, and also when the held page is not a
    // CProgramListPage, so the edit commands then do nothing.
    return GetCurrentPage() == kProgramPage ? dynamic_cast<CProgramListPage*>(m_programList.get()) : nullptr;
}

void CLibraryWindow::OnFileSave()
{
    SaveAllData();
}

void CLibraryWindow::OnFileSaveAs()
{
    SaveAllDataAs();
}

void CLibraryWindow::OnSaveReport()
{
    // Only the program page has a report, and only once its list exists.
    if (GetCurrentPage() == kProgramPage && m_programList != nullptr)
        m_programList->OnSaveReport();
}

void CLibraryWindow::OnEditCut()
{
    CProgramListPage* list = ShownProgramList();
    if (list == nullptr)
        return;
    // Busy with a transfer or a load: the command is dropped.
    if (library_shell::IsProgressBusy())
        return;
    // Copy comes first so the programs are taken before Initialize resets them; cut passes 0 where
    // the Initialize command passes 1.
    list->Copy();
    list->Initialize(0);
}

void CLibraryWindow::OnEditCopy()
{
    // Unlike cut, copy, paste and Initialize go ahead even while a transfer or load is busy.
    if (CProgramListPage* list = ShownProgramList())
        list->Copy();
}

void CLibraryWindow::OnEditPaste()
{
    if (CProgramListPage* list = ShownProgramList())
        list->Paste();
}

void CLibraryWindow::OnEditInitialize()
{
    if (CProgramListPage* list = ShownProgramList())
        list->Initialize(1);
}

void CLibraryWindow::OnReceiveCurrent()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->ReceiveFromCurrent();
}

void CLibraryWindow::OnTransmitCurrent()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->TransmitToCurrent();
}

void CLibraryWindow::OnReceiveAll()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->OnReceiveAll();
}

void CLibraryWindow::OnTransmitAll()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->OnTransmitAll();
}

void CLibraryWindow::OnReceiveProgram()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->OnReceiveProgram();
}

void CLibraryWindow::OnTransmitProgram()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->OnTransmitProgram();
}

void CLibraryWindow::OnRevertToSaved()
{
    if (CBaseLayer* layer = ShownPageLayer())
        layer->OnRevertToSaved();
}

void CLibraryWindow::NotifyProgramChanged(int a, int b, int c)
{
    // The three numbers are passed on unchanged, to the shown page's layer only.
    if (CBaseLayer* layer = ShownPageLayer())
        layer->NotifyProgramChanged(a, b, c);
}

void CLibraryWindow::OnReceiveFromCurrent()
{
    // These two go to the program list itself, while OnReceiveCurrent and OnTransmitCurrent go to
    // the shown page's layer.
    if (GetCurrentPage() == kProgramPage && m_programList != nullptr)
        m_programList->ReceiveFromCurrent();
}

void CLibraryWindow::OnTransmitToCurrent()
{
    if (GetCurrentPage() == kProgramPage && m_programList != nullptr)
        m_programList->TransmitToCurrent();
}

void CLibraryWindow::OnReceiveAllData()
{
    ReceiveAll();
}

void CLibraryWindow::OnWriteAllData()
{
    WriteAll();
}

void CLibraryWindow::ReceiveAll()
{
    CMidiManager* midi = library_shell::MidiManager();
    // The user is asked only when a library exists; declining, or having no MIDI manager, leaves
    // everything as it was.
    if (m_library == nullptr || !ConfirmAction("ReceiveAll") || midi == nullptr)
        return;
    // The window the command came from: this one or an edit window of it.
    const int audience = ActiveWindowNumber().value_or(GetWindowNumber());
    ReceiveAllInto(*midi, true, [this, audience] {
        // The data came from the device, not from the file, so the window is marked as changed
        // before the other windows are told.
        SetModified(true);
        BroadcastLibraryReplaced(audience);
    });
}

void CLibraryWindow::ReceiveAllInto(CMidiManager& midi, bool report, const std::function<void()>& showArrived)
{
    // `report` is passed straight through to the MIDI manager; the callback's flag says whether
    // the receive ran to its end.
    midi.ReceiveAll(*m_library, report, [&](bool ranToEnd) {
        if (ranToEnd)
            KeepGlobalAsSaved();
        // The programs that came before a failure are in the bank already.
        if (ranToEnd || midi.GetReceivedPrograms().any())
            showArrived();
    });
}

std::optional<int> CLibraryWindow::ActiveWindowNumber() const
{
    CHfcMdiFrameWindow* frame = GetFrame();
    // The active child is read from the MDI frame, so an edit window of this library that has
    // focus gives its own document id.
    const auto* active = frame != nullptr ? dynamic_cast<const CBaseWindow*>(frame->GetActiveChild()) : nullptr;
    if (active == nullptr)
        return std::nullopt;
    return active->GetDocumentId();
}

void CLibraryWindow::WriteAll()
{
    CMidiManager* midi = library_shell::MidiManager();
    // Same order as ReceiveAll: no prompt without a library.
    if (m_library != nullptr && ConfirmAction("WriteAll") && midi != nullptr)
        midi->WriteAll(*m_library);
}

void CLibraryWindow::BroadcastLibraryReplaced(int windowNumber)
{
    // The window number goes in the first parameter so the receivers can tell which window started
    // the replacement.
    SendMessageToAllChildWindow(kEventLibraryReplaced, windowNumber, -1);
}

void CLibraryWindow::PostReceiveOnStartup(std::function<void()> onEnded)
{
    // Stored before dispatching, because the handler may run at once inside Dispatch or directly
    // below, and must find it there.
    m_onStartupReceiveEnded = std::move(onEnded);
    CLibraryWindowServices* services = library_shell::Services();
    CPslMessageDispatchEngine* engine = services != nullptr ? services->GetDispatchEngine() : nullptr;
    // With no dispatch engine, or when dispatch fails, the message is handled at once on this
    // call.
    if (engine == nullptr || !engine->Dispatch(this, kReceiveOnStartupMessage, 0, 0, 0, 0, true))
        OnPslMessage(kReceiveOnStartupMessage, 0, 0, 0, 0);
}

void CLibraryWindow::OnPslMessage(int id, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR)
{
    if (id != kReceiveOnStartupMessage)
        return;
    // Pending messages are let through before the MIDI manager's readiness is checked.
    PumpMessages();
    CMidiManager* midi = library_shell::MidiManager();
    // Not marked: what the device holds at start-up is no change of the
    // user's, but where the user's changes begin.
    if (m_library != nullptr && midi != nullptr && midi->IsReady()) {
        ReceiveAllInto(*midi, false, [this] {
            // The received content becomes the saved content, so later edits are measured against
            // what the device held.
            m_savedContent.Take(*m_library);
            BroadcastLibraryReplaced(GetWindowNumber());
        });
    }
    // The callback is moved out and called in every case, even when no library exists or the
    // device is not ready, so a start-up caller always hears that it ended.
    if (auto ended = std::move(m_onStartupReceiveEnded))
        ended();
}
