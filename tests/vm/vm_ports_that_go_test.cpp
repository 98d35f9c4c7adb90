// Other programs' ports that go while the editor runs, on a real kernel
// sequencer: the twin of a port that went keeps its name and its opens,
// a sender that went in the middle of a System Exclusive message leaves
// nothing for the next program at its address, and one that hangs or
// leaves unannounced in a long message holds up the others only briefly.
#include <platform/kernel.h>
#include <platform/messaging.h>
#include <platform/midi.h>
#include <platform/testing/midi.h>

#include "../support/WaitUntil.h"
#include "other_programs_port.h"
#include "platform/src/midi/source_streams.h"
#include "sequencer_clients.h"
#include "sequencer_peer.h"
#include "slow_machine.h"

#include <alsa/asoundlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr const char* kEditorIn = "VQ-700Z Sound Editor MIDI In";
constexpr std::chrono::milliseconds kPatience{30'000};
constexpr std::chrono::milliseconds kBetweenLooks{5};

std::vector<std::string> OutNames()
{
    std::vector<std::string> names;
    for (UINT i = 0, count = midiOutGetNumDevs(); i < count; ++i) {
        MIDIOUTCAPSA caps{};
        if (midiOutGetDevCapsA(i, &caps, sizeof caps) == MMSYSERR_NOERROR)
            names.emplace_back(caps.szPname);
    }
    return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

class PortsThatGoTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::testing::UseAlsaMidi(); }
};

// Two ports of one name, as two interfaces of one make, and one after
// them that takes the first's place in the list once it went.
TEST_F(PortsThatGoTest, ThePortThatStaysOfTwoOfOneNameKeepsItsNameAndOpens)
{
    OtherProgramsPort first("Twin Port");
    OtherProgramsPort second("Twin Port");
    OtherProgramsPort after("After The Twins");
    ASSERT_TRUE(first.IsMade() && second.IsMade() && after.IsMade());
    const int looked = IndexOf(OutNames(), "Twin Port (2)");
    ASSERT_GE(looked, 0);
    first.End();

    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, static_cast<UINT>(looked), GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    EXPECT_NE(PortNamed("Twin Port").connectedFrom, "") << "the editor's output reaches the twin that stayed";
    EXPECT_EQ(PortNamed("After The Twins").connectedFrom, "");
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(IndexOf(OutNames(), "Twin Port"), -1) << "the port that stays was renamed";
    // A name found afresh opens the same port.
    const int found = IndexOf(OutNames(), "Twin Port (2)");
    ASSERT_GE(found, 0);
    ASSERT_EQ(midiOutOpen(&out, static_cast<UINT>(found), GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
}

// A program of our own that sends into the editor's input port.
class Sender
{
public:
    explicit Sender(const SequencerPort& to)
    {
        if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) {
            seq_ = nullptr;
            return;
        }
        port_ = snd_seq_create_simple_port(seq_, "Sender", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        if (port_ < 0 || snd_seq_connect_to(seq_, port_, to.client, to.port) < 0)
            port_ = -1;
    }
    ~Sender() { End(); }
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    bool IsMade() const { return seq_ != nullptr && port_ >= 0; }
    int Client() const { return snd_seq_client_id(seq_); }

    // One System Exclusive event.
    bool Send(const Bytes& bytes)
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(bytes.size()), const_cast<BYTE*>(bytes.data()));
        return Send(event);
    }

    bool SendNote(unsigned char channel, unsigned char key, unsigned char velocity)
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_noteon(&event, channel, key, velocity);
        return Send(event);
    }

    // Ends the client, and with it its port, as a program's exit does.
    void End()
    {
        if (seq_ != nullptr)
            snd_seq_close(seq_);
        seq_ = nullptr;
    }

private:
    bool Send(snd_seq_event_t& event)
    {
        snd_seq_ev_set_source(&event, port_);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        return snd_seq_event_output_direct(seq_, &event) >= 0;
    }

    snd_seq_t* seq_ = nullptr;
    int port_ = -1;
};

// The editor's input with a few buffers that are queued again as they come.
class EditorInput
{
public:
    explicit EditorInput(UINT index, std::size_t bufferBytes = 256, std::size_t buffers = 4)
        : buffers_(buffers), headers_(buffers)
    {
        if (midiInOpen(&in_, index, GetCurrentThreadId(), 0, CALLBACK_THREAD) != MMSYSERR_NOERROR)
            return;
        for (std::size_t i = 0; i < buffers; ++i) {
            buffers_[i].resize(bufferBytes);
            headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
            headers_[i].dwBufferLength = static_cast<DWORD>(bufferBytes);
            midiInPrepareHeader(in_, &headers_[i], sizeof(MIDIHDR));
            midiInAddBuffer(in_, &headers_[i], sizeof(MIDIHDR));
        }
        midiInStart(in_);
    }
    ~EditorInput()
    {
        if (in_ == nullptr)
            return;
        midiInReset(in_);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        for (MIDIHDR& header : headers_)
            midiInUnprepareHeader(in_, &header, sizeof header);
        EXPECT_EQ(midiInClose(in_), MMSYSERR_NOERROR);
    }
    EditorInput(const EditorInput&) = delete;
    EditorInput& operator=(const EditorInput&) = delete;

