// What the synth page does with its own controls: the OSC 2 lamps flip one
// bit each, the PCM arrows stop at the ends, Randomize sends the whole
// program, the wave and routing strips offer their values, and an envelope
// drag writes and sends its times and levels.
#include "timbre_edit_fixture.h"

#include "app/controls/CustomGraphs.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "support/ParameterChangeBytes.h"

#include <gmock/gmock.h>
#include <platform/input.h>
#include <platform/testing.h>

namespace editor_test {
namespace {

namespace input = platform::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Parameter group of the synth rows, passed to Set and Value.
constexpr std::uint32_t kSynth = 2;
// Device ids of timbre 2's rows: 0x21 and the row's own byte.
constexpr std::uint32_t kTimbre2 = 0x21;

// Picks out single-parameter messages by shape: 14 bytes long with 0x41 at offset 6. Used to show
// that Randomize sends none.
bool IsParameterChange(const DeviceSimulator::Bytes& message)
{
    return message.size() == 14 && message[6] == 0x41;
}

TEST_F(TimbreEditTest, TheOscTwoLampsFlipTheirOwnBitOfTheModulation)
{
    Open(1);
    // Sync, Ring and Sync in turn: 1 | 2 = 3, then 3 with bit 1 cleared is 2, then 2 with bit 2
    // cleared is 0. Each lamp flips only its own bit.
    Set(kSynth, 27, 1);  // Ring
    Click(Control(90));  // Sync
    EXPECT_EQ(Value(kSynth, 27), 3);
    // The first click also produces the recorded window-manager events, given here as the number
    // and four parameters that EventRecorder writes.
    EXPECT_THAT(TakeEvents(), ElementsAre("7 3 -1 5 -1", "13 90 -1 5 3"));
    Click(Control(89));  // Ring
    EXPECT_EQ(Value(kSynth, 27), 2);
    Click(Control(90));  // Sync
    EXPECT_EQ(Value(kSynth, 27), 0);
    // Each of the three values goes to device row 0x21 once, in click order.
    EXPECT_THAT(TakeHeard(3),
                ElementsAre(ParameterChangeBytes(kTimbre2, 0x21, 3), ParameterChangeBytes(kTimbre2, 0x21, 2),
                            ParameterChangeBytes(kTimbre2, 0x21, 0)));
    // Each click marks the library as modified once.
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "library:SetModified 1"), 3);
    // Once the modulation is back at 0, both lamps read 0.
    EXPECT_EQ(Binding(89).GetValue(), 0);
    EXPECT_EQ(Binding(90).GetValue(), 0);
}

TEST_F(TimbreEditTest, TheOscOneLampsWriteTheirOwnValue)
{
    Open(1);
    Set(kSynth, 19, 0);
    Set(kSynth, 21, 0);
    // Wave 0 and modulation 0 are set first. The VPM lamp then writes its own pressed value 3
    // rather than flipping a bit.
    Click(Control(88));  // VPM
    EXPECT_EQ(Value(kSynth, 21), 3);
    EXPECT_THAT(TakeHeard(1), ElementsAre(ParameterChangeBytes(kTimbre2, 0x18, 3)));
}

TEST_F(TimbreEditTest, ThePcmArrowsStepTheWaveAndStopAtEitherEnd)
{
    Open(1);
    Set(kSynth, 19, 6);  // PCM, which enables the arrows
    struct Case
    {
        std::int32_t from;
        int arrow;
        std::int32_t to;
    } cases[] = {{40, 97, 41}, {40, 98, 39}, {84, 97, 84}, {0, 98, 0}, {83, 97, 84}, {1, 98, 0}};
    std::vector<DeviceSimulator::Bytes> expected;
    for (const Case& c : cases) {
        Set(kSynth, 24, c.from);
        Click(Control(c.arrow));
        EXPECT_EQ(Value(kSynth, 24), c.to) << c.from << " arrow " << c.arrow;
        // Only real changes are expected on the wire; a press at an end sends nothing.
        if (c.to != c.from)
            expected.push_back(ParameterChangeBytes(kTimbre2, 0x1B, c.to));
    }
    // TakeHeard waits for exactly expected.size() messages and then a little longer, so an extra
    // send at an end would be caught.
    EXPECT_EQ(TakeHeard(expected.size()), expected) << "no wrap, and nothing sent at an end";
}

