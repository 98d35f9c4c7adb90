/*
 * Acts as a separate sequencer client with one port. It can push events straight to any port or
 * subscribe from one without reading. The constructor opens a duplex client and creates the port,
 * and IsOpen depends only on that port. SendDirect marks each event as direct, so it skips the
 * sequencer's queues and is delivered at once. ListenWithoutReading shrinks this client's input
 * pool before connecting, so the pool fills with unread events.
 */
#include "sequencer_peer.h"

#include <alsa/asoundlib.h>

namespace {

int SendDirect(snd_seq_t* seq, int from, snd_seq_event_t& event, int client, int port)
{
    snd_seq_ev_set_source(&event, static_cast<unsigned char>(from));
    snd_seq_ev_set_dest(&event, static_cast<unsigned char>(client), static_cast<unsigned char>(port));
    snd_seq_ev_set_direct(&event);
    return snd_seq_event_output_direct(seq, &event);
}

}  // namespace

SequencerPeer::SequencerPeer(const char* name)
{
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) {
        // Clearing the handle keeps the destructor from closing a client that never opened;
        // `port_` stays -1, so IsOpen is false.
        seq_ = nullptr;
        return;
    }
    snd_seq_set_client_name(seq_, name);
    port_ = snd_seq_create_simple_port(seq_, name,
                                       SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                       SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
}

SequencerPeer::~SequencerPeer()
{
    if (seq_ != nullptr)
        snd_seq_close(seq_);
}

int SequencerPeer::SendSysEx(int client, int port, const std::vector<unsigned char>& message)
{
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // A copy, because the library takes a non-const pointer; the event points into `bytes`, which
    // lives until the send returns.
    std::vector<unsigned char> bytes = message;
    snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(bytes.size()), bytes.data());
    return SendDirect(seq_, port_, event, client, port);
}

std::size_t SequencerPeer::SendNotes(int client, int port, std::size_t count)
{
    std::size_t taken = 0;
    for (std::size_t i = 0; i < count; ++i) {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        // Channel 0, velocity 0x40; the note number cycles through 0 to 127, so i = 130 sends note
        // 2.
        snd_seq_ev_set_noteon(&event, 0, static_cast<unsigned char>(i & 0x7F), 0x40);
        // A negative return, such as when the receiver's pool is full, is not counted.
        taken += SendDirect(seq_, port_, event, client, port) >= 0;
    }
    return taken;
}

bool SequencerPeer::ListenWithoutReading(int client, int port, int poolCells)
{
    // The pool is resized first so the connection starts with that room; a refused resize skips
    // the connection.
    return snd_seq_set_client_pool_input(seq_, static_cast<std::size_t>(poolCells)) == 0 &&
           snd_seq_connect_from(seq_, port_, client, port) == 0;
}
