/*
 * Keeps each thread's queue in a process-wide map from thread id to a shared queue, and makes each
 * queue lock and wake. Every producer (Post, PostIfRoom, PostQuit, Send, SetWaiter) changes state
 * under the queue's mutex and then calls Wake. Wake moves the generation on and rouses both the
 * condition variable and any installed EventWaiter. A consumer reads Generation, looks for work,
 * and passes that value to WaitForChange, so a change made between the look and the wait returns
 * at once instead of being slept through. A thread's end removes and closes its queue, and a clock
 * change wakes every queue.
 */
#include "message_queue.h"

#include "clock.h"
#include "thread_registry.h"

#include <platform/kernel.h>

#include <chrono>
#include <unordered_map>

namespace platform::detail {
namespace {

struct QueueRegistry
{
    std::mutex mutex;
    std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
};

void ForgetQueue(DWORD threadId);
void WakeAllQueues();

// Never destroyed: threads may end while the process exits.
QueueRegistry& Registry()
{
    // Built on the first call, and the two hooks are added inside the same initializer, so each is
    // registered exactly once.
    static QueueRegistry* registry = [] {
        AddThreadExitHook(ForgetQueue);
        AddClockListener(WakeAllQueues);
        return new QueueRegistry;
    }();
    return *registry;
}

void ForgetQueue(DWORD threadId)
{
    // The queue is taken out under the registry lock but closed after releasing it, so the senders
    // woken by Close run without the registry lock held.
    std::shared_ptr<MessageQueue> queue;
    {
        auto& registry = Registry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.queues.find(threadId);
        if (found == registry.queues.end())
            return;
        queue = std::move(found->second);
        registry.queues.erase(found);
    }
    queue->Close();
}

void WakeAllQueues()
{
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // Each owner sleeping in WaitForChange returns and looks again.
    for (auto& [id, queue] : registry.queues)
        queue->Wake();
}

std::shared_ptr<MessageQueue> FindQueue(DWORD threadId)
{
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.queues.find(threadId);
    return found == registry.queues.end() ? nullptr : found->second;
}

}  // namespace

bool MessageFilter::Accepts(HWND target, UINT message) const
{
    // A null window matches every target. A range of 0 to 0 matches every message, and any other
    // range is inclusive at both ends.
    if (window && target != window)
        return false;
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

void MessageQueue::Post(const MSG& msg)
{
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(msg);
    }
    Wake();
}

bool MessageQueue::PostIfRoom(const MSG& msg, std::size_t room)
{
    {
        std::lock_guard lock(mutex_);
        if (closed_ || posted_.size() >= room)
            return false;
        posted_.push_back(msg);
    }
    Wake();
    return true;
}

bool MessageQueue::TakePosted(const MessageFilter& filter, bool remove, MSG* msg)
{
    std::lock_guard lock(mutex_);
    // Scans oldest first and returns the first match. With remove false the message stays queued,
    // which gives a peek.
    for (auto it = posted_.begin(); it != posted_.end(); ++it) {
        if (!filter.Accepts(it->hwnd, it->message))
            continue;
        *msg = *it;
        if (remove)
            posted_.erase(it);
        return true;
    }
    return false;
}

void MessageQueue::PostQuit(int exitCode)
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        exitCode_ = exitCode;
    }
    Wake();
}

bool MessageQueue::TakeQuit(bool remove, MSG* msg)
{
    std::lock_guard lock(mutex_);
    if (!quit_)
        return false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode_), 0, timeGetTime(), {0, 0}};
    if (remove)
        quit_ = false;
    return true;
}

void MessageQueue::Send(const std::shared_ptr<SentMessage>& sent)
{
    bool queued = false;
    {
        std::lock_guard lock(mutex_);
        // The closed check sits under the same lock that Close holds while it swaps the list out,
        // so no send can be queued after Close and then be left waiting. Otherwise the send
        // completes at once with 0.
        if (!closed_) {
            sent_.push_back(sent);
            queued = true;
        }
    }
    if (queued)
        Wake();
    else
        Complete(*sent, 0);
}

