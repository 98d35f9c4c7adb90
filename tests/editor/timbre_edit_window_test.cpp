// The timbre synth edit window: its size, kind and caption, the timbre it
// puts into every address, the broadcasts it follows, and its closing.
#include "timbre_edit_fixture.h"

#include "app/MessageWindowLayer.h"
#include "app/ValueDisplayLayer.h"
#include "editor/EditorEditWindows.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/WindowEvents.h"

#include <gmock/gmock.h>
#include <platform/display.h>
#include <platform/window.h>

namespace editor_test {
namespace {

// Counts the captions set on one window.
class CaptionCounter
{
public:
    // Subclasses the window by swapping its window procedure for Procedure, keeping the old one to
    // chain to and to restore. s_counter is a single static, so only one CaptionCounter may live
    // at a time; a second would steal the counts of the first.
    explicit CaptionCounter(HWND window) : m_window(window)
    {
        s_counter = this;
        m_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CaptionCounter::Procedure)));
    }
    // Puts the saved procedure back before clearing s_counter, so no message can reach Procedure
    // while the counter is null.
    ~CaptionCounter()
    {
        SetWindowLongPtrA(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        s_counter = nullptr;
    }
    // WM_SETTEXT messages seen since construction; the tests read it to prove a caption was set,
    // or was left alone.
    int sets = 0;

private:
    // Counts each WM_SETTEXT and then passes every message on unchanged to the previous procedure,
    // so the window keeps behaving as it did.
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_SETTEXT)
            ++s_counter->sets;
        return CallWindowProcA(s_counter->m_previous, window, message, wParam, lParam);
    }
    // The live counter that the static procedure reports to, since a window procedure gets no this
    // pointer.
    static inline CaptionCounter* s_counter = nullptr;
    HWND m_window;
    WNDPROC m_previous = nullptr;
};

// The library window as an opener sees it: it hears which windows close.
class ForgettingOwner : public CRecordingWindow
{
public:
    ForgettingOwner() : CRecordingWindow("owner") {}
    // Records, in order, each window that tells its owner to forget it, and does nothing else.
    void ForgetDependentWindow(CBaseWindow* window) override { forgotten.push_back(window); }
    std::vector<CBaseWindow*> forgotten;
};

std::string ProgramName(const ProgramBank& bank, int program)
{
    // Casts away const to call GetProgramName on the bank entry; the int index is widened for the
    // bank's operator[].
    return const_cast<CProgram&>(bank[static_cast<std::size_t>(program)]).GetProgramName();
}

TEST_F(TimbreEditTest, OpensAs794By600OfKind6ShowingItsProgramAndTimbreOnEveryControl)
{
    SetProgramRecordName((*bank)[kProgram], "Bright");
    // Second index 1 is the second timbre: the caption names it "Timbre 2", and every control
    // below is bound to timbre 1.
    Open(1, 40, 50);
    EXPECT_EQ(window->GetKind(), CBaseWindow::kTimbreSynthWindow);
    EXPECT_EQ(window->GetDataKind(), 2);
    EXPECT_EQ(window->GetProgramIndex(), kProgram);
    EXPECT_EQ(window->GetSecondIndex(), 1);
    EXPECT_EQ(window->GetDocumentId(), 5);
    EXPECT_EQ(window->GetOwnerWindow(), libraryWindow.get());
    EXPECT_TRUE(window->IsTimerEnabled());
    EXPECT_TRUE(window->IsWindowCreated());
    RECT client{};
    ASSERT_TRUE(window->GetClientRect(client));
    EXPECT_EQ(client.right - client.left, 794);
    EXPECT_EQ(client.bottom - client.top, 600);
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Bright] Timbre 2 Synth");

    // All 99 bound controls are checked, so no control is left on another timbre.
    EXPECT_EQ(Page().GetBoundControlCount(), 99);
    EXPECT_EQ(Page().GetProgramRecord(), &(*bank)[kProgram]);
    for (int id = 0; id < 99; ++id) {
        ParameterReference reference{};
        EXPECT_EQ(Binding(id).GetParameter(reference).address.timbre, 1u) << "control " << id;
    }
    ASSERT_NE(window->GetValueDisplayLayer(0), nullptr);
    EXPECT_EQ(window->GetValueDisplayLayer(0)->GetEditLayer(), &Page());
    // Only one value display exists; asking for index 1 gives null.
    EXPECT_EQ(window->GetValueDisplayLayer(1), nullptr);
    EXPECT_NE(window->GetMessageLayer(), nullptr) << "the tips preference is on";
}

