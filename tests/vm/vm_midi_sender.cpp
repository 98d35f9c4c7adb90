// Another program that sends into a sequencer port at once, for the
// machine's scripts: one System Exclusive event of the given size, or a
// burst of note-on events. Says what went; fails when the port refused.
//   vm_midi_sender CLIENT:PORT sysex BYTES
//   vm_midi_sender CLIENT:PORT notes COUNT
#include "sequencer_peer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    int client = -1;
    int port = -1;
    if (argc != 4 || std::sscanf(argv[1], "%d:%d", &client, &port) != 2 || std::atol(argv[3]) <= 0) {
        std::fprintf(stderr,
                     "usage: vm_midi_sender CLIENT:PORT sysex BYTES | vm_midi_sender CLIENT:PORT notes COUNT\n");
        return 2;
    }
    const std::string kind = argv[2];
    const auto count = static_cast<std::size_t>(std::atol(argv[3]));
    SequencerPeer peer("Other Program");
    if (!peer.IsOpen()) {
        std::fprintf(stderr, "vm_midi_sender: no sequencer client\n");
        return 1;
    }
    if (kind == "sysex" && count >= 2) {
        std::vector<unsigned char> message(count, 0x55);
        message.front() = 0xF0;
        message.back() = 0xF7;
        const int sent = peer.SendSysEx(client, port, message);
        if (sent < 0) {
            std::fprintf(stderr, "vm_midi_sender: %zu bytes to %d:%d refused: %s\n", count, client, port,
                         std::strerror(-sent));
            return 1;
        }
        std::printf("%zu\n", count);
        return 0;
    }
    if (kind == "notes") {
        // The receiver's queue may refuse some: a burst is what it is.
        std::printf("%zu\n", peer.SendNotes(client, port, count));
        return 0;
    }
    std::fprintf(stderr, "vm_midi_sender: unknown kind %s\n", kind.c_str());
    return 2;
}
