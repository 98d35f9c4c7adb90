#include "app/CloseRequests.h"

#include <platform/messaging.h>
#include <platform/window.h>

#include <algorithm>
#include <utility>

bool CCloseRequests::Defer(HWND window)
{
    if (m_hooks.transferRunning()) {
        if (std::find(m_kept.begin(), m_kept.end(), window) == m_kept.end())
            m_kept.push_back(window);
        m_hooks.stopTransfer();
        return true;
    }
    return m_hooks.dialogOpen();
}

void CCloseRequests::OnMMTimer(CMMTimer* /*timer*/)
{
    if (m_kept.empty() || m_hooks.transferRunning() || m_hooks.dialogOpen() || !m_hooks.inOwnLoop())
        return;
    // Posted, so each close runs from the message loop and not from inside
    // the timer's round of listeners.
    for (HWND window : std::exchange(m_kept, {}))
        if (IsWindow(window))
            PostMessageA(window, WM_CLOSE, 0, 0);
}