    bool IsOpen() const { return in_ != nullptr; }

    // The System Exclusive bytes received, once at least size have come.
    Bytes Received(std::size_t size)
    {
        WaitWhileComing([&] { return bytes_.size() >= size; });
        return bytes_;
    }

    // What came, in order, once a short message has: each short message
    // in hexadecimal, each System Exclusive buffer by its size.
    std::vector<std::string> ArrivalsUpToAShortMessage() { return ArrivalsOnceCome(0, 1); }

    // The same, once at least so many System Exclusive bytes and short
    // messages have come.
    std::vector<std::string> ArrivalsOnceCome(std::size_t bytes, std::size_t shortMessages)
    {
        WaitWhileComing([&] { return bytes_.size() >= bytes && shortMessages_ >= shortMessages; });
        return arrivals_;
    }

    const Bytes& SysExBytes() const { return bytes_; }

    // Bytes of input the port dropped and counted.
    ULONGLONG Dropped() const
    {
        ULONGLONG bytes = 0;
        midiInGetDroppedBytes(in_, &bytes);
        return bytes;
    }

    // Of those, the bytes dropped to keep messages apart or cut off.
    ULONGLONG Cut() const
    {
        ULONGLONG bytes = 0;
        midiInGetCutBytes(in_, &bytes);
        return bytes;
    }

    ULONGLONG LostMessages() const
    {
        ULONGLONG atLeast = 0;
        midiInGetLostMessages(in_, &atLeast);
        return atLeast;
    }

    // The senders the port named as cut off when they fell silent, so far.
    const std::vector<std::string>& SilentSenders()
    {
        Take();
        return silentSenders_;
    }

private:
    // Takes what comes until done() holds, or until nothing came for the
    // patience.
    template <typename Done>
    void WaitWhileComing(Done&& done)
    {
        WaitWhileProgressing([&] { return Take(), done(); }, [&] { return bytes_.size() + arrivals_.size(); },
                             kPatience, kBetweenLooks);
    }

    void Take()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == MM_MIM_DATA) {
                char hex[9];
                std::snprintf(hex, sizeof hex, "%06lX", static_cast<unsigned long>(msg.lParam));
                arrivals_.emplace_back(std::string(hex + 4, 2) + std::string(hex + 2, 2) + std::string(hex, 2));
                ++shortMessages_;
            }
            char sender[256];
            while (msg.message == MM_MIM_SENDER_SILENT &&
                   midiInTakeSilentSender(in_, sender, sizeof sender) == MMSYSERR_NOERROR)
                silentSenders_.emplace_back(sender);
            if (msg.message != MM_MIM_LONGDATA)
                continue;
            auto* header = reinterpret_cast<MIDIHDR*>(msg.lParam);
            bytes_.insert(bytes_.end(), header->lpData, header->lpData + header->dwBytesRecorded);
            arrivals_.push_back(std::to_string(header->dwBytesRecorded) + " bytes");
            midiInAddBuffer(in_, header, sizeof(MIDIHDR));
        }
    }

    HMIDIIN in_ = nullptr;
    std::vector<std::vector<BYTE>> buffers_;
    std::vector<MIDIHDR> headers_;  // never resized: the port holds their addresses
    Bytes bytes_;
    std::vector<std::string> arrivals_;
    std::size_t shortMessages_ = 0;
    std::vector<std::string> silentSenders_;
};

// The editor's input from a device of its own, and its port that others
// send into.
class SendersIntoTheInputTest : public PortsThatGoTest
{
protected:
    // The senders here pause between pieces as long as the machine takes
    // to run the test; the input's limit on silence is the one test's that
    // is about it.
    void SetUp() override
    {
        PortsThatGoTest::SetUp();
        platform::testing::SetAlsaMidiSilenceLimit(kSilenceLimitBeyondAnyRunMs);
    }
    void TearDown() override { platform::testing::SetAlsaMidiSilenceLimit(0); }

