#include "alsa_output.h"

#include <algorithm>
#include <thread>

namespace platform::midi {

AlsaOutput::AlsaOutput(std::shared_ptr<AlsaClient> client) : client_(std::move(client))
{}

AlsaOutput::~AlsaOutput()
{
    client_->DeletePort(port_);
    if (encoder_ != nullptr)
        snd_midi_event_free(encoder_);
}

MMRESULT AlsaOutput::Connect(const PortInfo& destination)
{
    if (client_->get() == nullptr)
        return MMSYSERR_NODRIVER;
    if (snd_midi_event_new(kAlsaEventBytes, &encoder_) < 0)
        return MMSYSERR_NOMEM;
    port_ = client_->CreatePort(kAlsaOutPortName, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ);
    if (port_ < 0 ||
        snd_seq_connect_to(client_->get(), port_, destination.address.client, destination.address.port) < 0)
        return MIDIERR_NODEVICE;
    destination_ = destination.address;
    return MMSYSERR_NOERROR;
}

MMRESULT AlsaOutput::Write(const BYTE* data, std::size_t size)
{
    result_ = MMSYSERR_NOERROR;
    parser_.Feed(data, size, *this);
    // A message that goes on in the next buffer: its bytes so far go now.
    SendSysEx(sysEx_.size());
    return result_;
}

void AlsaOutput::ShortMessage(DWORD packed)
{
    // A real-time byte inside a message follows the bytes before it.
    SendSysEx(sysEx_.size());
    const BYTE bytes[3] = {static_cast<BYTE>(packed), static_cast<BYTE>(packed >> 8), static_cast<BYTE>(packed >> 16)};
    const int length = ShortMessageLength(bytes[0]);
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    snd_midi_event_reset_encode(encoder_);
    snd_midi_event_encode(encoder_, bytes, length, &event);
    if (event.type != SND_SEQ_EVENT_NONE)
        Output(event, static_cast<std::size_t>(length));
}

void AlsaOutput::SysExBytes(const BYTE* data, std::size_t size)
{
    sysEx_.insert(sysEx_.end(), data, data + size);
    SendSysEx(sysEx_.size() / kAlsaEventBytes * kAlsaEventBytes);
}

void AlsaOutput::SendSysEx(std::size_t size)
{
    for (std::size_t at = 0; at < size; at += kAlsaEventBytes) {
        const std::size_t piece = std::min(kAlsaEventBytes, size - at);
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(piece), sysEx_.data() + at);
        Output(event, piece);
    }
    sysEx_.erase(sysEx_.begin(), sysEx_.begin() + static_cast<std::ptrdiff_t>(size));
}

void AlsaOutput::Output(snd_seq_event_t& event, std::size_t bytes)
{
    // After a failure the rest of the write is not sent: the receiver
    // would only see a torn message.
    if (result_ != MMSYSERR_NOERROR)
        return;
    std::this_thread::sleep_for(pacer_.Reserve(bytes, CablePacer::Clock::now()));
    snd_seq_ev_set_source(&event, port_);
    snd_seq_ev_set_direct(&event);
    // Each subscriber is sent the event on its own, so that only the
    // destination's delivery decides the send: sent to all at once, the
    // kernel answers the first failure of any, such as a monitor that
    // stopped reading, though the destination got the event.
    const std::vector<snd_seq_addr_t> subscribers = Subscribers();
    const auto isDestination = [&](const snd_seq_addr_t& address) {
        return address.client == destination_.client && address.port == destination_.port;
    };
    // Gone with its port, or disconnected by another program, the
    // destination would hear nothing.
    const auto destination = std::find_if(subscribers.begin(), subscribers.end(), isDestination);
    if (destination == subscribers.end() || SendTo(event, *destination) < 0) {
        result_ = MIDIERR_NODEVICE;
        return;
    }
    for (const snd_seq_addr_t& subscriber : subscribers)
        if (!isDestination(subscriber))
            SendTo(event, subscriber);
}

int AlsaOutput::SendTo(snd_seq_event_t& event, const snd_seq_addr_t& subscriber)
{
    snd_seq_ev_set_dest(&event, subscriber.client, subscriber.port);
    return client_->Output(event);
}

std::vector<snd_seq_addr_t> AlsaOutput::Subscribers() const
{
    std::vector<snd_seq_addr_t> subscribers;
    snd_seq_query_subscribe_t* query;
    snd_seq_query_subscribe_alloca(&query);
    const snd_seq_addr_t self{static_cast<unsigned char>(client_->id()), static_cast<unsigned char>(port_)};
    snd_seq_query_subscribe_set_root(query, &self);
    snd_seq_query_subscribe_set_type(query, SND_SEQ_QUERY_SUBS_READ);
    snd_seq_query_subscribe_set_index(query, 0);
    while (snd_seq_query_port_subscribers(client_->get(), query) >= 0) {
        subscribers.push_back(*snd_seq_query_subscribe_get_addr(query));
        snd_seq_query_subscribe_set_index(query, snd_seq_query_subscribe_get_index(query) + 1);
    }
    return subscribers;
}

}  // namespace platform::midi
