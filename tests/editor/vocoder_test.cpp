// The vocoder window and its layer: size, kind, title and value display,
// the controls' places and parameters, the formant shift LEDs, the hold
// bars that only show, and the source fields' popups, checked on the wire.
#include "part_edit_fixture.h"

#include "app/ValueDisplayLayer.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomKnob.h"
#include "app/controls/CustomSlider.h"
#include "app/controls/CustomSwitches.h"
#include "app/controls/CustomValueBar.h"
#include "editor/EditorEditWindows.h"
#include "editor/VocoderEditLayer.h"
#include "editor/VocoderEditWindow.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <gmock/gmock.h>
#include <platform/testing.h>

namespace editor_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace input = platform::testing;

// Addresses block 5, timbre 0, by index.
ParameterAddress Vocoder(std::uint32_t index)
{
    return {5, index, 0};
}

class VocoderTest : public PartEditTest
{
protected:
    CVocoderEditLayer* Open()
    {
        // Opens with the fixture's default arguments and returns the main layer as the vocoder
        // layer.
        window = OpenWindow<CVocoderEditWindow>();
        return static_cast<CVocoderEditLayer*>(window->GetMainLayer());
    }
    CVocoderEditWindow* window = nullptr;
};

TEST_F(VocoderTest, OpensAtItsSizeAndKindWithAValueDisplayThatFollowsShowValues)
{
    SetProgramRecordName((*bank)[kProgram], "Robot");
    // Both preferences are read at open: the display starts visible and a message line exists.
    shell->settings.showValueLayer = true;
    shell->settings.showTipsLayer = true;
    Open();
    RECT client{};
    ASSERT_TRUE(window->GetClientRect(client));
    EXPECT_EQ(client.right - client.left, 690);
    EXPECT_EQ(client.bottom - client.top, 408);
    EXPECT_EQ(window->GetKind(), 10);
    EXPECT_EQ(window->GetWindowTitle(), "Untitled [004:Robot] Vocoder");
    ASSERT_NE(window->GetValueDisplayLayer(0), nullptr);
    EXPECT_EQ(window->GetValueDisplayLayer(0)->GetEditLayer(), window->GetMainLayer());
    EXPECT_TRUE(window->GetValueDisplayLayer(0)->IsVisible());
    EXPECT_NE(window->GetMessageLayer(), nullptr);

    // The event hides the display that was shown when the window opened.
    shell->settings.showValueLayer = false;
    shell->windowManager.PostMessageToAll(kEventShowValues, 0, 0, 0, 0, nullptr);
    Pump();
    EXPECT_FALSE(window->GetValueDisplayLayer(0)->IsVisible());
}

TEST_F(VocoderTest, WithoutTipsThereIsNoMessageLine)
{
    shell->settings.showTipsLayer = false;
    Open();
    EXPECT_EQ(window->GetMessageLayer(), nullptr);
}

TEST_F(VocoderTest, SixtySevenControlsInRowsOfBandsEachOnItsParameter)
{
    CVocoderEditLayer* layer = Open();
    // Band n from 1 to 16 has its pan knob at control 13+n, its level slider at 29+n and its
    // read-only hold bar at 50+n. For example, band 1 is controls 14, 30 and 51, on parameters 21,
    // 37 and 53.
    ASSERT_EQ(layer->GetBoundControlCount(), 67);
    for (int n = 1; n <= 16; ++n) {
        CHfcControl* pan = layer->GetControl(13 + n);
        CHfcControl* level = layer->GetControl(29 + n);
        CHfcControl* hold = layer->GetControl(50 + n);
        EXPECT_NE(dynamic_cast<CCustomKnob*>(pan), nullptr);
        EXPECT_NE(dynamic_cast<CCustomSlider*>(level), nullptr);
        EXPECT_NE(dynamic_cast<CCustomValueBar*>(hold), nullptr);
        // Pans and levels sit 37 pixels apart: band 1 at 79, band 16 at 634. Hold bars sit 12
        // apart, from 479 to 659.
        EXPECT_EQ(pan->GetRect().left, 79 + 37 * (n - 1));
        EXPECT_EQ(pan->GetRect().top, 249);
        EXPECT_EQ(level->GetRect().left, 79 + 37 * (n - 1));
        EXPECT_EQ(level->GetRect().top, 290);
        EXPECT_EQ(hold->GetRect().left, 479 + 12 * (n - 1));
        EXPECT_EQ(hold->GetRect().top, 86);
        EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(13 + n)), Vocoder(20 + n));
        EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(29 + n)), Vocoder(36 + n));
        EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(50 + n)), Vocoder(52 + n));
        EXPECT_TRUE(layer->GetBoundControl(50 + n)->IsReadOnly());
    }
    // Controls 0 and 1 are the source fields on 6 and 15. Control 2 is the gate on 2.
    EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(0)), Vocoder(6));
    EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(1)), Vocoder(15));
    EXPECT_EQ(layer->GetControlParameter(layer->GetBoundControl(2)), Vocoder(2));
    EXPECT_TRUE(window->IsTimerEnabled());
}

