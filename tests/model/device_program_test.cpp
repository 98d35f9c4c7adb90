// The model's transfers against the device simulator program, reached as
// the editor reaches it: over the MIDI bridge to another process. Bytes are
// checked at the device, and each fault ends as a failure the user is told
// of within the reply time-out.
#include "framework/services/QRVResource.h"
#include "midi_host_fake.h"
#include "model/LocalizedText.h"
#include "model/MidiManager.h"
#include "support/DeviceMemory.h"
#include "support/SimulatorProcess.h"
#include "transfer_documents.h"

#include <gtest/gtest.h>
#include <platform/testing/midi.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using Bytes = SimulatorProcess::Bytes;
using Box = FakeMidiHost::MessageBox;
using Clock = std::chrono::steady_clock;

// Channel given to the program as "--channel" by Connect; the manager must learn it from the
// device (GetGlobalChannel), and an outgoing parameter change carries it OR-ed into its third
// byte.
constexpr std::int32_t kChannel = 3;
// Reply time-out set on the manager; the LateReply row delays the device's reply by 1500 ms, three
// times this, so the manager gives up first and shows a time-out.
constexpr DWORD kReplyTimeoutMs = 500;
// The MIDI cable's 31,250 baud; sleeps never end early, the margin only
// absorbs clock rounding.
constexpr double kCableBytesPerSecond = 3125;
// The bound used below is 90% of bytes over rate: for the 196-byte global dump alone, 0.9 × 196 /
// 3125 ≈ 0.056 s.
constexpr double kMargin = 0.9;

// The first message the program must hear after Connect, because the port scan sends it before any
// transfer.
const Bytes kSearchRequest{0xF0, 0x7D, 0x50, 0x00, 0x01, 0xF7};

// The device's memory alone, with nowhere to send to.
class DeviceMemoryImage : public DeviceSimulatorCore
{
public:
    // The core is handed a sender that drops every reply, so this object only holds program and
    // global images to fill, save, load and compare.
    DeviceMemoryImage() : DeviceSimulatorCore([](const Bytes&) {}) {}
};

// Each test owns a simulator process, the port object and a manager built on it, while
// TransferDocuments supplies the library, program and bank that transfers fill or send. SetUp
// prepares the memory, Connect must run before any transfer, and TearDown undoes both in reverse.
class DeviceProgramTest : public testing::Test, public TransferDocuments
{
public:
    void SetUp() override
    {
        // After the fresh contents, the global gets a pattern of 7-bit bytes: i * 5 % 128 gives 0,
        // 5, … 125, then 2 at i = 26. The LateReply row relies on the library's global not already
        // equalling it.
        FillFreshDeviceMemory(memory);
        DeviceSimulatorCore::GlobalImage global{};
        for (std::size_t i = 0; i < global.size(); ++i)
            global[i] = static_cast<std::uint8_t>(i * 5 % 128);
        memory.SetGlobal(global);
    }

    void TearDown() override
    {
        // The port object is destroyed only when Connect got as far as making the manager. The
        // manager is released before the platform is switched back to virtual MIDI, and the
        // program is stopped last.
        if (manager) {
            EXPECT_TRUE(midi.Destroy());
        }
        manager.reset();
        platform::testing::UseVirtualMidi();
        EXPECT_TRUE(device.Stop()) << "the program ends cleanly";
    }

    // Starts the program on the test's memory and opens its ports through a
    // port scan over the bridge.
    void Connect(std::vector<std::string> arguments)
    {
        // The program reads this file when it starts, so it begins with exactly the test's memory.
        ASSERT_TRUE(SaveDeviceMemory(device.MemoryPath(), memory));
        // Appended after the caller's fault arguments, so every run uses kChannel.
        arguments.insert(arguments.end(), {"--channel", std::to_string(kChannel)});
        ASSERT_TRUE(device.Start(arguments));
        // The bridge is chosen only once the program has started and its socket path exists; the
        // port object created next goes through it.
        platform::testing::UseMidiBridge(device.SocketPath());
        ASSERT_TRUE(midi.Create("test"));
        manager = std::make_unique<CMidiManager>(&midi, &host);
        ASSERT_TRUE(manager->Create());
        manager->SetReplyTimeout(kReplyTimeoutMs);
        manager->OpenPorts();
        ASSERT_TRUE(manager->IsReady());
        // Cleared here, so each test's comparison of host.boxes counts only the boxes its own
        // transfers showed.
        host.boxes.clear();  // the bridge's ports are not the maker's driver
    }

