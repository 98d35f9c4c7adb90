/*
 * Turns sequencer events that arrive at one port of the shared client into byte streams kept apart
 * by sender, which SourceStreams makes into whole messages for the sink. Connect must run first:
 * it makes the decoder, creates the port, registers this object as the port's receiver and
 * subscribes it to the source and to the system's announcements. Event, Lost and Tick run on the
 * client's reading thread. IsThere and Name answer SourceStreams about a sender given by its
 * packed key.
 */
#include "alsa_input.h"

#include "../clock.h"

#include <atomic>
#include <string>

namespace platform::midi {

namespace {

// Packs a sender into one key: client 20, port 1 gives 20 << 8 | 1 = 5121, and ClientOf and PortOf
// give back 20 and 1.
int SourceKey(const snd_seq_addr_t& source)
{
    return source.client << 8 | source.port;
}

int ClientOf(int source)
{
    return source >> 8;
}

int PortOf(int source)
{
    return source & 0xFF;
}

// Read when each input is constructed, so a change reaches only inputs made afterwards.
std::atomic<std::uint64_t> g_silenceLimitMs{SourceStreams::kSilenceLimitMs};

}  // namespace

void SetAlsaInputSilenceLimit(std::uint64_t ms)
{
    g_silenceLimitMs = ms == 0 ? SourceStreams::kSilenceLimitMs : ms;
}

AlsaInput::AlsaInput(std::shared_ptr<AlsaClient> client, InputSink& sink)
    : client_(std::move(client)), sink_(sink), streams_(sink, *this, g_silenceLimitMs)
{}

AlsaInput::~AlsaInput()
{
    if (port_ >= 0) {
        // Stopping first waits out a delivery in progress, so the reading thread cannot reach this
        // object while the port and decoder go away.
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
    if (snd_midi_event_new(kAlsaEventBytes, &decoder_) < 0)
        return MMSYSERR_NOMEM;
    // With running status off, every decoded message starts with its status byte.
    snd_midi_event_no_status(decoder_, 1);
    port_ = client_->CreatePort(kAlsaInPortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    if (port_ < 0)
        return MIDIERR_NODEVICE;
    // Registered before the subscription, so events from the source's first byte on have a
    // receiver.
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
    // System Exclusive already carries its raw bytes, possibly one piece of a longer message, so
    // they are fed without decoding.
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        streams_.Feed(SourceKey(event.source), static_cast<const BYTE*>(event.data.ext.ptr), event.data.ext.len);
        return;
    }
    if (event.type == SND_SEQ_EVENT_PORT_EXIT) {
        // The port that went is named in the event's data, not in its source, which is the
        // system's announce port.
        streams_.Forget(SourceKey(event.data.addr));
        return;
    }
    unsigned char bytes[16];
    // Events with no MIDI bytes give no positive size and are skipped.
    const long size = snd_midi_event_decode(decoder_, bytes, sizeof bytes, &event);
    if (size > 0)
        streams_.Feed(SourceKey(event.source), bytes, static_cast<std::size_t>(size));
}

void AlsaInput::Lost(std::size_t atLeast)
{
    sink_.MessagesLost(atLeast);
    streams_.Overflowed();
}

std::uint64_t AlsaInput::NowMs() const
{
    return detail::NowMs();
}

bool AlsaInput::IsThere(int source) const
{
    snd_seq_port_info_t* info;
    snd_seq_port_info_alloca(&info);
    return snd_seq_get_any_port_info(client_->get(), ClientOf(source), PortOf(source), info) >= 0;
}

std::string AlsaInput::Name(int source) const
{
    // The bare "client:port" form, such as "20:1", is what is left when either query fails.
    std::string address = std::to_string(ClientOf(source)) + ":" + std::to_string(PortOf(source));
    snd_seq_port_info_t* port;
    snd_seq_client_info_t* client;
    snd_seq_port_info_alloca(&port);
    snd_seq_client_info_alloca(&client);
    if (snd_seq_get_any_port_info(client_->get(), ClientOf(source), PortOf(source), port) < 0 ||
        snd_seq_get_any_client_info(client_->get(), ClientOf(source), client) < 0)
        return address;
    return std::string(snd_seq_port_info_get_name(port)) + " (" + snd_seq_client_info_get_name(client) + ", " +
           address + ")";
}

}  // namespace platform::midi
