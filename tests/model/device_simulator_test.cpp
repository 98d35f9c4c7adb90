// The test device on virtual ports, heard through the port object: what it
// answers, what it stores, and each of its fault modes.
#include "framework/services/HfcMidi.h"
#include "model/SysExReply.h"
#include "support/DeviceSimulator.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

using Bytes = DeviceSimulator::Bytes;

// Keeps every SysEx message the port object delivers, in arrival order. The mutex guards the list
// between the delivering callback and a waiting test.
class SysExCollector : public CHfcMidiListener
{
public:
    void OnHfcMidiSysExData(CHfcMidi*, int length, const BYTE* bytes) override
    {
        std::lock_guard lock(m_mutex);
        // Copies the bytes into a vector the collector owns.
        m_messages.emplace_back(bytes, bytes + length);
        // Wakes every WaitFor, which rechecks the count under the lock.
        m_changed.notify_all();
    }

    // The count-th message (1-based) once it has arrived; empty after 5 s.
    Bytes WaitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        // The predicate form returns at once if enough messages are already held and rechecks
        // after spurious wakeups. On time-out the empty result makes the caller's empty or parse
        // checks fail.
        if (!m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_messages.size() >= count; }))
            return {};
        // count is 1-based: WaitFor(1) returns the first message.
        return m_messages[count - 1];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Bytes> m_messages;
};

class DeviceSimulatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Virtual MIDI is chosen before the simulator is made, so its ports are virtual ones,
        // which the port object then opens by the numbers the simulator reports.
        platform::testing::UseVirtualMidi();
        device = std::make_unique<DeviceSimulator>();
        device->SetChannel(kChannel);
        ASSERT_TRUE(midi.Create("test"));
        midi.AddListener(&heard);
        ASSERT_TRUE(midi.MidiInOpen(static_cast<int>(device->InPort())));
        ASSERT_TRUE(midi.MidiOutOpen(static_cast<int>(device->OutPort())));
    }

    void TearDown() override
    {
        // The port object is closed before the device it is connected to goes away.
        EXPECT_TRUE(midi.Destroy());
        device.reset();
        platform::testing::UseVirtualMidi();
    }

    // An ASSERT inside a helper returns only from the helper, so a failed send marks the test
    // failed but the caller carries on.
    void Send(const Bytes& message) { ASSERT_TRUE(midi.Out(static_cast<int>(message.size()), message.data())); }

    // The uint8_t cast wraps each byte: seed 3 gives 3, 16, 29, … and 7 at i = 20 (263 − 256).
    // Different seeds give distinguishable images.
    static DeviceSimulator::ProgramImage Pattern(std::uint8_t seed)
    {
        DeviceSimulator::ProgramImage image{};
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<std::uint8_t>(seed + i * 13);
        return image;
    }

    static constexpr std::int32_t kChannel = 5;
    std::unique_ptr<DeviceSimulator> device;
    SysExCollector heard;
    CHfcMidi midi;
};

TEST_F(DeviceSimulatorTest, AnswersTheInquiryWithItsChannelAndFamily)
{
    Send(BuildSysExMessage(DeviceInquiryRequest, 0));
    const Bytes reply = heard.WaitFor(1);
    const auto identity = ReadDeviceInquiryReply(reply.data(), static_cast<std::int32_t>(reply.size()));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->channel, kChannel);
    EXPECT_TRUE(IsTargetDevice(*identity));
}

TEST_F(DeviceSimulatorTest, LateReplyStillArrivesInOrder)
{
    // Each reply is delayed by 50 ms, and two requests go out back to back. They must come back in
    // the order asked: the inquiry reply, then the 196-byte global dump.
    device->SetReplyDelay(std::chrono::milliseconds(50));
    Send(BuildSysExMessage(DeviceInquiryRequest, 0));
    Send(BuildSysExMessage(GlobalDumpRequest, kChannel));
    EXPECT_EQ(heard.WaitFor(1).size(), static_cast<std::size_t>(kDeviceInquiryReplySize));
    EXPECT_EQ(heard.WaitFor(2).size(), 196u);
}