    // What the program holds now, as it saved it.
    std::unique_ptr<DeviceMemoryImage> DeviceMemoryNow()
    {
        // Loads the program's saved file into a new image. The fixture's memory keeps the contents
        // from before Connect and serves as the reference for "unchanged".
        auto now = std::make_unique<DeviceMemoryImage>();
        EXPECT_TRUE(LoadDeviceMemory(device.MemoryPath(), *now));
        return now;
    }

    // The first count slots must hold the device's programs, and the rest must still carry the
    // library's own "Lib<n>" names. With count 3, slots 0 to 2 come from the device and slot 3 is
    // still named "Lib3".
    void ExpectBankFromDevice(int count)
    {
        for (int n = 0; n < kProgramBankSize; ++n) {
            if (n < count)
                EXPECT_EQ(ProgramImageOf(Bank()[n]), memory.Program(n)) << n;
            else
                EXPECT_STREQ(Bank()[n].GetRegion().name, ("Lib" + std::to_string(n)).c_str()) << n;
        }
    }

    CQRVResource strings;
    // Records each message box the manager shows, in order, in boxes.
    FakeMidiHost host;
    CHfcMidi midi;
    std::unique_ptr<CMidiManager> manager;
    SimulatorProcess device{VQ_DEVICE_SIMULATOR};
    // Saved before Start and never changed by transfers, so it stays what the device held at the
    // start.
    DeviceMemoryImage memory;
};

// The title and text keys are built from the transfer's name: "ReceiveAll" expects
// "TitleReceiveAll" and "SuccessReceiveAll".
Box SuccessBox(const std::string& key)
{
    return {0x12, LocalizedText("Title" + key), LocalizedText("Success" + key)};
}

// Keeps the transfer's title key, while the text key names the error, and the first field differs
// from SuccessBox's.
Box ErrorBox(const std::string& key, const std::string& message)
{
    return {0x82, LocalizedText("Title" + key), LocalizedText(message)};
}

TEST_F(DeviceProgramTest, ReceiveAllWriteAProgramAndTheGlobalAndSendAChange)
{
    Connect({});
    ASSERT_FALSE(device.Heard().empty());
    EXPECT_EQ(device.Heard().front(), kSearchRequest) << "the ports were found by the search";

    // One success box covers the whole bank and the global together.
    ASSERT_TRUE(manager->ReceiveAll(library));
    EXPECT_EQ(host.boxes, std::vector<Box>{SuccessBox("ReceiveAll")});
    ExpectBankFromDevice(kProgramBankSize);
    // A fresh device names its programs by the numbers the list shows,
    // padded to a name's eight characters.
    EXPECT_STREQ((*library.GetProgramBank())[0].GetRegion().name, "Dev 001 ");
    EXPECT_STREQ((*library.GetProgramBank())[kProgramBankSize - 1].GetRegion().name, "Dev 200 ");
    EXPECT_EQ(GlobalImage(), memory.Global());
    EXPECT_EQ(manager->GetGlobalChannel(), kChannel);

    // Checked twice: by the exact dump the device heard for slot 7 on kChannel, and by what it
    // saved.
    ASSERT_TRUE(manager->WriteProgram(program, 7));
    EXPECT_EQ(device.Heard().back(), BuildSysExMessage(ProgramDump, kChannel, 7, ProgramImageOf(program)));
    EXPECT_EQ(DeviceMemoryNow()->Program(7), ProgramImageOf(program));

    DeviceSimulatorCore::GlobalImage global{};
    global.fill(0x11);
    // Copied into the library's global, so the saved global can match only if the write reached
    // the device.
    std::memcpy(Global().GetData(), global.data(), global.size());
    ASSERT_TRUE(manager->WriteGlobal(library));
    EXPECT_EQ(DeviceMemoryNow()->Global(), global);

    // A parameter change gets no reply, so the test waits for the device to have heard one more
    // message than before.
    const std::size_t heard = device.Heard().size();
    manager->SendParameterChange(-1, 0x10, 0x05);
    ASSERT_TRUE(device.WaitForHeard(heard + 1));
    EXPECT_EQ(device.Heard().back(),
              (Bytes{0xF0, 0x7D, 0x30 | kChannel, 0x00, 0x01, 0x6E, 0x41, 0x10, 0x00, 0x05, 0x00, 0x7F, 0x7F, 0xF7}));
}

