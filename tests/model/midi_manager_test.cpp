// The MIDI manager against the test device: port opening, creation, sent
// parameter changes and All Notes Off, the monitor lines and the channel
// learned from what the device sends.
#include "midi_manager_fixture.h"
#include "model/LocalizedText.h"
#include "model/MidiManager.h"
#include "model/Program.h"
#include "model/Q3917IdConverter.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"
#include "services/midi_recorder.h"
#include "support/DeviceSimulator.h"
#include "support/WaitUntil.h"

#include <platform/kernel.h>
#include <platform/window.h>

#include <gtest/gtest.h>

#include <atomic>

#include <mutex>

namespace {

using MidiManagerTest = MidiManagerFixture;

TEST_F(MidiManagerTest, PortOpening)
{
    const int in = static_cast<int>(device->InPort());
    const int out = static_cast<int>(device->OutPort());
    EXPECT_TRUE(manager->OpenOutPort(out));
    EXPECT_FALSE(manager->IsReady()) << "connected needs both ports";
    EXPECT_TRUE(manager->OpenOutPort(out)) << "an open port is closed and opened again";
    EXPECT_TRUE(manager->OpenInPort(in));
    EXPECT_TRUE(manager->IsReady());

    platform::testing::SetVirtualMidiInOpenResult(device->InPort(), MMSYSERR_ALLOCATED);
    EXPECT_FALSE(manager->OpenInPort(in));
    EXPECT_FALSE(manager->IsReady());
    EXPECT_FALSE(midi.IsMidiInOpen()) << "the failed port stays closed";
    EXPECT_EQ(manager->GetErrorText(), "Can not open midi in device.");

    platform::testing::SetVirtualMidiOutOpenResult(device->OutPort(), MMSYSERR_ALLOCATED);
    EXPECT_FALSE(manager->OpenOutPort(out));
    EXPECT_EQ(manager->GetErrorText(), "Can not open midi out device.");
    const std::string title = LocalizedText("TitlePortOpen");
    EXPECT_EQ(host.boxes,
              (std::vector<FakeMidiHost::MessageBox>{{0x82, title, LocalizedText("MidiErrorOpenMidiInFailed")},
                                                     {0x82, title, LocalizedText("MidiErrorOpenMidiOutFailed")}}));
    EXPECT_TRUE(host.log.empty()) << "a failed open logs nothing";
    EXPECT_FALSE(title.empty());

    platform::testing::SetVirtualMidiInOpenResult(device->InPort(), MMSYSERR_NOERROR);
    platform::testing::SetVirtualMidiOutOpenResult(device->OutPort(), MMSYSERR_NOERROR);
    EXPECT_TRUE(manager->OpenInPort(in));
    EXPECT_TRUE(manager->OpenOutPort(out));
    EXPECT_TRUE(manager->IsReady());
    manager->ClosePorts();
    EXPECT_FALSE(manager->IsReady());
}

TEST_F(MidiManagerTest, OpeningBySavedName)
{
    platform::testing::AddVirtualMidiIn({"Other In"});
    ASSERT_TRUE(manager->OpenOutPort(static_cast<int>(device->OutPort())));
    EXPECT_FALSE(manager->OpenOutPortBySavedName("vq-700z out")) << "names compare case-sensitively";
    EXPECT_FALSE(midi.IsMidiOutOpen()) << "the direction is closed first";
    EXPECT_TRUE(manager->OpenOutPortBySavedName("VQ-700Z Out"));
    EXPECT_TRUE(manager->OpenInPortBySavedName("VQ-700Z In"));
    EXPECT_TRUE(manager->IsReady());
    EXPECT_TRUE(manager->OpenInPortBySavedName(""));
    EXPECT_FALSE(midi.IsMidiInOpen());
    EXPECT_FALSE(manager->IsReady());
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(MidiManagerTest, CreateOnceAndClose)
{
    EXPECT_FALSE(manager->Create());
    EXPECT_EQ(manager->GetErrorText(), "CMidiManager::Create : CMidiManager is already created.");
    manager->Close();
    manager->Close();
    EXPECT_TRUE(manager->Create());

    CMidiManager neverCreated(&midi, &host);
    neverCreated.Close();
    EXPECT_FALSE(neverCreated.IsReady());
    midi.SetListener(manager.get());
}

TEST_F(MidiManagerTest, ParameterChangesReachTheDeviceAsFourteenBytes)
{
    Connect();
    manager->SendParameterChange(5, kNoDeviceIdByte, kNoDeviceIdByte);  // has no device id
    manager->SendParameterChange(-1, 0x10, 0x05);
    ASSERT_TRUE(device->WaitForReceived(1));
    const auto received = device->Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (DeviceSimulator::Bytes{0xF0, 0x7D, 0x30, 0x00, 0x01, 0x6E, 0x41, 0x10, 0x00, 0x05, 0x00,
                                                   0x7F, 0x7F, 0xF7}));
    EXPECT_EQ(host.sent, "F0 7D 30 00 01 6E 41 10 00 05 00 7F 7F F7 ");
}

TEST_F(MidiManagerTest, NothingIsSentUntilReady)
{
    ASSERT_TRUE(manager->OpenOutPort(static_cast<int>(device->OutPort())));
    manager->SendParameterChange(1, 0, 1);
    manager->AllNotesOff();
    EXPECT_EQ(host.sent, "");
    ASSERT_TRUE(manager->OpenInPort(static_cast<int>(device->InPort())));
    manager->SendParameterChange(2, 0, 1);
    ASSERT_TRUE(device->WaitForReceived(1));
    const auto changes = device->ParameterChanges();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, 2);
}

