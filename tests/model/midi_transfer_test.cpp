// Transfers between the MIDI manager and the test device: one table of
// operations against the device's behaviour, each row checking the result,
// the reports, the progress and the documents, and that the manager is idle
// again afterwards.
#include "framework/services/ServiceSlots.h"
#include "midi_manager_fixture.h"
#include "model/LocalizedText.h"
#include "support/WaitUntil.h"
#include "transfer_documents.h"

#include <gtest/gtest.h>
#include <platform/testing/locale.h>
#include <platform/testing/midi.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

namespace {

using Fault = DeviceSimulator::Fault;
using Box = FakeMidiHost::MessageBox;

// Returns the localized string for a key; the tables call it inside lambdas, so each lookup runs
// in the test body and not while the static table is built.
std::string Text(const std::string& key)
{
    return LocalizedText(key);
}

// Fixture for every test here: the manager and device come from MidiManagerFixture, and the
// program, library, bank and global image come from TransferDocuments. SetUp gives the device
// contents that can be told apart from the library's.
class MidiTransferTest : public MidiManagerFixture, public TransferDocuments
{
public:
    void SetUp() override
    {
        MidiManagerFixture::SetUp();
        // Slot n gets an image named "Dev<n>", so a received record's name shows which slot it
        // came from; ExpectBankFromDevice relies on this prefix.
        for (int n = 0; n < DeviceSimulator::kProgramCount; ++n)
            device->SetProgram(n, ProgramImageNamed("Dev" + std::to_string(n)));
        // "Current" matches no slot name, so receiving program -1 can be told from receiving a
        // numbered slot.
        device->SetCurrentProgram(ProgramImageNamed("Current"));
        DeviceSimulator::GlobalImage global{};
        // Byte i holds i * 3 cut to 8 bits (i = 100 gives 300 - 256 = 44), so neighbouring bytes
        // differ by 3 and a shifted or partial copy fails the comparison.
        for (std::size_t i = 0; i < global.size(); ++i)
            global[i] = static_cast<std::uint8_t>(i * 3);
        device->SetGlobal(global);
    }