TEST_F(DeviceProgramTest, WriteAllLeavesTheLibraryInTheDevice)
{
    Connect({});
    ASSERT_TRUE(manager->WriteAll(library));
    EXPECT_EQ(host.boxes, std::vector<Box>{SuccessBox("WriteAll")});
    const auto written = DeviceMemoryNow();
    for (int n = 0; n < kProgramBankSize; ++n)
        EXPECT_EQ(written->Program(n), ProgramImageOf(Bank()[n])) << n;
    EXPECT_EQ(written->Global(), GlobalImage());
}

// With "--pace" the program spaces its output at cable speed, so the global receive cannot end
// sooner than its reply bytes would take on a real cable.
TEST_F(DeviceProgramTest, PacedOutputTakesItsTimeOnTheCable)
{
    Connect({"--pace"});
    const auto start = Clock::now();
    ASSERT_TRUE(manager->ReceiveGlobal(library));
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    EXPECT_EQ(GlobalImage(), memory.Global());
    // The inquiry reply plus the 196-byte global dump that the simulator test measures.
    const double wireBytes = kDeviceInquiryReplySize + 196;
    EXPECT_GE(elapsed.count(), kMargin * wireBytes / kCableBytesPerSecond);
}

TEST_F(DeviceProgramTest, AfterHangingUpItServesTheNextEditor)
{
    // With "--after 2", the scan's search and the transfer's inquiry are heard first, so the
    // program request goes unanswered and ends in a time-out.
    Connect({"--fault", "hang-up", "--after", "2"});
    EXPECT_FALSE(manager->ReceiveProgram(program, 5));
    EXPECT_EQ(host.boxes, std::vector<Box>{ErrorBox("ReceiveProgram", "MidiErrorTimeout")});

    // The editor started again finds the device and is answered in full.
    platform::testing::UseMidiBridge(device.SocketPath());
    // The same manager scans again over a fresh bridge connection and must find the device still
    // serving.
    manager->OpenPorts();
    ASSERT_TRUE(manager->IsReady());
    EXPECT_TRUE(manager->ReceiveProgram(program, 5));
    EXPECT_EQ(ProgramImageOf(program), memory.Program(5));
}

TEST_F(DeviceProgramTest, OnceTheFaultIsOverTheSameSessionCarriesOn)
{
    // "--control" lets the test switch faults in the running program; each command answers "ok" or
    // text starting "error: ".
    Connect({"--control"});
    EXPECT_EQ(device.Command("fault silent"), "ok");
    EXPECT_FALSE(manager->ReceiveProgram(program, 5));
    EXPECT_EQ(host.boxes, std::vector<Box>{ErrorBox("ReceiveProgram", "MidiErrorTimeout")});

    EXPECT_EQ(device.Command("fault none"), "ok");
    EXPECT_TRUE(manager->ReceiveProgram(program, 5));
    EXPECT_EQ(ProgramImageOf(program), memory.Program(5));

    // A fault that starts later: the inquiry is answered, the write refused.
    EXPECT_EQ(device.Command("fault write-error after 1"), "ok");
    // "after 1" lets the transfer's inquiry through and refuses the write, so slot 9 stays as it
    // was before Connect.
    EXPECT_FALSE(manager->WriteProgram(program, 9));
    EXPECT_EQ(host.boxes.back(), ErrorBox("WriteProgram", "MidiErrorReceiveError"));
    EXPECT_EQ(DeviceMemoryNow()->Program(9), memory.Program(9));

    for (const char* wrong : {"fault sometimes", "fault silent after", "fault silent after 2 3", "pause"})
        EXPECT_EQ(device.Command(wrong).rfind("error: ", 0), 0u) << wrong;
}