TEST_F(MidiManagerTest, AllNotesOffShowsTheLastChannelInTheMonitor)
{
    Connect();
    manager->AllNotesOff();
    EXPECT_EQ(host.sent, "BF 7B 00 ");
}

TEST_F(MidiManagerTest, LearnsTheChannelFromTheDeviceAndSendsOnIt)
{
    Connect();
    device->SetChannel(9);
    device->SendParameterChange({0, 1, 3});
    test_support::WaitUntil([&] { return manager->GetGlobalChannel() == 9; }, std::chrono::seconds(5),
                            std::chrono::milliseconds(10));
    EXPECT_EQ(manager->GetGlobalChannel(), 9);
    EXPECT_EQ(host.Received(), "F0 7D 39 00 01 6E 41 00 00 01 00 03 00 F7 ");

    manager->SendParameterChange(4, 0, 2);
    ASSERT_TRUE(device->WaitForReceived(1));
    ASSERT_EQ(device->ParameterChanges().size(), 1u) << "the device hears its own channel only";
}

// A device gone away makes every knob step's send fail: the status log says
// so once, and once more when sends go through again, with no box. Sends
// refused at once count as failing as those the port could not deliver.
TEST_F(MidiManagerTest, SendsThatStartOrStopFailingAreLoggedOnceEach)
{
    Connect();
    const UINT out = device->OutPort();
    const auto steps = [this](int count) {
        for (int step = 0; step < count; ++step)
            manager->SendParameterChange(step, 0, 1);
    };
    const std::string failing = LocalizedText("MidiSendFailingLog"), again = LocalizedText("MidiSendWorksAgainLog");
    midi_test::MidiCallLog outcomes;
    midi_test::RecordingListener recorder(outcomes);
    midi.AddListener(&recorder);
    platform::testing::SetVirtualMidiWriteResult(out, MIDIERR_NODEVICE);
    steps(3);
    ASSERT_TRUE(outcomes.WaitFor(3)) << "the failing sends were not written";
    platform::testing::SetVirtualMidiWriteResult(out, MMSYSERR_NOERROR);
    steps(1);
    // Each send's outcome comes in send order, so the last one has come too.
    EXPECT_EQ(host.WaitForLog(2), (std::vector<std::string>{failing, again}));

    platform::testing::SetVirtualMidiSendResult(out, MIDIERR_NOTREADY);
    steps(2);
    platform::testing::SetVirtualMidiSendResult(out, MMSYSERR_NOERROR);
    steps(1);
    EXPECT_EQ(host.WaitForLog(4), (std::vector<std::string>{failing, again, failing, again}));
    EXPECT_TRUE(host.boxes.empty());
    ASSERT_TRUE(device->WaitForReceived(2));
    EXPECT_EQ(device->ParameterChanges().size(), 2u) << "only the sends that went through reached the device";
    midi.SetListener(manager.get());
}

// What input was lost is logged as it is known: bytes the port counted, and
// for a system that only says that it dropped input, at least a message
// each time; neither is put as the other.
TEST_F(MidiManagerTest, LostInputIsLoggedAsBytesAndAsMessagesTheSystemLostApart)
{
    Connect();
    const UINT in = device->InPort();
    platform::testing::LoseVirtualMidiInMessages(in, 1);
    platform::testing::DropVirtualMidiIn(in, 24);
    platform::testing::LoseVirtualMidiInMessages(in, 1);
    platform::testing::LoseVirtualMidiInMessages(in, 1);
    EXPECT_EQ(host.WaitForLog(2), (std::vector<std::string>{LocalizedText("MidiInputDroppedLog") + " 24",
                                                            LocalizedText("MidiInputMessagesLostLog") + " 3"}));
}