TEST_F(DeviceSimulatorTest, InquiryFaults)
{
    // This fault still yields a readable reply, but with a family code other than
    // kDeviceFamilyCode.
    device->SetFault(DeviceSimulator::Fault::WrongFamily);
    Send(BuildSysExMessage(DeviceInquiryRequest, 0));
    Bytes reply = heard.WaitFor(1);
    const auto identity = ReadDeviceInquiryReply(reply.data(), static_cast<std::int32_t>(reply.size()));
    ASSERT_TRUE(identity);
    EXPECT_NE(identity->family, kDeviceFamilyCode);
}

// Another device on the cable answers the inquiry on its own channel, before
// the device, after it, or held until the next message goes by.
TEST_F(DeviceSimulatorTest, ANeighbourAnswersTheInquiryToo)
{
    using Answers = DeviceSimulator::NeighbourAnswers;
    struct Case
    {
        Answers answers;
        // For each reply in turn, whether it came from the device rather than the neighbour.
        std::vector<bool> ours;  // in the order they arrive
    };
    const Case cases[] = {
        {Answers::First, {false, true}},
        {Answers::Then, {true, false}},
        {Answers::Late, {true, false, true}},
    };
    device->SetChannel(kChannel);
    // The collector is never cleared, so this running count carries message indices from one case
    // into the next.
    std::size_t arrived = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answers));
        device->SetNeighbour({c.answers, 9, 0x41, false});
        Send(BuildSysExMessage(DeviceInquiryRequest, 0));
        // A Late neighbour holds its answer until another message passes. The test waits for the
        // device's reply, then sends a second inquiry, which releases the neighbour's answer ahead
        // of the device's second reply: true, false, true.
        if (c.answers == Answers::Late) {
            // Only waits; arrived is not advanced, so the loop below reads this same message
            // again.
            ASSERT_FALSE(heard.WaitFor(arrived + 1).empty());
            Send(BuildSysExMessage(DeviceInquiryRequest, 0));
        }
        for (const bool ours : c.ours) {
            const Bytes reply = heard.WaitFor(++arrived);
            const auto identity = ReadDeviceInquiryReply(reply.data(), static_cast<std::int32_t>(reply.size()));
            ASSERT_TRUE(identity);
            EXPECT_EQ(IsTargetDevice(*identity), ours);
            // The channel tells the replies apart: 5 for the device, 9 for the neighbour.
            EXPECT_EQ(identity->channel, ours ? kChannel : 9);
        }
    }
}

TEST_F(DeviceSimulatorTest, ProgramRequestsAnsweredWholeAndFragmented)
{
    // Slot 199 and the current program get different patterns, so each dump can be matched to its
    // request.
    device->SetProgram(199, Pattern(3));
    device->SetCurrentProgram(Pattern(9));
    for (std::size_t fragment : {std::size_t{0}, std::size_t{64}}) {
        SCOPED_TRACE(fragment);
        device->SetFragmentation(fragment);
        // In the fragmented pass, the two messages from the whole pass are already held, so its
        // replies are messages 3 and 4.
        const std::size_t before = fragment == 0 ? 0 : 2;
        Send(BuildSysExMessage(ProgramDumpRequest, kChannel, 199));
        Send(BuildSysExMessage(CurrentProgramDumpRequest, kChannel));

        Bytes image(CQ3917ProgramData::kImageSize);
        const Bytes program = heard.WaitFor(before + 1);
        // The dump must arrive as one 413-byte message in both passes, so 64-byte fragments are
        // joined before the listener sees them.
        ASSERT_EQ(program.size(), 413u);
        EXPECT_EQ(program[7], 0x47);
        EXPECT_EQ(program[8], 0x01);
        // AcceptDump copies the dump's image into image, which is sized for a program image.
        ASSERT_EQ(AcceptDump(ProgramDump, program.data(), 413, image), DumpAcceptance::Accepted);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), Pattern(3).begin()));
        const Bytes current = heard.WaitFor(before + 2);
        ASSERT_EQ(AcceptDump(CurrentProgramDump, current.data(), static_cast<std::int32_t>(current.size()), image),
                  DumpAcceptance::Accepted);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), Pattern(9).begin()));
    }
}