TEST_F(TimbreEditTest, RandomizeRewritesTheTimbreAsShiftSaysAndSendsTheWholeProgramOnly)
{
    // Values the full randomization never leaves: it draws Unison SW from
    // 0 to 2 and the voice assign from Poly (2) and Mono 1 (0). The simple one
    // keeps to the synth rows of its list, which have neither.
    constexpr std::int32_t kUnisonFour = 3;
    constexpr std::int32_t kMono2 = 1;
    // Runs the full randomization (no shift) and the simple one (shift) on fresh windows.
    for (bool shift : {false, true}) {
        Open(1);
        // Group 1 row 16 and synth row 12 are set to values only the simple randomization leaves
        // alone.
        Set(1, 16, kUnisonFour);
        Set(kSynth, 12, kMono2);
        // Copy of the program before the click, so the bytes can be compared afterwards.
        const CProgram before = (*bank)[kProgram];
        // Shift is held across the click, so the page sees it at the press.
        if (shift)
            input::PressKey(VK_SHIFT);
        Pump();
        Click(Control(96));
        if (shift)
            input::ReleaseKey(VK_SHIFT);
        Pump();

        const CProgram& after = (*bank)[kProgram];
        // Without shift these values must change; with shift they must stay.
        EXPECT_EQ(Value(1, 16) == kUnisonFour, shift) << (shift ? "simple" : "full");
        EXPECT_EQ(Value(kSynth, 12) == kMono2, shift) << (shift ? "simple" : "full");
        // In both modes at least one byte of the program image changes.
        EXPECT_FALSE(std::equal(after.GetData(), after.GetData() + CQ3917ProgramData::kImageSize, before.GetData()));
        // Timbre 1's block stays as it was.
        EXPECT_TRUE(std::equal(after.GetData() + 16, after.GetData() + 112, before.GetData() + 16));
        // One message is taken, and it must not be a single-parameter change.
        const std::vector<DeviceSimulator::Bytes> heard = TakeHeard(1);
        EXPECT_TRUE(std::none_of(heard.begin(), heard.end(), IsParameterChange)) << "no single changes";
        // The device's program matches the bank's bytes byte for byte, which shows the whole
        // program was sent.
        const DeviceSimulator::ProgramImage current = shell->device->CurrentProgram();
        EXPECT_TRUE(std::equal(current.begin(), current.end(), after.GetData())) << "the whole program went out";
        EXPECT_THAT(TakeEvents(), ElementsAre("7 3 -1 5 -1"));
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "library:SetModified 1"), 1);
        // Destroying the window and clearing the log lets the second pass count from zero.
        window->Destroy();
        Pump();
        Log().clear();
    }
}

TEST_F(TimbreEditTest, TheWaveAndRoutingStripsOfferTheirValuesAndLeaveNoDragArmed)
{
    Open(1);
    const CQ3917ProgramAccessor& accessor = *CQ3917ProgramAccessor::PeekInstance();
    struct Case
    {
        int strip;
        std::uint32_t row;
        std::int32_t current, maximum;
        UINT answer;
        std::uint8_t idLow;
    } cases[] = {{3, 19, 0, 7, 3, 0x17}, {4, 26, 1, 3, 3, 0x20}, {2, 33, 0, 3, 2, 0x30}};
    std::vector<DeviceSimulator::Bytes> expected;
    for (const Case& c : cases) {
        Set(kSynth, c.row, c.current);
        CHfcControl& strip = Control(c.strip);
        // The cursor enters the strip before the press, as a real click would.
        MoveTo(strip, 4, 4);
        // The press opens the popup, which takes the queued answer.
        input::QueuePopupMenuAnswers({c.answer});
        Press(strip, 5, 5);
        // The popup took the press's release: no drag stays armed.
        EXPECT_FALSE(Page().IsDragArmed()) << c.strip;
        EXPECT_EQ(Page().GetDragSource(), -1);
        Release(strip, 5, 5);
        const auto shown = input::TakeShownPopupMenus();
        ASSERT_EQ(shown.size(), 1u) << c.strip;
        // One item per value from 0 to the maximum, so row 19 offers eight.
        ASSERT_EQ(shown[0].items.size(), static_cast<std::size_t>(c.maximum + 1));
        for (std::int32_t value = 0; value <= c.maximum; ++value) {
            char text[256] = {};
            accessor.ValueToText(&(*bank)[kProgram], {kSynth, c.row, 1}, value, text, sizeof text);
            const auto& item = shown[0].items[static_cast<std::size_t>(value)];
            EXPECT_EQ(item.text, text);
            // Item ids are value + 1, leaving 0 as the no-choice answer.
            EXPECT_EQ(item.id, static_cast<UINT>(value + 1));
            EXPECT_EQ(item.checked, value == c.current);
        }
        // The popup opens at the strip's top-left corner, converted to screen coordinates.
        POINT corner{0, 0};
        strip.ControlToScreen(corner);
        EXPECT_EQ(shown[0].at.x, corner.x);
        EXPECT_EQ(shown[0].at.y, corner.y);
        EXPECT_EQ(Value(kSynth, c.row), static_cast<std::int32_t>(c.answer) - 1);
        expected.push_back(ParameterChangeBytes(kTimbre2, c.idLow, static_cast<std::int32_t>(c.answer) - 1));
    }
    EXPECT_EQ(TakeHeard(expected.size()), expected);

    // The current value, or none, writes and sends nothing; the label
    // strips of the same parameter open nothing.
    input::QueuePopupMenuAnswers({Value(kSynth, 26) + 1u, 0});
    Click(Control(4));
    Click(Control(4));
    EXPECT_EQ(input::TakeShownPopupMenus().size(), 2u);
    // Control 0 shows row 19 as a label, and clicking it opens no menu.
    Click(Control(0));
    EXPECT_THAT(input::TakeShownPopupMenus(), IsEmpty());
    EXPECT_THAT(TakeHeard(0), IsEmpty());
}

