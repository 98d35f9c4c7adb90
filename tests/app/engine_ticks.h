#pragma once
// A test's hand on the running application: its action runs on each tick of
// a timer of the dispatch engine, in whatever message loop the message
// thread is in (a transfer's wait or a message box's among them), as the
// user's clicks and the window manager's requests would arrive.
#include "framework/services/PslMessageDispatchEngine.h"

#include <functional>
#include <utility>

namespace app_test {

class CEngineTicks : public CPslMessageDispatchListener
{
public:
    CEngineTicks(CPslMessageDispatchEngine& engine, int intervalMs, std::function<void()> tick)
        : m_engine(engine), m_tick(std::move(tick))
    {
        if (m_engine.RegisterTimer(this, m_timerId))
            m_engine.SetTimerInterval(m_timerId, intervalMs);
    }
    ~CEngineTicks() { m_engine.UnregisterTimer(m_timerId); }
    CEngineTicks(const CEngineTicks&) = delete;
    CEngineTicks& operator=(const CEngineTicks&) = delete;

    void OnPslTimer(int) override { m_tick(); }

private:
    CPslMessageDispatchEngine& m_engine;
    std::function<void()> m_tick;
    int m_timerId = 0;
};

}  // namespace app_test