TEST_F(DeviceSimulatorTest, RefusalsAndShortDumpsReadAsFailures)
{
    struct Case
    {
        DeviceSimulator::Fault fault;
        ReplyVerdict verdict;
    };
    // All four replies answer the same global dump request. Only the fault decides whether the
    // reply reads as broken, refused or a success.
    const Case cases[] = {
        {DeviceSimulator::Fault::ShortDump, ReplyVerdict::Broken},
        {DeviceSimulator::Fault::WriteErrorReply, ReplyVerdict::Refused},
        {DeviceSimulator::Fault::DataErrorReply, ReplyVerdict::Refused},
        {DeviceSimulator::Fault::None, ReplyVerdict::Success},
    };
    std::size_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        device->SetFault(c.fault);
        Send(BuildSysExMessage(GlobalDumpRequest, kChannel));
        // The count keeps rising across cases, because every reply stays in the collector.
        const Bytes reply = heard.WaitFor(++count);
        ASSERT_FALSE(reply.empty());
        Bytes image(CQ3917GlobalData::kImageSize);
        EXPECT_EQ(
            ClassifyReply(ReplyKind::GlobalDumpReply, reply.data(), static_cast<std::int32_t>(reply.size()), image),
            c.verdict);
    }
}

// A valid dump must be stored and confirmed. The same dump with one byte removed must be refused,
// with nothing stored.
TEST_F(DeviceSimulatorTest, StoresWrittenDumpsAndConfirms)
{
    const auto image = Pattern(21);
    Send(BuildSysExMessage(ProgramDump, kChannel, 42, image));
    const Bytes reply = heard.WaitFor(1);
    Bytes unused;
    EXPECT_EQ(
        ClassifyReply(ReplyKind::ProgramWriteReply, reply.data(), static_cast<std::int32_t>(reply.size()), unused),
        ReplyVerdict::Success);
    EXPECT_EQ(device->Program(42), image);

    Bytes broken = BuildSysExMessage(ProgramDump, kChannel, 43, image);
    // Erasing at end() − 2 drops the byte before the last, so the message keeps its final byte but
    // is one byte short.
    broken.erase(broken.end() - 2);
    Send(broken);
    const Bytes refusal = heard.WaitFor(2);
    EXPECT_EQ(
        ClassifyReply(ReplyKind::ProgramWriteReply, refusal.data(), static_cast<std::int32_t>(refusal.size()), unused),
        ReplyVerdict::Refused);
    // Slot 43 still equals a zero-initialised image, so no part of the broken dump was stored.
    EXPECT_EQ(device->Program(43), DeviceSimulator::ProgramImage{});
}

TEST_F(DeviceSimulatorTest, RecordsParameterChangesOnItsOwnChannelOnly)
{
    // Same change on two channels, value −1 on the device's and 7 on the next; only the first may
    // be recorded.
    const auto mine = BuildParameterChangeMessage(kChannel, {0x10, 0x05, -1});
    const auto other = BuildParameterChangeMessage(kChannel + 1, {0x10, 0x05, 7});
    Send(Bytes(other.begin(), other.end()));
    Send(Bytes(mine.begin(), mine.end()));
    // Waiting for both to be received means the single recorded change is not just the second one
    // still in flight.
    ASSERT_TRUE(device->WaitForReceived(2));
    const auto changes = device->ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].idHigh, 0x10);
    EXPECT_EQ(changes[0].idLow, 0x05);
    EXPECT_EQ(changes[0].value, -1);
}

TEST_F(DeviceSimulatorTest, UnsolicitedMessagesAndSilence)
{
    // Silent suppresses answers, so the first message heard is the device's own unsolicited
    // change, not an inquiry reply.
    device->SetFault(DeviceSimulator::Fault::Silent);
    Send(BuildSysExMessage(DeviceInquiryRequest, 0));
    ASSERT_TRUE(device->WaitForReceived(1));
    device->SendParameterChange({0, 3, 8191});
    const Bytes change = heard.WaitFor(1);
    ParameterChangeMessage read{};
    ASSERT_TRUE(ReadParameterChangeMessage(change.data(), static_cast<std::int32_t>(change.size()), read));
    EXPECT_EQ(read.value, 8191);
    // The third byte carries the device's channel in its low bits.
    EXPECT_EQ(change[2], 0x30 | kChannel);
}

}  // namespace