    // Called after each transfer, whether it succeeded or failed: everything the manager set up
    // for the transfer must be undone, or the next transfer would start from leftover state.
    void ExpectIdle()
    {
        EXPECT_FALSE(host.progressOpen) << "the dialog is closed";
        EXPECT_FALSE(host.timerPaused) << "the timer ticks again";
        // The whole reply record must be back at its reset value: no expected kind, and zero in
        // the other two fields, including the result field the message-pump test watches.
        EXPECT_EQ(manager->GetReplyState(), (CMidiManager::ReplyState{ReplyKind::None, 0, 0}));
        EXPECT_FALSE(manager->IsTransferRunning()) << "the exclusive semaphore is free";
    }
};

// Expected host output: the exact log lines, and at most one message box; nullopt means no box may
// appear at all.
struct Reports
{
    std::vector<std::string> log;
    std::optional<Box> box;
};

// One row of the table: the device's fault, whether to connect, the operation, and everything
// expected afterwards.
struct TransferCase
{
    // Also becomes the gtest test name through the generator at INSTANTIATE_TEST_SUITE_P, so it
    // must be unique and a valid identifier.
    const char* name;
    // Set on the device before the operation runs, so it applies to the transfer's own inquiry and
    // requests.
    Fault fault;
    // False skips Connect(), so the manager has no device to talk to.
    bool connected;
    // Runs the manager call under test and returns its result.
    std::function<bool(MidiTransferTest&)> run;
    bool result;
    // Texts are looked up once the test's strings are loaded.
    std::function<Reports()> reports;
    // The last pair the host recorded; {-1, -1} means no progress report at all, because the test
    // body maps an empty list to that pair.
    std::pair<std::int32_t, std::int32_t> lastProgress;
    // Row-specific checks on the documents and the device after the run.
    std::function<void(MidiTransferTest&)> checkDocuments;
};

// Batch log line, for example key "ReceiveAll" with success gives Text("TitleLogReceiveAll") + " :
// " + Text("SuccessLogReceiveAll"); a failure uses the FailedLog key instead.
std::string BatchLog(const std::string& key, bool success)
{
    return Text("TitleLog" + key) + " : " + Text((success ? "SuccessLog" : "FailedLog") + key);
}

Box BatchBox(const std::string& key, bool success)
{
    // Success and failure use different flag values; the failure value is the same one ErrorBox
    // uses.
    return {success ? 0x12 : 0x82, Text("Title" + key), Text((success ? "Success" : "Failed") + key)};
}

// The message key takes a "Log" suffix for the log line: ("ReceiveAll", "MidiErrorTimeout") looks
// up "MidiErrorTimeoutLog".
std::string ErrorLog(const std::string& key, const std::string& message)
{
    return Text("TitleLog" + key) + " : " + Text(message + "Log");
}

// The box text uses the message key without the suffix.
Box ErrorBox(const std::string& key, const std::string& message)
{
    return {0x82, Text("Title" + key), Text(message)};
}

// Records below count must carry the device's "Dev<n>" names, and the rest must still carry
// "Lib<n>". A receive that stops early therefore has to leave later records untouched.
void ExpectBankFromDevice(MidiTransferTest& t, int count)
{
    for (int n = 0; n < kProgramBankSize; ++n) {
        const std::string expected = n < count ? "Dev" + std::to_string(n) : "Lib" + std::to_string(n);
        // Only a prefix is compared because received names are padded with blanks: "Dev5    "
        // matches the expected "Dev5".
        EXPECT_EQ(std::string(t.Bank()[n].GetRegion().name).substr(0, expected.size()), expected) << n;
    }
    // The manager's record of changed programs is a set of flags; the number set must equal the
    // number of records that came from the device.
    EXPECT_EQ(static_cast<int>(t.manager->GetReceivedPrograms().count()), count);
}

// After a bank write, every device slot must hold the image of the library record with the same
// index.
void ExpectDeviceBankFromLibrary(MidiTransferTest& t)
{
    for (int n = 0; n < kProgramBankSize; ++n)
        EXPECT_EQ(t.device->Program(n), ProgramImageOf(t.Bank()[n])) << n;
}

// Used by rows whose outcome is fully covered by the result, the reports and the progress.
void Nothing(MidiTransferTest&)
{}

// Each row runs in a fresh fixture, so faults and documents never carry over from one row to the
// next.
const TransferCase kCases[] = {
    {"ReceiveProgram",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, 5); },
     true,
     [] {
         // A single-program receive logs one line with the name as the device holds it, padded to
         // eight characters ("Dev5" plus four blanks), and shows no box.
         return Reports{{Text("SuccessLogReceiveProgram") + " : Dev5    "}, std::nullopt};
     },
     {1, 1},
     [](MidiTransferTest& t) {
         EXPECT_EQ(ProgramImageOf(t.program), t.device->Program(5));
         EXPECT_STREQ(t.program.GetRegion().name, "Dev5    ") << "the name's blanks are kept";
     }},
    {"ReceiveCurrentProgram",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, -1); },
     true,
     [] {
         // "Current" is seven characters, so one blank pads it to eight.
         return Reports{{Text("SuccessLogReceiveCurrentProgram") + " : Current "}, std::nullopt};
     },
     {1, 1},
     [](MidiTransferTest& t) { EXPECT_EQ(ProgramImageOf(t.program), t.device->CurrentProgram()); }},
    {"WriteProgram",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, 7); },
     true,
     [] {
         // A write logs the program's own name, "Mine", unpadded.
         return Reports{{Text("SuccessLogWriteProgram") + " : Mine"}, std::nullopt};
     },
     {1, 1},
     [](MidiTransferTest& t) {
         EXPECT_EQ(t.device->Program(7), ProgramImageOf(t.program));
         EXPECT_EQ(t.host.target.program, nullptr) << "a numbered write sets no target";
     }},
    {"TransmitCurrentProgram",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, -1); },
     true,
     [] {
         return Reports{{Text("SuccessLogTransmitCurrentProgram") + " : Mine"}, std::nullopt};
     },
     {1, 1},
     [](MidiTransferTest& t) {
         EXPECT_EQ(t.device->CurrentProgram(), ProgramImageOf(t.program));
         EXPECT_EQ(t.host.target.program, &t.program) << "changes from the device now go into it";
     }},
    {"ReceiveAllPrograms",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
     true,
     [] {
         // A bank transfer logs the batch line and shows a success box; the last progress report
         // is {200, 200}.
         return Reports{{BatchLog("ReceiveAllPrograms", true)}, BatchBox("ReceiveAllPrograms", true)};
     },
     {200, 200},
     [](MidiTransferTest& t) { ExpectBankFromDevice(t, 200); }},
    {"WriteAllPrograms",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteAllPrograms(t.library); },
     true,
     [] {
         return Reports{{BatchLog("WriteAllPrograms", true)}, BatchBox("WriteAllPrograms", true)};
     },
     {200, 200},
     ExpectDeviceBankFromLibrary},
    {"ReceiveGlobal",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveGlobal(t.library); },
     true,
     [] {
         // A global receive's last report is {0, 1}, while a global write reaches {1, 1}.
         return Reports{{Text("SuccessLogReceiveGlobal")}, std::nullopt};
     },
     {0, 1},
     [](MidiTransferTest& t) { EXPECT_EQ(t.GlobalImage(), t.device->Global()); }},
    {"WriteGlobal",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteGlobal(t.library); },
     true,
     [] {
         return Reports{{Text("SuccessLogWriteGlobal")}, std::nullopt};
     },
     {1, 1},
     [](MidiTransferTest& t) { EXPECT_EQ(t.device->Global(), t.GlobalImage()); }},
    {"ReceiveAll",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library); },
     true,
     [] {
         // The global step adds one to the second number (201), but the receive's last report
         // stays at 200, as ReceiveGlobal's stays at 0; WriteAll reaches {201, 201}.
         return Reports{{BatchLog("ReceiveAll", true)}, BatchBox("ReceiveAll", true)};
     },
     {200, 201},
     [](MidiTransferTest& t) {
         ExpectBankFromDevice(t, 200);
         EXPECT_EQ(t.GlobalImage(), t.device->Global());
     }},
    {"ReceiveAllUnreported",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library, false); },
     true,
     [] {
         // With reporting off, success still logs a plain success line, but there is no batch line
         // and no box.
         return Reports{{Text("SuccessLogReceiveAll")}, std::nullopt};
     },
     {200, 201},
     Nothing},
    {"WriteAll",
     Fault::None,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteAll(t.library); },
     true,
     [] {
         return Reports{{BatchLog("WriteAll", true)}, BatchBox("WriteAll", true)};
     },
     {201, 201},
     [](MidiTransferTest& t) {
         ExpectDeviceBankFromLibrary(t);
         EXPECT_EQ(t.device->Global(), t.GlobalImage());
     }},
    {"NotConnected",
     Fault::None,
     false,
     [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library); },
     false,
     [] {
         // Without a connection the transfer fails before any progress report and changes no
         // record.
         return Reports{{ErrorLog("ReceiveAll", "MidiErrorDeviceNotSpecified")},
                        ErrorBox("ReceiveAll", "MidiErrorDeviceNotSpecified")};
     },
     {-1, -1},
     [](MidiTransferTest& t) { ExpectBankFromDevice(t, 0); }},
    {"NotConnectedUnreported",
     Fault::None,
     false,
     [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library, false); },
     false,
     [] {
         // With reporting off, an unconnected transfer leaves the log empty too, unlike the
         // successful unreported row, which still logs.
         return Reports{{}, std::nullopt};
     },
     {-1, -1},
     Nothing},
    {"NotConnectedWriteUnreported",
     Fault::None,
     false,
     [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, 3, false); },
     false,
     [] {
         // The third argument of false turns reporting off for a single write in the same way.
         return Reports{{}, std::nullopt};
     },
     {-1, -1},
     Nothing},
    {"Silent",
     Fault::Silent,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library); },
     false,
     [] {
         // The device never answers: the 300 ms time-out set in the test body ends the transfer
         // after the first progress report.
         return Reports{{ErrorLog("ReceiveAll", "MidiErrorTimeout")}, ErrorBox("ReceiveAll", "MidiErrorTimeout")};
     },
     {0, 201},
     [](MidiTransferTest& t) {
         EXPECT_EQ(t.device->Received().size(), 1u) << "the time-out comes after the inquiry";
         ExpectBankFromDevice(t, 0);
     }},
    {"WriteRefused",
     Fault::WriteErrorReply,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, 7); },
     false,
     [] {
         // The device's error reply to a write is reported as a receive error.
         return Reports{{ErrorLog("WriteProgram", "MidiErrorReceiveError")},
                        ErrorBox("WriteProgram", "MidiErrorReceiveError")};
     },
     {0, 1},
     Nothing},
    {"RequestRefused",
     Fault::DataErrorReply,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, 5); },
     false,
     [] {
         // The device's error reply to a data request is reported as a refused dump, and the
         // program keeps its old name.
         return Reports{{ErrorLog("ReceiveProgram", "MidiErrorDumpRefused")},
                        ErrorBox("ReceiveProgram", "MidiErrorDumpRefused")};
     },
     {0, 1},
     [](MidiTransferTest& t) { EXPECT_STREQ(t.program.GetRegion().name, "Mine"); }},
    {"GlobalRequestRefused",
     Fault::WriteErrorReply,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveGlobal(t.library); },
     false,
     [] {
         // The same WriteErrorReply fault gives DumpRefused here, so the message depends on the
         // operation, not only on the fault.
         return Reports{{ErrorLog("ReceiveGlobal", "MidiErrorDumpRefused")},
                        ErrorBox("ReceiveGlobal", "MidiErrorDumpRefused")};
     },
     {0, 1},
     Nothing},
    {"ShortDump",
     Fault::ShortDump,
     true,
     [](MidiTransferTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
     false,
     [] {
         // The first dump is already broken, so no record of the bank changes.
         return Reports{{ErrorLog("ReceiveAllPrograms", "MidiErrorMessageBroken")},
                        ErrorBox("ReceiveAllPrograms", "MidiErrorMessageBroken")};
     },
     {0, 200},
     [](MidiTransferTest& t) { ExpectBankFromDevice(t, 0); }},
    {"WrongFamily",
     Fault::WrongFamily,
     true,
     [](MidiTransferTest& t) { return t.manager->WriteGlobal(t.library); },
     false,
     [] {
         // The inquiry answer names a different family, so the transfer stops with NotTargetDevice
         // before sending any data.
         return Reports{{ErrorLog("WriteGlobal", "MidiErrorNotTargetDevice")},
                        ErrorBox("WriteGlobal", "MidiErrorNotTargetDevice")};
     },
     {0, 1},
     [](MidiTransferTest& t) { EXPECT_EQ(t.device->Received().size(), 1u) << "nothing after the inquiry"; }},
};

