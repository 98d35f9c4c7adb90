#pragma once
// An open ALSA input port: a sequencer client of its own, connected from
// the source port, whose thread hands the bytes that arrive to the sink.
#include "alsa_sequencer.h"

#include <thread>

namespace platform::midi {

class AlsaInput final : public InputConnection
{
public:
    explicit AlsaInput(InputSink& sink);
    ~AlsaInput() override;
    AlsaInput(const AlsaInput&) = delete;
    AlsaInput& operator=(const AlsaInput&) = delete;

    MMRESULT Connect(const AlsaPort& source);

private:
    void ReadLoop();
    void Forward(const snd_seq_event_t& event);

    InputSink& sink_;
    Sequencer sequencer_;
    snd_midi_event_t* decoder_ = nullptr;
    int wake_ = -1;
    std::thread thread_;
};

}  // namespace platform::midi
