// Other programs' ports that go while the editor runs, on a real kernel
// sequencer: the twin of a port that went keeps its name and its opens,
// and a sender that went in the middle of a System Exclusive message
// leaves nothing for the next program at its address.
#include <platform/kernel.h>
#include <platform/messaging.h>
#include <platform/midi.h>
#include <platform/testing/midi.h>

#include "other_programs_port.h"
#include "sequencer_clients.h"

#include <alsa/asoundlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr const char* kEditorIn = "VQ-700Z Sound Editor MIDI In";
constexpr DWORD kPatienceMs = 30'000;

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

    bool Send(const Bytes& bytes)
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        snd_seq_ev_set_source(&event, port_);
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        snd_seq_ev_set_sysex(&event, static_cast<unsigned int>(bytes.size()), const_cast<BYTE*>(bytes.data()));
        return snd_seq_event_output_direct(seq_, &event) >= 0;
    }

    // Ends the client, and with it its port, as a program's exit does.
    void End()
    {
        if (seq_ != nullptr)
            snd_seq_close(seq_);
        seq_ = nullptr;
    }

private:
    snd_seq_t* seq_ = nullptr;
    int port_ = -1;
};

// The editor's input with a few buffers that are queued again as they come.
class EditorInput
{
public:
    explicit EditorInput(UINT index)
    {
        if (midiInOpen(&in_, index, GetCurrentThreadId(), 0, CALLBACK_THREAD) != MMSYSERR_NOERROR)
            return;
        for (std::size_t i = 0; i < kBuffers; ++i) {
            headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i]);
            headers_[i].dwBufferLength = sizeof buffers_[i];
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
        const DWORD start = GetTickCount();
        while (bytes_.size() < size && GetTickCount() - start < kPatienceMs) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message != MM_MIM_LONGDATA)
                    continue;
                auto* header = reinterpret_cast<MIDIHDR*>(msg.lParam);
                bytes_.insert(bytes_.end(), header->lpData, header->lpData + header->dwBytesRecorded);
                midiInAddBuffer(in_, header, sizeof(MIDIHDR));
            }
            Sleep(5);
        }
        return bytes_;
    }

private:
    static constexpr std::size_t kBuffers = 4;

    HMIDIIN in_ = nullptr;
    BYTE buffers_[kBuffers][256] = {};
    MIDIHDR headers_[kBuffers] = {};
    Bytes bytes_;
};

TEST_F(PortsThatGoTest, ASenderThatWentInAMessageLeavesNothingForTheNextAtItsAddress)
{
    OtherProgramsPort device("Quiet Device");
    ASSERT_TRUE(device.IsMade());
    std::vector<std::string> inNames;
    for (UINT i = 0, count = midiInGetNumDevs(); i < count; ++i) {
        MIDIINCAPSA caps{};
        midiInGetDevCapsA(i, &caps, sizeof caps);
        inNames.emplace_back(caps.szPname);
    }
    const int index = IndexOf(inNames, "Quiet Device");
    ASSERT_GE(index, 0);
    EditorInput input(static_cast<UINT>(index));
    ASSERT_TRUE(input.IsOpen());
    const SequencerPort editorIn = PortNamed(kEditorIn);
    ASSERT_GT(editorIn.client, 0);

    Sender gone(editorIn);
    ASSERT_TRUE(gone.IsMade());
    const int address = gone.Client();
    ASSERT_TRUE(gone.Send({0xF0, 0x01, 0x02, 0x03}));
    gone.End();
    Sender next(editorIn);
    ASSERT_TRUE(next.IsMade());
    ASSERT_EQ(next.Client(), address) << "the sequencer gave the next program another address";
    const Bytes message = {0xF0, 0x05, 0x06, 0xF7};
    ASSERT_TRUE(next.Send(message));
    EXPECT_EQ(input.Received(message.size()), message);
}

}  // namespace
