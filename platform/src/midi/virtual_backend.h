#pragma once
// In-process ports for tests: a test device receives what the program sends
// and sends bytes back, delivered from a thread of the backend.
#include "backend.h"
#include "sink_slot.h"

#include <platform/testing/midi.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::midi {

class VirtualBackend final : public Backend
{
public:
    VirtualBackend();
    ~VirtualBackend() override;

    UINT Count(Direction direction) override;
    MMRESULT OpenInput(const PortInfo& port, InputSink& sink, std::unique_ptr<InputConnection>& connection) override;
    MMRESULT OpenOutput(const PortInfo& port, std::unique_ptr<OutputConnection>& connection) override;

    UINT AddInput(const testing::VirtualMidiPort& port);
    UINT AddOutput(const testing::VirtualMidiPort& port, testing::VirtualMidiReceiver receiver);
    void Send(UINT index, std::vector<BYTE> bytes);
    void Drop(UINT index, std::size_t bytes);
    void LoseMessages(UINT index, std::size_t atLeast);
    void EndSender(UINT index);
    void SilenceSender(UINT index, const std::string& sender);
    void SetFragmentSize(UINT index, std::size_t maxBytes);
    void SetHearsSendersGo(UINT index, bool hears);
    void WaitDelivered();
    void WaitSendsTaken(UINT index, std::size_t count);
    void SetOpenResult(Direction direction, UINT index, MMRESULT result);
    void SetCallResult(Direction direction, UINT index, PortCall call, MMRESULT result, UINT passing);
    void SetWriteResult(UINT index, MMRESULT result);
    void SetByteRate(UINT bytesPerSecond);

private:
    // Ports are never taken away, so the index is the address.
    bool Listed(Direction direction, UINT index, PortInfo& info) override;

    class Input;
    class Output;
    using Clock = std::chrono::steady_clock;

    // An injected refusal of one call: it passes `passing` more times first.
    struct CallResult
    {
        MMRESULT result = MMSYSERR_NOERROR;
        UINT passing = 0;
    };
    using CallResults = std::array<CallResult, testing::kMidiPortCalls>;

    struct InPort
    {
        testing::VirtualMidiPort port;
        MMRESULT openResult = MMSYSERR_NOERROR;
        CallResults callResults;
        std::size_t fragmentSize = 0;
        bool hearsSendersGo = true;
        Clock::time_point wireFreeAt;  // when the last byte sent so far arrives
        SinkSlot slot;
    };
    struct OutPort
    {
        testing::VirtualMidiPort port;
        testing::VirtualMidiReceiver receiver;
        MMRESULT openResult = MMSYSERR_NOERROR;
        CallResults callResults;
        MMRESULT writeResult = MMSYSERR_NOERROR;
        std::size_t sendsTaken = 0;
    };
    struct Chunk
    {
        UINT index;
        std::vector<BYTE> bytes;
        std::size_t fragmentSize;
        Clock::time_point due;  // its last byte is off the wire
        std::size_t dropped;    // bytes the system lost instead of sending these
        // The system lost at least these, their bytes unknown (0: how many
        // is unknown too); none when it lost no messages.
        std::optional<std::size_t> lostMessages;
        bool senderGone = false;                  // the sender of the message the port is inside went
        std::optional<std::string> silentSender;  // or fell silent in it and was cut off
    };

    // The injected answer to a call on an open port, counting the passes.
    MMRESULT Admit(Direction direction, UINT index, PortCall call);
    void DeliveryLoop();
    // Queues a loss in order with the sends before it.
    void Lose(UINT index, std::size_t bytes, std::optional<std::size_t> messages, bool senderGone = false,
              std::optional<std::string> silentSender = std::nullopt);
    // The first queued chunk among those due earliest; with mutex_ held.
    std::deque<Chunk>::iterator NextDue();
    // How long size bytes take on a wire at the current rate; with mutex_ held.
    Clock::duration WireTime(std::size_t size) const;
    InPort& InAt(UINT index);  // with mutex_ held; throws for a bad index
    OutPort& OutAt(UINT index);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<InPort> inputs_;  // a deque keeps references valid as ports are added
    std::deque<OutPort> outputs_;
    std::deque<Chunk> chunks_;
    UINT byteRate_ = 0;  // 0: no pacing
    bool delivering_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform::midi
