#include "alsa_receivers.h"

#include "../clock.h"

#include <algorithm>
#include <cerrno>

namespace platform::midi {

void AlsaReceivers::Receive(int port, Receiver& receiver)
{
    std::lock_guard<std::mutex> lock(mutex_);
    receivers_[port] = &receiver;
}

void AlsaReceivers::StopReceiving(int port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    receivers_.erase(port);
}

AlsaReceivers::Wake AlsaReceivers::Serve(InputQueue* queue, bool readable)
{
    const bool gone = queue != nullptr && !ReadAll(*queue, readable);
    return Wake{Tick(), gone};
}

bool AlsaReceivers::ReadAll(InputQueue& queue, bool readable)
{
    snd_seq_event_t* event = nullptr;
    int result;
    bool read = false;
    while ((result = queue.Next(event)) >= 0 || result == -ENOSPC) {
        if (result == -ENOSPC)
            Lose(queue.RefusedSinceLastLook());
        else
            Dispatch(*event);
        read = true;
    }
    if (result != -EAGAIN)
        return false;
    // Readable yet nothing read: the next event does not fit the read
    // buffer and would be offered again at once, for ever.
    if (readable && !read) {
        queue.DropAll();
        Lose(1);
    }
    return true;
}

void AlsaReceivers::Dispatch(const snd_seq_event_t& event)
{
    // Under the lock, so that a port that stops receiving is never called afterwards.
    std::lock_guard<std::mutex> lock(mutex_);
    if (const auto found = receivers_.find(event.dest.port); found != receivers_.end())
        found->second->Event(event);
}

void AlsaReceivers::Lose(std::size_t atLeast)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [port, receiver] : receivers_)
        receiver->Lost(atLeast);
}

int AlsaReceivers::Tick()
{
    std::optional<std::uint64_t> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& [port, receiver] : receivers_) {
            if (const std::optional<std::uint64_t> wanted = receiver->Tick())
                due = std::min(due.value_or(*wanted), *wanted);
        }
    }
    if (!due)
        return -1;
    const std::uint64_t now = detail::NowMs();
    // A millisecond more, so that the time has come when it wakes.
    return *due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(*due - now + 1, 60'000));
}

}  // namespace platform::midi
