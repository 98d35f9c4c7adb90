// The master effect window: its size, kind and title, what closes it and
// what it hears, and its teardown from inside a tick.
#include "part_edit_fixture.h"

#include "editor/MasterFxEditLayer.h"
#include "editor/MasterFxEditWindow.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/WindowEvents.h"

#include <platform/testing.h>

namespace editor_test {
namespace {

// Adds nothing to PartEditTest; the test bodies take bank, shell, opener and services from it.
class MasterFxWindowTest : public PartEditTest
{};

TEST_F(MasterFxWindowTest, OpensAtItsSizeAndKindTitledAfterTheProgramWithoutAValueDisplay)
{
    // The name is set before the window opens, so the title checked below comes from the title
    // built at open time.
    SetProgramRecordName((*bank)[kProgram], "Voxel");
    auto* window = OpenWindow<CMasterFxEditWindow>();
    RECT client{};
    ASSERT_TRUE(window->GetClientRect(client));
    EXPECT_EQ(client.right - client.left, 630);
    EXPECT_EQ(client.bottom - client.top, 518);
    // Besides the size, the window reports kind 11 and data kind 2.
    EXPECT_EQ(window->GetKind(), 11);
    EXPECT_EQ(window->GetDataKind(), 2);
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Voxel] Master FX");
    // Both value-display slots are empty for this window.
    EXPECT_EQ(window->GetValueDisplayLayer(0), nullptr);
    EXPECT_EQ(window->GetValueDisplayLayer(1), nullptr);
    ASSERT_NE(window->GetMainLayer(), nullptr);
    EXPECT_EQ(window->GetMainLayer()->GetProgramRecord(), &(*bank)[kProgram]);
    // The window's timer runs from the moment it opens; the closing test below expects CanClose to
    // stop it.
    EXPECT_TRUE(window->IsTimerEnabled());
}

TEST_F(MasterFxWindowTest, TheTitleFollowsEvent7ForItsProgramOnlyAndEvent19MovesItToTheNewProgram)
{
    auto* window = OpenWindow<CMasterFxEditWindow>();
    SetProgramRecordName((*bank)[kProgram], "Renamed");
    SetProgramRecordName((*bank)[7], "Other");
    shell->windowManager.PostMessageToAll(kEventProgramDataChanged, 7, -1, 5, 0, nullptr);
    Pump();
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:INITPROG] Master FX");
    // Right program, but the fourth argument is 6 rather than 5; the window treats that as another
    // document's change and ignores it.
    shell->windowManager.PostMessageToAll(kEventProgramDataChanged, kProgram, -1, 6, 0, nullptr);
    Pump();
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:INITPROG] Master FX") << "another document";
    shell->windowManager.PostMessageToAll(kEventProgramDataChanged, kProgram, -1, 5, 0, nullptr);
    Pump();
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Renamed] Master FX");

    // For a switch, the first argument plays the document's part (6 is not this window's), and the
    // last two are the old and new program.
    shell->windowManager.PostMessageToAll(kEventProgramSwitch, 6, 1, kProgram, 7, nullptr);
    Pump();
    EXPECT_EQ(window->GetProgramIndex(), kProgram) << "another document's switch";
    shell->windowManager.PostMessageToAll(kEventProgramSwitch, 5, 1, kProgram, 7, nullptr);
    Pump();
    EXPECT_EQ(window->GetProgramIndex(), 7);
    EXPECT_EQ(window->GetMainLayer()->GetProgramRecord(), &(*bank)[7]);
    // Program 7 is named "Other", yet the title still shows "Renamed": a switch moves the layer's
    // record but does not rebuild the title.
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Renamed] Master FX") << "no refresh on a switch";
}

TEST_F(MasterFxWindowTest, ClosingIsRefusedWhileAControlHoldsTheMouseAndOtherwiseTheOpenerForgetsIt)
{
    auto* window = OpenWindow<CMasterFxEditWindow>();
    auto* layer = static_cast<CMasterFxEditLayer*>(window->GetMainLayer());
    CHfcControl* field = layer->GetControl(CMasterFxEditLayer::kTypeField);
    // Capturing the mouse on the type field stands for a control in the middle of a drag; CanClose
    // must refuse and leave the opener untouched.
    CHfcMouse::GetInstance()->SetCapture(field, window);
    EXPECT_FALSE(window->CanClose());
    EXPECT_TRUE(opener->forgotten.empty());
    CHfcMouse::GetInstance()->ReleaseCapture();
    // With the capture gone, CanClose does more than answer: it also tells the opener to forget
    // the window and stops its timer.
    EXPECT_TRUE(window->CanClose());
    EXPECT_EQ(opener->forgotten, std::vector<CBaseWindow*>{window});
    EXPECT_FALSE(window->IsTimerEnabled());
}

