// What the edit layer keeps up to date: every control from the program on
// the events that concern it, the ticks of buttons and value fields, the
// message line of the hovered parameter, and its own teardown.
#include "edit_layer_fixture.h"

#include "app/MessageWindowLayer.h"
#include "framework/ui/HfcMouse.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace editor_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The cutoff is the parameter whose control already has its range, so a first refresh only sets
// its value; most tests below bind controls to it.
constexpr ParameterAddress kRefreshCutoff{2, 36, 0};
// The wave's first refresh sets range 0 to 7 with ratio 12. Its value also decides whether the PCM
// wave {2, 24, 0} is enabled.
constexpr ParameterAddress kRefreshOscWave{2, 19, 0};

class EditLayerRefreshTest : public EditLayerTest
{
protected:
    // Makes a 20x20 control at (x, 40) and hands it to Attach. The tests read NextId() just before
    // calling this and use that number as the new control's id and log key.
    CTypedControl* AddTyped(int type, const ParameterAddress& address, int x = 40)
    {
        return Attach(
            std::make_unique<CTypedControl>(type, RECT{x, 40, x + 20, 60}, static_cast<std::uint32_t>(NextId())),
            address);
    }
    // The log lines of control id.
    static std::vector<std::string> LinesOf(int id)
    {
        // Only lines starting with "control <id>:" count, with that prefix cut off. The colon
        // keeps "control 1:" from also taking the lines of control 10.
        std::vector<std::string> lines;
        const std::string prefix = "control " + std::to_string(id) + ":";
        // rfind from position 0 can only match at the start, so this is a starts-with test.
        for (const std::string& line : Log())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line.substr(prefix.size()));
        return lines;
    }
    // Another window's broadcast, delivered.
    void Post(int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4)
    {
        // With no sender window, the broadcast reaches every listener. It is queued, so the layer
        // only sees it after the Pump.
        shell->windowManager.PostMessageToAll(event, p1, p2, p3, p4, nullptr);
        Pump();
    }
};

// Each case binds a fresh knob and refreshes it twice. The first refresh must give exactly the
// expected lines in order. The second must give none, so a refresh writes only what differs from
// what the control shows.
TEST_F(EditLayerRefreshTest, AControlTakesTheRangeMinimumFirstThenTheRatioThenItsStateAndValue)
{
    struct Case
    {
        ParameterAddress address;
        std::vector<std::string> expected;
    };
    // Reading a case: a control bound to {2, 110, 0} with value 5 first gets its range -63..63,
    // then ratio 1, then value 5.
    const Case cases[] = {
        // Nothing to do for a range the control has: only the value.
        {kRefreshCutoff, {"SetValue 64"}},
        {{2, 110, 0}, {"SetMin -63", "SetMax 63", "SetRatio 1", "SetValue 5"}},
        {kRefreshOscWave, {"SetMin 0", "SetMax 7", "SetRatio 12", "SetValue 3"}},
        {{2, 28, 0}, {"SetMin -24", "SetMax 24", "SetRatio 2", "SetValue -2"}},
        {{8, 2, 0}, {"SetMin 0", "SetMax 1", "SetRatio 12", "SetValue 1"}},
        // A parameter the device lacks: one fixed value, ratio 1.
        {{0, 40, 0}, {"SetMin 0", "SetMax 0", "SetRatio 1"}},
        // The PCM wave counts only with the PCM waveform, which wave 3 is not.
        {{2, 24, 0}, {"SetMin 0", "SetMax 84", "SetRatio 1", "SetEnabled 0", "SetValue 9"}},
    };
    // Values are set before any control exists, so a first refresh sees them. Wave 3 is what
    // disables the PCM wave case. {0, 40, 0} is left unset and gets no SetValue line.
    SetValue(kRefreshCutoff, 64);
    SetValue({2, 110, 0}, 5);
    SetValue(kRefreshOscWave, 3);
    SetValue({2, 28, 0}, -2);
    SetValue({8, 2, 0}, 1);
    SetValue({2, 24, 0}, 9);
    for (const Case& c : cases) {
        const int id = NextId();
        AddTyped(CCustomControl::kKnob, c.address);
        // Attaching may already log lines; clearing keeps only this refresh's lines.
        Log().clear();
        layer->UpdateControl(id);
        // The address is streamed so a failing case names its parameter.
        EXPECT_EQ(LinesOf(id), c.expected) << c.address.group << "," << c.address.index;
        Log().clear();
        layer->UpdateControl(id);
        EXPECT_THAT(LinesOf(id), IsEmpty()) << "a second refresh finds nothing to change";
    }
}