    void OpenInput(std::size_t bufferBytes = 256, std::size_t buffers = 4)
    {
        ASSERT_TRUE(device_.IsMade());
        std::vector<std::string> inNames;
        for (UINT i = 0, count = midiInGetNumDevs(); i < count; ++i) {
            MIDIINCAPSA caps{};
            midiInGetDevCapsA(i, &caps, sizeof caps);
            inNames.emplace_back(caps.szPname);
        }
        const int index = IndexOf(inNames, "Quiet Device");
        ASSERT_GE(index, 0);
        input_ = std::make_unique<EditorInput>(static_cast<UINT>(index), bufferBytes, buffers);
        ASSERT_TRUE(input_->IsOpen());
        editorIn_ = PortNamed(kEditorIn);
        ASSERT_GT(editorIn_.client, 0);
    }

    OtherProgramsPort device_{"Quiet Device"};
    std::unique_ptr<EditorInput> input_;
    SequencerPort editorIn_;
};

// The events waiting in the client's input queue, in the kernel's cells.
int CellsWaiting(int client)
{
    for (const SequencerClient& listed : SequencerClients())
        if (listed.id == client)
            return listed.inputCellsInUse;
    return -1;
}

// Waits until the editor has read everything waiting in its client's input
// queue; false once the queue stood still for the patience.
bool EditorReadAll(int client)
{
    int cells = CellsWaiting(client);
    return WaitWhileProgressing([&] { return (cells = CellsWaiting(client)) == 0; }, [&] { return cells; }, kPatience,
                                kBetweenLooks);
}

// Sends one event once the editor has read what came before. The system
// refuses an event its queue has no room for, and then empties the whole
// queue as the editor next reads: a refused event cannot simply be sent
// again.
void SendOnceRead(Sender& sender, const Bytes& event, int editorClient)
{
    ASSERT_TRUE(EditorReadAll(editorClient)) << CellsWaiting(editorClient) << " cells waited unread";
    ASSERT_TRUE(sender.Send(event));
}

TEST_F(SendersIntoTheInputTest, ASenderThatWentInAMessageLeavesNothingForTheNextAtItsAddress)
{
    ASSERT_NO_FATAL_FAILURE(OpenInput());
    Sender gone(editorIn_);
    ASSERT_TRUE(gone.IsMade());
    const int address = gone.Client();
    ASSERT_TRUE(gone.Send({0xF0, 0x01, 0x02, 0x03}));
    gone.End();
    Sender next(editorIn_);
    ASSERT_TRUE(next.IsMade());
    ASSERT_EQ(next.Client(), address) << "the sequencer gave the next program another address";
    const Bytes message = {0xF0, 0x05, 0x06, 0xF7};
    ASSERT_TRUE(next.Send(message));
    EXPECT_EQ(input_->Received(message.size()), message);
}

// A message too long to be held back until its end reaches the input as
// it comes; what the input holds of it when its sender goes is dropped.
TEST_F(SendersIntoTheInputTest, ASenderThatWentInAMessagePastTheHoldLeavesNothingForTheNext)
{
    ASSERT_NO_FATAL_FAILURE(OpenInput(65536));
    Sender gone(editorIn_);
    ASSERT_TRUE(gone.IsMade());
    const int address = gone.Client();
    // F0 and 79,999 bytes in two events; the editor's queue holds one of
    // them at a time.
    Bytes start(40000, 0x55);
    start.front() = 0xF0;
    ASSERT_TRUE(gone.Send(start));
    ASSERT_NO_FATAL_FAILURE(SendOnceRead(gone, Bytes(40000, 0x55), editorIn_.client));
    gone.End();
    Sender next(editorIn_);
    ASSERT_TRUE(next.IsMade());
    ASSERT_EQ(next.Client(), address) << "the sequencer gave the next program another address";
    ASSERT_TRUE(next.SendNote(0, 0x3C, 0x40));
    EXPECT_EQ(input_->ArrivalsUpToAShortMessage(), (std::vector<std::string>{"65536 bytes", "903C40"}))
        << "only the buffer the message filled before its sender went";
}

// Sends a message as events the editor's queue has room for, each once it
// has read what came before.
void SendInPieces(Sender& sender, const Bytes& message, int editorClient)
{
    constexpr std::size_t kPiece = 20'000;
    for (std::size_t at = 0; at < message.size(); at += kPiece) {
        const auto from = message.begin() + static_cast<std::ptrdiff_t>(at);
        const Bytes piece(from, from + static_cast<std::ptrdiff_t>(std::min(kPiece, message.size() - at)));
        ASSERT_NO_FATAL_FAILURE(SendOnceRead(sender, piece, editorClient));
    }
}

