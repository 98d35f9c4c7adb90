#pragma once
// Where a backend thread hands input to the sink of an open port, so that a
// close can wait out a delivery in progress and none follows it.
#include "backend.h"

#include <condition_variable>
#include <mutex>
#include <string>

namespace platform::midi {

class SinkSlot
{
public:
    void Attach(InputSink& sink);
    // Returns once no delivery is running; none starts afterwards.
    void Detach();
    // Bytes for the attached sink, dropped when there is none; with
    // returnBuffer the sink then hands back its partly filled buffer.
    void Deliver(const BYTE* data, std::size_t size, bool returnBuffer = false);
    // Bytes the system dropped before they reached the attached sink.
    void Lose(std::size_t size);
    // Messages the system dropped, at least this many, their bytes unknown.
    void LoseMessages(std::size_t atLeast);
    // The sender of the message the sink is inside went.
    void DropUnfinished();
    // The named sender fell silent in the message the sink is inside, which
    // is cut off.
    void SenderFellSilent(const std::string& sender);

private:
    // Runs the call on the attached sink, if any, while a detach waits for it.
    template <class Call>
    void WithSink(const Call& call)
    {
        InputSink* sink;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (sink_ == nullptr)
                return;
            sink = sink_;
            delivering_ = true;
        }
        call(*sink);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            delivering_ = false;
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    InputSink* sink_ = nullptr;
    bool delivering_ = false;
};

// An open input port that is its slot's attachment.
class SlotConnection final : public InputConnection
{
public:
    SlotConnection(SinkSlot& slot, InputSink& sink) : slot_(slot) { slot_.Attach(sink); }
    ~SlotConnection() override { slot_.Detach(); }

private:
    SinkSlot& slot_;
};

}  // namespace platform::midi
