// The port object's life: its thread, opening and closing both ports,
// refused opens, port names, and closing while input is on its way.
#include "midi_port_fixture.h"

#include "TraceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace midi_test {
namespace {

using namespace platform::testing;

// True when any recorded line equals line exactly, wherever it falls among the others.
bool Traced(const TraceRecorder& trace, const std::string& line)
{
    return std::find(trace.lines().begin(), trace.lines().end(), line) != trace.lines().end();
}

TEST(MidiThreadTest, DestroyReachesAThreadThatHasNotWaitedYet)
{
    // Fifty create-destroy rounds give Destroy chances to run before the new thread waits.
    for (int i = 0; i < 50; ++i) {
        CHfcMidi midi;
        ASSERT_TRUE(midi.Create("early"));
        ASSERT_TRUE(midi.Destroy());
    }
}

TEST(MidiThreadTest, DestroyWithoutThreadAndTwice)
{
    CHfcMidi midi;
    // Destroy succeeds with no thread yet, and again when the thread is already gone.
    EXPECT_TRUE(midi.Destroy());
    ASSERT_TRUE(midi.Create("twice"));
    EXPECT_TRUE(midi.Destroy());
    EXPECT_TRUE(midi.Destroy());
}

TEST(MidiThreadTest, PortsNeedTheThread)
{
    UseVirtualMidi();
    AddVirtualMidiIn({"IN"});
    AddVirtualMidiOut({"OUT"}, nullptr);
    CHfcMidi midi;
    TraceRecorder trace;
    // Without Create there is no MIDI thread, so both opens fail and neither port counts as open.
    EXPECT_FALSE(midi.MidiInOpen(0));
    EXPECT_FALSE(midi.MidiOutOpen(0));
    EXPECT_TRUE(Traced(trace, "CHfcMidi::MidiInOpen() - MIDI thread not running."));
    EXPECT_FALSE(midi.IsMidiInOpen());
    EXPECT_FALSE(midi.IsMidiOutOpen());
    UseVirtualMidi();
}

TEST_F(MidiPortTest, OpeningTwiceKeepsTheFirstOpen)
{
    ASSERT_TRUE(midi.MidiInOpen(0));
    ASSERT_TRUE(midi.MidiOutOpen(0));
    {
        TraceRecorder trace;
        // The second opens fail with one trace line each, in order, while the first opens stay
        // usable.
        EXPECT_FALSE(midi.MidiInOpen(0));
        EXPECT_FALSE(midi.MidiOutOpen(0));
        EXPECT_EQ(trace.lines(), (std::vector<std::string>{"CHfcMidi::MidiInOpen() - MIDI IN already opened.",
                                                           "CHfcMidi::MidiOutOpen() - MIDI OUT already opened."}));
    }
    EXPECT_TRUE(midi.IsMidiInOpen());
    EXPECT_TRUE(midi.IsMidiOutOpen());
    Play({0xC5, 0x07}, 3);
    EXPECT_TRUE(midi.SendChannelMessage(0, 0x90, 0x3C, 0x40));
}

TEST_F(MidiPortTest, ClosingAClosedPortDoesNothing)
{
    TraceRecorder trace;
    // Closes before any open and repeated closes after one must write no trace line, checked once
    // at the end.
    midi.MidiInClose();
    midi.MidiOutClose();
    ASSERT_TRUE(midi.MidiInOpen(0));
    ASSERT_TRUE(midi.MidiOutOpen(0));
    midi.MidiInClose();
    midi.MidiOutClose();
    midi.MidiInClose();
    midi.MidiOutClose();
    EXPECT_FALSE(midi.IsMidiInOpen());
    EXPECT_FALSE(midi.IsMidiOutOpen());
    EXPECT_TRUE(trace.lines().empty());
}

TEST_F(MidiPortTest, PortsOpenAgainAfterClosing)
{
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(midi.MidiInOpen(0));
        ASSERT_TRUE(midi.MidiOutOpen(0));
        // Cleared each round, so every round must log the same three calls; anything the last
        // close left behind would show.
        log.Clear();
        Play({0xF0, 0x01, 0xF7}, 3);
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{"5:3", "4:F0 01 F7", "3:F0 01 F7"}));
        midi.MidiInClose();
        midi.MidiOutClose();
    }
}

// One refused open: port, device index, the result the virtual device returns, and the one
// expected trace line.
struct OpenRefusal
{
    const char* name;
    bool input;
    int index;
    MMRESULT injected;
    const char* trace;
};