// Gives each table row its own fixture instance, built through SetUp.
class MidiTransferTableTest : public MidiTransferTest, public testing::WithParamInterface<TransferCase>
{};

TEST_P(MidiTransferTableTest, ResultReportsProgressAndDocuments)
{
    const TransferCase& row = GetParam();
    // A short time-out (ms) keeps the Silent row quick.
    manager->SetReplyTimeout(300);
    device->SetFault(row.fault);
    // Rows with connected false leave the manager without a device.
    if (row.connected)
        Connect();
    EXPECT_EQ(row.run(*this), row.result);
    const Reports expected = row.reports();
    EXPECT_EQ(host.log, expected.log);
    // The box list is compared as a whole, so an extra box fails the row just as a missing one
    // does.
    if (expected.box)
        EXPECT_EQ(host.boxes, std::vector<Box>{*expected.box});
    else
        EXPECT_TRUE(host.boxes.empty());
    // Rows whose transfer never reports progress expect {-1, -1}.
    const auto last = host.progress.empty() ? std::pair{-1, -1} : host.progress.back();
    EXPECT_EQ(last, row.lastProgress);
    row.checkDocuments(*this);
    // Every row, whether it passes or fails, must leave the manager idle.
    ExpectIdle();
}

// Test names come from each row's name field.
INSTANTIATE_TEST_SUITE_P(Transfers, MidiTransferTableTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TransferCase>& info) { return info.param.name; });

