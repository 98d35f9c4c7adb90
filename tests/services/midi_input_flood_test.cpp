// A flood of short messages while the MIDI thread is held up: the port
// keeps a fixed number waiting, and the listeners hear once, when the flood
// is over, how many bytes were dropped.
#include "midi_port_fixture.h"

#include "platform/src/midi/delivery.h"

#include <gtest/gtest.h>
#include <platform/testing/clock.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace midi_test {
namespace {

using namespace platform::testing;

constexpr std::size_t kRoom = platform::midi::kShortInputRoom;

// Once closed, holds the MIDI thread inside the next short message it hands on.
class GateListener : public CHfcMidiListener
{
public:
    void OnHfcMidiMessage(CHfcMidi*, const CHfcMidiMessage&) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_seen;
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }

    bool WaitUntilEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [this] { return m_entered; });
    }

    bool WaitUntilSeen(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] { return m_seen >= count; });
    }

    void Close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = false;
        m_entered = false;
    }

    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
    std::size_t m_seen = 0;
};

std::vector<BYTE> NoteOns(std::size_t count)
{
    // Sized at once: GCC 12 at -O3 warns falsely on a vector growing by inserts.
    constexpr BYTE kNoteOn[] = {0x90, 0x3C, 0x40};
    std::vector<BYTE> bytes(count * sizeof kNoteOn);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = kNoteOn[i % sizeof kNoteOn];
    return bytes;
}

std::vector<std::string> DropReports(const MidiCallLog& log)
{
    std::vector<std::string> reports;
    for (const std::string& text : log.Texts()) {
        if (text.starts_with("9:"))
            reports.push_back(text);
    }
    return reports;
}

class MidiInputFloodTest : public MidiPortTest
{
protected:
    void SetUp() override
    {
        MidiPortTest::SetUp();
        midi.SetListener(&gate);
        midi.AddListener(&listener);
        ASSERT_TRUE(midi.MidiInOpen(0));
    }

    void TearDown() override
    {
        gate.Open();
        MidiPortTest::TearDown();
    }

    // Holds the thread in one message, sends `beyond` more than the room
    // holds behind it, and lets the thread go.
    void Flood(std::size_t beyond)
    {
        // The thread first takes every message the last flood left waiting.
        ASSERT_TRUE(gate.WaitUntilSeen(taken));
        taken += kRoom + 1;
        gate.Close();
        SendVirtualMidiIn(0, NoteOns(1));
        ASSERT_TRUE(gate.WaitUntilEntered());
        SendVirtualMidiIn(0, NoteOns(kRoom + beyond));
        WaitVirtualMidiDelivered();
        gate.Open();
    }

    GateListener gate;
    std::size_t taken = 0;
};

TEST_F(MidiInputFloodTest, EachFloodIsReportedOnceWithTheBytesItDropped)
{
    Flood(300);
    ASSERT_TRUE(log.WaitForCall("9:900"));
    EXPECT_EQ(DropReports(log), std::vector<std::string>{"9:900"});

    // Every message that found room reached the listeners.
    const std::vector<std::string> texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "1:90 3C 40"), static_cast<std::ptrdiff_t>(kRoom + 1));

    Flood(100);
    ASSERT_TRUE(log.WaitForCall("9:300"));
    EXPECT_EQ(DropReports(log), (std::vector<std::string>{"9:900", "9:300"}));
}

TEST_F(MidiInputFloodTest, TrafficThatJustFitsDropsNothing)
{
    Flood(0);
    Flood(1);
    ASSERT_TRUE(log.WaitForCall("9:3"));
    EXPECT_EQ(DropReports(log), std::vector<std::string>{"9:3"}) << "the first flood dropped nothing";
}

// The system's own drops may come with no message at all: they are told
// once like any flood's.
TEST_F(MidiInputFloodTest, BytesTheSystemDroppedAreReportedWithNothingElseComing)
{
    DropVirtualMidiIn(0, 700);
    DropVirtualMidiIn(0, 24);
    ASSERT_TRUE(log.WaitForCall("9:724"));
    EXPECT_EQ(DropReports(log), std::vector<std::string>{"9:724"});
}

// Messages the system dropped without saying their bytes are told apart
// from the bytes dropped, in the same one report.
TEST_F(MidiInputFloodTest, MessagesTheSystemLostAreReportedApartFromBytes)
{
    LoseVirtualMidiInMessages(0, 1);
    DropVirtualMidiIn(0, 24);
    LoseVirtualMidiInMessages(0, 1);
    ASSERT_TRUE(log.WaitForCall("9:24 messages 2"));
    EXPECT_EQ(DropReports(log), std::vector<std::string>{"9:24 messages 2"});
}

// A port closed before its flood was over tells what it dropped as it
// closes, once: no check of the flood comes after.
TEST_F(MidiInputFloodTest, APortClosedInTheMiddleOfAFloodReportsItsDrops)
{
    const platform::testing::ScopedFakeClock clock;  // the flood's checks never come
    Flood(300);
    midi.MidiInClose();
    ASSERT_TRUE(log.WaitForCall("9:900"));
    ASSERT_TRUE(midi.MidiInOpen(0));
    Flood(100);
    midi.MidiInClose();
    ASSERT_TRUE(log.WaitForCall("9:300"));
    EXPECT_EQ(DropReports(log), (std::vector<std::string>{"9:900", "9:300"}));
}

}  // namespace
}  // namespace midi_test
