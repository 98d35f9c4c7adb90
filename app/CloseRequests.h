#pragma once
// Requests to close a window that come while a transfer pumps messages.
// The window may not go then: the transfer still writes into the data that
// it shows. So the transfer is asked to stop, as its Cancel does, and the
// request is given again once the transfer has ended and the editor waits
// in its own message loop; the usual questions follow and nothing is freed
// under a running transfer. While a dialog is open a close is refused: the
// dialog has disabled the windows under it.
#include "app/MMTimer.h"

#include <platform/types.h>

#include <functional>
#include <utility>
#include <vector>

class CCloseRequests : public CMMTimerListener
{
public:
    struct Hooks
    {
        // A transfer or a port scan runs.
        std::function<bool()> transferRunning;
        // Asks the running transfer to stop.
        std::function<void()> stopTransfer;
        // A dialog or a message box is open.
        std::function<bool()> dialogOpen;
        // The editor waits in its own message loop, not in a nested one,
        // with no mouse capture.
        std::function<bool()> inOwnLoop;
    };

    explicit CCloseRequests(Hooks hooks) : m_hooks(std::move(hooks)) {}

    // True when the window must not close now; a request that comes during
    // a transfer is kept for its end.
    bool Defer(HWND window);
    // The kept requests, sent again to the windows still there once no
    // transfer runs, no dialog is open and the editor is in its own loop.
    void OnMMTimer(CMMTimer* timer) override;

private:
    Hooks m_hooks;
    std::vector<HWND> m_kept;
};
