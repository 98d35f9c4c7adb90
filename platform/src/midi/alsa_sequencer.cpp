/*
 * Lists the ports other programs offer, from a sequencer handle opened only for the listing.
 * Readable ports go to inputs and writable ones to outputs, and a name repeated within one list
 * gets a number. Sequencer opens its handle with the library's error messages silenced and closes
 * it in its destructor; a failed open leaves the handle null, and the lists then stay empty.
 */
#include "alsa_sequencer.h"

#include <unistd.h>

#include <map>
#include <string>

namespace platform::midi {

namespace {

bool HasCaps(unsigned int caps, unsigned int wanted)
{
    return (caps & wanted) == wanted;
}

void Quiet(const char*, int, const char*, int, const char*, ...)
{}

}  // namespace

Sequencer::Sequencer(int streams, int mode)
{
    // A machine without a sequencer simply has no ports: no complaint on stderr.
    snd_lib_error_set_handler(Quiet);
    // The library's own handler is put back whether or not the open succeeded.
    if (snd_seq_open(&seq_, "default", streams, mode) < 0)
        seq_ = nullptr;
    else
        snd_seq_set_client_name(seq_, kAlsaClientName);
    snd_lib_error_set_handler(nullptr);
}

Sequencer::~Sequencer()
{
    if (seq_ != nullptr)
        snd_seq_close(seq_);
}

void ListAlsaPorts(std::vector<AlsaPort>& inputs, std::vector<AlsaPort>& outputs)
{
    inputs.clear();
    outputs.clear();
    Sequencer sequencer(SND_SEQ_OPEN_DUPLEX, 0);
    snd_seq_t* seq = sequencer.get();
    if (seq == nullptr)
        return;
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // One counter per list, so a port that is both readable and writable is numbered in each list
    // on its own: two "Synth" inputs become "Synth" and "Synth (2)".
    std::map<std::string, int> seen[2];
    const auto add = [&](std::vector<AlsaPort>& list, std::map<std::string, int>& names, AlsaPort entry) {
        // Two devices of one kind share a name; number the later ones.
        const int copies = ++names[entry.info.name];
        if (copies > 1)
            entry.info.name += " (" + std::to_string(copies) + ")";
        list.push_back(std::move(entry));
    };
    const int self = getpid();
    // Starting from -1 makes the query step to the first client; the port query below starts the
    // same way.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq, client) >= 0) {
        const int clientId = snd_seq_client_info_get_client(client);
        // The system client and every client of this process are left out.
        if (clientId == SND_SEQ_CLIENT_SYSTEM || snd_seq_client_info_get_pid(client) == self)
            continue;
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq, port) >= 0) {
            const unsigned int caps = snd_seq_port_info_get_capability(port);
            if (caps & SND_SEQ_PORT_CAP_NO_EXPORT)
                continue;
            AlsaPort entry;
            entry.info.name = snd_seq_port_info_get_name(port);
            // A port with no name of its own is listed under its client's name.
            if (entry.info.name.empty())
                entry.info.name = snd_seq_client_info_get_name(client);
            entry.client = clientId;
            entry.port = snd_seq_port_info_get_port(port);
            // Others must be able to read it and subscribe to it; a port that allows both
            // directions goes into both lists.
            if (HasCaps(caps, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ))
                add(inputs, seen[0], entry);
            if (HasCaps(caps, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE))
                add(outputs, seen[1], entry);
        }
    }
}

}  // namespace platform::midi
