// The progress dialog: percent = position x 100 / total with a total of at
// least 1, Cancel that only asks the transfer to stop, and a close box or
// Escape that act as Cancel instead of killing the window under a running
// transfer.
#include "app/DialogRefCount.h"
#include "app/TransferProgress.h"
#include "dialog_fixture.h"
#include "model/MidiManager.h"
#include "model/midi_host_fake.h"
#include "support/DeviceSimulator.h"

namespace {

using ProgressDialogUnderTest = CProgressDialog;

// The bar has no query of its own: setting a position answers the old one.
int BarPosition(HWND dialog)
{
    // PBM_SETPOS returns the previous position. Setting 0 reads the position, and the next line
    // puts it back, so the read leaves the bar unchanged.
    const LRESULT position = SendDlgItemMessageA(dialog, CModalDialog::kIdProgressBar, PBM_SETPOS, 0, 0);
    SendDlgItemMessageA(dialog, CModalDialog::kIdProgressBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return static_cast<int>(position);
}

// Makes the protected OnCommand callable, so a test can send a bare command code that no control
// produces.
class CodedProgressDialog : public CProgressDialog
{
public:
    using CProgressDialog::CProgressDialog;
    // The code goes in as the command, with 0 for the other two arguments.
    void Code(int code) { OnCommand(code, 0, 0); }
};

class ProgressTest : public DialogTest
{
protected:
    int cancels = 0;
    // The callback only counts, so a test sees how many cancels were asked for without anything
    // actually stopping.
    CodedProgressDialog dialog{[this] { ++cancels; }};
};

TEST_F(ProgressTest, TheBarShowsPositionTimes100OverTotal)
{
    ASSERT_TRUE(dialog.CreateModeless(owner, 0));
    HWND window = dialog.GetHandle();
    EXPECT_EQ(ItemText(window, CModalDialog::kIdProgressText), "Processing...");
    struct Case
    {
        std::int32_t total, position;
        int percent;
    };
    // Worked cases: 3 x 100 / 7 = 42 by whole-number division. A total of 0 or -5 counts as 1, so
    // position 1 gives 100 and position 0 gives 0. Multiplying 1999999999 by 100 first would
    // overflow 32 bits, yet the result must still be 99.
    const Case cases[] = {
        {7, 3, 42}, {7, 7, 100}, {200, 1, 0},  {200, 199, 99},
        {0, 0, 0},  {0, 1, 100}, {-5, 1, 100}, {2000000000, 1999999999, 99},  // no overflow on the way
    };
    for (const Case& c : cases) {
        dialog.SetTotal(c.total);
        dialog.SetPosition(c.position);
        EXPECT_EQ(BarPosition(window), c.percent) << c.position << "/" << c.total;
    }
    // The percentage uses the total in force when SetPosition is called: 1 x 100 / 4 = 25.
    dialog.SetPosition(0);
    dialog.SetTotal(4);
    dialog.SetPosition(1);
    EXPECT_EQ(BarPosition(window), 25) << "a new total takes effect for the next position";
    dialog.SetText("Receiving all data...");
    EXPECT_EQ(ItemText(window, CModalDialog::kIdProgressText), "Receiving all data...");
}

TEST_F(ProgressTest, ANewDialogStartsAt0Of100)
{
    ASSERT_TRUE(dialog.CreateModeless(owner, 0));
    // With no SetTotal call the total is 100, so position 30 shows as 30.
    dialog.SetPosition(30);
    EXPECT_EQ(BarPosition(dialog.GetHandle()), 30);
}

TEST_F(ProgressTest, EveryWayOfCancellingOnlyAsksTheTransferToStop)
{
    ASSERT_TRUE(dialog.CreateModeless(owner, 0));
    HWND window = dialog.GetHandle();
    // A modeless dialog is not counted, but it still disables its owner as a modal one would.
    EXPECT_EQ(GetDialogRefCount(), 0) << "modeless dialogs are not counted";
    EXPECT_FALSE(IsWindowEnabled(owner));
    // There are four routes to cancel: the button, the bare command code, IDCANCEL and WM_CLOSE.
    // Each one calls the callback once, which gives 4, and none of them closes the window.
    Command(window, ProgressDialogUnderTest::kIdCancelButton);
    dialog.Code(ProgressDialogUnderTest::kCommandCancel);
    Command(window, IDCANCEL);             // Escape
    SendMessageA(window, WM_CLOSE, 0, 0);  // the close box
    // Delivers anything the handlers posted before the count is read.
    platform::testing::PumpMessages();
    EXPECT_EQ(cancels, 4);
    EXPECT_TRUE(dialog.IsOpen()) << "the transfer closes the dialog, not the user";
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowEnabled(owner));
    // Only EndDialog destroys the window and re-enables the owner.
    dialog.EndDialog(0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST(TransferProgress, UpdatesReachOnlyAnOpenDialog)
{
    CTransferProgress progress;
    // Updates before Open reach no dialog and open none.
    progress.SetText("nobody");
    progress.SetProgress(1, 2);
    EXPECT_FALSE(progress.IsOpen());
    int cancels = 0;
    progress.Open(nullptr, "Receive All", [&] { ++cancels; });
    ASSERT_TRUE(progress.IsOpen());
    // A second Open while one dialog is open keeps the first dialog.
    progress.Open(nullptr, "Write All", [&] { cancels += 10; });
    ASSERT_TRUE(progress.IsOpen()) << "one dialog at a time";
    // After Close, an update and a second Close open nothing. Neither callback runs at any point,
    // so cancels stays 0.
    progress.Close();
    EXPECT_FALSE(progress.IsOpen());
    progress.SetProgress(2, 2);
    progress.Close();
    EXPECT_EQ(cancels, 0);
}

// A short transfer shows no dialog; a longer one shows it once it has run
// for the delay, as far as it has come.
TEST(TransferProgress, WithADelayTheDialogShowsOnlyOnceTheTransferHasRunThatLong)
{
    // The fake clock starts at 1000 ms and moves only through AdvanceClock, so the delay is
    // measured exactly.
    const platform::testing::ScopedFakeClock clock(1000);
    // The dialog waits 500 ms before it shows.
    CTransferProgress progress(500);
    progress.Open(nullptr, "Write Program", [] {});
    progress.SetProgress(1, 1);
    // The transfer ends before the delay is up, so the later ShowWhenDue has nothing left to show.
    progress.Close();
    platform::testing::AdvanceClock(1000);
    progress.ShowWhenDue();
    EXPECT_FALSE(progress.IsOpen()) << "the transfer ended in time";
    EXPECT_FALSE(progress.IsWaitingToShow());

    progress.Open(nullptr, "Receive All", [] {});
    // A dialog shown late starts at the progress given while it waited: 3 of 10 is 30.
    progress.SetProgress(3, 10);
    // 499 ms is one short of the 500 ms delay, and the next 1 ms reaches it exactly.
    platform::testing::AdvanceClock(499);
    progress.ShowWhenDue();
    EXPECT_FALSE(progress.IsOpen());
    EXPECT_TRUE(progress.IsWaitingToShow());
    platform::testing::AdvanceClock(1);
    progress.ShowWhenDue();
    ASSERT_TRUE(progress.IsOpen());
    EXPECT_FALSE(progress.IsWaitingToShow());
    EXPECT_EQ(BarPosition(GetActiveWindow()), 30);
    progress.Close();

    // Input waiting for the transfer's end holds the dialog back longer.
    progress.Open(nullptr, "Write Program", [] {});
    // With true, the delay grows by kInputGraceMs. One millisecond short of 500 plus the grace,
    // the dialog stays hidden.
    platform::testing::AdvanceClock(500 + CTransferProgress::kInputGraceMs - 1);
    progress.ShowWhenDue(true);
    EXPECT_FALSE(progress.IsOpen());
    platform::testing::AdvanceClock(1);
    progress.ShowWhenDue(true);
    EXPECT_TRUE(progress.IsOpen());
    progress.Close();
}

struct HeardClick
{
    UINT message;
    LPARAM at;
    bool operator==(const HeardClick&) const = default;
};
// The window procedure reaches the test only through this global, which is cleared before the
// clicks.
std::vector<HeardClick> g_clicks;

void PrintTo(const HeardClick& click, std::ostream* out)
{
    *out << "message 0x" << std::hex << click.message << std::dec << " at " << LOWORD(click.at) << ","
         << HIWORD(click.at);
}

// Records the presses and releases it gets, inside and on its frame, and
// starts nothing on them.
LRESULT CALLBACK ClickRecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both ranges cover presses, releases and double clicks of the left, right and middle buttons,
    // in the client area and on the frame.
    if ((message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
        (message >= WM_NCLBUTTONDOWN && message <= WM_NCMBUTTONDBLCLK)) {
        g_clicks.push_back({message, lParam});
        // Returning 0 instead of calling DefWindowProcA means a caption press starts no move loop
        // that would block the test.
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Clicks that wait out two transfers in a row, kept by the first and kept
// again by the second, come back in the order they were made; a press on a
// caption between them, which a double click never needs, is not kept.
TEST_F(ProgressTest, ClicksKeptByTwoTransfersComeBackInTheirOrder)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ClickRecorderProc;
    windowClass.lpszClassName = "KeptClickRecorder";
    RegisterClassExA(&windowClass);
    // A captioned child window gives the test both a client area and a caption inside the owner.
    HWND framed = CreateWindowExA(0, "KeptClickRecorder", "framed", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 20,
                                  20, 300, 200, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(framed, nullptr);
    platform::testing::PumpMessages();
    RECT frame;
    GetWindowRect(framed, &frame);
    const POINT caption{frame.left + 60, frame.top + 10};
    // The caption point must hit-test as HTCAPTION, or the test would not be clicking a caption at
    // all.
    ASSERT_EQ(SendMessageA(framed, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    const POINT inside[] = {{10, 10}, {100, 60}};
    POINT onScreen[2];
    // Clicks are made at screen coordinates, while client messages carry client ones, so both sets
    // of points are kept.
    for (int i = 0; i < 2; ++i) {
        onScreen[i] = inside[i];
        ClientToScreen(framed, &onScreen[i]);
    }
    g_clicks.clear();

    using platform::testing::MouseButton;
    // Three clicks are queued before any transfer runs. The two in the client area are expected
    // back, and the caption press is not.
    platform::testing::Click(MouseButton::Left, onScreen[0].x, onScreen[0].y);
    platform::testing::Click(MouseButton::Left, caption.x, caption.y);
    platform::testing::Click(MouseButton::Left, onScreen[1].x, onScreen[1].y);
    CTransferProgress progress;
    // Two transfers open and close in a row while the clicks still wait. Each one holds the clicks
    // and hands them back.
    for (const char* title : {"Receive All", "Write All"}) {
        progress.Open(owner, title, [] {});
        ASSERT_TRUE(progress.IsOpen());
        progress.Close();
    }
    platform::testing::PumpMessages();
    // A client click carries x in the low word of lParam and y in the high word.
    const auto at = [&](int i) { return MAKELPARAM(inside[i].x, inside[i].y); };
    EXPECT_EQ(g_clicks,
              (std::vector<HeardClick>{
                  {WM_LBUTTONDOWN, at(0)}, {WM_LBUTTONUP, at(0)}, {WM_LBUTTONDOWN, at(1)}, {WM_LBUTTONUP, at(1)}}));
    DestroyWindow(framed);
}

// The shell's side of a transfer: the real dialog, driven by the manager.
class DialogHost : public FakeMidiHost
{
public:
    explicit DialogHost(HWND owner) : m_owner(owner) {}
    // Each override both records the call in the fake and passes it to a real CTransferProgress,
    // so the manager drives a real dialog.
    void OpenProgressDialog(const std::string& title, std::function<void()> onCancel) override
    {
        FakeMidiHost::OpenProgressDialog(title, onCancel);
        progress.Open(m_owner, title, std::move(onCancel));
    }
    void SetProgressText(const std::string& text) override
    {
        FakeMidiHost::SetProgressText(text);
        progress.SetText(text);
    }
    void SetProgress(std::int32_t position, std::int32_t total) override
    {
        // The real dialog is updated before the fake, so anything the fake does on this call sees
        // the dialog already at the new position.
        progress.SetProgress(position, total);
        FakeMidiHost::SetProgress(position, total);
    }
    void CloseProgressDialog() override
    {
        FakeMidiHost::CloseProgressDialog();
        progress.Close();
    }

    CTransferProgress progress;

private:
    HWND m_owner;
};

TEST_F(ProgressTest, ClosingTheDialogStopsTheTransferWhichThenClosesIt)
{
    platform::testing::UseVirtualMidi();
    DeviceSimulator device;
    DialogHost host(owner);
    CHfcMidi midi;
    ASSERT_TRUE(midi.Create("test"));
    CMidiManager manager(&midi, &host);
    ASSERT_TRUE(manager.Create());
    ASSERT_TRUE(manager.OpenInPort(static_cast<int>(device.InPort())));
    ASSERT_TRUE(manager.OpenOutPort(static_cast<int>(device.OutPort())));
    LibraryData library;
    library.AddItem(LibraryDataItem::kProgramBank);

    HWND window = nullptr;
    std::string title;
    bool openAfterClose = false;
    // Acts only at position 10. It notes the window and its title, closes the window as the close
    // box would, and notes whether the window and the dialog survived.
    host.onProgress = [&](std::int32_t position) {
        if (position != 10)
            return;
        window = host.progress.IsOpen() ? GetActiveWindow() : nullptr;
        title = Title(window);
        // The close is sent from inside the transfer's own progress call, so the window has to
        // outlive it.
        SendMessageA(window, WM_CLOSE, 0, 0);
        openAfterClose = IsWindow(window) && host.progress.IsOpen();
    };
    manager.ReceiveAllPrograms(library);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(title, host.progressTitle);
    EXPECT_TRUE(openAfterClose) << "the window stays while the transfer runs";
    // Ten programs arrived before the cancel took effect. The transfer then closed the dialog
    // itself and re-enabled the owner.
    EXPECT_EQ(manager.GetReceivedPrograms().count(), 10u) << "the transfer stopped at the next program";
    EXPECT_FALSE(host.progress.IsOpen());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(midi.Destroy());
    platform::testing::UseVirtualMidi();
}

}  // namespace