TEST_F(EditLayerRefreshTest, AValueFieldTakesTheProgramsValueTextWhenItDiffers)
{
    // The first control attached here, so its id is 0, which the UpdateControl(0) calls below rely
    // on.
    CTypedControl* field = AddTyped(CCustomControl::kEditText, kRefreshOscWave);
    SetValue(kRefreshOscWave, 4);
    char text[256] = {};
    // The expected text comes from the accessor for program 3 of the bank, the program the layer
    // shows.
    CQ3917ProgramAccessor::PeekInstance()->GetValueText(&(*bank)[3], kRefreshOscWave, text, sizeof text);
    layer->UpdateControl(0);
    EXPECT_EQ(field->text, text);
    Log().clear();
    layer->UpdateControl(0);
    // The field now holds that text, so a second refresh writes nothing.
    EXPECT_THAT(LinesOf(0), IsEmpty());
}

TEST_F(EditLayerRefreshTest, EventsOfItsOwnProgramRefreshTheControlsAndASwitchMovesTheLayer)
{
    CTypedControl* knob = AddTyped(CCustomControl::kKnob, kRefreshCutoff);
    // Program 3 gets 20 and program 4 gets 90. After the switch, a knob showing 90 proves it reads
    // the new program.
    SetValue(kRefreshCutoff, 20);
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[4], kRefreshCutoff, 90);
    struct Case
    {
        int event;
        LONG_PTR p1, p2, p3, p4;
        bool updates;
    };
    // Only events for program 3 of document 5, the library's id, refresh the layer, whether a data
    // change or a modification. The three ignored switches each differ from the accepted switch at
    // the end in one of p1, p2 or p3.
    const Case cases[] = {
        {kEventProgramDataChanged, 3, -1, 5, -1, true},  {kEventDataModified, 3, -1, 5, -1, true},
        {kEventProgramDataChanged, 4, -1, 5, -1, false}, {kEventProgramDataChanged, 3, -1, 6, -1, false},
        {kEventProgramSwitch, 6, 1, 3, 4, false},        {kEventProgramSwitch, 5, 0, 3, 4, false},
        {kEventProgramSwitch, 5, 1, 2, 4, false},
    };
    for (const Case& c : cases) {
        Log().clear();
        Post(c.event, c.p1, c.p2, c.p3, c.p4);
        // A refresh shows as "layer:update all" being the first line the event caused.
        EXPECT_EQ(!Log().empty() && Log()[0] == "layer:update all", c.updates) << c.event << " " << c.p1;
    }
    // The one switch that matches moves the layer to program 4 (p4), and its knob to that
    // program's value.
    Post(kEventProgramSwitch, 5, 1, 3, 4);
    EXPECT_EQ(layer->GetProgramIndex(), 4);
    EXPECT_EQ(knob->GetValue(), 90);
}

// A tick shows within itself whatever changed: a control with something
// new is drawn, a value field's caret clock moves on by the tick's 60 ms and
// what its blink changed is drawn in the same tick; the rest stays as drawn.
TEST_F(EditLayerRefreshTest, ATickShowsWhatChangedWithinItAndLeavesTheRestAlone)
{
    struct Case
    {
        const char* what;
        int type;
        bool changed;
        bool blinks;
    };
    const Case cases[] = {
        {"a changed button", CCustomControl::kButton, true, false},
        {"an unchanged button", CCustomControl::kButton, false, false},
        {"a changed knob", CCustomControl::kKnob, true, false},
        {"an unchanged knob", CCustomControl::kKnob, false, false},
        {"a changed switch", CCustomControl::kSwitch, true, false},
        {"a changed value field", CCustomControl::kEditText, true, false},
        {"a value field whose caret blinks", CCustomControl::kEditText, false, true},
        {"a value field whose caret holds", CCustomControl::kEditText, false, false},
    };
    std::vector<CTypedControl*> controls;
    for (const Case& c : cases) {
        // The x steps by 30 per control, so the 20-wide controls never overlap.
        CTypedControl* control = AddTyped(c.type, kRefreshCutoff, 40 + 30 * NextId());
        control->logDraws = true;
        // Only the blinking field reports a change from its caret timer.
        control->changesOnTick = c.blinks;
        control->SetDirty(c.changed);
        controls.push_back(control);
    }
    Log().clear();
    layer->OnTimerTick();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = LinesOf(static_cast<int>(i));
        const auto count = [&](const char* line) { return std::count(lines.begin(), lines.end(), line); };
        // A control is drawn exactly when it was dirty or its caret blink changed it.
        EXPECT_EQ(count("Draw") > 0, c.changed || c.blinks) << "drawn";
        // Dirty flags are cleared by the same tick, even on controls that were not drawn.
        EXPECT_FALSE(controls[i]->IsDirty()) << "nothing is left for a later tick";
        // Only value fields get the caret clock, once, with the tick's 60 ms.
        EXPECT_EQ(count("OnTimer 60"), c.type == CCustomControl::kEditText ? 1 : 0) << "the caret's clock";
    }
}

