// How the program page follows the program: graphs, gated controls, the
// name and the knob-display lines.
#include "program_edit_fixture.h"

#include "app/graphs/CustomEqGraph.h"
#include "app/graphs/QBCtrlFilterGraph.h"
#include "editor/MasterFxKnobAssignTable.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <gmock/gmock.h>

#include <string>

namespace editor_test {
namespace {

std::string Shown(CCustomControl& binding)
{
    // The buffer starts zeroed, so a control that writes no text reads as an empty string.
    char text[64] = {};
    binding.GetText(text, sizeof text);
    return text;
}

class ProgramEditRefreshTest : public ProgramEditTest
{
protected:
    // Event 7 for this window's program, as the edit base hears it.
    void Changed()
    {
        // p1 is this window's program and the fourth argument 5 is the owner's document id; the
        // pump lets the page refresh before the checks.
        shell->windowManager.PostMessageToAll(kEventProgramDataChanged, kProgram, -1, 5, -1, nullptr);
        Pump();
    }
    std::string ValueText(std::uint32_t group, std::uint32_t index)
    {
        char text[64] = {};
        // Always reads timbre 0, formatted by the accessor exactly as the knob-display lines are
        // expected to show it.
        CQ3917ProgramAccessor::PeekInstance()->GetValueText(&Program(), ParameterAddress{group, index, 0}, text,
                                                            sizeof text);
        return text;
    }
};

TEST_F(ProgramEditRefreshTest, AnEqGraphIsRedrawnOnlyWhenOneOfItsFourValuesChanged)
{
    for (std::uint32_t timbre : {0u, 1u}) {
        // Both timbres get the same four values at group 4, indexes 48 to 51, so their caches
        // start equal.
        SetValue(4, 48, 3, timbre);
        SetValue(4, 49, 10, timbre);
        SetValue(4, 50, 5, timbre);
        SetValue(4, 51, -6, timbre);
    }
    EXPECT_EQ(CProgramEditLayer::kEqNotDrawn, 255);
    OpenWindow();
    const std::array<int, 4> drawn{3, 10, 5, -6};
    EXPECT_EQ(Page().GetEqCache(0), drawn);
    EXPECT_EQ(Page().GetEqCache(1), drawn);
    // Control 47 is the graph whose band 0 gain the checks read.
    auto& graph = dynamic_cast<CCustomEqGraph&>(Control(47));
    const float lowGain = graph.GetBands()[0].gain;
    EXPECT_NE(lowGain, 0.0f);

    // Something else changed: the graph is left as it is.
    CustomEqGraphRecord poke{CustomEqGraphRecord::kGain, 0, {1.5f}};
    // Poked directly to 1.5 so that only a redraw from the program could change it again.
    graph.SetData(&poke, false);
    // Group 2 index 36 is outside the EQ's four values, so Changed must leave 1.5 in place.
    SetValue(2, 36, 20);
    Changed();
    EXPECT_EQ(graph.GetBands()[0].gain, 1.5f);

    // Turning the second value from 10 to -10 redraws band 0 with its gain negated.
    SetValue(4, 49, -10);
    Changed();
    EXPECT_EQ(graph.GetBands()[0].gain, -lowGain);
    EXPECT_EQ(Page().GetEqCache(0), (std::array<int, 4>{3, -10, 5, -6}));
    EXPECT_EQ(Page().GetEqCache(1), drawn) << "the other timbre's graph is its own";
}

TEST_F(ProgramEditRefreshTest, FilterGraphsShowTheirModelsParametersAndTimbreTwoFollowsTheVoiceMode)
{
    for (std::uint32_t timbre : {0u, 1u}) {
        // Indexes 35 and 41 differ by timbre (40 and 41, 1 and 2), so each graph shows which
        // timbre it reads.
        SetValue(2, 35, 40 + static_cast<int>(timbre), timbre);
        SetValue(2, 36, 70, timbre);
        SetValue(2, 37, 90, timbre);
        SetValue(2, 41, 1 + static_cast<int>(timbre), timbre);
        SetValue(2, 42, 50, timbre);
        SetValue(2, 43, 60, timbre);
    }
    // Voice mode 0 leaves timbre 2 unused; the checks below expect controls 50, 52 and 48
    // disabled.
    SetValue(0, 35, 0);
    OpenWindow();
    auto graph = [&](int id) -> CQBCtrlFilterGraph& { return dynamic_cast<CQBCtrlFilterGraph&>(Control(id)); };
    // Graph 49 shows index 35 and graph 51 shows index 41, so the two graphs draw different
    // parameters.
    EXPECT_EQ(graph(49).GetFilterType(), 40) << "model A: the filter 1 balance";
    EXPECT_EQ(graph(50).GetFilterType(), 41);
    EXPECT_EQ(graph(51).GetFilterType(), 1) << "model B: the filter 2 type";
    EXPECT_EQ(graph(52).GetFilterType(), 2);
    for (int id : {49, 51})
        EXPECT_TRUE(Binding(id).IsEnabled());
    for (int id : {50, 52, 48})
        EXPECT_FALSE(Binding(id).IsEnabled()) << id << " with timbre 2 unused";

    // Each graph moves with its own cutoff.
    const POINT a = graph(49).GetHandlePosition(0);
    const POINT b = graph(51).GetHandlePosition(0);
    // Index 36 moves only graph 49's handle; index 42 later moves only graph 51's.
    SetValue(2, 36, 20);
    // Voice mode 1 brings timbre 2 into use, enabling 50, 52 and 48.
    SetValue(0, 35, 1);
    Changed();
    EXPECT_NE(graph(49).GetHandlePosition(0).x, a.x);
    EXPECT_EQ(graph(51).GetHandlePosition(0).x, b.x);
    SetValue(2, 42, 120);
    Changed();
    EXPECT_NE(graph(51).GetHandlePosition(0).x, b.x);
    for (int id : {50, 52, 48})
        EXPECT_TRUE(Binding(id).IsEnabled()) << id;
}

TEST_F(ProgramEditRefreshTest, TimbreTwoButtonsFollowTheVoiceModeAndTheVocoderButtonItsSwitch)
{
    struct Case
    {
        int voiceMode, vocoder;
        bool timbre2, vocoderButton;
    };
    OpenWindow();
    for (const Case& c :
         {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{3, 1, true, true}, Case{0, 1, false, true}}) {
        SetValue(0, 35, c.voiceMode);
        SetValue(5, 0, c.vocoder);
        Changed();
        EXPECT_EQ(Binding(2).IsEnabled(), c.timbre2) << c.voiceMode;
        EXPECT_EQ(Binding(3).IsEnabled(), c.timbre2) << c.voiceMode;
        EXPECT_EQ(Binding(5).IsEnabled(), c.vocoderButton) << c.vocoder;
        EXPECT_TRUE(Binding(0).IsEnabled());
        EXPECT_TRUE(Binding(6).IsEnabled());
    }
}

TEST_F(ProgramEditRefreshTest, TheNameFieldAndTheKnobDisplayLinesShowTheProgram)
{
    SetValue(8, 1, 2);
    SetValue(5, 6, 1);
    OpenWindow();
    // The name is padded to eight characters, so "Lead" shows with four trailing spaces.
    EXPECT_EQ(Shown(Binding(16)), "Lead    ");
    EXPECT_EQ(Shown(Binding(53)), ValueText(8, 1));
    EXPECT_NE(Shown(Binding(53)), "");
    EXPECT_EQ(Shown(Binding(55)), ValueText(5, 6));
    EXPECT_EQ(Shown(Binding(56)), "");

    struct Case
    {
        int latch, keySync;
        const char* line;
    };
    // Latch and KeySync each take a slot: without Latch, nine spaces precede "[KeySync]"; without
    // KeySync the line ends after "[Latch]"; with neither, it is seven spaces.
    for (const Case& c : {Case{1, 1, "[Latch]  [KeySync]"}, Case{0, 1, "         [KeySync]"}, Case{1, 0, "[Latch]"},
                          Case{0, 0, "       "}}) {
        SetValue(8, 2, c.latch);
        SetValue(7, 2, c.keySync);
        Changed();
        EXPECT_EQ(Shown(Binding(54)), c.line);
    }

    // The effects' lines name the ribbon's assignment while an effect is on.
    EXPECT_EQ(Shown(Binding(57)), "");
    SetValue(6, 1, 3);
    SetValue(6, 2, 1);
    SetValue(6, 25, 0);
    SetValue(6, 26, 1);
    Changed();
    // Built over the same program with effect index 0, it yields the text the line must show
    // between brackets.
    const CMasterFxKnobAssignTable effect1(&Program(), 0);
    EXPECT_EQ(Shown(Binding(57)), std::string("[").append(effect1.GetAssignText(1)).append("]"));
    EXPECT_NE(effect1.GetAssignText(1), "");
    EXPECT_EQ(Shown(Binding(58)), "") << "effect 2 is off";

    // The new name reaches field 16 only through the broadcast, again padded to eight characters.
    SetProgramRecordName(Program(), "Bells");
    Changed();
    EXPECT_EQ(Shown(Binding(16)), "Bells   ");
}

}  // namespace
}  // namespace editor_test
