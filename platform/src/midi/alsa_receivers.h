#pragma once
// The ports of the editor's client that input goes to, and what the reading
// thread does each time it wakes. Everything that waits in the client's
// queue is read before the receivers' time rules are run, so that a thread
// that woke late (a busy machine, a clock that jumped) never judges silent
// a sender whose next bytes already wait.
#include <alsa/asoundlib.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace platform::midi {

// The client's input queue, as the reading thread reads it.
class InputQueue
{
public:
    virtual ~InputQueue() = default;
    // As snd_seq_event_input: 0 or more with the next event; -ENOSPC when
    // the system emptied the queue as it was full; -EAGAIN when nothing
    // waits; anything else once the sequencer has gone.
    virtual int Next(snd_seq_event_t*& event) = 0;
    // The events the system refused since the last look, at least one; 0
    // when the count cannot be read.
    virtual std::size_t RefusedSinceLastLook() = 0;
    // Drops whatever waits.
    virtual void DropAll() = 0;
};

class AlsaReceivers
{
public:
    // What arrives at one port, on the reading thread.
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        virtual void Event(const snd_seq_event_t& event) = 0;
        // The system dropped at least this many events meant for the
        // client; 0 when how many is unknown.
        virtual void Lost(std::size_t atLeast) = 0;
        // Work that waits for time or for a nudge; when to call again at
        // the latest, on the clock of platform::detail::NowMs, if ever.
        virtual std::optional<std::uint64_t> Tick() { return std::nullopt; }
    };

    // Events that arrive at the port go to the receiver until StopReceiving
    // returns, which waits out a delivery in progress.
    void Receive(int port, Receiver& receiver);
    void StopReceiving(int port);

    struct Wake
    {
        int timeoutMs;   // how long the thread may then wait, -1 for ever
        bool queueGone;  // the sequencer went: read it no more
    };
    // One wake of the reading thread: reads what waits in the queue (none
    // once it has gone), then runs the receivers' time rules. readable: the
    // queue's descriptors said that input waits.
    Wake Serve(InputQueue* queue, bool readable);

private:
    // Reads until nothing waits; false once the sequencer has gone.
    bool ReadAll(InputQueue& queue, bool readable);
    void Dispatch(const snd_seq_event_t& event);
    // Tells every port that input was lost; the queue is the client's.
    void Lose(std::size_t atLeast);
    int Tick();

    std::mutex mutex_;
    std::map<int, Receiver*> receivers_;  // by port
};

}  // namespace platform::midi
