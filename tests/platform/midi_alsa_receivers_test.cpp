// The sequencer client's reading thread each time it wakes: what waits in
// the queue is read before a sender is judged silent, however late the
// thread woke.
#include "platform/src/midi/alsa_receivers.h"
#include "platform/src/midi/source_streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <deque>
#include <string>
#include <vector>

namespace {

using platform::midi::AlsaReceivers;
using platform::midi::SourceStreams;
using Bytes = std::vector<BYTE>;

constexpr int kPort = 0;
constexpr int kLongSender = 129;

// The client's queue: System Exclusive events from one sender, waiting
// until read.
class WaitingEvents : public platform::midi::InputQueue
{
public:
    void Add(Bytes bytes) { waiting_.push_back(std::move(bytes)); }

    int Next(snd_seq_event_t*& event) override
    {
        if (waiting_.empty())
            return -EAGAIN;
        current_ = std::move(waiting_.front());
        waiting_.pop_front();
        snd_seq_ev_clear(&event_);
        event_.type = SND_SEQ_EVENT_SYSEX;
        event_.source.client = kLongSender;
        event_.dest.port = kPort;
        event_.data.ext.ptr = current_.data();
        event_.data.ext.len = static_cast<unsigned int>(current_.size());
        event = &event_;
        return static_cast<int>(waiting_.size());
    }
    std::size_t RefusedSinceLastLook() override { return 0; }
    void DropAll() override { waiting_.clear(); }

private:
    std::deque<Bytes> waiting_;
    Bytes current_;
    snd_seq_event_t event_{};
};

// What the input port got: the bytes, the bytes cut, and the senders named
// as fallen silent.
class CollectedInput : public platform::midi::InputSink
{
public:
    void Receive(const BYTE* data, std::size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    void ReturnBuffer() override {}
    void Lost(std::size_t) override {}
    void Cut(std::size_t size) override { cut += size; }
    void MessagesLost(std::size_t) override {}
    void DropUnfinished() override {}
    bool HasRoomFor(std::size_t) override { return true; }
    void SenderFellSilent(const std::string& sender) override { silent.push_back(sender); }

    Bytes bytes;
    std::size_t cut = 0;
    std::vector<std::string> silent;
};

// The input's streams behind a port of the client, on a clock that moves
// when told.
class StreamsReceiver : public AlsaReceivers::Receiver, private platform::midi::Senders
{
public:
    explicit StreamsReceiver(CollectedInput& input) : streams_(input, *this) {}

    void Event(const snd_seq_event_t& event) override
    {
        streams_.Feed(event.source.client << 8, static_cast<const BYTE*>(event.data.ext.ptr), event.data.ext.len);
    }
    void Lost(std::size_t) override { streams_.Overflowed(); }
    std::optional<std::uint64_t> Tick() override { return streams_.Tick(); }

    std::uint64_t nowMs = 1000;

private:
    std::uint64_t NowMs() const override { return nowMs; }
    bool IsThere(int) const override { return true; }
    std::string Name(int source) const override { return "sender " + std::to_string(source >> 8); }

    SourceStreams streams_;
};

Bytes SysExRun(std::size_t size, bool starts, bool ends)
{
    Bytes bytes(size, 0x55);
    if (starts)
        bytes.front() = 0xF0;
    if (ends)
        bytes.back() = 0xF7;
    return bytes;
}

// A message past the hold goes through as it comes; the reading thread
// then sleeps past the silence limit. Its sender's next bytes keep it
// going when they already wait as the thread wakes; a sender that did fall
// silent is cut off.
TEST(AlsaReceiversTest, AThreadThatWokeLateReadsWhatWaitsBeforeItJudgesASenderSilent)
{
    struct Case
    {
        const char* name;
        bool restWaits;
    };
    for (const Case& c : {Case{"the rest waits", true}, Case{"nothing waits", false}}) {
        SCOPED_TRACE(c.name);
        CollectedInput input;
        StreamsReceiver receiver(input);
        AlsaReceivers receivers;
        receivers.Receive(kPort, receiver);
        WaitingEvents queue;
        const Bytes start = SysExRun(SourceStreams::kHeldBytes + 10'000, true, false);
        queue.Add(start);
        EXPECT_FALSE(receivers.Serve(&queue, true).queueGone);
        ASSERT_EQ(input.bytes, start) << "past the hold, it goes through as it comes";

        receiver.nowMs += 2 * SourceStreams::kSilenceLimitMs;
        const Bytes rest = SysExRun(100, false, true);
        if (c.restWaits)
            queue.Add(rest);
        receivers.Serve(&queue, c.restWaits);
        if (c.restWaits) {
            EXPECT_EQ(input.silent, std::vector<std::string>{});
            EXPECT_EQ(input.bytes.size(), start.size() + rest.size()) << "the message arrived whole";
            EXPECT_EQ(input.cut, 0u);
        } else {
            EXPECT_EQ(input.silent, std::vector<std::string>{"sender 129"});
        }
        receivers.StopReceiving(kPort);
    }
}

TEST(AlsaReceiversTest, AQueueThatWentIsReadNoMoreAndTheTimeRulesStillRun)
{
    CollectedInput input;
    StreamsReceiver receiver(input);
    AlsaReceivers receivers;
    receivers.Receive(kPort, receiver);
    WaitingEvents queue;
    queue.Add(SysExRun(SourceStreams::kHeldBytes + 10'000, true, false));
    receivers.Serve(&queue, true);

    // A queue whose sequencer went answers with neither an event nor "empty".
    class GoneQueue : public WaitingEvents
    {
    public:
        int Next(snd_seq_event_t*&) override { return -ENODEV; }
    } gone;
    EXPECT_TRUE(receivers.Serve(&gone, true).queueGone);
    receiver.nowMs += SourceStreams::kSilenceLimitMs;
    EXPECT_FALSE(receivers.Serve(nullptr, false).queueGone);
    EXPECT_EQ(input.silent, std::vector<std::string>{"sender 129"});
    receivers.StopReceiving(kPort);
}

}  // namespace