// As in the other edit windows, each knob and fader shows its value below
// it while it is turned: band pans and levels can be set exactly.
TEST_F(VocoderTest, EveryKnobAndBandFaderShowsItsValueBelowItWhileTurned)
{
    shell->settings.showValueLayer = true;
    SetValue(Vocoder(37), 64);
    CVocoderEditLayer* layer = Open();
    // Every bound control is checked. Knobs and sliders ask for a value shown below and centred;
    // every other type asks for none.
    for (int id = 0; id < layer->GetBoundControlCount(); ++id) {
        CCustomControl* binding = layer->GetBoundControl(id);
        const int type = binding->GetControlType();
        const bool turned = type == CCustomControl::kKnob || type == CCustomControl::kSlider;
        ParameterReference reference{};
        binding->GetParameter(reference);
        EXPECT_EQ(reference.showValue, turned ? 1 : 0) << id;
        EXPECT_EQ(reference.valuePlacement, turned ? CValueDisplayLayer::kBelowCentred : 0) << id;
    }

    CValueDisplayLayer* display = window->GetValueDisplayLayer(0);
    ASSERT_NE(display, nullptr);
    for (int id : {3, 14, 30}) {
        CHfcControl& control = *layer->GetControl(id);
        const RECT& rect = control.GetRect();
        // Presses at the control's centre and drags 8 pixels up, enough to turn it while the value
        // is shown.
        const int middle = (rect.right - rect.left) / 2;
        Press(control, middle, (rect.bottom - rect.top) / 2);
        MoveTo(control, middle, (rect.bottom - rect.top) / 2 - 8);
        const ValueDisplayRecord& record = display->GetRecords()[static_cast<std::size_t>(id)];
        char text[256] = {};
        // The expected text comes from the same accessor as the display, so the test checks the
        // wiring, not the formatting.
        CQ3917ProgramAccessor::PeekInstance()->GetValueText(
            &(*bank)[kProgram], layer->GetControlParameter(layer->GetBoundControl(id)), text, sizeof text);
        EXPECT_STREQ(record.text, text) << id;
        // The box's top is the control's bottom: shown directly below it.
        EXPECT_EQ(record.box.top, rect.bottom) << id;
        EXPECT_NE(Pixel(*display, record.box.left + 1, record.box.top + 1), 0u) << id;
        Release(control, middle, (rect.bottom - rect.top) / 2 - 8);
        EXPECT_EQ(display->GetRecords()[static_cast<std::size_t>(id)].box, RECT{}) << id;
    }
}

// A fader sends each value it passes once, and nothing when let go.
TEST_F(VocoderTest, ABandFaderSendsEachNewValueOnceAndNothingOnRelease)
{
    SetValue(Vocoder(37), 64);
    CVocoderEditLayer* layer = Open();
    CHfcControl& fader = *layer->GetControl(30);
    std::vector<DeviceSimulator::Bytes> expected;
    std::int32_t last = 64;
    // Records a change only when the value differs from the last one seen. The expected list is
    // therefore each distinct value once, in order, and ReceivedChanges must match it exactly,
    // with nothing extra on release.
    const auto note = [&] {
        if (Value(Vocoder(37)) != last)
            expected.push_back(ChangeBytes(Vocoder(37), last = Value(Vocoder(37))));
    };
    Press(fader, 11, 40);
    note();
    // The drag climbs 3 pixels at a time from y 40 to 31.
    for (int y : {37, 34, 31}) {
        MoveTo(fader, 11, y);
        note();
    }
    Release(fader, 11, 31);
    ASSERT_GE(expected.size(), 3u) << "three steps up";
    EXPECT_EQ(ReceivedChanges(expected.size()), expected);
}

TEST_F(VocoderTest, TheLedsWriteTwoDownToMinusTwoAndTheOneOfTheStoredShiftIsLit)
{
    SetValue(Vocoder(14), -1);
    CVocoderEditLayer* layer = Open();
    // LEDs 46 to 50 write 2, 1, 0, -1 and -2 and stand 13 pixels apart from y 128. With the shift
    // at -1, only m = 3 is lit.
    for (int m = 0; m < 5; ++m) {
        auto* led = dynamic_cast<CCustomLed*>(layer->GetControl(46 + m));
        ASSERT_NE(led, nullptr);
        EXPECT_EQ(led->GetDescriptor().pressedValue, 2 - m);
        EXPECT_EQ(led->GetRect().top, 128 + 13 * m);
        EXPECT_EQ(layer->GetBoundControl(46 + m)->GetValue(), m == 3 ? 1 : 0) << m;
    }
    CHfcControl& top = *layer->GetControl(46);
    Press(top, 3, 3);
    Release(top, 3, 3);
    EXPECT_EQ(Value(Vocoder(14)), 2);
    EXPECT_THAT(ReceivedChanges(1), ElementsAre(ChangeBytes(Vocoder(14), 2)));
    // Pump delivers the update, so LED 46 lights and LED 49, the old -1, goes out.
    Pump();
    EXPECT_EQ(layer->GetBoundControl(46)->GetValue(), 1);
    EXPECT_EQ(layer->GetBoundControl(49)->GetValue(), 0);
}