// A program that fell silent in a long message held up the device's
// replies: the log names its port, and says that what was dropped of it
// was cut off, apart from input that found no room.
TEST_F(MidiManagerTest, ASenderCutOffAsItFellSilentIsNamedAndItsBytesToldApart)
{
    Connect();
    const UINT in = device->InPort();
    std::vector<BYTE> unfinished(100, 0x55);
    unfinished.front() = 0xF0;
    platform::testing::SendVirtualMidiIn(in, unfinished);
    platform::testing::SilenceVirtualMidiInSender(in, "Hung Program (129:0)");
    platform::testing::DropVirtualMidiIn(in, 24);
    EXPECT_EQ(host.WaitForLog(3),
              (std::vector<std::string>{LocalizedText("MidiInputSenderSilentLog") + " Hung Program (129:0)",
                                        LocalizedText("MidiInputDroppedLog") + " 24",
                                        LocalizedText("MidiInputCutLog") + " 100"}));
}

// A system that dropped messages and could not say how many makes the
// figure unknown: no count is put for it.
TEST_F(MidiManagerTest, MessagesLostWithoutACountAreLoggedAsUnknown)
{
    Connect();
    const UINT in = device->InPort();
    platform::testing::LoseVirtualMidiInMessages(in, 1);
    platform::testing::LoseVirtualMidiInMessages(in, 0);
    EXPECT_EQ(host.WaitForLog(1), (std::vector<std::string>{LocalizedText("MidiInputMessagesLostUncountedLog")}));
}

