// Paced virtual wires: bytes keep their order and take at least their time
// on the wire in both directions.
#include "midi_fixture.h"

#include <chrono>

namespace midi_test {
namespace {

using namespace platform::testing;
using Bytes = std::vector<BYTE>;
using Clock = std::chrono::steady_clock;

using ByteRateTest = VirtualMidiTest;

// At 10,000 bytes a second each byte takes 0.1 ms on the wire, so the 1,500 bytes sent in the
// output test need at least 150 ms.
constexpr UINT kBytesPerSecond = 10'000;
// Sleeps never end early; the margin only absorbs clock rounding.
constexpr double kMargin = 0.9;

// Turns a byte count into the least time the paced wire needs for it: 700 bytes at kBytesPerSecond
// give 0.07 seconds.
std::chrono::duration<double> WireTime(std::size_t bytes)
{
    return std::chrono::duration<double>(static_cast<double>(bytes) / kBytesPerSecond);
}

// The frame bytes overwrite the first and last fill bytes, so the message stays size bytes long.
Bytes SysEx(std::size_t size, BYTE fill)
{
    Bytes message(size, fill);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

TEST_F(ByteRateTest, OutputTakesItsWireTimeAndKeepsSendOrder)
{
    DeviceLog device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    SetVirtualMidiByteRate(kBytesPerSecond);
    HMIDIOUT port = OpenOutput(0);
    std::vector<Bytes> sent{SysEx(500, 0x11), SysEx(400, 0x22), SysEx(600, 0x33)};
    std::vector<MIDIHDR> headers(sent.size());

    const Clock::time_point start = Clock::now();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        headers[i].lpData = reinterpret_cast<LPSTR>(sent[i].data());
        headers[i].dwBufferLength = static_cast<DWORD>(sent[i].size());
        ASSERT_EQ(midiOutPrepareHeader(port, &headers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutLongMsg(port, &headers[i], sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    // Done events must come back in send order, each naming its own header, or the wire did not
    // keep the order of the queued messages.
    for (MIDIHDR& header : headers) {
        const PortEvent done = NextEvent();
        EXPECT_EQ(done.message, UINT{MM_MOM_DONE});
        EXPECT_EQ(done.header(), &header);
    }
    const auto elapsed = Clock::now() - start;
    // Sent only after every long message is done, the note must land last in the device log as
    // 0x90 0x3C 0x40, the packed 0x403C90 read low byte first.
    ASSERT_EQ(midiOutShortMsg(port, 0x403C90), MMSYSERR_NOERROR);

    // With the margin, 1,500 bytes must take at least 0.9 × 0.15 s = 135 ms.
    EXPECT_GE(elapsed, kMargin * WireTime(500 + 400 + 600));
    sent.push_back({0x90, 0x3C, 0x40});
    EXPECT_EQ(device.Take(), sent);
    for (MIDIHDR& header : headers)
        EXPECT_EQ(midiOutUnprepareHeader(port, &header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(ByteRateTest, InputTakesItsWireTimeAndKeepsArrivalOrder)
{
    AddVirtualMidiIn({"IN"});
    SetVirtualMidiByteRate(kBytesPerSecond);
    InputBuffers buffers(4, 1024);
    HMIDIIN port = OpenStartedInput(0, buffers);
    const std::vector<Bytes> sent{SysEx(700, 0x01), SysEx(300, 0x02), SysEx(500, 0x03)};

    const Clock::time_point start = Clock::now();
    for (const Bytes& message : sent)
        SendVirtualMidiIn(0, message);
    std::vector<Bytes> arrived;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const PortEvent event = NextEvent();
        ASSERT_EQ(event.message, UINT{MM_MIM_LONGDATA});
        arrived.emplace_back(event.header()->lpData, event.header()->lpData + event.header()->dwBytesRecorded);
        // All three messages were queued at once, yet the first alone needs 700 bytes of wire
        // time, so it cannot arrive before about 63 ms.
        if (i == 0) {
            EXPECT_GE(Clock::now() - start, kMargin * WireTime(700));
        }
    }
    const auto elapsed = Clock::now() - start;

    EXPECT_GE(elapsed, kMargin * WireTime(700 + 300 + 500));
    EXPECT_EQ(arrived, sent);
    // Three of the four buffers came back with the messages and were not added again, so the reset
    // returns only the one left.
    ASSERT_EQ(midiInReset(port), MMSYSERR_NOERROR);
    EXPECT_EQ(NextEvent().message, UINT{MM_MIM_LONGDATA});
    buffers.UnprepareAll(port);
    EXPECT_EQ(midiInClose(port), MMSYSERR_NOERROR);
}

TEST_F(ByteRateTest, EachInputPortIsAWireOfItsOwnAndZeroStopsThePacing)
{
    AddVirtualMidiIn({"IN 0"});
    AddVirtualMidiIn({"IN 1"});
    SetVirtualMidiByteRate(kBytesPerSecond);
    InputBuffers first(2, 1024), second(2, 1024);
    HMIDIIN slow = OpenStartedInput(0, first);
    HMIDIIN quick = OpenStartedInput(1, second);

    // The long message on port 0 does not hold up the short one on port 1.
    SendVirtualMidiIn(0, SysEx(1000, 0x01));
    SendVirtualMidiIn(1, SysEx(10, 0x02));
    // Port 1's 10 bytes need 1 ms while port 0's 1,000 bytes need 100 ms, so the quick port's
    // buffer must come back first.
    EXPECT_EQ(NextEvent().wParam, reinterpret_cast<WPARAM>(quick));
    EXPECT_EQ(NextEvent().wParam, reinterpret_cast<WPARAM>(slow));

    // A rate of zero turns pacing off, so the note that follows arrives with no wire time at all.
    SetVirtualMidiByteRate(0);
    SendVirtualMidiIn(0, {0x90, 0x3C, 0x40});
    EXPECT_EQ(NextEvent().lParam, 0x403C90);

    // Each port filled one of its two buffers, so its reset returns exactly the other one.
    for (auto [port, buffers] : {std::pair{slow, &first}, std::pair{quick, &second}}) {
        ASSERT_EQ(midiInReset(port), MMSYSERR_NOERROR);
        EXPECT_EQ(NextEvent().message, UINT{MM_MIM_LONGDATA});
        buffers->UnprepareAll(port);
        EXPECT_EQ(midiInClose(port), MMSYSERR_NOERROR);
    }
}

}  // namespace
}  // namespace midi_test