// Indices -1 and 1 are expected to be refused as missing devices; at index 0 the device itself
// refuses with MMSYSERR_ALLOCATED.
const OpenRefusal kOpenRefusals[] = {
    {"InBelowZero", true, -1, MMSYSERR_NOERROR, "CHfcMidi::MidiInOpen() - Not found MIDI IN device."},
    {"InPastLast", true, 1, MMSYSERR_NOERROR, "CHfcMidi::MidiInOpen() - Not found MIDI IN device."},
    {"InRefused", true, 0, MMSYSERR_ALLOCATED, "CHfcMidi::MidiInOpen() - Faild to midiInOpen()"},
    {"OutBelowZero", false, -1, MMSYSERR_NOERROR, "CHfcMidi::MidiOutOpen() - Not found MIDI OUT device."},
    {"OutPastLast", false, 1, MMSYSERR_NOERROR, "CHfcMidi::MidiOutOpen() - Not found MIDI OUT device."},
    {"OutRefused", false, 0, MMSYSERR_ALLOCATED, "CHfcMidi::MidiOutOpen() - Faild to midiOutOpen()"},
};

class MidiOpenRefusalTest : public MidiPortTest, public testing::WithParamInterface<OpenRefusal>
{};

TEST_P(MidiOpenRefusalTest, StaysClosedAndSaysWhy)
{
    const OpenRefusal& c = GetParam();
    (c.input ? SetVirtualMidiInOpenResult : SetVirtualMidiOutOpenResult)(0, c.injected);
    TraceRecorder trace;
    EXPECT_FALSE(c.input ? midi.MidiInOpen(c.index) : midi.MidiOutOpen(c.index));
    EXPECT_EQ(trace.lines(), std::vector<std::string>{c.trace});
    EXPECT_FALSE(midi.IsMidiInOpen());
    EXPECT_FALSE(midi.IsMidiOutOpen());

    (c.input ? SetVirtualMidiInOpenResult : SetVirtualMidiOutOpenResult)(0, MMSYSERR_NOERROR);
    // With the result back to MMSYSERR_NOERROR index 0 opens, so a refusal leaves nothing behind
    // that blocks the next open.
    EXPECT_TRUE(c.input ? midi.MidiInOpen(0) : midi.MidiOutOpen(0));
}

INSTANTIATE_TEST_SUITE_P(Opens, MidiOpenRefusalTest, testing::ValuesIn(kOpenRefusals),
                         [](const testing::TestParamInfo<OpenRefusal>& info) { return std::string(info.param.name); });

struct NameCase
{
    const char* name;
    bool input;
    int index;
    int size;
    bool result;
    const char* text;  // what the buffer holds afterwards
};

// "Keyboard In" has 11 characters, so size 12 fits it with its terminator; size 5 keeps four, size
// 1 only the terminator.
const NameCase kNameCases[] = {
    {"InWhole", true, 0, 64, true, "Keyboard In"},
    {"InExactFit", true, 0, 12, true, "Keyboard In"},
    {"InCut", true, 0, 5, true, "Keyb"},
    {"InSizeOne", true, 0, 1, true, ""},
    {"InMissing", true, 1, 64, false, "untouched"},
    {"InBelowZero", true, -1, 64, false, "untouched"},
    {"OutWhole", false, 0, 64, true, "Synth Out"},
    {"OutCut", false, 0, 3, true, "Sy"},
    {"OutMissing", false, 1, 64, false, "untouched"},
};

class MidiDeviceNameTest : public MidiPortTest, public testing::WithParamInterface<NameCase>
{};

TEST_P(MidiDeviceNameTest, CopiesTerminatedWithinSize)
{
    const NameCase& c = GetParam();
    // The '#' at buffer[size] must survive, so nothing is written at or past size; 65 bytes allow
    // size 64.
    char buffer[65] = "untouched";
    buffer[c.size] = '#';  // guards the byte past the given size
    TraceRecorder trace;
    // Both getters are static with one signature, so one pointer serves either port.
    const auto getName = c.input ? CHfcMidi::GetMidiInDeviceName : CHfcMidi::GetMidiOutDeviceName;
    EXPECT_EQ(getName(c.index, buffer, c.size), c.result);
    EXPECT_STREQ(buffer, c.text);
    EXPECT_EQ(buffer[c.size], '#');
    if (!c.result) {
        EXPECT_EQ(trace.lines(), std::vector<std::string>{
                                     c.input ? "CHfcMidi::GetMidiInDeviceName() - Faild to midiInGetDevCaps()"
                                             : "CHfcMidi::GetMidiOutDeviceName() - Faild to midiOutGetDevCaps()"});
    }
}

