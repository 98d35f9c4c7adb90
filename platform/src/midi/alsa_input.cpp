#include "alsa_input.h"

namespace platform::midi {

namespace {

// Bytes per sequencer event that the decoder takes apart.
constexpr std::size_t kEventBytes = 256;

int SourceKey(const snd_seq_addr_t& source)
{
    return source.client << 8 | source.port;
}

}  // namespace

AlsaInput::AlsaInput(std::shared_ptr<AlsaClient> client, InputSink& sink)
    : client_(std::move(client)), sink_(sink), streams_(sink)
{}

AlsaInput::~AlsaInput()
{
    if (port_ >= 0) {
        client_->StopReceiving(port_);
        client_->DeletePort(port_);
    }
    if (decoder_ != nullptr)
        snd_midi_event_free(decoder_);
}

MMRESULT AlsaInput::Connect(const PortInfo& source)
{
    if (client_->get() == nullptr)
        return MMSYSERR_NODRIVER;
    if (snd_midi_event_new(kEventBytes, &decoder_) < 0)
        return MMSYSERR_NOMEM;
    snd_midi_event_no_status(decoder_, 1);
    port_ = client_->CreatePort(kAlsaInPortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    if (port_ < 0)
        return MIDIERR_NODEVICE;
    client_->Receive(port_, *this);
    if (snd_seq_connect_from(client_->get(), port_, source.address.client, source.address.port) < 0)
        return MIDIERR_NODEVICE;
    // The sequencer tells here of senders' ports that go; input works
    // without it, and the port says that it is not told.
    hearsSendersGo_ =
        snd_seq_connect_from(client_->get(), port_, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) >= 0;
    return MMSYSERR_NOERROR;
}

void AlsaInput::Event(const snd_seq_event_t& event)
{
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        streams_.Feed(SourceKey(event.source), static_cast<const BYTE*>(event.data.ext.ptr), event.data.ext.len);
        return;
    }
    if (event.type == SND_SEQ_EVENT_PORT_EXIT) {
        streams_.Forget(SourceKey(event.data.addr));
        return;
    }
    unsigned char bytes[16];
    const long size = snd_midi_event_decode(decoder_, bytes, sizeof bytes, &event);
    if (size > 0)
        streams_.Feed(SourceKey(event.source), bytes, static_cast<std::size_t>(size));
}

void AlsaInput::Lost(std::size_t atLeast)
{
    sink_.MessagesLost(atLeast);
}

}  // namespace platform::midi
