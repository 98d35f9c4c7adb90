// Window-manager posts: always queued and delivered in posting order on the
// message thread, broadcast or to one target that is still registered, and
// safe against listeners that come and go during a delivery.
#include "app/WindowManager.h"
#include "model/WindowEvents.h"

#include "message_thread.h"
#include "services/TraceRecorder.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One delivery as a listener saw it; the defaulted equality lets a test check every field of a
// delivery, sender pointer and thread included, in one expectation.
struct Received
{
    std::string listener;
    int event;
    // The four parameters exactly as posted; LONG_PTR is wide enough to carry a pointer, which the
    // text-reference check in the first test relies on.
    LONG_PTR p1, p2, p3, p4;
    CWindowManagerListener* sender;
    // Id of the thread the handler ran on, compared with messageThread to show that deliveries
    // happen on the message thread.
    DWORD thread;

    bool operator==(const Received&) const = default;
};

// A listener that appends each delivery to a log shared by all windows and then runs an optional
// hook, so a test can act from inside a handler.
class Window final : public CWindowManagerListener
{
public:
    Window(std::vector<Received>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Run after the delivery is logged; a test sets it to post, add or remove listeners in the
    // middle of a delivery, or to clear itself.
    std::function<void(int event)> onMessage;
    CWindowManager* manager = nullptr;

    void OnWindowManagerMessage(CWindowManager* from, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4,
                                CWindowManagerListener* sender) override
    {
        // Records which manager delivered, so a test can check that it is the fixture's manager.
        manager = from;
        // Logging comes before the hook, so a hook that reads log.size() already counts its own
        // delivery, as the size-1 check in PostsFromAHandlerArriveInOrderAfterItReturns expects.
        m_log.push_back({m_name, event, p1, p2, p3, p4, sender, GetCurrentThreadId()});
        if (onMessage)
            onMessage(event);
    }

private:
    // A reference, so that deliveries to every listener land in one vector in the order they
    // happened; the fixture declares log before a, b and c, so it is destroyed after them.
    std::vector<Received>& m_log;
    std::string m_name;
};

class WindowManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Registration order is a, b, c, and the broadcasts below are expected to arrive in that
        // order.
        for (Window* window : {&a, &b, &c})
            ASSERT_TRUE(manager.AddListener(window));
    }
    // Pumps once more, so no test ends with posts still waiting in the engine while its listeners
    // and manager are destroyed.
    void TearDown() override { PumpAll(); }

    // Who received which event, in order.
    std::vector<std::string> Deliveries() const
    {
        // Each entry is the listener's name followed by the event number: listener a receiving
        // event 1 gives "a1".
        std::vector<std::string> seen;
        for (const Received& received : log)
            seen.push_back(received.listener + std::to_string(received.event));
        return seen;
    }

    // Taken while the fixture is constructed, on the same thread that later calls PumpAll.
    const DWORD messageThread = GetCurrentThreadId();
    // Declared before manager, so it is built first and destroyed after the manager that posts
    // through it.
    CPslMessageDispatchEngine engine;
    CWindowManager manager{engine};
    std::vector<Received> log;
    // Declared after log, which each window holds by reference.
    Window a{log, "a"}, b{log, "b"}, c{log, "c"};
};

TEST_F(WindowManagerTest, ABroadcastReachesEveryListenerLaterInRegistrationOrder)
{
    // The sender is carried only as data: b also receives the broadcast and sees &b as its sender.
    EXPECT_TRUE(manager.PostMessageToAll(kEventProgramDataChanged, 12, -1, 3, 12, &b));
    EXPECT_TRUE(log.empty()) << "queued even from the message thread";
    PumpAll();
    ASSERT_EQ(log.size(), 3u);
    // Each of the three entries must match field for field, thread included, in registration
    // order.
    for (const auto& [received, name] : {std::pair{log[0], "a"}, {log[1], "b"}, {log[2], "c"}})
        EXPECT_EQ(received, (Received{name, kEventProgramDataChanged, 12, -1, 3, 12, &b, messageThread}));
    EXPECT_EQ(a.manager, &manager);

    // A text reference travels whole in a parameter.
    static const char text[] = "message line";
    // Only the pointer value is posted; static storage keeps the text alive until PumpAll, and the
    // check compares addresses, not contents.
    manager.PostMessageToAll(kEventMessageLine, reinterpret_cast<LONG_PTR>(text), 0, 0, 0, nullptr);
    PumpAll();
    EXPECT_EQ(reinterpret_cast<const char*>(log.back().p1), text);
}

TEST_F(WindowManagerTest, PostsFromAHandlerArriveInOrderAfterItReturns)
{
    // Set as the last step of a's handler; b's hook checks it, which shows that b's delivery of
    // the same broadcast waits until a's handler has returned.
    bool handlerReturned = false;
    a.onMessage = [&](int event) {
        if (event != kEventProgramReceived)
            return;
        // Both posts go behind the first broadcast's remaining deliveries to b and c: the
        // broadcast first, then the post to c alone.
        manager.PostMessageToAll(kEventProgramReplaced, 0, 0, 0, 0, &a);
        manager.PostMessageTo(&c, kEventNameChanged, 0, 0, 0, 0, &a);
        EXPECT_EQ(log.size(), 1u) << "nothing runs inside the posting code";
        handlerReturned = true;
    };
    b.onMessage = [&](int) { EXPECT_TRUE(handlerReturned); };
    manager.PostMessageToAll(kEventProgramReceived, 0, 0, 0, 0, nullptr);
    PumpAll();
    // The first broadcast reaches a, b, c; then the broadcast posted in a's handler; then the
    // targeted post reaches c only.
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2", "c3"}));
}