// One row per fault: the program's arguments, the transfer run, the single box expected, and a
// check of what the failure left behind.
struct FaultCase
{
    const char* name;
    std::vector<std::string> arguments;  // the scan's search is message 1, the inquiry message 2
    std::function<bool(DeviceProgramTest&)> run;
    Box (*box)();
    std::function<void(DeviceProgramTest&)> check;
};

// Message counts follow the comment in FaultCase. For "silent after 5", messages 3 to 5 are the
// requests for programs 0 to 2, so three programs arrive; "hang-up after 4" leaves two.
const FaultCase kFaults[] = {
    {"SilentMidTransfer",
     {"--fault", "silent", "--after", "5"},
     [](DeviceProgramTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
     [] { return ErrorBox("ReceiveAllPrograms", "MidiErrorTimeout"); },
     [](DeviceProgramTest& t) { t.ExpectBankFromDevice(3); }},
    {"ShortDump",
     {"--fault", "short-dump"},
     [](DeviceProgramTest& t) { return t.manager->ReceiveProgram(t.program, 5); },
     [] { return ErrorBox("ReceiveProgram", "MidiErrorMessageBroken"); },
     [](DeviceProgramTest& t) { EXPECT_STREQ(t.program.GetRegion().name, "Mine"); }},
    {"WriteError",
     {"--fault", "write-error", "--after", "2"},
     [](DeviceProgramTest& t) { return t.manager->WriteProgram(t.program, 7); },
     [] { return ErrorBox("WriteProgram", "MidiErrorReceiveError"); },
     [](DeviceProgramTest& t) { EXPECT_EQ(t.DeviceMemoryNow()->Program(7), t.memory.Program(7)); }},
    {"LateReply",
     {"--fault", "late-reply", "--after", "2", "--reply-delay", "1500"},
     [](DeviceProgramTest& t) { return t.manager->ReceiveGlobal(t.library); },
     [] { return ErrorBox("ReceiveGlobal", "MidiErrorTimeout"); },
     [](DeviceProgramTest& t) { EXPECT_NE(t.GlobalImage(), t.memory.Global()); }},
    {"HangUpMidTransfer",
     {"--fault", "hang-up", "--after", "4"},
     [](DeviceProgramTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
     [] { return ErrorBox("ReceiveAllPrograms", "MidiErrorTimeout"); },
     [](DeviceProgramTest& t) { t.ExpectBankFromDevice(2); }},
};

// gtest prints a parameter through this, so failure messages show the row's name rather than its
// raw bytes.
void PrintTo(const FaultCase& row, std::ostream* out)
{
    *out << row.name;
}

class DeviceProgramFaultTest : public DeviceProgramTest, public testing::WithParamInterface<FaultCase>
{};

// Every fault must make the transfer return false, show exactly one error box and leave no
// transfer running before the row's own check.
TEST_P(DeviceProgramFaultTest, EndsInAReportedFailure)
{
    const FaultCase& row = GetParam();
    Connect(row.arguments);
    EXPECT_FALSE(row.run(*this));
    EXPECT_EQ(host.boxes, std::vector<Box>{row.box()});
    EXPECT_FALSE(manager->IsTransferRunning());
    row.check(*this);
}

// Each instance is named after its row, for example
// Faults/DeviceProgramFaultTest.EndsInAReportedFailure/ShortDump.
INSTANTIATE_TEST_SUITE_P(Faults, DeviceProgramFaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