TEST_F(MidiTransferTest, CancelAfterProgram37)
{
    Connect();
    // The cancel comes in the callback for position 38, after programs 0 to 37 have arrived.
    host.onProgress = [this](std::int32_t position) {
        if (position == 38)
            host.cancel();
    };
    // The return value reports that the transfer ended normally, not that it finished all its
    // work.
    EXPECT_TRUE(manager->ReceiveAll(library)) << "a cancelled transfer still ran to its end";
    ExpectBankFromDevice(*this, 38);
    // 1 inquiry + 38 requests = 39 messages.
    EXPECT_EQ(device->Received().size(), 39u) << "the inquiry and 38 requests; no global request";
    // A cancelled batch logs the failed batch line, then a line with the count of programs
    // received.
    EXPECT_EQ(host.log,
              (std::vector<std::string>{BatchLog("ReceiveAll", false),
                                        Text("TitleLogReceiveAll") + " : " + Text("ProgramsReceivedLog") + " : 38"}));
    EXPECT_EQ(host.boxes, std::vector<Box>{BatchBox("ReceiveAll", false)});
    ExpectIdle();
}

TEST_F(MidiTransferTest, FailurePartWayKeepsWhatArrived)
{
    Connect();
    // 200 ms keeps the wait for the silent request short.
    manager->SetReplyTimeout(200);
    // The fault set at position 10 hits the next request: programs 0 to 9 were answered, and the
    // request for program 10 gets no reply.
    host.onProgress = [this](std::int32_t position) {
        if (position == 10)
            device->SetFault(Fault::Silent);
    };
    EXPECT_FALSE(manager->ReceiveAllPrograms(library));
    ExpectBankFromDevice(*this, 10);
    // The count line follows the error line, as in the cancel test.
    EXPECT_EQ(host.log, (std::vector<std::string>{ErrorLog("ReceiveAllPrograms", "MidiErrorTimeout"),
                                                  Text("TitleLogReceiveAllPrograms") + " : " +
                                                      Text("ProgramsReceivedLog") + " : 10"}))
        << "the log says how many programs changed";
    EXPECT_EQ(host.boxes, std::vector<Box>{ErrorBox("ReceiveAllPrograms", "MidiErrorTimeout")});
    EXPECT_EQ(manager->GetErrorText(), host.boxes[0].text) << "the failure's text is kept for the caller";
    ExpectIdle();
}