INSTANTIATE_TEST_SUITE_P(Names, MidiDeviceNameTest, testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(MidiPortTest, DeviceNameRefusesNoBuffer)
{
    // A null buffer or size 0 is refused, and size 0 leaves the buffer's bytes as they were.
    EXPECT_FALSE(CHfcMidi::GetMidiInDeviceName(0, nullptr, 10));
    char buffer[4] = "abc";
    EXPECT_FALSE(CHfcMidi::GetMidiInDeviceName(0, buffer, 0));
    EXPECT_STREQ(buffer, "abc");
}

// The buffer that stop hands back holds the start of a message; the close
// returns only after the MIDI thread has parsed it and is done with it.
TEST_F(MidiPortTest, CloseWaitsForTheBuffersHandedBack)
{
    ASSERT_TRUE(midi.MidiInOpen(0));
    // F0 opens a system-exclusive message and no F7 closes it, so the close comes with part of a
    // message held.
    SendVirtualMidiIn(0, {0xF0, 0x01, 0x02});
    WaitVirtualMidiDelivered();
    midi.MidiInClose();
    // Only this one call is logged; the unfinished message is not passed on.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"5:3"});
    EXPECT_FALSE(midi.IsMidiInOpen());

    ASSERT_TRUE(midi.MidiInOpen(0));
    // After reopening, the whole message holds only F0 05 F7, with nothing of the earlier F0 01 02
    // before it.
    Play({0xF0, 0x05, 0xF7}, 4);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"5:3", "5:3", "4:F0 05 F7", "3:F0 05 F7"}))
        << "opening starts with no message open";
}

TEST_F(MidiPortTest, DestroyClosesOpenPorts)
{
    ASSERT_TRUE(midi.MidiInOpen(0));
    ASSERT_TRUE(midi.MidiOutOpen(0));
    // Destroy closes both open ports, and the same object can then be created again.
    EXPECT_TRUE(midi.Destroy());
    EXPECT_FALSE(midi.IsMidiInOpen());
    EXPECT_FALSE(midi.IsMidiOutOpen());
    EXPECT_TRUE(midi.Create("again"));
}

// Input keeps coming while the port closes and opens again: every close
// must wait out the buffers in flight, and no buffer may be used after it.
// A flood may overrun the buffers and lose bytes, but whatever arrives is
// made of the bytes sent.
TEST_F(MidiPortTest, ClosingWhileInputFlows)
{
    // Input on port 0 comes in fragments of 100 bytes, so a close can fall between parts of one
    // dump.
    SetVirtualMidiFragmentSize(0, 100);
    // A 1000-byte dump: F0, 998 bytes of 0x11, then F7, checkable byte by byte.
    std::vector<BYTE> dump(1000, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    std::atomic<bool> playing{true};
    // One dump on the wire at a time: input never stops, and the queue
    // cannot grow faster than it drains.
    std::thread device([&] {
        while (playing) {
            SendVirtualMidiIn(0, dump);
            WaitVirtualMidiDelivered();
        }
    });
    for (int round = 0; round < 20; ++round) {
        // Counted before opening, so the wait below needs a call that came after this open.
        const std::size_t before = log.Calls().size();
        ASSERT_TRUE(midi.MidiInOpen(0));
        // Open until input has reached it: the close comes with the next
        // dump on its way.
        EXPECT_TRUE(log.WaitFor(before + 1)) << "no input reached the open port";
        midi.MidiInClose();
    }
    // The device stops and is joined before the last dump is waited out, so the log stops growing.
    playing = false;
    device.join();
    WaitVirtualMidiDelivered();
    int whole = 0;
    for (const std::string& call : log.Texts()) {
        if (call[0] == '4') {
            ++whole;
            EXPECT_EQ(call.substr(0, 5), "4:F0 ");
            EXPECT_EQ(call.substr(call.size() - 3), " F7");
            // Between "4:F0 " and " F7" only '1' and spaces may appear; lost bytes shorten it but
            // bring no other value.
            EXPECT_EQ(call.substr(5, call.size() - 8).find_first_not_of("1 "), std::string::npos);
        }
    }
    // Across the twenty rounds at least one dump must arrive whole.
    EXPECT_GT(whole, 0) << "no dump arrived while the port was open";
}

}  // namespace
}  // namespace midi_test