// A message of `size` bytes of one value: with its F0 when it starts, with
// its F7 when it ends.
Bytes Part(std::size_t size, BYTE value, bool starts, bool ends)
{
    Bytes bytes(size, value);
    if (starts)
        bytes.front() = 0xF0;
    if (ends)
        bytes.back() = 0xF7;
    return bytes;
}

Bytes Joined(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One program's message past what the input holds back goes on as it
// comes; what another sends meanwhile never cuts into it nor takes its
// bytes under its own status, and arrives whole after it.
TEST_F(SendersIntoTheInputTest, AnothersNoteOrShortMessageArrivesWholeAfterAMessagePastTheHold)
{
    // The other program's message: a note, or else this System Exclusive.
    struct Case
    {
        const char* name;
        Bytes sysEx;
    };
    const Case cases[] = {
        {"a note", {}},
        {"a short System Exclusive message", {0xF0, 0x01, 0x02, 0x03, 0xF7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenInput(65536));
        Sender longSender(editorIn_);
        Sender other(editorIn_);
        ASSERT_TRUE(longSender.IsMade() && other.IsMade());
        const Bytes start = Part(70'000, 0x55, true, false);
        const Bytes end = Part(1'001, 0x55, false, true);
        ASSERT_NO_FATAL_FAILURE(SendInPieces(longSender, start, editorIn_.client));
        ASSERT_TRUE(c.sysEx.empty() ? other.SendNote(0, 0x3C, 0x40) : other.Send(c.sysEx));
        ASSERT_NO_FATAL_FAILURE(SendInPieces(longSender, end, editorIn_.client));
        const Bytes whole = Joined(start, end);
        std::vector<std::string> expected = {"65536 bytes", std::to_string(whole.size() - 65536) + " bytes"};
        expected.push_back(c.sysEx.empty() ? "903C40" : std::to_string(c.sysEx.size()) + " bytes");
        EXPECT_EQ(input_->ArrivalsOnceCome(whole.size() + c.sysEx.size(), c.sysEx.empty() ? 1 : 0), expected);
        EXPECT_EQ(input_->SysExBytes(), Joined(whole, c.sysEx));
        EXPECT_EQ(input_->Dropped(), 0u);
        input_.reset();
    }
}

// Two messages past the hold cannot both go on as they come: the second
// is dropped whole and counted, the first arrives whole.
TEST_F(SendersIntoTheInputTest, ASecondMessagePastTheHoldIsDroppedAndCountedAndTheFirstArrivesWhole)
{
    ASSERT_NO_FATAL_FAILURE(OpenInput(65536));
    Sender first(editorIn_);
    Sender second(editorIn_);
    ASSERT_TRUE(first.IsMade() && second.IsMade());
    const Bytes start = Part(80'000, 0x55, true, false);
    const Bytes end = Part(100, 0x55, false, true);
    const Bytes dropped = Part(80'100, 0x22, true, true);
    ASSERT_NO_FATAL_FAILURE(SendInPieces(first, start, editorIn_.client));
    ASSERT_NO_FATAL_FAILURE(SendInPieces(second, dropped, editorIn_.client));
    ASSERT_NO_FATAL_FAILURE(SendInPieces(first, end, editorIn_.client));
    ASSERT_TRUE(second.SendNote(0, 0x3C, 0x40));
    const Bytes whole = Joined(start, end);
    EXPECT_EQ(input_->ArrivalsOnceCome(whole.size(), 1),
              (std::vector<std::string>{"65536 bytes", std::to_string(whole.size() - 65536) + " bytes", "903C40"}));
    EXPECT_EQ(input_->SysExBytes(), whole);
    EXPECT_EQ(input_->Dropped(), dropped.size());
}

// A program that hangs in a message past the hold holds up the others,
// the device's replies among them, only until it has been silent for the
// limit: its message is cut off there, counted, and its port named.
TEST_F(SendersIntoTheInputTest, ASenderSilentPastTheHoldHoldsUpTheOthersOnlyForTheLimit)
{
    platform::testing::SetAlsaMidiSilenceLimit(0);
    ASSERT_NO_FATAL_FAILURE(OpenInput(65536));
    Sender hung(editorIn_);
    Sender device(editorIn_);
    ASSERT_TRUE(hung.IsMade() && device.IsMade());
    const Bytes unfinished = Part(70'000, 0x55, true, false);
    ASSERT_NO_FATAL_FAILURE(SendInPieces(hung, unfinished, editorIn_.client));
    const auto lastByte = std::chrono::steady_clock::now();
    const Bytes reply = {0xF0, 0x7D, 0x01, 0x02, 0xF7};
    ASSERT_TRUE(device.SendNote(0, 0x3C, 0x40));
    ASSERT_TRUE(device.Send(reply));
    EXPECT_EQ(input_->ArrivalsOnceCome(65536 + reply.size(), 1),
              (std::vector<std::string>{"65536 bytes", "903C40", std::to_string(reply.size()) + " bytes"}));
    const auto waited = std::chrono::steady_clock::now() - lastByte;
    // The device's reply time, which the editor waits for at most.
    constexpr std::chrono::seconds kReplyTime{5};
    EXPECT_LT(waited, std::chrono::milliseconds(platform::midi::SourceStreams::kSilenceLimitMs) + kReplyTime);
    ASSERT_EQ(input_->SilentSenders().size(), 1u);
    EXPECT_NE(input_->SilentSenders()[0].find("Sender"), std::string::npos) << input_->SilentSenders()[0];
    EXPECT_NE(input_->SilentSenders()[0].find(std::to_string(hung.Client()) + ":"), std::string::npos)
        << input_->SilentSenders()[0];
    // The rest of it, should it come, is dropped too.
    ASSERT_TRUE(hung.Send(Part(10, 0x55, false, true)));
    ASSERT_TRUE(hung.SendNote(0, 0x40, 0x40));
    EXPECT_EQ(input_->ArrivalsOnceCome(0, 2).back(), "904040");
    EXPECT_EQ(input_->Dropped(), unfinished.size() + 10);
    EXPECT_EQ(input_->Cut(), unfinished.size() + 10);
}

// The system's queue emptied as a flood came: a program that left in the
// middle of a message past the hold meanwhile may never be announced as
// gone, yet holds up no one, and is not taken for one that fell silent.
TEST_F(SendersIntoTheInputTest, ASenderThatLeftDuringAnOverflowHoldsUpNoOne)
{
    ASSERT_NO_FATAL_FAILURE(OpenInput(65536));
    Sender gone(editorIn_);
    Sender other(editorIn_);
    SequencerPeer flood("Flood");
    ASSERT_TRUE(gone.IsMade() && other.IsMade() && flood.IsOpen());
    ASSERT_NO_FATAL_FAILURE(SendInPieces(gone, Part(70'000, 0x55, true, false), editorIn_.client));
    ASSERT_TRUE(EditorReadAll(editorIn_.client));
    // More than the editor's whole queue holds: refused, and the queue is
    // emptied at the next read, with the news of the sender that goes now.
    flood.SendSysEx(editorIn_.client, editorIn_.port, Part(200'000, 0x22, true, true));
    gone.End();
    // A note sent before the editor read would be emptied away too.
    ASSERT_TRUE(test_support::WaitUntil([&] { return input_->LostMessages() > 0; }, kPatience))
        << "the queue did overflow";
    ASSERT_TRUE(other.SendNote(0, 0x3C, 0x40));
    EXPECT_EQ(input_->ArrivalsUpToAShortMessage().back(), "903C40");
    EXPECT_EQ(input_->SilentSenders(), std::vector<std::string>{}) << "freed by the overflow, not the limit";
}

// What waited behind a long message goes on as the editor's buffers come
// back, so that none of it is dropped for want of one.
TEST_F(SendersIntoTheInputTest, ManyMessagesThatWaitedBehindALongOneAllArriveWithTheEditorsBuffers)
{
    constexpr std::size_t kWaiting = 340;
    ASSERT_NO_FATAL_FAILURE(OpenInput(2048, 128));
    Sender longSender(editorIn_);
    Sender other(editorIn_);
    ASSERT_TRUE(longSender.IsMade() && other.IsMade());
    const Bytes start = Part(70'000, 0x55, true, false);
    const Bytes end = Part(1'000, 0x55, false, true);
    ASSERT_NO_FATAL_FAILURE(SendInPieces(longSender, start, editorIn_.client));
    // One after another, as a device's replies come: however fast the
    // editor reads them, all of them wait behind the long message.
    const Bytes reply = Part(100, 0x22, true, true);
    for (std::size_t i = 0; i < kWaiting; ++i)
        ASSERT_NO_FATAL_FAILURE(SendOnceRead(other, reply, editorIn_.client)) << i;
    Bytes expected = Joined(start, end);
    for (std::size_t i = 0; i < kWaiting; ++i)
        expected.insert(expected.end(), reply.begin(), reply.end());
    // The editor takes its buffers back as they come from here on.
    ASSERT_NO_FATAL_FAILURE(SendInPieces(longSender, end, editorIn_.client));
    EXPECT_EQ(input_->Received(expected.size()), expected);
    EXPECT_EQ(input_->Dropped(), 0u);
}

}  // namespace
