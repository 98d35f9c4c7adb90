// Output ports: short and long sends in one order, completion messages,
// refusals and the close rule, on virtual ports.
#include "midi_fixture.h"
#include "support/GatedMidiDevice.h"

#include <platform/kernel.h>

#include <thread>

namespace midi_test {
namespace {

using namespace platform::testing;

using OutputTest = VirtualMidiTest;
using Bytes = std::vector<BYTE>;

struct LongMessage
{
    explicit LongMessage(Bytes content) : bytes(std::move(content))
    {
        header.lpData = reinterpret_cast<LPSTR>(bytes.data());
        header.dwBufferLength = static_cast<DWORD>(bytes.size());
    }
    Bytes bytes;
    MIDIHDR header{};
};

TEST_F(OutputTest, ShortAndLongSendsReachTheDeviceInSendOrder)
{
    DeviceLog device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    // The first buffer is 413 bytes of 0x11, turned into one System Exclusive message by the F0
    // and F7 written at its two ends. The second is a three-byte System Exclusive message.
    LongMessage first(Bytes(413, 0x11)), second({0xF0, 0x7D, 0xF7});
    first.bytes.front() = 0xF0;
    first.bytes.back() = 0xF7;
    // Both headers are prepared before either long send, because a long send of an unprepared
    // header is refused with MIDIERR_UNPREPARED, as LongSendHeaderRules shows.
    ASSERT_EQ(midiOutPrepareHeader(port, &first.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutPrepareHeader(port, &second.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);

    // Each short message returns once written, so nothing waits when one is sent.
    ASSERT_EQ(midiOutShortMsg(port, 0x403C90), MMSYSERR_NOERROR);
    // A short message packs status, first data byte and second data byte from the low byte up.
    // 0x403C90 gives 90 3C 40. 0x7BB3 gives B3 7B 00, because a control change takes two data
    // bytes and the zero byte is still sent.
    ASSERT_EQ(midiOutShortMsg(port, 0x7BB3), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(port, &first.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(port, &second.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    // Completions come in send order. Each is MM_MOM_DONE, carrying the port handle as wParam and
    // the header. The flags keep MHDR_PREPARED and gain MHDR_DONE, with MHDR_INQUEUE gone, so
    // unpreparing now succeeds.
    for (MIDIHDR* done : {&first.header, &second.header}) {
        const PortEvent event = NextEvent();
        EXPECT_EQ(event.message, UINT{MM_MOM_DONE});
        EXPECT_EQ(event.wParam, reinterpret_cast<WPARAM>(port));
        EXPECT_EQ(event.header(), done);
        EXPECT_EQ(done->dwFlags, MHDR_PREPARED | MHDR_DONE);
        EXPECT_EQ(midiOutUnprepareHeader(port, done, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    // 0x07C5 gives C5 07, because a program change has one data byte. 0xF8 is sent as that one
    // byte. Both are sent after the completions, so they must land after both long buffers in the
    // log.
    ASSERT_EQ(midiOutShortMsg(port, 0x07C5), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutShortMsg(port, 0xF8), MMSYSERR_NOERROR);
    EXPECT_EQ(
        device.Take(),
        (std::vector<Bytes>{{0x90, 0x3C, 0x40}, {0xB3, 0x7B, 0x00}, first.bytes, second.bytes, {0xC5, 0x07}, {0xF8}}));
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(OutputTest, ShortMessagesWithoutAStatusByteAreRefused)
{
    DeviceLog device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    // Each value is refused because its low byte is not a status that a short message can carry.
    // 0x3C is a data byte, 0xF0 and 0xF7 start and end System Exclusive, and the test expects 0xF4
    // to be refused too.
    for (const DWORD message : {0x3Cu, 0xF0u, 0xF7u, 0xF4u})
        EXPECT_EQ(midiOutShortMsg(port, message), MMSYSERR_INVALPARAM) << std::hex << message;
    // A refused short message writes nothing to the device.
    EXPECT_TRUE(device.Take().empty());
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

// An OUT port whose device logs what it gets, with a long message prepared.
class PreparedOutputTest : public OutputTest
{
protected:
    // The base SetUp runs first so the virtual MIDI setup exists before a port is added. A failed
    // prepare ends the test here.
    void SetUp() override
    {
        OutputTest::SetUp();
        AddVirtualMidiOut({"OUT"}, device.Receiver());
        port = OpenOutput(0);
        ASSERT_EQ(midiOutPrepareHeader(port, &message.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }

    DeviceLog device;
    HMIDIOUT port = nullptr;
    // The three-byte System Exclusive message is built before SetUp runs, so SetUp can prepare its
    // header.
    LongMessage message{Bytes{0xF0, 0x01, 0xF7}};
};

TEST_F(PreparedOutputTest, InjectedSendRefusalReachesBothKindsOfSend)
{
    // A send result injected at index 0 refuses the send before anything is queued. Both kinds of
    // send return the error at once and never reach the device.
    SetVirtualMidiSendResult(0, MIDIERR_NOTREADY);
    EXPECT_EQ(midiOutShortMsg(port, 0x403C90), MMRESULT{MIDIERR_NOTREADY});
    EXPECT_EQ(midiOutLongMsg(port, &message.header, sizeof(MIDIHDR)), MMRESULT{MIDIERR_NOTREADY});
    EXPECT_EQ(message.header.dwFlags, MHDR_PREPARED) << "a refused buffer is not queued";
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR) << "nothing is pending";
    EXPECT_TRUE(device.Take().empty());
    EXPECT_TRUE(PostedNow().empty());
}

// A write that fails once the send was taken: the short sender hears of it,
// and a long buffer comes back done but marked undelivered, until a later
// one goes out and comes back unmarked.
TEST_F(PreparedOutputTest, AFailedWriteComesBackAsUndelivered)
{
    // A write result applies only after a send has been taken. The short send waits for its write
    // and returns the error. The long send returns MMSYSERR_NOERROR and reports the failure later
    // through its header flags.
    SetVirtualMidiWriteResult(0, MIDIERR_NODEVICE);
    EXPECT_EQ(midiOutShortMsg(port, 0x403C90), MMRESULT{MIDIERR_NODEVICE});
    ASSERT_EQ(midiOutLongMsg(port, &message.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR) << "taken, not yet written";
    PortEvent event = NextEvent();
    EXPECT_EQ(event.message, UINT{MM_MOM_DONE});
    EXPECT_EQ(event.header(), &message.header);
    EXPECT_EQ(message.header.dwFlags, MHDR_PREPARED | MHDR_DONE | MHDR_UNDELIVERED);
    EXPECT_TRUE(device.Take().empty());

    // The same header is sent again without unpreparing, which is allowed once it is done. Its
    // flags are set anew for each send, so MHDR_UNDELIVERED clears.
    SetVirtualMidiWriteResult(0, MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(port, &message.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    event = NextEvent();
    EXPECT_EQ(event.header(), &message.header);
    EXPECT_EQ(message.header.dwFlags, MHDR_PREPARED | MHDR_DONE) << "the mark is of one send";
    EXPECT_EQ(device.Take(), (std::vector<Bytes>{message.bytes}));
    EXPECT_EQ(midiOutUnprepareHeader(port, &message.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(OutputTest, InjectedPrepareAndCloseRefusalsLeaveThePortAsItWas)
{
    DeviceLog device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    LongMessage message({0xF0, 0x01, 0xF7});
    // With prepare refused, the header's flags stay 0, so it counts as unprepared.
    SetVirtualMidiOutCallResult(0, MidiPortCall::PrepareHeader, MMSYSERR_NOMEM);
    EXPECT_EQ(midiOutPrepareHeader(port, &message.header, sizeof(MIDIHDR)), MMRESULT{MMSYSERR_NOMEM});
    EXPECT_EQ(message.header.dwFlags, 0u);
    // A refused close leaves the port open and usable, as the short send below shows.
    SetVirtualMidiOutCallResult(0, MidiPortCall::Close, MMSYSERR_ERROR);
    EXPECT_EQ(midiOutClose(port), MMRESULT{MMSYSERR_ERROR});
    EXPECT_EQ(midiOutShortMsg(port, 0x403C90), MMSYSERR_NOERROR) << "still open";
    EXPECT_EQ(device.Take(), (std::vector<std::vector<BYTE>>{{0x90, 0x3C, 0x40}}));
    // The injected close result is reset here, or the final close would be refused as well and the
    // port would stay open.
    SetVirtualMidiOutCallResult(0, MidiPortCall::Close, MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(OutputTest, LongSendHeaderRules)
{
    // No receiver is given, because nothing in this test reaches the device.
    AddVirtualMidiOut({"OUT"}, nullptr);
    HMIDIOUT port = OpenOutput(0);
    LongMessage message({0xF0, 0x01, 0xF7});
    EXPECT_EQ(midiOutLongMsg(port, &message.header, sizeof(MIDIHDR)), MIDIERR_UNPREPARED);
    EXPECT_EQ(midiOutLongMsg(port, nullptr, sizeof(MIDIHDR)), MMSYSERR_INVALPARAM);
    // The empty buffer has length zero but a non-null lpData. The refusal at the long send
    // therefore comes from the zero length, while prepare still accepts the header.
    LongMessage empty({});
    empty.header.lpData = reinterpret_cast<LPSTR>(message.bytes.data());
    ASSERT_EQ(midiOutPrepareHeader(port, &empty.header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutLongMsg(port, &empty.header, sizeof(MIDIHDR)), MMSYSERR_INVALPARAM);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(OutputTest, CloseIsRefusedWhileLongSendsArePending)
{
    // The gated device keeps what reaches it from completing until Open is called, so both long
    // sends stay pending.
    GatedMidiDevice device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    GateOpener opener(device);
    LongMessage first({0xF0, 0x01, 0xF7}), second({0xF0, 0x02, 0xF7});
    for (LongMessage* message : {&first, &second}) {
        ASSERT_EQ(midiOutPrepareHeader(port, &message->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutLongMsg(port, &message->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    // Once the first buffer has arrived, it is in the queue. Sending the queued second header
    // again, unpreparing the first, and closing are each refused with MIDIERR_STILLPLAYING.
    device.WaitForArrivals(1);
    EXPECT_NE(first.header.dwFlags & MHDR_INQUEUE, 0u);
    EXPECT_EQ(midiOutLongMsg(port, &second.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
    EXPECT_EQ(midiOutUnprepareHeader(port, &first.header, sizeof(MIDIHDR)), MIDIERR_STILLPLAYING);
    EXPECT_EQ(midiOutClose(port), MIDIERR_STILLPLAYING);

    // Opening the gate lets both buffers complete in send order, after which close succeeds.
    device.Open();
    EXPECT_EQ(NextEvent().header(), &first.header);
    EXPECT_EQ(NextEvent().header(), &second.header);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

// A short message waits only for the buffer being written, as a driver sends
// it at once, and never cuts into a System Exclusive message that buffers
// left open: a paced bulk send does not hold it up.
TEST_F(OutputTest, AShortMessageGoesAheadOfWaitingLongSendsButNeverIntoASysEx)
{
    GatedMidiDevice device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    GateOpener opener(device);
    // The first buffer opens a System Exclusive message without its F7, and the second ends it.
    // The short message may go ahead of the separate third message but never between the first
    // two.
    LongMessage opening({0xF0, 0x7D, 0x01}), closing({0x02, 0xF7}), next({0xF0, 0x7E, 0xF7});
    for (LongMessage* message : {&opening, &closing, &next}) {
        ASSERT_EQ(midiOutPrepareHeader(port, &message->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutLongMsg(port, &message->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    device.WaitForArrivals(1);
    MMRESULT shortResult = MMSYSERR_ERROR;
    // The short send runs on its own thread because it blocks while the gated device holds the
    // write under way.
    std::thread sender([&] { shortResult = midiOutShortMsg(port, 0x7BB3); });
    // Waiting until four sends are taken (three long sends and the short one) makes sure the short
    // message is queued before the gate opens. Otherwise the order checked below would prove
    // nothing.
    WaitVirtualMidiSendsTaken(0, 4);
    device.Open();
    sender.join();

    EXPECT_EQ(shortResult, MMSYSERR_NOERROR);
    device.WaitForArrivals(4);
    EXPECT_EQ(device.Arrived(), (std::vector<Bytes>{opening.bytes, closing.bytes, {0xB3, 0x7B, 0x00}, next.bytes}));
    for (LongMessage* message : {&opening, &closing, &next}) {
        EXPECT_EQ(NextEvent().header(), &message->header) << "long buffers complete in their order";
        EXPECT_EQ(midiOutUnprepareHeader(port, &message->header, sizeof(MIDIHDR)), MMSYSERR_NOERROR);
    }
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

TEST_F(OutputTest, ShortSendsFromSeveralThreadsKeepEachThreadsOrder)
{
    DeviceLog device;
    AddVirtualMidiOut({"OUT"}, device.Receiver());
    HMIDIOUT port = OpenOutput(0);
    // Each thread sends controller 7 on its own channel, from the status's low nibble. The value 0
    // to 99 is the third byte, so a channel's bytes must arrive counting up.
    constexpr int kThreads = 4, kEach = 100;
    std::vector<std::thread> senders;
    for (int channel = 0; channel < kThreads; ++channel) {
        senders.emplace_back([=] {
            for (int value = 0; value < kEach; ++value)
                EXPECT_EQ(midiOutShortMsg(port, 0xB0u | channel | value << 16 | 7 << 8), MMSYSERR_NOERROR);
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    int next[kThreads] = {};
    for (const Bytes& sent : device.Take()) {
        ASSERT_EQ(sent.size(), 3u);
        // next counts per channel, so each thread's values must arrive as 0, 1, 2 and so on,
        // whatever the interleaving between threads.
        EXPECT_EQ(sent[2], next[sent[0] & 0x0F]++);
    }
    for (const int count : next)
        EXPECT_EQ(count, kEach);
    EXPECT_EQ(midiOutClose(port), MMSYSERR_NOERROR);
}

}  // namespace
}  // namespace midi_test
