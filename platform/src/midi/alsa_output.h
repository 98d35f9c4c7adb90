#pragma once
// An open ALSA output port: a sequencer client of its own, connected to the
// destination port. Writes go through the stream parser, so that running
// status is expanded and a System Exclusive message may span several long
// buffers, and at cable pace once the destination's buffer would be full.
#include "alsa_sequencer.h"
#include "cable_pacer.h"
#include "stream_parser.h"

namespace platform::midi {

class AlsaOutput final : public OutputConnection, private StreamEvents
{
public:
    AlsaOutput();
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    MMRESULT Connect(const AlsaPort& destination);
    MMRESULT Write(const BYTE* data, std::size_t size) override;

private:
    void ShortMessage(DWORD packed) override;
    void SysExBytes(const BYTE* data, std::size_t size) override;
    void SysExEnded() override {}
    void Output(snd_seq_event_t& event, std::size_t bytes);

    Sequencer sequencer_;
    snd_midi_event_t* encoder_ = nullptr;
    int port_ = -1;
    AlsaPort destination_;
    StreamParser parser_;
    CablePacer pacer_;
    MMRESULT result_ = MMSYSERR_NOERROR;
};

}  // namespace platform::midi
