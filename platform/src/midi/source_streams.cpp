#include "source_streams.h"

namespace platform::midi {

namespace {

constexpr BYTE kFirstRealTime = 0xF8;

}  // namespace

class SourceStreams::Stream final : private StreamEvents
{
public:
    Stream(SourceStreams& streams, int source) : streams_(streams), source_(source) {}

    void Feed(const BYTE* data, std::size_t size) { parser_.Feed(data, size, *this); }
    // Bytes of the unfinished message held back.
    std::size_t Held() const { return held_.size(); }

private:
    // What becomes of a message that outgrew the hold.
    enum class Beyond
    {
        Nothing,  // it has not
        GoingThrough,
        Dropped,  // another sender's was going through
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

    void SysExBytes(const BYTE* data, std::size_t size) override
    {
        if (beyond_ == Beyond::GoingThrough) {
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

SourceStreams::SourceStreams(InputSink& sink) : sink_(sink)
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

void SourceStreams::Hand(int source, const BYTE* data, std::size_t size, std::size_t onWire)
{
    if (through_ == kNoSource || through_ == source) {
        Pass(source, data, size);
        return;
    }
    std::vector<BYTE>& waiting = waiting_[source];
    if (waiting.size() + size > kHeldBytes) {
        Drop(onWire);
        return;
    }
    waiting.insert(waiting.end(), data, data + size);
}

bool SourceStreams::TakeSink(int source)
{
    if (through_ != kNoSource)
        return false;
    through_ = source;
    return true;
}

void SourceStreams::ReleaseSink()
{
    through_ = kNoSource;
    // Each sender's messages in its order; which sender's go first matters
    // to none of them.
    for (const auto& [source, bytes] : waiting_)
        Pass(source, bytes.data(), bytes.size());
    waiting_.clear();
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
        sink_.Lost(size);
}

}  // namespace platform::midi
