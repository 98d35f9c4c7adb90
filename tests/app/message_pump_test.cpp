// The message pump that the application registers for the lower layers:
// while a device transfer waits for replies, windows still paint and the
// progress dialog's Cancel is heard.
#include "app_main_fixture.h"
#include "engine_ticks.h"

#include "app/ProgressDialog.h"
#include "framework/services/PslMessageDispatchEngine.h"
#include "framework/services/ServiceSlots.h"
#include "model/LocalizedText.h"
#include "model/MidiManager.h"
#include "model/Program.h"

#include <platform/painting.h>
#include <platform/testing.h>

#include <vector>

namespace app_test {
namespace {

int g_paintsDuringTransfer = 0;
CMidiManager* g_transferring = nullptr;

LRESULT CALLBACK PaintCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (g_transferring != nullptr && g_transferring->IsTransferRunning())
            ++g_paintsDuringTransfer;
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window of its own class at (900, 500), 200 x 150.
HWND MakeWindow(const char* className, WNDPROC procedure, UINT style)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
    return CreateWindowExA(0, className, className, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900, 500, 200, 150, nullptr,
                           nullptr, nullptr, nullptr);
}

// The progress dialog once it is up and in front; none before.
HWND ProgressDialogInFront()
{
    HWND active = GetActiveWindow();
    return GetDlgItem(active, CProgressDialog::kIdCancelButton) != nullptr ? active : nullptr;
}

// Acts on the progress dialog once, as the user would, as soon as it shows:
// it looks on each tick of a timer of the engine.
class CProgressUser
{
public:
    CProgressUser(CPslMessageDispatchEngine& engine, std::function<void(HWND dialog)> act)
        : m_ticks(engine, 20, [this, act = std::move(act)] {
              HWND dialog = ProgressDialogInFront();
              if (acted || dialog == nullptr)
                  return;
              acted = true;
              act(dialog);
          })
    {}
    bool acted = false;

private:
    CEngineTicks m_ticks;
};

// A click on the middle of the dialog's Cancel button.
void ClickCancel(HWND dialog)
{
    RECT rect{};
    if (GetWindowRect(GetDlgItem(dialog, CProgressDialog::kIdCancelButton), &rect))
        platform::testing::Click(platform::testing::MouseButton::Left, (rect.left + rect.right) / 2,
                                 (rect.top + rect.bottom) / 2);
}

// The application's MIDI manager on the test device, which answers each
// request after 20 ms.
CMidiManager& OnDevice(CAppMain& app, DeviceSimulator& device)
{
    CMidiManager& midi = *app.GetMidiManager();
    EXPECT_TRUE(midi.OpenInPort(static_cast<int>(device.InPort())));
    EXPECT_TRUE(midi.OpenOutPort(static_cast<int>(device.OutPort())));
    device.SetReplyDelay(std::chrono::milliseconds(20));
    return midi;
}

// There a bank takes long enough for its dialog to show.
CMidiManager& OnSlowDevice(CAppMain& app, DeviceSimulator& device)
{
    app.GetMidiManager()->SetReplyTimeout(2000);
    return OnDevice(app, device);
}

TEST_F(AppMainTest, DuringATransferWindowsPaintAndCancelStopsIt)
{
    ASSERT_TRUE(Start());
    CMidiManager& midi = OnSlowDevice(*app, *device);

    HWND painted = MakeWindow("PaintCounter", PaintCountingProc, 0);
    ASSERT_NE(painted, nullptr);
    Pump();
    g_transferring = &midi;
    g_paintsDuringTransfer = 0;

    // The repaint waits in the queue until the transfer's first wait pumps.
    InvalidateRect(painted, nullptr, TRUE);
    CProgressUser presser(*app->GetDispatchEngine(), ClickCancel);

    LibraryData library;
    library.AddItem(LibraryDataItem::kProgramBank);
    platform::testing::QueueMessageBoxAnswers({IDOK});
    midi.ReceiveAllPrograms(library);
    g_transferring = nullptr;
    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Receiving all programs was canceled.");
    EXPECT_TRUE(presser.acted) << "the progress dialog was up and in front";
    EXPECT_GE(g_paintsDuringTransfer, 1) << "the window painted while the transfer waited";
    EXPECT_LT(midi.GetReceivedPrograms().count(), 200u) << "Cancel stopped the bank before its end";
    DestroyWindow(painted);
}

// The dialog is modeless, so its keys are the transfer's pump to hand to
// the dialog manager: Escape there is the dialog's Cancel, in each language.
class ProgressEscapeTest : public AppMainTest, public testing::WithParamInterface<const char*>
{};

TEST_P(ProgressEscapeTest, EscapeOnTheProgressDialogStopsTheTransfer)
{
    platform::testing::SetUserLocale(GetParam());
    ASSERT_TRUE(Start());
    CMidiManager& midi = OnSlowDevice(*app, *device);
    CProgressUser escaper(*app->GetDispatchEngine(), [](HWND) { platform::testing::TypeKey(VK_ESCAPE); });

    LibraryData library;
    library.AddItem(LibraryDataItem::kProgramBank);
    platform::testing::QueueMessageBoxAnswers({IDOK});
    midi.ReceiveAllPrograms(library);
    EXPECT_TRUE(escaper.acted) << "the progress dialog was up and in front";
    EXPECT_LT(midi.GetReceivedPrograms().count(), 200u) << "Escape stopped the bank before its end";
    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, LocalizedText("FailedReceiveAllPrograms"));
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgressEscapeTest, testing::Values("en_US.UTF-8", "ja_JP.UTF-8"));