// The windows hold the message thread past the reply's time (a slow paint,
// a machine too busy to run it) while the reply comes: it is taken, not
// counted as none.
TEST_F(MidiTransferTest, AReplyThatCameWhileTheWindowsHeldTheThreadPastItsTimeIsTaken)
{
    Connect();
    // The reply time-out is 100 ms; the device answers after 50 ms.
    constexpr auto kTimeout = std::chrono::milliseconds(100);
    manager->SetReplyTimeout(static_cast<DWORD>(kTimeout.count()));
    // The first look finds no reply yet, so the windows get their turn.
    device->SetReplyDelay(kTimeout / 2);
    // The pump does nothing unless a reply is expected and none has arrived. Otherwise it blocks
    // until a result is recorded and more than 100 ms have passed since it began, so the time-out
    // has expired by the time the manager looks again.
    SetMessagePump([this, kTimeout] {
        if (manager->GetReplyState().expected == ReplyKind::None || manager->GetReplyState().result != 0)
            return;
        const auto held = std::chrono::steady_clock::now();
        // Polls every 10 ms for at most 5 s.
        test_support::WaitUntil(
            [&] { return manager->GetReplyState().result != 0 && std::chrono::steady_clock::now() - held > kTimeout; },
            std::chrono::seconds(5), std::chrono::milliseconds(10));
    });
    const bool received = manager->ReceiveProgram(program, 5);
    // Removed at once so the blocking pump cannot run during later calls.
    SetMessagePump(nullptr);
    EXPECT_TRUE(received);
    EXPECT_TRUE(host.boxes.empty()) << "the reply that came was taken for none";
    EXPECT_EQ(ProgramImageOf(program), device->Program(5));
    ExpectIdle();
}