TEST_F(EditLayerRefreshTest, TheMessageLineIsWokenOnceAndPostedOnlyWhenTheTextsChange)
{
    CTypedControl* cutoff = AddTyped(CCustomControl::kKnob, kRefreshCutoff);
    CTypedControl* wave = AddTyped(CCustomControl::kKnob, kRefreshOscWave, 80);
    CMessageWindowLayer* message = edit->GetMessageLayer();
    ASSERT_NE(message, nullptr);
    SetValue(kRefreshCutoff, 64);
    // Drains events from setup so the counts below start at zero.
    TakeMessageLineEvents();

    layer->ShowParameterMessage(cutoff);
    EXPECT_TRUE(message->IsWoken());
    // The first hover both wakes the line and posts its texts.
    EXPECT_EQ(TakeMessageLineEvents(), 2) << "the wake-up, then the texts";
    EXPECT_STREQ(message->GetText1(), "Filter 1 Cutoff");
    EXPECT_STREQ(message->GetText2(), "64");
    EXPECT_STREQ(layer->GetShownName(), "Filter 1 Cutoff");

    layer->ShowParameterMessage(cutoff);
    EXPECT_EQ(TakeMessageLineEvents(), 0) << "woken, and the same texts";
    SetValue(kRefreshCutoff, 65);
    layer->ShowParameterMessage(cutoff);
    EXPECT_EQ(TakeMessageLineEvents(), 1) << "a new value text";
    EXPECT_STREQ(message->GetText2(), "65");

    // Off the controls the line may fade; back on one it is woken again,
    // with nothing new to post.
    MoveTo(*cutoff, 100, 100);
    EXPECT_FALSE(message->IsWoken());
    TakeMessageLineEvents();
    layer->ShowParameterMessage(cutoff);
    // Waking again posts once; the texts are the same as before.
    EXPECT_EQ(TakeMessageLineEvents(), 1);
    layer->ShowParameterMessage(wave);
    // Already woken, a different parameter costs one post, for its new texts.
    EXPECT_EQ(TakeMessageLineEvents(), 1);
    EXPECT_STREQ(message->GetText1(), "OSC 1 Wave");
}

TEST_F(EditLayerRefreshTest, HoverBeginsOnceForAControlAndEndsOnTheBackground)
{
    // A toggle switch from the strip, at (40, 40), bound to {8, 2, 0}.
    auto made = std::make_unique<CTestSwitch>(switchStrip, 40, 40);
    ASSERT_TRUE(made->Create(static_cast<std::uint32_t>(NextId()), CCustomControl::kEventToggle));
    CTestSwitch* latch = Attach(std::move(made), {8, 2, 0});
    // Two moves inside the switch must give one hover begin, not two.
    MoveTo(*latch, 3, 3);
    MoveTo(*latch, 4, 4);
    EXPECT_EQ(layer->GetHoveredControl(), 0);
    // A point outside every control ends the hover, leaving none hovered (-1).
    MoveTo(*latch, 100, 100);
    EXPECT_EQ(layer->GetHoveredControl(), -1);
    std::vector<std::string> hovers;
    for (const std::string& line : Log())
        if (line.find("hover") != std::string::npos)
            hovers.push_back(line);
    // The filter drops every other log line, so only the hover begin and end are compared.
    EXPECT_THAT(hovers, ElementsAre("layer:hover begin 0", "layer:hover end 0"));
}

TEST_F(EditLayerRefreshTest, TheLayerGoesWithItsControlsAndStopsListeningAndTheWindowsTimer)
{
    AddTyped(CCustomControl::kKnob, kRefreshCutoff);
    AddTyped(CCustomControl::kButton, kRefreshCutoff, 80);
    // The timer is turned on first, so the check below shows that Destroy turned it off.
    edit->SetTimerEnabled(true);
    ASSERT_TRUE(layer->Destroy());
    EXPECT_EQ(layer->GetBoundControlCount(), 0);
    EXPECT_THAT(layer->GetControls(), IsEmpty());
    EXPECT_FALSE(edit->IsTimerEnabled());
    Log().clear();
    // This event refreshed the layer in the event test; after Destroy it must log nothing.
    Post(kEventProgramDataChanged, 3, -1, 5, -1);
    EXPECT_THAT(Log(), IsEmpty()) << "no longer a listener";
}

}  // namespace
}  // namespace editor_test