struct Heard
{
    UINT message;
    bool duringTransfer;
};
std::vector<Heard> g_heard;

// The window heard exactly these messages, in this order, none of them
// while the transfer ran.
void ExpectHeardAfterTheTransfer(const std::vector<UINT>& order)
{
    ASSERT_EQ(g_heard.size(), order.size());
    for (std::size_t i = 0; i < g_heard.size(); ++i) {
        EXPECT_EQ(g_heard[i].message, order[i]) << i;
        EXPECT_FALSE(g_heard[i].duringTransfer) << i;
    }
}

LRESULT CALLBACK ClickRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message >= WM_LBUTTONDOWN && message <= WM_LBUTTONDBLCLK) || message == WM_KEYDOWN)
        g_heard.push_back({message, g_transferring != nullptr && g_transferring->IsTransferRunning()});
    return DefWindowProcA(window, message, wParam, lParam);
}

// A double click and a key given while a short transfer runs, before its
// dialog would show, wait for its end and then arrive whole, in order.
TEST_F(AppMainTest, InputDuringAShortTransferWaitsForItsEnd)
{
    ASSERT_TRUE(Start());
    CMidiManager& midi = OnDevice(*app, *device);

    HWND clicked = MakeWindow("ClickRecorder", ClickRecordingProc, CS_DBLCLKS);
    ASSERT_NE(clicked, nullptr);
    SetActiveWindow(clicked);
    Pump();
    g_heard.clear();
    g_transferring = &midi;

    // Queued now, taken by the transfer's first wait at the earliest. The
    // clock stands still, so the transfer is short however slowly it runs.
    namespace input = platform::testing;
    const input::ScopedFakeClock clock(1000);
    input::Click(input::MouseButton::Left, 1000, 575);
    input::Click(input::MouseButton::Left, 1000, 575);
    input::TypeKey('A');
    CProgram program;
    EXPECT_TRUE(midi.ReceiveProgram(program, 3));
    EXPECT_TRUE(platform::testing::TakeShownMessageBoxes().empty());
    Pump();
    g_transferring = nullptr;
    ExpectHeardAfterTheTransfer({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_KEYDOWN});
    DestroyWindow(clicked);
}

constexpr UINT kRunLong = WM_APP;
constexpr UINT kLookAtDialog = WM_APP + 1;
bool g_dialogShown = false;

// A window inside the frame that records its clicks. Posted to it, kRunLong
// moves the clock as a transfer on a starved machine would see it pass, and
// kLookAtDialog looks whether the progress dialog is up.
LRESULT CALLBACK FrameChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kRunLong)
        platform::testing::AdvanceClock(10000);
    if (message == kLookAtDialog)
        g_dialogShown = ProgressDialogInFront() != nullptr;
    return ClickRecordingProc(window, message, wParam, lParam);
}

// The dialog of a transfer that runs long disables the frame: a double
// click that waited for the transfer still reaches the window inside the
// frame, whole and after the transfer's end, rather than the disabled one.
TEST_F(AppMainTest, ADoubleClickWaitingForATransferThatShowsItsDialogArrivesAfterItsEnd)
{
    ASSERT_TRUE(Start());
    CMidiManager& midi = OnDevice(*app, *device);

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = FrameChildProc;
    windowClass.lpszClassName = "FrameChildRecorder";
    RegisterClassExA(&windowClass);
    HWND clicked = CreateWindowExA(0, "FrameChildRecorder", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 120, 60,
                                   app->GetFrame()->GetHandle(), nullptr, nullptr, nullptr);
    ASSERT_NE(clicked, nullptr);
    Pump();
    POINT at{10, 10};
    ClientToScreen(clicked, &at);
    g_heard.clear();
    g_dialogShown = false;
    g_transferring = &midi;

    namespace input = platform::testing;
    const input::ScopedFakeClock clock(1000);
    input::Click(input::MouseButton::Left, at.x, at.y);
    input::Click(input::MouseButton::Left, at.x, at.y);
    PostMessageA(clicked, kRunLong, 0, 0);
    PostMessageA(clicked, kLookAtDialog, 0, 0);
    CProgram program;
    EXPECT_TRUE(midi.ReceiveProgram(program, 3));
    EXPECT_TRUE(platform::testing::TakeShownMessageBoxes().empty());
    EXPECT_TRUE(g_dialogShown) << "the transfer ran long enough for its dialog to show";
    Pump();
    g_transferring = nullptr;
    ExpectHeardAfterTheTransfer({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    DestroyWindow(clicked);
}

TEST_F(AppMainTest, ThePumpIsRegisteredFromStartUpToExit)
{
    ASSERT_TRUE(Start());
    bool delivered = false;
    class CFlag : public CPslMessageDispatchListener
    {
    public:
        explicit CFlag(bool& flag) : m_flag(flag) {}
        void OnPslMessage(int, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { m_flag = true; }
        bool& m_flag;
    } flag(delivered);
    app->GetDispatchEngine()->Dispatch(&flag, 1, 0, 0, 0, 0, true);
    PumpMessages();
    EXPECT_TRUE(delivered);
    CloseAndExit();
    PumpMessages();  // nothing registered: does nothing
}

}  // namespace
}  // namespace app_test
