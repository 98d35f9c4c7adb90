#include "source_streams.h"

#include <algorithm>

namespace platform::midi {

class SourceStreams::Stream final : private StreamEvents
{
public:
    Stream(SourceStreams& streams, int source) : streams_(streams), source_(source) {}

    void Feed(const BYTE* data, std::size_t size) { parser_.Feed(data, size, *this); }
    // Bytes of the unfinished message held back.
    std::size_t Held() const { return held_.size(); }
    // Its unfinished message is cut off here: what it held is dropped, and
    // the rest is as it comes, up to its sender's next status byte.
    void Cut()
    {
        if (!parser_.InSysEx())
            return;
        streams_.Drop(held_.size());
        held_.clear();
        beyond_ = Beyond::Dropped;
    }
    // The system emptied the queue: what the sender sent last may be gone
    // with it, so its running status no longer holds, and the data bytes
    // of a message whose status byte was lost are dropped as cut.
    void Overflowed()
    {
        Cut();
        if (!parser_.InSysEx())
            parser_.Reset();
    }

private:
    // What becomes of a message that outgrew the hold.
    enum class Beyond
    {
        Nothing,  // it has not
        GoingThrough,
        Dropped,  // another sender's was going through, or it was cut off
    };

    void ShortMessage(DWORD packed) override
    {
        const BYTE bytes[3] = {static_cast<BYTE>(packed), static_cast<BYTE>(packed >> 8),
                               static_cast<BYTE>(packed >> 16)};
        const auto size = static_cast<std::size_t>(ShortMessageLength(bytes[0]));
        // Real-time bytes go at once, inside any message, as on a cable.
        if (bytes[0] >= kFirstRealTime)
            streams_.Pass(source_, bytes, size);
        else
            streams_.Hand(source_, bytes, size, parser_.ShortMessageArrived());
    }

    void StrayByte() override { streams_.Drop(1); }

    void SysExBytes(const BYTE* data, std::size_t size) override
    {
        if (beyond_ == Beyond::GoingThrough) {
            streams_.throughHeardMs_ = streams_.senders_.NowMs();
            streams_.Pass(source_, data, size);
            return;
        }
        if (beyond_ == Beyond::Dropped) {
            streams_.Drop(size);
            return;
        }
        held_.insert(held_.end(), data, data + size);
        if (held_.size() <= kHeldBytes)
            return;
        // Two long messages cannot both go as they come without mixing:
        // the later one is dropped whole.
        if (streams_.TakeSink(source_)) {
            beyond_ = Beyond::GoingThrough;
            streams_.Pass(source_, held_.data(), held_.size());
        } else {
            beyond_ = Beyond::Dropped;
            streams_.Drop(held_.size());
        }
        held_.clear();
    }

    // Also a message cut by its sender's next status byte goes on, as on a
    // cable: the receiver drops it there.
    void SysExEnded() override
    {
        if (!held_.empty())
            streams_.Hand(source_, held_.data(), held_.size(), held_.size());
        held_.clear();
        const bool wentThrough = beyond_ == Beyond::GoingThrough;
        beyond_ = Beyond::Nothing;
        if (wentThrough)
            streams_.ReleaseSink();
    }