// Input goes on without the notice of senders that go; the log says so
// once, however often the port opens.
TEST_F(MidiManagerTest, AnInputNotToldOfSendersThatGoIsLoggedOnce)
{
    const UINT in = device->InPort();
    platform::testing::SetVirtualMidiInHearsSendersGo(in, false);
    Connect();
    ASSERT_TRUE(manager->OpenInPort(static_cast<int>(in)));
    // A line after both opens' notices, so that a second notice would show.
    platform::testing::LoseVirtualMidiInMessages(in, 0);
    EXPECT_EQ(host.WaitForLog(2), (std::vector<std::string>{LocalizedText("MidiInputSendersUnheardLog"),
                                                            LocalizedText("MidiInputMessagesLostUncountedLog")}));
    EXPECT_TRUE(manager->IsReady());
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The test thread plays the message thread that owns the dispatch engine.
class ParameterChangeReceiveTest : public MidiManagerTest
{
protected:
    void SetUp() override
    {
        MidiManagerTest::SetUp();
        manager->SetParameterChangeReceiver(&receiver);
        host.target = {&program, 17, 99};
        SetProgramRecordName(program, "Abcdefgh");
        ASSERT_TRUE(converter.FromDeviceId(nameCharacter3, address));
    }

    // Pumps until the host has seen count broadcasts, for at most 5 s.
    bool PumpUntilBroadcasts(std::size_t count)
    {
        return test_support::WaitUntil(
            [&] {
                PumpMessages();
                return host.broadcasts.size() >= count;
            },
            std::chrono::seconds(5), std::chrono::milliseconds(10));
    }

    CPslMessageDispatchEngine engine;
    CQ3917ProgramAccessor accessor;
    CQ3917IdConverter converter;
    CParameterChangeReceiver receiver{&engine, &host, &accessor, &converter};
    CProgram program;
    DeviceParameterId nameCharacter3{0, 3};
    ParameterAddress address{};
};

TEST_F(ParameterChangeReceiveTest, ChangeFromTheDeviceReachesTheTargetOnTheMessageThread)
{
    Connect();
    device->SendParameterChange({0, 3, 'Q'});
    ASSERT_TRUE(PumpUntilBroadcasts(2));
    EXPECT_EQ(accessor.GetValue(&program, address), 'Q');
    EXPECT_STREQ(program.GetProgramName(), "AbcQefgh") << "the name text follows the image";
    // Program 17 of the library window numbered 99: the data event names the
    // document where every window that shows a program looks for it.
    EXPECT_EQ(host.broadcasts, (std::vector<std::vector<LONG_PTR>>{{kEventProgramDataChanged, 17, -1, 99, 17},
                                                                   {kEventNameChanged, 17, 0, -1, 0}}));
    EXPECT_EQ(host.broadcastThreads, (std::vector<DWORD>{GetCurrentThreadId(), GetCurrentThreadId()}));
}

TEST_F(ParameterChangeReceiveTest, ValueWrittenThroughTheAccessorIsSentAsFourteenBytes)
{
    Connect();
    accessor.SetValue(&program, address, 'x');
    DeviceParameterId id{};
    ASSERT_TRUE(converter.ToDeviceId(address, id));
    manager->SendParameterChange(accessor.GetValue(&program, address), id.high, id.low);
    ASSERT_TRUE(device->WaitForReceived(1));
    EXPECT_EQ(device->Received()[0], (DeviceSimulator::Bytes{0xF0, 0x7D, 0x30, 0x00, 0x01, 0x6E, 0x41, 0x00, 0x00, 0x03,
                                                             0x00, 0x78, 0x00, 0xF7}));
}

TEST_F(ParameterChangeReceiveTest, ReceiverSwitchedOffAndOn)
{
    Connect();
    host.receiving = false;
    device->SetChannel(4);
    device->SendParameterChange({0, 3, 'A'});
    test_support::WaitUntil([&] { return manager->GetGlobalChannel() == 4; }, std::chrono::seconds(5),
                            std::chrono::milliseconds(10));
    EXPECT_EQ(manager->GetGlobalChannel(), 4) << "the channel is learned all the same";
    host.receiving = true;
    device->SendParameterChange({0, 3, 'B'});
    ASSERT_TRUE(PumpUntilBroadcasts(2));
    PumpMessages();
    EXPECT_EQ(host.broadcasts.size(), 2u) << "only the change heard while on applies";
    EXPECT_EQ(accessor.GetValue(&program, address), 'B');
}

TEST_F(ParameterChangeReceiveTest, NothingWithoutATargetOrAKnownId)
{
    const std::int32_t before = accessor.GetValue(&program, address);
    host.target = {};
    receiver.OnPslMessage(0x41, 0, 3, 'Z', 0);
    host.target = {&program, 17, 99};
    receiver.OnPslMessage(0x41, 0x7F, 0x7F, 'Z', 0);
    receiver.OnPslMessage(0x41, -1, 3, 'Z', 0);
    EXPECT_TRUE(host.broadcasts.empty());
    EXPECT_EQ(accessor.GetValue(&program, address), before);

    const std::uint8_t foreign[] = {0xF0, 0x7D, 0x30, 0x00, 0x01, 0x6F, 0x41, 0, 0, 3, 0, 0x5A, 0, 0xF7};
    EXPECT_FALSE(receiver.Offer(foreign, sizeof foreign));
}

TEST_F(ParameterChangeReceiveTest, AFloodBeyondWhatWaitsIsDroppedAndLoggedOnceApplied)
{
    const std::uint8_t change[] = {0xF0, 0x7D, 0x30, 0x00, 0x01, 0x6E, 0x41, 0, 0, 3, 0, 0x5A, 0, 0xF7};
    constexpr int kBeyond = 40;
    // The test thread owns the engine, so nothing is applied until it pumps.
    for (int i = 0; i < CParameterChangeReceiver::kMaxPending + kBeyond; ++i)
        ASSERT_TRUE(receiver.Offer(change, sizeof change)) << "a dropped change is still a parameter change";
    EXPECT_TRUE(host.log.empty()) << "nothing is told while the changes wait";
    PumpMessages();
    EXPECT_EQ(host.broadcasts.size(), 2u * CParameterChangeReceiver::kMaxPending);
    EXPECT_EQ(host.log, std::vector<std::string>{LocalizedText("ParameterChangesDroppedLog") + " 40"});

    // Changes that fit are all applied, and nothing more is logged.
    for (int i = 0; i < CParameterChangeReceiver::kMaxPending; ++i)
        receiver.Offer(change, sizeof change);
    PumpMessages();
    EXPECT_EQ(host.broadcasts.size(), 4u * CParameterChangeReceiver::kMaxPending);
    EXPECT_EQ(host.log.size(), 1u);
}

TEST(MidiMonitorLine, ShowsAtMostTwentySixBytes)
{
    std::vector<BYTE> bytes(30, 0xAB);
    std::string expected;
    for (int i = 0; i < 26; ++i)
        expected += "AB ";
    EXPECT_EQ(FormatMidiMonitorLine(bytes.data(), 30), expected);
    EXPECT_EQ(FormatMidiMonitorLine(bytes.data(), 2), "AB AB ");
}

}  // namespace
