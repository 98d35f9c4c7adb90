#include "source_streams.h"

namespace platform::midi {

class SourceStreams::Stream final : private StreamEvents
{
public:
    Stream(SourceStreams& streams, int source) : streams_(streams), source_(source) {}

    void Feed(const BYTE* data, std::size_t size) { parser_.Feed(data, size, *this); }

private:
    void ShortMessage(DWORD packed) override
    {
        const BYTE bytes[3] = {static_cast<BYTE>(packed), static_cast<BYTE>(packed >> 8),
                               static_cast<BYTE>(packed >> 16)};
        Pass(bytes, static_cast<std::size_t>(ShortMessageLength(bytes[0])));
    }

    void SysExBytes(const BYTE* data, std::size_t size) override
    {
        if (passing_) {
            Pass(data, size);
            return;
        }
        held_.insert(held_.end(), data, data + size);
        if (held_.size() > kHeldBytes) {
            Pass(held_.data(), held_.size());
            held_.clear();
            passing_ = true;
        }
    }

    // Also a message cut by its sender's next status byte goes on, as on a
    // cable: the receiver drops it there.
    void SysExEnded() override
    {
        if (!held_.empty())
            Pass(held_.data(), held_.size());
        held_.clear();
        passing_ = false;
    }

    void Pass(const BYTE* data, std::size_t size) { streams_.Pass(source_, data, size); }

    SourceStreams& streams_;
    const int source_;
    StreamParser parser_;
    std::vector<BYTE> held_;
    bool passing_ = false;  // the message outgrew the hold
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
    streams_.erase(source);
    if (insideOf_ == source) {
        insideOf_ = kNoSource;
        sink_.DropUnfinished();
    }
}

void SourceStreams::Pass(int source, const BYTE* data, std::size_t size)
{
    sink_.Receive(data, size);
    // The sink is inside a System Exclusive message from its F0 to the next
    // status byte; real-time bytes leave it there.
    for (std::size_t i = size; i-- > 0;) {
        if (data[i] >= 0x80 && data[i] < 0xF8) {
            insideOf_ = data[i] == 0xF0 ? source : kNoSource;
            return;
        }
    }
}

}  // namespace platform::midi