std::shared_ptr<SentMessage> MessageQueue::TakeSent()
{
    std::lock_guard lock(mutex_);
    if (sent_.empty())
        return nullptr;
    auto sent = std::move(sent_.front());
    sent_.pop_front();
    return sent;
}

void MessageQueue::Complete(SentMessage& sent, LRESULT result)
{
    // The result is stored before the atomic done flag. A sender that sees done also sees the
    // result, and the wake lets its wait return.
    sent.result = result;
    sent.done = true;
    if (sent.sender)
        sent.sender->Wake();
}

std::uint64_t MessageQueue::Generation()
{
    std::lock_guard lock(mutex_);
    return generation_;
}

void MessageQueue::Wake()
{
    EventWaiter* waiter;
    {
        std::lock_guard lock(mutex_);
        // The waiter is read under the lock together with the bump, but it is notified after the
        // lock is released.
        ++generation_;
        waiter = waiter_;
    }
    changed_.notify_all();
    if (waiter)
        waiter->Wake();
}

void MessageQueue::WaitForChange(std::uint64_t seen, DWORD timeoutMs)
{
    std::unique_lock lock(mutex_);
    // If any wake came after `seen`, this returns without sleeping. With a waiter installed, the
    // sleep is handed to it after unlocking, because Wake also wakes that waiter.
    if (generation_ != seen)
        return;
    if (waiter_) {
        EventWaiter* waiter = waiter_;
        lock.unlock();
        waiter->Wait(timeoutMs);
        return;
    }
    auto changed = [&] { return generation_ != seen; };
    // The predicate absorbs spurious wake-ups. A finite timeout returns when it runs out, even
    // with no change.
    if (timeoutMs == INFINITE)
        changed_.wait(lock, changed);
    else
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), changed);
}

void MessageQueue::SetWaiter(EventWaiter* waiter)
{
    {
        std::lock_guard lock(mutex_);
        waiter_ = waiter;
    }
    // The wake makes a thread already asleep on the condition variable return, so its next wait
    // goes through the new waiter.
    Wake();
}

void MessageQueue::Close()
{
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // Pending sends are swapped out under the lock and completed after it is released. Posted
        // messages are dropped, and the quit flag is left as it was.
        pending.swap(sent_);
        posted_.clear();
    }
    for (auto& sent : pending)
        Complete(*sent, 0);
}

bool MessageQueue::IsClosed()
{
    std::lock_guard lock(mutex_);
    return closed_;
}

std::shared_ptr<MessageQueue> CurrentQueue()
{
    DWORD threadId = GetCurrentThreadId();
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    // operator[] inserts an empty pointer on the first call from this thread, and the queue is
    // made in its place.
    auto& queue = registry.queues[threadId];
    if (!queue)
        queue = std::make_shared<MessageQueue>(threadId);
    return queue;
}

std::shared_ptr<MessageQueue> QueueOfThread(DWORD threadId)
{
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.queues.find(threadId);
    if (found != registry.queues.end())
        return found->second;
    // Checked under the registry lock: an ending thread stops being alive
    // before its queue is forgotten, so no queue outlives its thread.
    if (!IsThreadAlive(threadId))
        return nullptr;
    return registry.queues[threadId] = std::make_shared<MessageQueue>(threadId);
}

void SetThreadEventWaiter(DWORD threadId, EventWaiter* waiter)
{
    // Makes the queue if it is missing, so the waiter is in place before the first message. For a
    // thread that is not alive this does nothing.
    if (auto queue = QueueOfThread(threadId))
        queue->SetWaiter(waiter);
}

bool WakeThread(DWORD threadId)
{
    // Unlike QueueOfThread, this never makes a queue: it returns false for a thread that has none
    // yet.
    auto queue = FindQueue(threadId);
    if (queue)
        queue->Wake();
    return queue != nullptr;
}

}  // namespace platform::detail