// The device goes away part-way through: the request the port took but
// could not deliver fails the transfer at once with the send failure,
// rather than after the wait for a reply that cannot come.
TEST_F(MidiTransferTest, ARequestThatCannotBeDeliveredIsASendFailure)
{
    Connect();
    // From position 3 on, writes to the device's port fail with MIDIERR_NODEVICE, so programs 0 to
    // 2 are the only ones received.
    host.onProgress = [this](std::int32_t position) {
        if (position == 3)
            platform::testing::SetVirtualMidiWriteResult(device->OutPort(), MIDIERR_NODEVICE);
    };
    EXPECT_FALSE(manager->ReceiveAllPrograms(library));
    ExpectBankFromDevice(*this, 3);
    EXPECT_EQ(host.boxes, std::vector<Box>{ErrorBox("ReceiveAllPrograms", "MidiErrorSendMessageFailed")});
    // Guards front(), which would be undefined on an empty log; only the first log line is
    // checked.
    ASSERT_FALSE(host.log.empty());
    EXPECT_EQ(host.log.front(), ErrorLog("ReceiveAllPrograms", "MidiErrorSendMessageFailed"));
    ExpectIdle();
}

TEST_F(MidiTransferTest, SecondTransferWhileOneRunsIsDroppedSilently)
{
    Connect();
    std::optional<bool> nested;
    // The !nested check keeps the inner call to a single run even if position 3 is reported again.
    host.onProgress = [&](std::int32_t position) {
        if (position == 3 && !nested) {
            // The box count is taken just before the inner call, so the expectation after it shows
            // the refused call added no box.
            const std::size_t boxes = host.boxes.size();
            nested = manager->WriteGlobal(library);
            EXPECT_EQ(host.boxes.size(), boxes);
        }
    };
    // The outer transfer is unaffected by the refused one and still succeeds.
    EXPECT_TRUE(manager->ReceiveAllPrograms(library));
    ASSERT_TRUE(nested.has_value());
    EXPECT_FALSE(*nested);
    EXPECT_EQ(host.log, std::vector<std::string>{BatchLog("ReceiveAllPrograms", true)});
    // Only the outer transfer opened the progress dialog.
    EXPECT_EQ(host.progressOpenCount, 1);
    ExpectIdle();
}

TEST_F(MidiTransferTest, AReceiveThatIsRefusedTellsItsCallerThatNothingArrived)
{
    Connect();
    // First fill the received record (200 flags), so that a later zero cannot come from a record
    // that was never filled.
    ASSERT_TRUE(manager->ReceiveAllPrograms(library));
    ASSERT_EQ(manager->GetReceivedPrograms().count(), 200u);

    // Refused while another transfer runs: the record of the running one
    // is not this caller's, and the running one still hands over its own.
    std::optional<std::size_t> seenByRefused;
    host.onProgress = [&](std::int32_t position) {
        if (position == 3 && !seenByRefused) {
            EXPECT_FALSE(manager->ReceiveAll(library, false));
            seenByRefused = manager->GetReceivedPrograms().count();
        }
    };
    EXPECT_TRUE(manager->ReceiveAllPrograms(library));
    ASSERT_TRUE(seenByRefused.has_value());
    EXPECT_EQ(*seenByRefused, 0u) << "busy";
    // The refused call did not clear the running transfer's record: it still holds 200 flags.
    EXPECT_EQ(manager->GetReceivedPrograms().count(), 200u) << "the running transfer's record";
    // Cleared so that later calls cannot trigger the nested receive again.
    host.onProgress = nullptr;

    // After Close(), the receive fails before creating a record, so none of its flags are set.
    manager->Close();
    EXPECT_FALSE(manager->ReceiveAll(library, false));
    EXPECT_TRUE(manager->GetReceivedPrograms().none()) << "not created";
}

