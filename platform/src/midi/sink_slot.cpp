#include "sink_slot.h"

namespace platform::midi {

// Attach and Detach change sink_ under the same lock that WithSink reads it under.
void SinkSlot::Attach(InputSink& sink)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = &sink;
}

void SinkSlot::Detach()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Clearing sink_ before the wait stops new deliveries, and the wait covers one already past
    // the check, so once Detach returns no call reaches the old sink.
    sink_ = nullptr;
    idle_.wait(lock, [this] { return !delivering_; });
}

void SinkSlot::Deliver(const BYTE* data, std::size_t size, bool returnBuffer)
{
    WithSink([&](InputSink& sink) {
        sink.Receive(data, size);
        if (returnBuffer)
            sink.ReturnBuffer();
    });
}

void SinkSlot::Lose(std::size_t size)
{
    WithSink([&](InputSink& sink) { sink.Lost(size); });
}

void SinkSlot::LoseMessages(std::size_t atLeast)
{
    WithSink([&](InputSink& sink) { sink.MessagesLost(atLeast); });
}

void SinkSlot::DropUnfinished()
{
    WithSink([](InputSink& sink) { sink.DropUnfinished(); });
}

void SinkSlot::SenderFellSilent(const std::string& sender)
{
    WithSink([&](InputSink& sink) {
        sink.SenderFellSilent(sender);
        // The sender is reported and then its unfinished message is dropped, both in one delivery,
        // so a detach cannot come between them.
        sink.DropUnfinished();
    });
}

}  // namespace platform::midi
