// A close asked for while a Receive All or a Write All runs, of the main
// window or of the library window, at any point of the transfer: the
// transfer stops first, then the window closes with the usual question,
// and what arrived before is saved. Nothing is freed under the transfer.
#include "app_main_fixture.h"
#include "engine_ticks.h"

#include "app/CustomMenu.h"
#include "editor/EditorLibraryWindows.h"
#include "framework/services/HfcFile.h"
#include "model/AllDataFile.h"
#include "model/MidiManager.h"
#include "services/ScratchFile.h"
#include "support/DeviceMemory.h"
#include "support/WaitUntil.h"

#include <platform/testing.h>

#include <cstdio>

namespace app_test {
namespace {

using namespace std::chrono_literals;

// The inquiry, then one request or dump per program, then the global data.
constexpr std::size_t kMessagesOfAllData = 1 + DeviceSimulatorCore::kProgramCount + 1;

// How the close is asked for.
enum class Way
{
    MainWindowCloseBox,
    LibraryCloseBox,
    CloseWindowCommand,  // Ctrl+W, on the library window in front
};

struct CloseCase
{
    const char* what;
    bool write;
    Way way;
    // The close comes once the device has heard this many messages.
    std::size_t after;
    // Long enough for the wait for the last reply to pump messages.
    std::chrono::milliseconds replyDelay = std::chrono::milliseconds(2);
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.what;
}

class TransferCloseTest : public AppMainTest, public testing::WithParamInterface<CloseCase>
{
protected:
    static std::string NameIn(const LibraryData& library, int program)
    {
        const ProgramBank* bank = library.GetProgramBank();
        if (bank == nullptr)
            return {};
        const CProgram& record = (*bank)[static_cast<std::size_t>(program)];
        return std::string(reinterpret_cast<const char*>(record.GetData()), 7);
    }