TEST_F(MidiTransferTest, MissingBankIsAnInternalError)
{
    Connect();
    // A default LibraryData has no bank for WriteAll to use, which must give the internal-error
    // box.
    LibraryData empty;
    EXPECT_FALSE(manager->WriteAll(empty));
    EXPECT_EQ(host.boxes, std::vector<Box>{ErrorBox("WriteAll", "MidiErrorInternalError")});
    ExpectIdle();
}

TEST_F(MidiTransferTest, ReceiveCurrentProgramSetsTheTargetFirst)
{
    Connect();
    // The second and third arguments come back as the target's owner and program number.
    EXPECT_TRUE(manager->ReceiveCurrentProgram(program, 42, 9));
    EXPECT_EQ(host.target.program, &program);
    EXPECT_EQ(host.target.owner, 42);
    EXPECT_EQ(host.target.programNumber, 9);
    EXPECT_EQ(ProgramImageOf(program), device->CurrentProgram());
}

// Once the connection is checked, the dialog says what the transfer does,
// in the user's language; the global step of the all-data transfers says so.
TEST_F(MidiTransferTest, ProgressTextsFollowTheSteps)
{
    struct Case
    {
        const char* key;
        std::function<bool(MidiTransferTest&)> run;
        std::vector<const char*> steps;
    };
    const Case cases[] = {
        {"ReceiveAll",
         [](MidiTransferTest& t) { return t.manager->ReceiveAll(t.library); },
         {"DeviceInquiry", "ReceiveAll", "ReceiveGlobal"}},
        {"WriteAll",
         [](MidiTransferTest& t) { return t.manager->WriteAll(t.library); },
         {"DeviceInquiry", "WriteAll", "WriteGlobal"}},
        {"ReceiveAllPrograms",
         [](MidiTransferTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
         {"DeviceInquiry", "ReceiveAllPrograms"}},
        {"WriteAllPrograms",
         [](MidiTransferTest& t) { return t.manager->WriteAllPrograms(t.library); },
         {"DeviceInquiry", "WriteAllPrograms"}},
        {"ReceiveGlobal",
         [](MidiTransferTest& t) { return t.manager->ReceiveGlobal(t.library); },
         {"DeviceInquiry", "ReceiveGlobal"}},
        {"ReceiveCurrentProgram",
         [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, -1); },
         {"DeviceInquiry", "ReceiveCurrentProgram"}},
        {"WriteProgram",
         [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, 4); },
         {"DeviceInquiry", "WriteProgram"}},
    };
    Connect();
    std::vector<std::string> receiveAllTexts;
    for (const char* locale : {"en_US.UTF-8", "ja_JP.UTF-8"}) {
        // The resource is built while the user locale is set, and the locale is reset right after;
        // Text calls in the loop body then use the strings loaded for that locale.
        platform::testing::SetUserLocale(locale);
        const CQRVResource languageStrings;
        platform::testing::SetUserLocale(nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " " + c.key);
            // Cleared for each case, so texts from the previous transfer do not count.
            host.progressTexts.clear();
            ASSERT_TRUE(c.run(*this));
            // The dialog title uses the "Title" key of the case.
            EXPECT_EQ(host.progressTitle, Text(std::string("Title") + c.key));
            std::vector<std::string> expected;
            for (const char* step : c.steps)
                expected.push_back(Text(std::string("Progress") + step));
            // A text set again unchanged is nothing the user sees.
            std::vector<std::string> shown = host.progressTexts;
            // std::unique drops only repeats next to each other: {A, A, B, B} becomes {A, B}, but
            // a text shown again after another text still counts twice.
            shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
            EXPECT_EQ(shown, expected);
            for (const std::string& text : expected)
                EXPECT_FALSE(text.empty());
        }
        // One entry per locale, taken while that locale's strings are loaded.
        receiveAllTexts.push_back(Text("ProgressReceiveAll"));
    }
    // The two entries differ only if the lookup really followed the locale.
    EXPECT_NE(receiveAllTexts[0], receiveAllTexts[1]) << "each language has its own words";
}