TEST_F(WindowManagerTest, ATargetedPostReachesOnlyItsTargetWhileRegistered)
{
    // A registered target is accepted; a null target is refused and nothing reaches anyone.
    EXPECT_TRUE(manager.PostMessageTo(&b, kEventPageTab, 5, 0, 0, 0, &a));
    EXPECT_FALSE(manager.PostMessageTo(nullptr, kEventPageTab, 5, 0, 0, 0, &a));
    PumpAll();
    // Only b receives; no other listener sees a targeted post.
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"b24"}));
    EXPECT_EQ(log[0].sender, &a);

    // A target that left before the delivery gets nothing.
    log.clear();
    // Accepted while c is registered; the removal before the pump is what stops the delivery.
    manager.PostMessageTo(&c, kEventPageTab, 1, 0, 0, 0, nullptr);
    ASSERT_TRUE(manager.RemoveListener(&c));
    PumpAll();
    EXPECT_TRUE(log.empty());

    // Nor does one that was never registered.
    Window stranger{log, "stranger"};
    // Its return value is not checked here; the test only checks that nothing is delivered.
    manager.PostMessageTo(&stranger, kEventPageTab, 1, 0, 0, 0, nullptr);
    PumpAll();
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowManagerTest, ListenersMayLeaveOrJoinDuringADelivery)
{
    Window late{log, "late"};
    a.onMessage = [&](int) {
        EXPECT_TRUE(manager.RemoveListener(&b));  // later in this round: not called
        EXPECT_TRUE(manager.RemoveListener(&a));  // itself
        EXPECT_TRUE(manager.AddListener(&late));  // only from the next post on
        a.onMessage = nullptr;
    };
    // Both posts are queued before pumping, so the changes a makes while the first is delivered
    // already apply to the second.
    manager.PostMessageToAll(kEventDataModified, 0, 0, 0, 0, nullptr);
    manager.PostMessageToAll(kEventLogLineAdded, 0, 0, 0, 0, nullptr);
    PumpAll();
    // a handles event 14 and removes b and itself, so b is skipped and c gets 14; the second post
    // reaches c, then late, which was added last.
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"a14", "c14", "c15", "late15"}));

    // A listener removed while posts for it wait no longer gets them.
    log.clear();
    manager.PostMessageToAll(kEventListRefill, 0, 0, 0, 0, nullptr);
    // Removed after its post was queued but before the pump.
    EXPECT_TRUE(manager.RemoveListener(&late));
    EXPECT_FALSE(manager.RemoveListener(&late)) << "not registered any more";
    PumpAll();
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"c16"}));
}

TEST_F(WindowManagerTest, PostsFromAnotherThreadAreDeliveredOnTheMessageThread)
{
    // Both posts are made on a second thread; nothing runs until this thread pumps, and then they
    // arrive in posting order.
    FromOtherThread([&] {
        EXPECT_TRUE(manager.PostMessageToAll(kEventProgramDataChanged, 1, -1, 0, 1, nullptr));
        EXPECT_TRUE(manager.PostMessageToAll(kEventProgramReplaced, 1, -1, 0, 1, nullptr));
    });
    EXPECT_TRUE(log.empty());
    PumpAll();
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"a7", "b7", "c7", "a2", "b2", "c2"}));
    for (const Received& received : log)
        EXPECT_EQ(received.thread, messageThread);
}

TEST_F(WindowManagerTest, RegistrationOffTheMessageThreadIsRefused)
{
    Window other{log, "other"};
    TraceRecorder trace;
    // Both start true, so a false result can only come from the calls.
    bool added = true, removed = true;
    FromOtherThread([&] {
        added = manager.AddListener(&other);
        removed = manager.RemoveListener(&a);
    });
    EXPECT_FALSE(added);
    EXPECT_FALSE(removed);
    // One trace line for each refused call, two in all.
    EXPECT_EQ(trace.lines(), (std::vector<std::string>(2, "[CWindowManager] This is not the message thread!!")));
    // A null listener is refused even on the message thread.
    EXPECT_FALSE(manager.AddListener(nullptr));

    manager.PostMessageToAll(kEventTitlesChanged, 0, 0, 0, 0, nullptr);
    PumpAll();
    // The refused calls changed nothing: a, b and c are still registered in their order.
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"a0", "b0", "c0"}));
}

TEST_F(WindowManagerTest, UndeliveredAndStrayMessagesLeaveNothingBehind)
{
    // No listeners: the record goes without effect (the leak checker
    // watches the records).
    CWindowManager empty(engine);
    // A broadcast with no listener registered is still accepted.
    EXPECT_TRUE(empty.PostMessageToAll(kEventProgramDataChanged, 0, 0, 0, 0, nullptr));
    PumpAll();

    // Another channel, or an unknown record, is ignored.
    manager.OnPslMessage(3916, 0, 0, 0, 0);
    manager.OnPslMessage(CWindowManager::kChannel, 0, 0, 0, 0);
    EXPECT_TRUE(log.empty());

    // Posts still queued when their manager and engine go are freed.
    auto engine2 = std::make_unique<CPslMessageDispatchEngine>();
    // The manager goes first and its engine after it, with one post still pending between them.
    auto doomed = std::make_unique<CWindowManager>(*engine2);
    doomed->PostMessageToAll(kEventProgramDataChanged, 0, 0, 0, 0, nullptr);
    doomed.reset();
    engine2.reset();
}

TEST_F(WindowManagerTest, WindowNumbersAreUniqueFromZero)
{
    // Numbers start at zero and rise by one with each call.
    EXPECT_EQ(manager.TakeWindowNumber(), 0);
    EXPECT_EQ(manager.TakeWindowNumber(), 1);
    EXPECT_EQ(manager.TakeWindowNumber(), 2);
}

}  // namespace
