// The message line of an edit window tells what the control under the
// pointer holds now: it follows changes of the program and switches to
// another program, and it goes once the pointer has left the control, by
// a release outside it, onto another window or onto a control that has
// nothing to say.
#include "part_edit_fixture.h"

#include "editor/ArpEditLayer.h"
#include "editor/ArpEditWindow.h"
#include "framework/ui/HfcControl.h"
#include "model/WindowEvents.h"

#include <platform/testing.h>

namespace editor_test {
namespace {

namespace input = platform::testing;

constexpr ParameterAddress kStep3{8, 11, 0};
constexpr int kStep3Switch = 9;
constexpr int kSwingKnob = 15;
constexpr int kRotateRight = 18;
constexpr int kOtherProgram = 8;

class HoverMessageTest : public PartEditTest
{
protected:
    void SetUp() override
    {
        PartEditTest::SetUp();
        shell->settings.showTipsLayer = true;
        SetValue(kStep3, 0);
        SetValue(kStep3, 1, kOtherProgram);
        window = OpenWindow<CArpEditWindow>();
        page = static_cast<CArpEditLayer*>(window->GetMainLayer());
        message = window->GetMessageLayer();
        ASSERT_NE(message, nullptr);
    }
    CHfcControl& Control(int id) { return *page->GetControl(id); }
    // The window's ticks until its message line's box has faded and gone.
    void TickAway()
    {
        for (int tick = 0; tick < 6; ++tick)
            window->OnMMTimer(&shell->timer);
    }
    std::string Shown() const { return std::string(message->GetText1()) + " " + message->GetText2(); }

    CArpEditWindow* window = nullptr;
    CArpEditLayer* page = nullptr;
    CMessageWindowLayer* message = nullptr;
};

TEST_F(HoverMessageTest, TheBoxReadsTheHoveredValueAfterAChangeAndAProgramSwitch)
{
    MoveTo(Control(kStep3Switch), 5, 5);
    ASSERT_TRUE(message->IsWoken());
    EXPECT_EQ(Shown(), "Step 3 SW Off");

    // Changed elsewhere, as the device or another window changes it.
    SetValue(kStep3, 1);
    shell->windowManager.PostMessageToAll(kEventProgramDataChanged, kProgram, -1, page->GetDocumentId(), -1, nullptr);
    Pump();
    EXPECT_EQ(Shown(), "Step 3 SW On");
    EXPECT_TRUE(message->IsDrawn());

    SetValue(kStep3, 0, kOtherProgram);
    shell->windowManager.PostMessageToAll(kEventProgramSwitch, page->GetDocumentId(), 1, kProgram, kOtherProgram,
                                          nullptr);
    Pump();
    ASSERT_EQ(page->GetProgramIndex(), kOtherProgram);
    EXPECT_EQ(Shown(), "Step 3 SW Off") << "the new program's value";
    window->OnMMTimer(&shell->timer);
    EXPECT_TRUE(message->IsWoken()) << "the pointer is still on the switch";
}

TEST_F(HoverMessageTest, TheBoxGoesOnceThePointerIsOffTheControlItDescribes)
{
    struct Case
    {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"onto the rotation button, which has nothing to say, and clicked",
         [&] {
             MoveTo(Control(kRotateRight), 3, 3);
             Press(Control(kRotateRight), 3, 3);
             Release(Control(kRotateRight), 3, 3);
         }},
        {"off the window, where no move reaches it",
         [&] {
             RECT area{};
             GetWindowRect(window->GetHandle(), &area);
             input::MoveMouse(area.right + 40, area.bottom + 40);
             Pump();
         }},
        {"under another window opened over it", [&] { OpenWindow<CArpEditWindow>(kOtherProgram, 40, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->Activate();
        Pump();
        MoveTo(Control(kStep3Switch), 5, 5);
        window->OnMMTimer(&shell->timer);
        ASSERT_TRUE(message->IsWoken());
        c.leave();
        TickAway();
        EXPECT_FALSE(message->IsWoken());
        EXPECT_FALSE(message->IsDrawn());
    }
}

TEST_F(HoverMessageTest, AKnobHeldOutsideKeepsItsBoxUntilItIsLetGo)
{
    CHfcControl& swing = Control(kSwingKnob);
    MoveTo(swing, 10, 10);
    Press(swing, 10, 10);
    MoveTo(swing, 10, -60);
    TickAway();
    EXPECT_TRUE(message->IsWoken()) << "the knob is still held";
    EXPECT_EQ(std::string(message->GetText1()), "Swing");
    Release(swing, 10, -60);
    TickAway();
    EXPECT_FALSE(message->IsWoken()) << "let go away from the knob";
    EXPECT_FALSE(message->IsDrawn());
}

}  // namespace
}  // namespace editor_test