    ScratchFolder folder;
};

TEST_P(TransferCloseTest, StopsTheTransferThenClosesWithTheQuestionAndKeepsWhatArrived)
{
    const CloseCase& c = GetParam();
    CEditorLibraryWindows editorLibraries;
    ASSERT_TRUE(Start());
    CMidiManager& midi = *app->GetMidiManager();
    ASSERT_TRUE(midi.OpenInPort(static_cast<int>(device->InPort())));
    ASSERT_TRUE(midi.OpenOutPort(static_cast<int>(device->OutPort())));
    FillFreshDeviceMemory(*device);
    device->SetReplyDelay(c.replyDelay);
    ASSERT_EQ(app->GetFrame()->GetLibraryWindowCount(), 1);
    HWND library = app->GetFrame()->GetLibraryWindow(0)->GetWindow()->GetHandle();
    const bool libraryCloses = c.way != Way::MainWindowCloseBox;
    HWND closed = libraryCloses ? library : app->GetFrame()->GetHandle();

    // The confirmation, the transfer's last word, and for a changed
    // library the save question, answered Yes, and the name to save under.
    const std::string saved = folder.File("kept.vq700z_all");
    platform::testing::QueueMessageBoxAnswers({IDOK, IDOK, IDYES});
    platform::testing::QueueFileDialogSteps({platform::testing::TypeFileName(saved)});
    bool asked = false;
    const CEngineTicks closer(*app->GetDispatchEngine(), 5, [&] {
        if (asked || device->Received().size() < c.after)
            return;
        asked = true;
        // A command, or as the window manager asks when its close button is pressed.
        if (c.way == Way::CloseWindowCommand) {
            EXPECT_EQ(Command(kCommandCloseWindow), 0);
        } else {
            PostMessageA(closed, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    });
    EXPECT_EQ(Command(c.write ? kCommandWriteAllData : kCommandReceiveAllData), 0);
    ASSERT_TRUE(asked) << "the close did not come during the transfer";
    EXPECT_TRUE(IsWindow(closed)) << "the window closed under the transfer";
    const std::size_t heard = device->Received().size();
    if (c.after < kMessagesOfAllData - 1) {
        EXPECT_LT(heard, kMessagesOfAllData) << "the transfer ran to its end";
    }

    ASSERT_TRUE(test_support::WaitUntil(
        [&] {
            Pump();
            return !IsWindow(closed);
        },
        20s, 10ms))
        << "the close was not given again after the transfer";
    EXPECT_EQ(IsWindow(app->GetFrame()->GetHandle()) != FALSE, libraryCloses);
    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), c.write ? 2u : 3u) << "the question comes once, after the transfer's last word";
    EXPECT_EQ(boxes[0].caption, c.write ? "Write All Data" : "Receive All Data");
    EXPECT_EQ(boxes[1].caption, boxes[0].caption);
    if (c.write)
        return;
    EXPECT_EQ(boxes[2].text, "\"Untitled\" has changed. Do you save this file?");

    LibraryData kept;
    CHfcFile file;
    ASSERT_TRUE(file.Open(saved.c_str(), CHfcFile::kRead | CHfcFile::kBinary)) << "nothing was saved";
    ReadAllDataFile(kept, file);
    const int arrived = static_cast<int>(std::min<std::size_t>(heard - 1, DeviceSimulatorCore::kProgramCount));
    for (int n = 0; n < arrived; ++n)
        EXPECT_EQ(NameIn(kept, n), FreshDeviceProgramName(n)) << "program " << n << " arrived and is saved";
    if (arrived < DeviceSimulatorCore::kProgramCount) {
        EXPECT_NE(NameIn(kept, arrived), FreshDeviceProgramName(arrived))
            << "a program that never came is the library's own";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, TransferCloseTest,
    testing::Values(
        CloseCase{"ReceiveMainWindowDuringTheInquiry", false, Way::MainWindowCloseBox, 1},
        CloseCase{"ReceiveMainWindowAtTheFirstProgram", false, Way::MainWindowCloseBox, 2},
        CloseCase{"ReceiveMainWindowMidBank", false, Way::MainWindowCloseBox, 90},
        CloseCase{"ReceiveMainWindowAtTheLastProgram", false, Way::MainWindowCloseBox, kMessagesOfAllData - 1, 25ms},
        CloseCase{"ReceiveMainWindowAtTheGlobalData", false, Way::MainWindowCloseBox, kMessagesOfAllData, 25ms},
        CloseCase{"ReceiveLibraryWindowMidBank", false, Way::LibraryCloseBox, 90},
        CloseCase{"ReceiveCloseWindowCommandMidBank", false, Way::CloseWindowCommand, 90},
        CloseCase{"WriteMainWindowDuringTheInquiry", true, Way::MainWindowCloseBox, 1},
        CloseCase{"WriteMainWindowMidBank", true, Way::MainWindowCloseBox, 90},
        CloseCase{"WriteMainWindowAtTheGlobalData", true, Way::MainWindowCloseBox, kMessagesOfAllData, 25ms},
        CloseCase{"WriteLibraryWindowMidBank", true, Way::LibraryCloseBox, 90}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.what); });

// The question before a transfer disables the main window: a close that
// comes while it is open is refused, as the window's own would be, and the
// transfer then runs into a library that is still there.
TEST_F(AppMainTest, ACloseWhileTheQuestionBeforeATransferIsOpenIsRefused)
{
    CEditorLibraryWindows editorLibraries;
    ASSERT_TRUE(Start());
    CMidiManager& midi = *app->GetMidiManager();
    ASSERT_TRUE(midi.OpenInPort(static_cast<int>(device->InPort())));
    ASSERT_TRUE(midi.OpenOutPort(static_cast<int>(device->OutPort())));
    HWND frame = app->GetFrame()->GetHandle();
    // The boxes are real: the close is posted while the question shows and
    // has been handled by its loop when the next tick answers OK; the
    // receive's last word is answered OK too.
    bool closePosted = false;
    const CEngineTicks user(*app->GetDispatchEngine(), 20, [&] {
        HWND box = GetActiveWindow();
        if (GetDlgItem(box, IDOK) == nullptr)
            return;
        if (!closePosted) {
            closePosted = true;
            PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
            return;
        }
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(Command(kCommandReceiveAllData), 0);
    Pump();
    EXPECT_TRUE(closePosted);
    EXPECT_TRUE(IsWindow(frame)) << "the main window closed under the question";
    EXPECT_GT(device->Received().size(), 1u) << "the receive ran";
}

}  // namespace
}  // namespace app_test
