#pragma once
// An open ALSA input port: a port of the editor's client, connected from
// the source port. Other programs may connect to it too; each sender's
// stream is kept apart, so that the sink gets whole messages.
#include "alsa_client.h"
#include "source_streams.h"

#include <cstdint>
#include <memory>

namespace platform::midi {

// The silence limit of inputs opened from now on (SourceStreams); 0 sets
// back the input's own. For tests on machines whose speed they cannot know.
void SetAlsaInputSilenceLimit(std::uint64_t ms);

class AlsaInput final : public InputConnection, private AlsaClient::Receiver, private Senders
{
public:
    AlsaInput(std::shared_ptr<AlsaClient> client, InputSink& sink);
    ~AlsaInput() override;
    AlsaInput(const AlsaInput&) = delete;
    AlsaInput& operator=(const AlsaInput&) = delete;

    MMRESULT Connect(const PortInfo& source);

private:
    void Event(const snd_seq_event_t& event) override;
    void Lost(std::size_t atLeast) override;
    std::optional<std::uint64_t> Tick() override { return streams_.Tick(); }
    bool HearsSendersGo() const override { return hearsSendersGo_; }
    void BufferAdded() override { client_->Nudge(); }
    std::uint64_t NowMs() const override;
    bool IsThere(int source) const override;
    std::string Name(int source) const override;

    const std::shared_ptr<AlsaClient> client_;
    InputSink& sink_;
    SourceStreams streams_;
    snd_midi_event_t* decoder_ = nullptr;
    int port_ = -1;
    bool hearsSendersGo_ = false;
};

}  // namespace platform::midi
