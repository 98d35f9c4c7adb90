// The command operations of the base window: each goes on to the main
// layer, to the owner window or nowhere, and does nothing without it.
#include "app/BaseLayer.h"
#include "app/BaseWindow.h"
#include "app/EditorShellServices.h"
#include "app/ValueDisplayLayer.h"

bool CBaseWindow::CloseWindow(bool /*force*/)
{
    // Destroy runs only when CanClose agrees. The force flag is ignored here.
    return CanClose() && Destroy();
}

void CBaseWindow::SetModified(bool modified)
{
    // Without an owner the flag is dropped. The owner may pass it on in turn, up to the library
    // window.
    if (m_ownerWindow != nullptr)
        m_ownerWindow->SetModified(modified);
}

bool CBaseWindow::IsModified()
{
    // A window without an owner always reports itself unmodified.
    return m_ownerWindow != nullptr && m_ownerWindow->IsModified();
}

void CBaseWindow::OnFileSave()
{
    if (m_ownerWindow != nullptr)
        m_ownerWindow->OnFileSave();
}

void CBaseWindow::OnFileSaveAs()
{
    if (m_ownerWindow != nullptr)
        m_ownerWindow->OnFileSaveAs();
}

void CBaseWindow::OnSaveReport()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->OnSaveReport();
}

void CBaseWindow::OnReceiveCurrent()
{
    // Receive Current and Receive From Current both reach the same layer call.
    if (m_mainLayer != nullptr)
        m_mainLayer->ReceiveFromCurrent();
}

void CBaseWindow::OnTransmitCurrent()
{
    // Transmit Current and Transmit To Current both reach the same layer call.
    if (m_mainLayer != nullptr)
        m_mainLayer->TransmitToCurrent();
}

void CBaseWindow::OnReceiveAll()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->OnReceiveAll();
}

void CBaseWindow::OnTransmitAll()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->OnTransmitAll();
}

void CBaseWindow::OnReceiveProgram()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->OnReceiveProgram();
}

void CBaseWindow::OnTransmitProgram()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->OnTransmitProgram();
}

void CBaseWindow::OnReceiveFromCurrent()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->ReceiveFromCurrent();
}

void CBaseWindow::OnTransmitToCurrent()
{
    if (m_mainLayer != nullptr)
        m_mainLayer->TransmitToCurrent();
}

void CBaseWindow::OnReceiveAllData()
{
    if (m_ownerWindow != nullptr)
        m_ownerWindow->OnReceiveAllData();
}

void CBaseWindow::OnWriteAllData()
{
    if (m_ownerWindow != nullptr)
        m_ownerWindow->OnWriteAllData();
}

void CBaseWindow::OnCloseWindow()
{
    // A put-off close closes nothing, not even the dependent windows, so the window and its
    // dependents stay together.
    if (IsCloseDeferred())
        return;
    // Dependents go first, so none is left pointing at this window after it is destroyed.
    CloseDependentWindows();
    CloseWindow(false);
}

void CBaseWindow::NotifyProgramChanged(int a, int b, int c)
{
    if (m_mainLayer != nullptr)
        m_mainLayer->NotifyProgramChanged(a, b, c);
}

void CBaseWindow::SendMessageToAllChildWindow(int event, LONG_PTR p1, LONG_PTR p2)
{
    // Nothing is sent without a window manager. This window goes along as the sender.
    if (CWindowManager* manager = editor_shell::WindowManager())
        manager->PostMessageToAll(event, p1, p2, 0, 0, this);
}

void CBaseWindow::SendMessageToAllBankWindow(int event, LONG_PTR p1, LONG_PTR p2)
{
    // Bank windows get the same broadcast as every child window.
    SendMessageToAllChildWindow(event, p1, p2);
}

bool CBaseWindow::IsLayerCapturing()
{
    // The main layer is asked first, then each value display that exists. The first one capturing
    // ends the search.
    if (m_mainLayer != nullptr && m_mainLayer->IsCapturingControl())
        return true;
    for (auto& display : m_valueDisplays)
        if (display != nullptr && display->IsCapturingControl())
            return true;
    return false;
}