TEST_F(TimbreEditTest, TimbreOneIsNamedInTheCaptionAndWithoutTipsThereIsNoMessageLine)
{
    // The tips preference is read when the window opens, so it must be set before Open.
    shell->settings.showTipsLayer = false;
    Open(0);
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:" + ProgramName(*bank, kProgram) + "] Timbre 1 Synth");
    EXPECT_EQ(window->GetMessageLayer(), nullptr);
    ParameterReference reference{};
    // With second index 0, control 60 is bound to block 2, index 36 on timbre 0.
    EXPECT_EQ(Binding(60).GetParameter(reference).address, (ParameterAddress{2, 36, 0}));
}

TEST_F(TimbreEditTest, TheCaptionFollowsItsProgramsChangesAndIsSetOnlyWhenItDiffers)
{
    Open(1);
    CaptionCounter captions(window->GetHandle());
    // Sends an event to every window, with p1 as both the first and fourth arguments and -1 as the
    // second. Pump then delivers it before the next check.
    auto post = [&](int event, LONG_PTR p1, LONG_PTR p3) {
        shell->windowManager.PostMessageToAll(event, p1, -1, p3, p1, nullptr);
        Pump();
    };

    // The window's own program and document 5 arrive, but the name has not changed. The count
    // stays 0, so the caption is compared before it is set.
    post(kEventProgramDataChanged, kProgram, 5);
    post(kEventTitlesChanged, 0, 0);
    EXPECT_EQ(captions.sets, 0) << "nothing in it changed";

    SetProgramRecordName((*bank)[kProgram], "Renamed");
    // The renamed program's events name either another program or document 6; both are ignored.
    post(kEventProgramDataChanged, kProgram + 1, 5);
    post(kEventProgramDataChanged, kProgram, 6);
    EXPECT_EQ(captions.sets, 0) << "another program, another library";
    // Program and document now both match, giving exactly one WM_SETTEXT and the new name.
    post(kEventProgramDataChanged, kProgram, 5);
    EXPECT_EQ(captions.sets, 1);
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Renamed] Timbre 2 Synth");

    // These three events refresh the caption even with zero arguments, so each one picks up the
    // name set just before it.
    for (int event : {kEventTitlesChanged, kEventProgramReceived, kEventProgramReplaced}) {
        SetProgramRecordName((*bank)[kProgram], ("Name" + std::to_string(event)).c_str());
        post(event, 0, 0);
        EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Name" + std::to_string(event) + "] Timbre 2 Synth")
            << "event " << event;
    }
    // Once the library has a path, its file name after the last slash takes the place of
    // "Untitled". The program part of the caption keeps the last name set.
    library.SetPath("/music/sounds/live set.vq700z_all");
    post(kEventTitlesChanged, 0, 0);
    EXPECT_EQ(window->GetWindowTitle(), "live set.vq700z_all [004:Name2] Timbre 2 Synth");
}

TEST_F(TimbreEditTest, FollowsAProgramSwitchOnlyOfItsOwnDocumentAndProgram)
{
    struct Case
    {
        // Each row differs from the first, which is followed, in exactly one field. The window
        // moves to program 9 only when the document is 5, the second argument is 1 and the program
        // switched from is its own.
        LONG_PTR document, afterStep, from;
        bool follows;
    } cases[] = {
        {5, 1, kProgram, true},
        {6, 1, kProgram, false},
        {5, 0, kProgram, false},
        {5, 1, kProgram + 1, false},
    };
    for (const Case& c : cases) {
        Open(1);
        // The arguments are event, document, afterStep, the program switched from, and 9 as the
        // program switched to.
        shell->windowManager.PostMessageToAll(kEventProgramSwitch, c.document, c.afterStep, c.from, 9, nullptr);
        Pump();
        const int expected = c.follows ? 9 : kProgram;
        EXPECT_EQ(window->GetProgramIndex(), expected) << c.document << " " << c.afterStep << " " << c.from;
        // The page must follow as well, so the controls then read the new program's record.
        EXPECT_EQ(Page().GetProgramRecord(), &(*bank)[static_cast<std::size_t>(expected)]);
        // Destroying and pumping lets the next case's Open start from a new window.
        window->Destroy();
        Pump();
    }
}