TEST_F(TimbreEditTest, DraggingTheDecayPointWritesAndSendsTheDecayThenTheSustain)
{
    Open(1);
    // Envelope 2's first three rows (attack, decay, sustain), which curve 92 draws, are set to 10,
    // 40 and 100.
    Set(kSynth, 63, 10);
    Set(kSynth, 64, 40);
    Set(kSynth, 65, 100);
    auto& curve = dynamic_cast<CCustomEnvelopeCurve&>(Control(92));
    // Point 2 ends the decay and sits at the sustain level.
    const POINT decayEnd = curve.GetScreenPoint(2);
    Press(curve, decayEnd.x, decayEnd.y);
    // Moving right and down lengthens the decay and lowers the sustain.
    MoveTo(curve, decayEnd.x + 12, decayEnd.y + 20);
    Release(curve, decayEnd.x + 12, decayEnd.y + 20);
    const std::int32_t decay = Value(kSynth, 64);
    const std::int32_t sustain = Value(kSynth, 65);
    EXPECT_GT(decay, 40);
    EXPECT_LT(sustain, 100);
    EXPECT_EQ(Value(kSynth, 63), 10) << "the attack stays";
    // The move sends each changed value once; the press where the point
    // stood and the release where it ended change nothing.
    EXPECT_THAT(TakeHeard(2), ElementsAre(ParameterChangeBytes(kTimbre2, 0x71, decay),
                                          ParameterChangeBytes(kTimbre2, 0x72, sustain)));
    SHfcEnvelopePoint point{};
    ASSERT_TRUE(curve.GetPoint(2, point));
    EXPECT_EQ(point.time, decay) << "the curve shows what was written";
    EXPECT_EQ(point.level, sustain);
}

TEST_F(TimbreEditTest, DraggingTheOtherPointsWritesOneParameterOfTheirOwnEnvelopeAndAPressAloneNothing)
{
    Open(1);
    struct Case
    {
        int curve, point;
        std::uint32_t row;
        std::uint8_t idLow;
    } cases[] = {{91, 1, 55, 0x60}, {93, 3, 73, 0x82}, {92, 4, 66, 0x73}};
    for (const Case& c : cases) {
        // Starting at 30, away from either end, so the move is sure to change the value.
        Set(kSynth, c.row, 30);
        auto& curve = dynamic_cast<CCustomEnvelopeCurve&>(Control(c.curve));
        const POINT at = curve.GetScreenPoint(c.point);
        Press(curve, at.x, at.y);
        MoveTo(curve, at.x + 12, at.y + 20);
        Release(curve, at.x + 12, at.y + 20);
        const std::int32_t moved = Value(kSynth, c.row);
        EXPECT_NE(moved, 30) << c.curve;
        EXPECT_THAT(TakeHeard(1), ElementsAre(ParameterChangeBytes(kTimbre2, c.idLow, moved))) << c.curve;

        // The point's position is read again because the drag moved it.
        const POINT there = curve.GetScreenPoint(c.point);
        Press(curve, there.x, there.y);
        Release(curve, there.x, there.y);
        EXPECT_THAT(TakeHeard(0), IsEmpty()) << "a point let go where it stood, curve " << c.curve;
        EXPECT_EQ(Value(kSynth, c.row), moved) << c.curve;
    }
}

TEST_F(TimbreEditTest, HoveringTheButtonsAndCurvesLeavesTheMessageLineAlone)
{
    Open(1);
    // Buttons 96-98 and curves 91-93 leave the message line empty, while knob 60 shows its
    // parameter's name.
    for (int id : {96, 97, 98, 91, 92, 93}) {
        MoveTo(Control(id), 2, 2);
        EXPECT_STREQ(Page().GetShownName(), "") << id;
    }
    MoveTo(Control(60), 10, 10);
    EXPECT_STREQ(Page().GetShownName(), "Filter 1 Cutoff");
}

}  // namespace
}  // namespace editor_test