    SourceStreams& streams_;
    const int source_;
    StreamParser parser_;
    std::vector<BYTE> held_;
    Beyond beyond_ = Beyond::Nothing;
};

SourceStreams::SourceStreams(InputSink& sink, const Senders& senders, std::uint64_t silenceLimitMs)
    : sink_(sink), senders_(senders), silenceLimitMs_(silenceLimitMs)
{}

SourceStreams::~SourceStreams() = default;

void SourceStreams::Feed(int source, const BYTE* data, std::size_t size)
{
    std::unique_ptr<Stream>& stream = streams_[source];
    if (!stream)
        stream = std::make_unique<Stream>(*this, source);
    stream->Feed(data, size);
}

void SourceStreams::Forget(int source)
{
    if (const auto found = streams_.find(source); found != streams_.end()) {
        Drop(found->second->Held());
        streams_.erase(found);
    }
    if (insideOf_ == source) {
        insideOf_ = kNoSource;
        sink_.DropUnfinished();
    }
    if (through_ == source)
        ReleaseSink();
}

void SourceStreams::Overflowed()
{
    std::vector<int> gone;
    for (const auto& [source, stream] : streams_) {
        if (!senders_.IsThere(source))
            gone.push_back(source);
    }
    for (const int source : gone)
        Forget(source);
    if (through_ != kNoSource)
        CutThrough();
    for (const auto& [source, stream] : streams_)
        stream->Overflowed();
    // A message of one that went, which the sink was inside, was cut too.
    if (insideOf_ != kNoSource) {
        insideOf_ = kNoSource;
        sink_.DropUnfinished();
    }
}

std::optional<std::uint64_t> SourceStreams::Tick()
{
    const std::uint64_t now = senders_.NowMs();
    if (through_ != kNoSource && now - throughHeardMs_ >= silenceLimitMs_) {
        sink_.SenderFellSilent(senders_.Name(through_));
        CutThrough();
    }
    HandOnWaiting();
    std::optional<std::uint64_t> due;
    if (through_ != kNoSource)
        due = throughHeardMs_ + silenceLimitMs_;
    else if (!waiting_.empty())
        due = handedOnMs_ + silenceLimitMs_;
    return due;
}

void SourceStreams::Hand(int source, const BYTE* data, std::size_t size, std::size_t onWire)
{
    const bool waits = waiting_.count(source) > 0;
    if (!waits && (through_ == kNoSource || through_ == source)) {
        Pass(source, data, size);
        return;
    }
    std::size_t& waitingBytes = waitingBytes_[source];
    if (waitingBytes + size > kHeldBytes) {
        Drop(onWire);
        return;
    }
    std::deque<std::vector<BYTE>>& messages = waiting_[source];
    const bool sysEx = data[0] == 0xF0;
    if (sysEx || messages.empty() || messages.back().front() == 0xF0)
        messages.emplace_back();
    messages.back().insert(messages.back().end(), data, data + size);
    waitingBytes += size;
}

bool SourceStreams::TakeSink(int source)
{
    if (through_ != kNoSource)
        return false;
    through_ = source;
    throughHeardMs_ = senders_.NowMs();
    // Its own earlier messages go first, room or not.
    if (const auto found = waiting_.find(source); found != waiting_.end()) {
        for (const std::vector<BYTE>& message : found->second)
            Pass(source, message.data(), message.size());
        waiting_.erase(found);
        waitingBytes_.erase(source);
    }
    return true;
}

void SourceStreams::ReleaseSink()
{
    through_ = kNoSource;
    handedOnMs_ = senders_.NowMs();
    HandOnWaiting();
}

void SourceStreams::CutThrough()
{
    if (const auto found = streams_.find(through_); found != streams_.end())
        found->second->Cut();
    if (insideOf_ == through_) {
        insideOf_ = kNoSource;
        sink_.DropUnfinished();
    }
    ReleaseSink();
}

void SourceStreams::HandOnWaiting()
{
    if (through_ != kNoSource)
        return;
    const std::uint64_t now = senders_.NowMs();
    // Each sender's messages in its order; which sender's go first matters
    // to none of them. A System Exclusive message waits for room for all
    // of it, as the application hands back its buffers; when none came
    // back for the limit, it goes on and the sink drops what finds none.
    while (!waiting_.empty()) {
        const auto first = waiting_.begin();
        const int source = first->first;
        std::vector<BYTE>& message = first->second.front();
        if (message.front() == 0xF0 && !sink_.HasRoomFor(message.size()) && now - handedOnMs_ < silenceLimitMs_)
            return;
        handedOnMs_ = now;
        const std::vector<BYTE> bytes = std::move(message);
        first->second.pop_front();
        waitingBytes_[source] -= bytes.size();
        if (first->second.empty()) {
            waiting_.erase(first);
            waitingBytes_.erase(source);
        }
        Pass(source, bytes.data(), bytes.size());
    }
}

void SourceStreams::Pass(int source, const BYTE* data, std::size_t size)
{
    sink_.Receive(data, size);
    // The sink is inside a System Exclusive message from its F0 to the next
    // status byte; real-time bytes leave it there.
    for (std::size_t i = size; i-- > 0;) {
        if (data[i] >= 0x80 && data[i] < kFirstRealTime) {
            insideOf_ = data[i] == 0xF0 ? source : kNoSource;
            return;
        }
    }
}

void SourceStreams::Drop(std::size_t size)
{
    if (size > 0)
        sink_.Cut(size);
}

}  // namespace platform::midi
