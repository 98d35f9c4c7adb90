#pragma once
// Another program's sequencer client: sends events straight to a port, as
// a program that plays a dump or a burst does, or connects a port of its
// own from one and never reads, as a monitor that was stopped.
#include <cstddef>
#include <vector>

class SequencerPeer
{
public:
    explicit SequencerPeer(const char* name);
    ~SequencerPeer();
    SequencerPeer(const SequencerPeer&) = delete;
    SequencerPeer& operator=(const SequencerPeer&) = delete;

    bool IsOpen() const { return port_ >= 0; }
    // One System Exclusive event, sent at once; the kernel's answer.
    int SendSysEx(int client, int port, const std::vector<unsigned char>& message);
    // Note-on events, one after another as fast as they go; how many the
    // receiver's queue took.
    std::size_t SendNotes(int client, int port, std::size_t count);
    // Connects the peer's port from that one, with room for only so many
    // events, and reads nothing; false when refused.
    bool ListenWithoutReading(int client, int port, int poolCells);

private:
    // The library's handle, kept out of this header: the tests include the
    // kernel's own sound header, which clashes with the library's.
    struct _snd_seq* seq_ = nullptr;
    int port_ = -1;
};
