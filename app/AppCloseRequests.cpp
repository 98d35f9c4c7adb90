/*
 * Supplies the close-request object with four callbacks that read the application's state, and
 * hands window closes to that object to be put off.
 */
#include "app/AppMain.h"

#include "app/DialogRefCount.h"
#include "framework/ui/HfcMouse.h"
#include "model/MidiManager.h"

CCloseRequests::Hooks CAppMain::CloseRequestHooks()
{
    return {
        .transferRunning =
            [this] {
                return m_progress.IsRunning() || (m_midiManager != nullptr && m_midiManager->IsTransferRunning());
            },
        .stopTransfer =
            [this] {
                if (m_midiManager != nullptr)
                    m_midiManager->CancelTransfer();
            },
        .dialogOpen = [] { return GetDialogRefCount() > 0; },
        .inOwnLoop =
            [this] {
                const CHfcMouse* mouse = CHfcMouse::GetInstance();
                // True only in the outermost message loop: a running transfer pump or a mouse
                // capture makes it false.
                return m_pumpDepth == 0 && (mouse == nullptr || mouse->GetCapture() == nullptr);
            },
    };
}

bool CAppMain::DeferClose(HWND window)
{
    return m_closeRequests.Defer(window);
}