TEST_F(VocoderTest, EachPressOnTheGateSwitchFlipsItAndSendsTheNewState)
{
    SetValue(Vocoder(2), 0);
    CVocoderEditLayer* layer = Open();
    CHfcControl& gate = *layer->GetControl(2);
    // Each press flips the gate, from 0 to 1 and back to 0, with one message per flip.
    for (const std::int32_t expected : {1, 0}) {
        Press(gate, 5, 5);
        Release(gate, 5, 5);
        Pump();
        EXPECT_EQ(Value(Vocoder(2)), expected);
        EXPECT_EQ(layer->GetBoundControl(2)->GetValue(), expected);
    }
    EXPECT_THAT(ReceivedChanges(2), ElementsAre(ChangeBytes(Vocoder(2), 1), ChangeBytes(Vocoder(2), 0)));
}

TEST_F(VocoderTest, AHoldBarTakesNoInputAndSaysNothingOnTheMessageLine)
{
    shell->settings.showTipsLayer = true;
    // The stored 1000 must survive the drag below, proving the bar takes no input.
    SetValue(Vocoder(53), 1000);
    CVocoderEditLayer* layer = Open();
    CHfcControl& hold = *layer->GetControl(51);
    // The hold bar asks for no parameter name, while band 1's pan knob does.
    EXPECT_FALSE(layer->WantsParameterMessage(&hold));
    EXPECT_TRUE(layer->WantsParameterMessage(layer->GetControl(14)));
    MoveTo(hold, 5, 10);
    Press(hold, 5, 10);
    MoveTo(hold, 5, 60);
    Release(hold, 5, 60);
    EXPECT_EQ(Value(Vocoder(53)), 1000);
    EXPECT_THAT(ReceivedChanges(0), IsEmpty());
    EXPECT_STREQ(layer->GetShownName(), "");
}

TEST_F(VocoderTest, TheSourceFieldsOpenTheirValuesInAPopup)
{
    CVocoderEditLayer* layer = Open();
    const auto* accessor = CQ3917ProgramAccessor::PeekInstance();
    for (int id : {0, 1}) {
        const ParameterAddress address = layer->GetControlParameter(layer->GetBoundControl(id));
        const std::int32_t minimum = accessor->GetMinimum(&(*bank)[kProgram], address);
        const std::int32_t maximum = accessor->GetMaximum(&(*bank)[kProgram], address);
        // Queued answer 2 must end as minimum + 1, so the menu lists one item per value from the
        // minimum upward.
        input::QueuePopupMenuAnswers({2});
        Press(*layer->GetControl(id), 2, 2);
        Release(*layer->GetControl(id), 2, 2);
        const auto menus = input::TakeShownPopupMenus();
        ASSERT_EQ(menus.size(), 1u) << id;
        EXPECT_EQ(menus[0].items.size(), static_cast<std::size_t>(maximum - minimum + 1)) << id;
        EXPECT_EQ(Value(address), minimum + 1) << id;
    }
    // Both fields send 1, so here each field's minimum is 0.
    EXPECT_THAT(ReceivedChanges(2), ElementsAre(ChangeBytes(Vocoder(6), 1), ChangeBytes(Vocoder(15), 1)));
}

TEST_F(VocoderTest, TheEditorsFactoryOpensBothPartWindows)
{
    CEditorEditWindows factory;
    // Part windows take second index -1, having no timbre.
    CBaseWindow* vocoder = factory.CreateEditWindow(CEditWindowFactory::kVocoder, Context(), 30, 30, 9, -1);
    CBaseWindow* effects = factory.CreateEditWindow(CEditWindowFactory::kMasterEffect, Context(), 60, 60, 9, -1);
    ASSERT_NE(vocoder, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(vocoder->GetKind(), 10);
    EXPECT_EQ(effects->GetKind(), 11);
    EXPECT_EQ(effects->GetProgramIndex(), 9);
    EXPECT_EQ(factory.GetWindowCount(), 2);
}

TEST_F(VocoderTest, RendersInEachTheme)
{
    SetValue(Vocoder(14), 1);
    // Each hold bar gets its own value, 2000 up to 32000, so every bar draws differently.
    for (std::uint32_t n = 1; n <= 16; ++n)
        SetValue(Vocoder(52 + n), static_cast<std::int32_t>(n * 2000));
    ExpectRendersInEachTheme("vocoder", [this] { return OpenWindow<CVocoderEditWindow>(); });
}

}  // namespace
}  // namespace editor_test
