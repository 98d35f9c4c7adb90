#include "source_streams.h"

namespace platform::midi {

class SourceStreams::Stream final : private StreamEvents
{
public:
    explicit Stream(InputSink& sink) : sink_(sink) {}

    void Feed(const BYTE* data, std::size_t size) { parser_.Feed(data, size, *this); }

private:
    void ShortMessage(DWORD packed) override
    {
        const BYTE bytes[3] = {static_cast<BYTE>(packed), static_cast<BYTE>(packed >> 8),
                               static_cast<BYTE>(packed >> 16)};
        sink_.Receive(bytes, static_cast<std::size_t>(ShortMessageLength(bytes[0])));
    }

    void SysExBytes(const BYTE* data, std::size_t size) override
    {
        if (passing_) {
            sink_.Receive(data, size);
            return;
        }
        held_.insert(held_.end(), data, data + size);
        if (held_.size() > kHeldBytes) {
            sink_.Receive(held_.data(), held_.size());
            held_.clear();
            passing_ = true;
        }
    }

    // Also a message cut by its sender's next status byte goes on, as on a
    // cable: the receiver drops it there.
    void SysExEnded() override
    {
        if (!held_.empty())
            sink_.Receive(held_.data(), held_.size());
        held_.clear();
        passing_ = false;
    }

    InputSink& sink_;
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
        stream = std::make_unique<Stream>(sink_);
    stream->Feed(data, size);
}

void SourceStreams::Forget(int source)
{
    streams_.erase(source);
}

}  // namespace platform::midi