TEST_F(TimbreEditTest, ShowValuesShowsAndHidesTheValueDisplay)
{
    Open(0);
    CValueDisplayLayer* display = window->GetValueDisplayLayer(0);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->IsVisible());
    // The preference and the event argument change together, so the test does not tell which one
    // the window reads.
    shell->settings.showValueLayer = true;
    shell->windowManager.PostMessageToAll(kEventShowValues, 1, 0, 0, 0, nullptr);
    Pump();
    EXPECT_TRUE(display->IsVisible());
    shell->settings.showValueLayer = false;
    shell->windowManager.PostMessageToAll(kEventShowValues, 0, 0, 0, 0, nullptr);
    Pump();
    EXPECT_FALSE(display->IsVisible());
}

TEST_F(TimbreEditTest, AValueBoxGoesWhenItsKnobIsLetGoSoBoxesNeverPileUp)
{
    shell->settings.showValueLayer = true;
    Open(0);
    CValueDisplayLayer* display = window->GetValueDisplayLayer(0);
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(display->IsVisible());
    // A record counts as shown when its box is not the empty RECT.
    auto shownBoxes = [&] {
        std::vector<int> shown;
        for (std::size_t i = 0; i < display->GetRecords().size(); ++i)
            if (display->GetRecords()[i].box != RECT{})
                shown.push_back(static_cast<int>(i));
        return shown;
    };
    // Cutoff, then resonance: each held knob shows its own box alone.
    for (int id : {60, 61}) {
        // Places the knob's parameter at 64 before the drag: 36 for control 60, 37 for control 61.
        Set(2, static_cast<std::uint32_t>(36 + id - 60), 64);
        CHfcControl& knob = Control(id);
        Press(knob, 17, 17);
        MoveTo(knob, 17, 12);
        // Only the held knob's box may show, so control 60's box must be gone before control 61 is
        // pressed.
        ASSERT_THAT(shownBoxes(), ::testing::ElementsAre(id));
        const RECT box = display->GetRecords()[static_cast<std::size_t>(id)].box;
        EXPECT_NE(Pixel(*display, box.left + 1, box.top + 1), 0u);
        Release(knob, 17, 12);
        EXPECT_THAT(shownBoxes(), ::testing::IsEmpty()) << id;
        // The box is cleared from the pixels too, not just from the records.
        EXPECT_EQ(Pixel(*display, box.left + 1, box.top + 1), 0u) << "erased from the picture";
    }
}

TEST_F(TimbreEditTest, ClosingIsRefusedWhileAKnobIsHeldAndOtherwiseTheOwnerForgetsTheWindow)
{
    ForgettingOwner owner;
    EditWindowContext context = Context();
    context.owner = &owner;
    // The window is built by hand so its context can carry ForgettingOwner as owner.
    timbre = 0;
    window = std::make_unique<CTimbreEditWindow>();
    ASSERT_TRUE(window->CreateMdiWindow(context, 10, 10, kProgram, 0));
    window->Show();
    Pump();

    CHfcControl& cutoff = Control(60);
    Press(cutoff, 10, 10);
    // The press leaves the mouse captured, which is the state that refuses closing.
    ASSERT_NE(CHfcMouse::GetInstance()->GetCapture(), nullptr);
    // The refused close leaves the owner untold and the window handle alive.
    EXPECT_FALSE(window->CloseWindow(false));
    EXPECT_TRUE(owner.forgotten.empty());
    EXPECT_NE(window->GetHandle(), nullptr);

    Release(cutoff, 10, 10);
    EXPECT_TRUE(window->CloseWindow(false));
    Pump();
    // After the release the close succeeds, and the owner is told to forget this window exactly
    // once.
    EXPECT_THAT(owner.forgotten, ::testing::ElementsAre(window.get()));
    EXPECT_TRUE(window->IsGone());
}

TEST_F(TimbreEditTest, TheEditorsFactoryMakesItForTheTimbreSynthKind)
{
    // The window is made through GetEditWindowFactory() yet counted by this local factory. The
    // count check therefore relies on the constructed CEditorEditWindows being the factory that
    // call returns.
    CEditorEditWindows factory;
    CBaseWindow* made =
        GetEditWindowFactory()->CreateEditWindow(CEditWindowFactory::kTimbreSynth, Context(), 40, 50, kProgram, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CTimbreEditWindow*>(made), nullptr);
    EXPECT_EQ(made->GetKind(), CBaseWindow::kTimbreSynthWindow);
    EXPECT_EQ(made->GetSecondIndex(), 1);
    EXPECT_EQ(made->GetProgramIndex(), kProgram);
    EXPECT_EQ(factory.GetWindowCount(), 1);
}

}  // namespace
}  // namespace editor_test