// The oscillator memory a record holds is the editor's own: a program that
// arrives from the device leaves it alone, and only a program that becomes
// the device's current one has it rebuilt from its image.
TEST_F(MidiTransferTest, OnlyTheCurrentProgramWriteRebuildsTheOscillatorMemory)
{
    struct Case
    {
        const char* name;
        std::function<bool(MidiTransferTest&)> run;
        std::function<CProgram&(MidiTransferTest&)> record;
        bool rebuilt;
    };
    const Case cases[] = {
        {"ReceiveProgram", [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, 5); },
         [](MidiTransferTest& t) -> CProgram& { return t.program; }, false},
        {"ReceiveCurrentProgram", [](MidiTransferTest& t) { return t.manager->ReceiveProgram(t.program, -1); },
         [](MidiTransferTest& t) -> CProgram& { return t.program; }, false},
        {"ReceiveAllPrograms", [](MidiTransferTest& t) { return t.manager->ReceiveAllPrograms(t.library); },
         [](MidiTransferTest& t) -> CProgram& { return t.Bank()[17]; }, false},
        {"TransmitCurrentProgram", [](MidiTransferTest& t) { return t.manager->WriteProgram(t.program, -1); },
         [](MidiTransferTest& t) -> CProgram& { return t.program; }, true},
    };
    Connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marked pattern of 77 and 99s that the transfer could not produce by chance, so any
        // rebuild shows up as a changed byte.
        Q3917OscControlMemory marked{};
        marked.modulation = 77;
        for (auto& slots : marked.controls)
            std::fill(std::begin(slots), std::end(slots), 99);
        // The reference is taken before the run and points into the record the case names: the
        // single program or bank record 17.
        Q3917OscControlMemory& memory = c.record(*this).GetOscControlMemory();
        memory = marked;
        ASSERT_TRUE(c.run(*this));
        // Whole-struct memcmp: any changed byte counts as rebuilt, and only the row with rebuilt
        // true may show a change.
        EXPECT_EQ(std::memcmp(&memory, &marked, sizeof marked) != 0, c.rebuilt);
    }
}

TEST_F(MidiTransferTest, FragmentedRepliesWithClocksStillArrive)
{
    Connect();
    // The device now sends each reply in pieces, under its fragmentation setting of 7.
    device->SetFragmentation(7);
    EXPECT_TRUE(manager->ReceiveGlobal(library));
    EXPECT_EQ(GlobalImage(), device->Global());
}

TEST_F(MidiTransferTest, DeviceOnAnotherChannelIsLearnedFromTheInquiry)
{
    Connect();
    // Set after Connect(), so the channel can only be learned from the transfer's own inquiry.
    device->SetChannel(11);
    EXPECT_TRUE(manager->ReceiveProgram(program, 199));
    EXPECT_EQ(manager->GetGlobalChannel(), 11);
    EXPECT_EQ(ProgramImageOf(program), device->Program(199));
    // 0x30 | 11 = 0x3B: the low four bits of the request's third byte carry channel 11.
    EXPECT_EQ(device->Received().back()[2], 0x3B) << "the request went out on the device's channel";
}

TEST_F(MidiTransferTest, UnsolicitedDumpBeforeARequestIsNoReply)
{
    Connect();
    // A dump of program 3 arrives without a request, ahead of the transfer.
    device->SendProgramDump(3);
    // Waits up to 500 × 10 ms = 5 s for the host to see the dump.
    for (int i = 0; i < 500 && host.Received().empty(); ++i)
        Sleep(10);
    ASSERT_FALSE(host.Received().empty()) << "the dump arrived before the request";
    // The request for program 8 must take the device's answer for slot 8, not the dump for 3 that
    // arrived earlier.
    EXPECT_TRUE(manager->ReceiveProgram(program, 8));
    EXPECT_EQ(ProgramImageOf(program), device->Program(8));
    ExpectIdle();
}

}  // namespace