// A tick that holds "TimerSemaphore" as the library window's tick does and
// takes the window down, once at once and once from a nested loop.
class ClosingTick : public CMMTimerListener
{
public:
    // nested picks the teardown path: Destroy called directly, or WM_CLOSE handled by a message
    // loop run inside the tick.
    ClosingTick(CEfSemaphore& semaphore, CBaseWindow* window, bool nested)
        : m_semaphore(semaphore), m_window(window), m_bNested(nested)
    {}
    void OnMMTimer(CMMTimer*) override
    {
        // After the first tick m_window is null, so any later or re-entrant tick returns here
        // without touching the semaphore or the window.
        if (m_window == nullptr)
            return;
        // The semaphore is held for the whole teardown, so a teardown that waited on it would hang
        // the test instead of failing it.
        ASSERT_TRUE(m_semaphore.Wait());
        CBaseWindow* window = std::exchange(m_window, nullptr);
        if (m_bNested) {
            PostMessageA(window->GetHandle(), WM_CLOSE, 0, 0);
            platform::testing::PumpMessages();
        } else {
            window->Destroy();
        }
        m_semaphore.Release();
    }

private:
    CEfSemaphore& m_semaphore;
    CBaseWindow* m_window;
    bool m_bNested;
};

TEST_F(MasterFxWindowTest, TakenDownFromInsideATickOrItsNestedLoopItNeitherWaitsForeverNorTicksAfterwards)
{
    for (bool nested : {false, true}) {
        auto* window = OpenWindow<CMasterFxEditWindow>();
        ClosingTick tick(services.timerSemaphore, window, nested);
        // The listener is added after the window's own, so a single Tick reaches both.
        ASSERT_TRUE(shell->timer.AddListener(&tick));
        shell->Tick();
        // Flushes any messages the teardown left queued.
        Pump();
        shell->timer.RemoveListener(&tick);
        EXPECT_TRUE(window->IsGone()) << (nested ? "nested" : "at once");
        EXPECT_EQ(window->GetMainLayer(), nullptr);
        // A zero-timeout wait succeeds only when no holder is left; the release that follows puts
        // the count back for the next loop round.
        EXPECT_EQ(services.timerSemaphore.WaitWithTimeout(0), CHfcSemaphore::kObtained) << "given back";
        services.timerSemaphore.Release();
        // Had the window stayed a timer listener, this tick would reach a destroyed window.
        shell->Tick();
        CloseWindow(window);
    }
}

TEST_F(MasterFxWindowTest, ATickWhileAnotherTickHoldsTheSemaphoreIsSkippedNotWaitedFor)
{
    auto* window = OpenWindow<CMasterFxEditWindow>();
    // The test itself holds the semaphore, standing in for another tick that is running.
    ASSERT_TRUE(services.timerSemaphore.Wait());
    window->OnMMTimer(&shell->timer);
    services.timerSemaphore.Release();
    window->OnMMTimer(&shell->timer);
    // After a tick that could take the semaphore, it is free again: the tick gives back whatever
    // it takes.
    EXPECT_EQ(services.timerSemaphore.WaitWithTimeout(0), CHfcSemaphore::kObtained);
    services.timerSemaphore.Release();
}

TEST_F(MasterFxWindowTest, RendersInEachTheme)
{
    // Two master effect parameters are given values before any window opens, so every theme's
    // picture shows the same data.
    SetValue(GetMasterFxAddress(0), 6);
    SetValue(GetMasterFxAddress(23), 11);
    // The factory lets the helper open a fresh window for each theme.
    ExpectRendersInEachTheme("master_fx", [this] { return OpenWindow<CMasterFxEditWindow>(); });
}

}  // namespace
}  // namespace editor_test
