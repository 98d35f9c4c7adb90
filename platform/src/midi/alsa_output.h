#pragma once
// An open ALSA output port: a port of the editor's client whose events go
// to its subscribers, the destination port among them, as other programs'
// ports send; a monitor connected to it sees what the editor sends, and
// what a monitor does never fails a send. Writes
// go through the stream parser, so that running status is expanded and a
// System Exclusive message may span several long buffers, and at cable
// pace once the destination's buffer would be full.
#include "alsa_client.h"
#include "cable_pacer.h"
#include "stream_parser.h"

#include <memory>
#include <vector>

namespace platform::midi {

class AlsaOutput final : public OutputConnection, private StreamEvents
{
public:
    explicit AlsaOutput(std::shared_ptr<AlsaClient> client);
    ~AlsaOutput() override;
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    MMRESULT Connect(const PortInfo& destination);
    MMRESULT Write(const BYTE* data, std::size_t size) override;

private:
    void ShortMessage(DWORD packed) override;
    // System Exclusive goes out in events of whole pieces, so that a
    // monitor shows each message as the device hears it.
    void SysExBytes(const BYTE* data, std::size_t size) override;
    void SysExEnded() override { SendSysEx(sysEx_.size()); }
    void SendSysEx(std::size_t size);
    void Output(snd_seq_event_t& event, std::size_t bytes);
    int SendTo(snd_seq_event_t& event, const snd_seq_addr_t& subscriber);
    // The ports connected to ours now, the destination among them while
    // it is there.
    std::vector<snd_seq_addr_t> Subscribers() const;

    const std::shared_ptr<AlsaClient> client_;
    snd_midi_event_t* encoder_ = nullptr;
    int port_ = -1;
    PortAddress destination_;
    StreamParser parser_;
    std::vector<BYTE> sysEx_;  // bytes of the current message not sent yet
    CablePacer pacer_;
    MMRESULT result_ = MMSYSERR_NOERROR;
};

}  // namespace platform::midi
