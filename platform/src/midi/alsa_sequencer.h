#pragma once
// The ALSA sequencer as the backend's pieces share it: a client handle that
// closes with its owner, and the list of ports other programs offer.
#include "backend.h"

#include <alsa/asoundlib.h>

#include <vector>

namespace platform::midi {

// How the editor's own clients and ports show in other programs' lists.
inline constexpr const char* kAlsaClientName = "VQ-700Z Sound Editor";
inline constexpr const char* kAlsaInPortName = "VQ-700Z Sound Editor MIDI In";
inline constexpr const char* kAlsaOutPortName = "VQ-700Z Sound Editor MIDI Out";

struct AlsaPort
{
    PortInfo info;
    int client = 0;
    int port = 0;
};

// A sequencer client named after the editor; get() is null when the
// machine has no sequencer.
class Sequencer
{
public:
    Sequencer(int streams, int mode);
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    snd_seq_t* get() const { return seq_; }

private:
    snd_seq_t* seq_ = nullptr;
};

// The ports others can read from (our inputs) and write to (our outputs) as
// they are now, sorted by client and port, named without client numbers;
// the clients of this process are left out.
void ListAlsaPorts(std::vector<AlsaPort>& inputs, std::vector<AlsaPort>& outputs);

}  // namespace platform::midi
