// The EQ response graph: its axes, the response summed over the bands with
// the graph's own dB factor, the curve column by column up to half the
// sample rate, the squares, and dragging a band with Shift and Alt.
#include "control_fixture.h"

#include "app/SkinTable.h"
#include "app/graphs/CustomEqGraph.h"

#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcModifiers.h"

#include <platform/testing/gdi.h>

#include <cmath>
#include <sstream>

namespace ui_test {
namespace {

using platform::testing::GdiplusCall;
using platform::testing::GdiplusRecording;

// Top-left corner where Graph() places the control; drawn coordinates are these plus the graph's
// own x and y, so curve column i is expected at kLeft + i.
constexpr int kLeft = 20;
constexpr int kTop = 30;

// Logs the graph's reports with their values.
class CEqOwner : public CRecordingOwner
{
public:
    // The word is the address of a CustomEqGraphReport. It is logged as kind, band and both values
    // through an ostringstream, so the tests build their expected strings the same way and floats
    // print alike on both sides.
    void OnControlEvent(CHfcControl*, std::intptr_t word) override
    {
        const auto* report = reinterpret_cast<const CustomEqGraphReport*>(word);
        std::ostringstream text;
        text << "owner:report " << report->kind << " band " << report->band << " " << report->value1 << " "
             << report->value2;
        Events().push_back(text.str());
    }
};

// Only the position is set. The create test's expected rectangle shows that the remaining defaults
// give a 120 by 61 graph.
CustomEqGraphDescriptor Graph()
{
    CustomEqGraphDescriptor descriptor;
    descriptor.x = kLeft;
    descriptor.y = kTop;
    return descriptor;
}

// A peaking band of +6 dB at 1 kHz (Q 1) for 44.1 kHz, in single precision.
constexpr float kPeak[5] = {1.0476f, -1.8850f, 0.8567f, -1.8850f, 0.9043f};

// The band's level worked out from its definition: the float 2 pi and the
// factor 0.4343.
double ExpectedLevel(const float c[5], float f, float rate)
{
    // Radians per sample at f. For 1 kHz at 44.1 kHz this is 6283.1855 / 44100, about 0.1425. The
    // product is rounded to float before the division.
    const double w = static_cast<float>(6.2831855f * f) / rate;
    // Squared magnitude of c0 + c1 e^-jw + c2 e^-2jw: the real part takes the cosines and the
    // imaginary part the negated sines.
    auto magnitude = [w](double c0, double c1, double c2) {
        const double re = c0 + c1 * std::cos(w) + c2 * std::cos(2 * w);
        const double im = -c1 * std::sin(w) - c2 * std::sin(2 * w);
        return re * re + im * im;
    };
    // Numerator c[0..2] over denominator 1, c[3], c[4], taken as a power ratio. 10 x 0.4343 x ln
    // comes close to 10 log10, because 0.4343 rounds 1 / ln 10.
    return 10 * 0.4343 * std::log(magnitude(c[0], c[1], c[2]) / magnitude(1, c[3], c[4]));
}

// Each test gets a freshly created graph with id 3 at (kLeft, kTop). Its reports reach eqOwner and
// so land in Events() beside the logged mouse events.
class EqGraph : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        const CustomEqGraphDescriptor descriptor = Graph();
        ASSERT_TRUE(graph.Create(&descriptor, 3));
        Place(graph);
        graph.SetOwner(&eqOwner);
    }
    // Record values start zeroed by {}, and only as many as listed are copied in, so an empty list
    // sends all zeros, as kSelect uses. The redraw flag goes straight to SetData.
    void Set(int kind, int band, std::initializer_list<float> values, bool redraw = false)
    {
        CustomEqGraphRecord record{kind, band, {}};
        std::copy(values.begin(), values.end(), record.values);
        graph.SetData(&record, redraw);
    }
    // The recording lives only around this one Render, so earlier drawing never shows. It returns
    // just the calls of the named GDI+ function, in order.
    std::vector<GdiplusCall> Drawn(const char* function)
    {
        GdiplusRecording recording;
        Render(graph);
        return recording.CallsOf(function);
    }

    CCustomEqGraph graph;
    CEqOwner eqOwner;
};

// Pins the defaults the other tests rely on: a 120 by 61 rectangle, 44.1 kHz, no band selected,
// four bands with band 2 at 1 kHz and width 0.3, and a flat 0 dB response. A null descriptor fails
// to create.
TEST_F(EqGraph, CreateKeepsTheDescriptorAndStartsFlatAt44100)
{
    CCustomEqGraph other;
    EXPECT_FALSE(other.Create(nullptr, 1));
    EXPECT_EQ(graph.GetRect(), (RECT{kLeft, kTop, kLeft + 120, kTop + 61}));
    EXPECT_EQ(graph.GetId(), 3u);
    EXPECT_EQ(graph.GetEventCode(), 7u);
    EXPECT_EQ(graph.GetControlType(), 19);
    EXPECT_EQ(graph.GetSampleRate(), 44100.0f);
    EXPECT_EQ(graph.GetSelectedBand(), -1);
    ASSERT_EQ(graph.GetBands().size(), 4u);
    EXPECT_EQ(graph.GetBands()[2].frequency, 1000.0f);
    EXPECT_EQ(graph.GetBands()[2].width, 0.3f);
    for (float f : {20.0f, 1000.0f, 20000.0f})
        EXPECT_EQ(graph.ResponseAt(f), 0.0f) << f;
}

// Frequency runs on a log scale from 16 Hz at x 0 to 24 kHz at x 120. Gain runs linearly from +18
// dB at y 0 to -18 dB at y 61, so 0 dB lands on 30.5. Anything beyond either range maps to -1.
TEST_F(EqGraph, AxesMapInsideTheEdgesAndGiveMinusOneOutside)
{
    EXPECT_EQ(graph.FrequencyToX(10.0f), -1.0f);
    EXPECT_EQ(graph.FrequencyToX(30000.0f), -1.0f);
    EXPECT_FLOAT_EQ(graph.FrequencyToX(16.0f), 0.0f);
    EXPECT_FLOAT_EQ(graph.FrequencyToX(24000.0f), 120.0f);
    // For 1 kHz: (3 - 1.2041) / (4.3802 - 1.2041) x 120, about 67.85.
    const double expected = (std::log10(1000.0) - std::log10(16.0)) / (std::log10(24000.0) - std::log10(16.0)) * 120;
    EXPECT_NEAR(graph.FrequencyToX(1000.0f), expected, 1e-4);
    EXPECT_NEAR(graph.XToFrequency(static_cast<float>(expected)), 1000.0f, 0.05f);
    EXPECT_EQ(graph.XToFrequency(-2000.0f), 0.0001f) << "an exponent at or below 0";
    EXPECT_EQ(graph.GainToY(18.5f), -1.0f);
    EXPECT_EQ(graph.GainToY(-18.5f), -1.0f);
    EXPECT_FLOAT_EQ(graph.GainToY(18.0f), 0.0f);
    EXPECT_FLOAT_EQ(graph.GainToY(0.0f), 30.5f);
    EXPECT_FLOAT_EQ(graph.GainToY(-18.0f), 61.0f);
    EXPECT_FLOAT_EQ(graph.YToGain(0.0f), 18.0f);
    EXPECT_FLOAT_EQ(graph.YToGain(61.0f), -18.0f);
}

// Levels add in dB, so two identical peaks give twice one band's level. Bands 0 and 2 stay flat at
// their default.
TEST_F(EqGraph, BandsAddTheirLevelsWithTheGraphsOwnFactor)
{
    Set(CustomEqGraphRecord::kCoefficients, 1, {kPeak[0], kPeak[1], kPeak[2], kPeak[3], kPeak[4]});
    Set(CustomEqGraphRecord::kCoefficients, 3, {kPeak[0], kPeak[1], kPeak[2], kPeak[3], kPeak[4]});
    for (float f : {50.0f, 700.0f, 1000.0f, 3000.0f})
        EXPECT_NEAR(graph.ResponseAt(f), 2 * ExpectedLevel(kPeak, f, 44100.0f), 1e-5) << f;

    // A plain gain of 4 shows the factor: 12.0414 dB, not 20 log10 4 = 12.0412.
    Set(CustomEqGraphRecord::kCoefficients, 1, {4.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // Band 3 becomes a plain 1, which is 0 dB, leaving band 1's power ratio of 16 as the only
    // term.
    Set(CustomEqGraphRecord::kCoefficients, 3, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // 10 x 0.4343 x ln 16 = 4.343 x 2.7726, about 12.0413 dB.
    EXPECT_NEAR(graph.ResponseAt(500.0f), 10 * 0.4343 * std::log(16.0), 1e-5);
    // The exact 20 log10 4 is about 12.0412. The gap of about 1.5e-4 clears 1e-4 only because of
    // the rounded factor.
    EXPECT_GT(graph.ResponseAt(500.0f) - 20 * std::log10(4.0), 1e-4);
}

TEST_F(EqGraph, TheCurveRunsColumnByColumnAndStopsAtHalfTheSampleRate)
{
    Set(CustomEqGraphRecord::kCoefficients, 0, {kPeak[0], kPeak[1], kPeak[2], kPeak[3], kPeak[4]});
    // At 30 kHz, half the sample rate is 15 kHz, which lies inside the axis, so the curve stops
    // short of column 120.
    Set(CustomEqGraphRecord::kSampleRate, 0, {30000.0f});
    const std::vector<GdiplusCall> lines = Drawn("GdipDrawLine");
    // Every column below 15 kHz joins the one before it: the curve lies
    // inside the gain range all the way.
    int last = 0;
    // last counts the columns from 1 whose frequency is still below 15 kHz. Each of them ends one
    // line that starts at the column before.
    while (graph.XToFrequency(static_cast<float>(last + 1)) < 15000.0f)
        ++last;
    ASSERT_LT(last, 120);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(last));
    for (int i = 1; i <= last; ++i) {
        const GdiplusCall& line = lines[static_cast<std::size_t>(i - 1)];
        const float f = graph.XToFrequency(static_cast<float>(i));
        // GainToY's mapping worked by hand: +18 dB gives 0 and -18 dB gives 61.
        const double y = (1 - (ExpectedLevel(kPeak, f, 30000.0f) + 18) / 36) * 61;
        SCOPED_TRACE(i);
        // The third and fourth arguments are the line's end: column i and the level's y, both
        // offset by the graph's corner.
        EXPECT_FLOAT_EQ(line.args[2], static_cast<float>(kLeft + i));
        EXPECT_NEAR(line.args[3], kTop + y, 1e-3);
        EXPECT_EQ(line.color, 0xFF7F7F7Fu);
        EXPECT_EQ(line.penWidth, 1.0f);
    }
}

// A gain of 0.2 is 10 x 0.4343 x ln 0.04, about -13.98 dB, inside the -18 dB floor. A second such
// band doubles it to about -27.96 dB, so every column maps to -1 and no segment is drawn.
TEST_F(EqGraph, PointsOffTheGainRangeAreMovedToNotDrawn)
{
    // A flat cut of 14 dB draws; two of them lie below the bottom edge.
    Set(CustomEqGraphRecord::kCoefficients, 0, {0.2f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Drawn("GdipDrawLine").empty()) << "-14 dB stays inside";
    Set(CustomEqGraphRecord::kCoefficients, 1, {0.2f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Drawn("GdipDrawLine").empty()) << "-28 dB is below the bottom edge everywhere";
}

TEST_F(EqGraph, SquaresShowBandsOnTheAxesUnlessReadOnly)
{
    // Band 0 at 10 Hz lies left of 16 Hz and band 1 at +30 dB lies above +18 dB, so each maps to
    // -1 on one axis and gets no square.
    Set(CustomEqGraphRecord::kFrequency, 0, {10.0f});
    Set(CustomEqGraphRecord::kGain, 1, {30.0f});
    Set(CustomEqGraphRecord::kFrequency, 2, {100.0f});
    // Band 2 is selected, and its square is the first fill, with a color unlike band 3's.
    Set(CustomEqGraphRecord::kSelect, 2, {});
    std::vector<GdiplusCall> fills = Drawn("GdipFillRectangle");
    ASSERT_EQ(fills.size(), 2u) << "bands 2 and 3; band 0 lies left of the axis, band 1 above it";
    EXPECT_EQ(fills[0].color, 0xFFFF0000u);
    EXPECT_EQ(fills[1].color, 0xFF000000u);
    // The square is 5 by 5, with its corner two pixels up and left of the band's point. Band 2
    // keeps its 0 dB gain, so that point's y is 30.5.
    const float x = kLeft + graph.FrequencyToX(100.0f) - 2;
    // The context fills from half a pixel up and left of the corner.
    EXPECT_EQ(fills[0].args, (std::vector<float>{x - 0.5f, kTop + 30.5f - 2.5f, 5, 5}));

    // Read-only hides the squares but leaves the curve.
    graph.SetReadOnly(true);
    EXPECT_TRUE(Drawn("GdipFillRectangle").empty());
    EXPECT_FALSE(Drawn("GdipDrawLine").empty()) << "the curve stays";
}

// Band 4 is past the last of the four bands, and -1 selects nothing, so neither record changes the
// graph. With redraw true, each still sets the dirty flag that Render cleared.
TEST_F(EqGraph, ABandOutsideTheGraphChangesNothingButStillMarksItDirty)
{
    Render(graph);
    ASSERT_FALSE(graph.IsDirty());
    Set(CustomEqGraphRecord::kSampleRate, 4, {48000.0f}, true);
    Set(CustomEqGraphRecord::kSelect, -1, {}, true);
    EXPECT_TRUE(graph.IsDirty());
    EXPECT_EQ(graph.GetSampleRate(), 44100.0f);
    EXPECT_EQ(graph.GetSelectedBand(), -1);
}

TEST_F(EqGraph, ADisabledGraphDimsItsCurve)
{
    graph.SetEnabled(false);
    // Both base classes report the state, so SetEnabled reaches each of them.
    EXPECT_FALSE(graph.CCustomControl::IsEnabled());
    EXPECT_FALSE(graph.CHfcControl::IsEnabled());
    const std::vector<GdiplusCall> lines = Drawn("GdipDrawLine");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].color, 0x7F7F7F7Fu) << "alpha 0xFF x 0.5, truncated";
}

TEST_F(EqGraph, APressGrabsABandWithinFourPixelsAndAlwaysCaptures)
{
    // Band 0 at 1 kHz, 0 dB: x 72.8 (72 truncated), y 30.
    const int bx = static_cast<int>(graph.FrequencyToX(1000.0f));
    // Five pixels right of the band is a miss, yet the press still takes the mouse capture, which
    // button up releases again.
    Press(graph, bx + 5, 30);
    EXPECT_TRUE(HoldsCapture(graph)) << "a miss captures too";
    EXPECT_EQ(graph.GetDraggedBand(), -1);
    Release(graph, bx + 5, 30);
    EXPECT_FALSE(HoldsCapture(graph));
    // Drops the miss's mouse lines so the next check sees only the grabbing press.
    Events().clear();

    // Four pixels across and four down still grab; together with the miss above, this fixes the
    // reach at four.
    Press(graph, bx + 4, 34);
    EXPECT_EQ(graph.GetDraggedBand(), 0) << "the first of the four bands that sit together";
    // The band as it stands, not the pixel pressed: a press alone moves nothing.
    std::ostringstream expected;
    // The report carries the band's stored 1 kHz and 0 dB, formatted through ostringstream as the
    // owner formats them.
    expected << "owner:report 0 band 0 " << 1000.0f << " " << 0.0f;
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"owner:mouse down " + std::to_string(bx + 4) + ",34", expected.str()}));
}

// With all four bands at 10 Hz, FrequencyToX gives each of them -1. Presses at x 0 to 3, within
// four pixels of -1, still grab nothing, so a band off the axis has no position to grab.
TEST_F(EqGraph, ABandOffTheAxisCannotBeGrabbedAtTheLeftEdge)
{
    for (int band = 0; band < 4; ++band)
        Set(CustomEqGraphRecord::kFrequency, band, {10.0f});
    for (int x : {0, 1, 3}) {
        Press(graph, x, 30);
        EXPECT_EQ(graph.GetDraggedBand(), -1) << x;
        Release(graph, x, 30);
    }
}

TEST_F(EqGraph, DraggingFollowsTheMouseAtATenthWithShiftAndClampsItsReports)
{
    const int bx = static_cast<int>(graph.FrequencyToX(1000.0f));
    Press(graph, bx, 30);
    Events().clear();
    // With Shift, a move counts a tenth: 10 right and 10 up move the band one column right of the
    // pressed column bx and up to y 29.
    MoveTo(graph, bx + 10, 20, kHfcModifierShift);
    // Without Shift, a move far past the right and top edges is clamped in the report to 20000 Hz
    // and +18 dB.
    MoveTo(graph, bx + 200, -100);
    std::ostringstream fine;
    fine << "owner:report 0 band 0 " << graph.XToFrequency(static_cast<float>(bx) + 1.0f) << " "
         << graph.YToGain(29.0f);
    std::ostringstream clamped;
    clamped << "owner:report 0 band 0 20000 18";
    EXPECT_EQ(Events(), (std::vector<std::string>{fine.str(), clamped.str()}));
    Events().clear();

    // Releasing ends the drag; the owner then gets the mouse line and a value event.
    Release(graph, bx + 200, -100);
    EXPECT_EQ(graph.GetDraggedBand(), -1);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"owner:mouse up " + std::to_string(bx + 200) + ",-100", "owner:value 1"}));
}

// The pressed pixel stands for a frequency a little off the band's own: a
// drag straight up keeps the band's frequency, and one across its gain.
TEST_F(EqGraph, ADragAlongOneAxisKeepsTheOtherValueAsTheBandHasIt)
{
    const int bx = static_cast<int>(graph.FrequencyToX(1000.0f));
    // The press is at y 31, one row off the band's 0 dB row.
    Press(graph, bx, 31);
    Events().clear();
    // A purely vertical move reports the band's stored 1 kHz rather than XToFrequency(bx),
    // together with the gain of row 20.
    MoveTo(graph, bx, 20);
    // A purely horizontal move then reports the frequency of column bx + 6 and keeps the gain
    // already reached at row 20.
    MoveTo(graph, bx + 6, 20);
    std::ostringstream up;
    up << "owner:report 0 band 0 " << 1000.0f << " " << graph.YToGain(20.0f);
    std::ostringstream across;
    across << "owner:report 0 band 0 " << graph.XToFrequency(static_cast<float>(bx + 6)) << " " << graph.YToGain(20.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{up.str(), across.str()}));
    Release(graph, bx + 6, 20);
}

TEST_F(EqGraph, AltDragsTheWidth)
{
    const int bx = static_cast<int>(graph.FrequencyToX(1000.0f));
    Press(graph, bx, 30);
    Events().clear();
    // Alt changes the width instead, reported as kind 1 with a second value of 0.
    MoveTo(graph, bx + 10, 40, kHfcModifierAlt);
    MoveTo(graph, bx + 20, 40, kHfcModifierAlt | kHfcModifierShift);
    std::ostringstream first;
    // Computed in float so it prints the same: 0.3 x 9.5 + 0.5 from the default width 0.3, plus
    // 1.0 for the ten columns moved.
    first << "owner:report 1 band 0 " << 0.3f * 9.5f + 0.5f + 1.0f << " 0";
    std::ostringstream second;
    // Ten more columns with Shift add a tenth of that, 0.1.
    second << "owner:report 1 band 0 " << 0.3f * 9.5f + 0.5f + 1.0f + 0.1f << " 0";
    EXPECT_EQ(Events(), (std::vector<std::string>{first.str(), second.str()}));
    Release(graph, bx + 20, 40);
}

// Read-only turns the press away entirely: no capture and no dragged band.
TEST_F(EqGraph, AReadOnlyGraphIgnoresTheMouse)
{
    graph.SetReadOnly(true);
    Press(graph, static_cast<int>(graph.FrequencyToX(1000.0f)), 30);
    EXPECT_FALSE(HoldsCapture(graph));
    EXPECT_EQ(graph.GetDraggedBand(), -1);
}

TEST_F(EqGraph, RendersOnTheTimbreEqWindowsDisplayInEachTheme)
{
    // Where the EQ window shows it: 181 x 70 on the display at (19, 71) of
    // its background, which is dark in every theme, so the curve is light.
    ASSERT_NE(CResourceManager::Acquire(), nullptr);
    for (int theme : {0, 1, 2}) {
        CCustomEqGraph themed;
        CustomEqGraphDescriptor descriptor;
        descriptor.x = 10;
        descriptor.y = 30;
        descriptor.width = 181;
        descriptor.height = 70;
        // Each theme's own background bitmap; the ASSERT below stops the test if a theme lacks it.
        descriptor.background = GetBitmap(ThemedBitmapName("BG_TimbreEqEdit", theme).c_str());
        descriptor.backgroundX = 19;
        descriptor.backgroundY = 71;
        descriptor.curveColor = 0xFFE0E0E0;
        ASSERT_NE(descriptor.background, nullptr);
        ASSERT_TRUE(themed.Create(&descriptor, 4));
        Place(themed);
        // The peak goes into band 1 only; each band then gets its own frequency and gain.
        CustomEqGraphRecord peak{CustomEqGraphRecord::kCoefficients, 1, {}};
        std::copy(kPeak, kPeak + 5, peak.values);
        themed.SetData(&peak, false);
        const float places[4][2] = {{100.0f, -3.0f}, {1000.0f, 6.0f}, {5000.0f, 0.0f}, {12000.0f, 9.0f}};
        for (int band = 0; band < 4; ++band) {
            CustomEqGraphRecord frequency{CustomEqGraphRecord::kFrequency, band, {places[band][0]}};
            CustomEqGraphRecord gain{CustomEqGraphRecord::kGain, band, {places[band][1]}};
            themed.SetData(&frequency, false);
            themed.SetData(&gain, false);
        }
        // Band 1 is selected so the reference also shows the selected square.
        CustomEqGraphRecord select{CustomEqGraphRecord::kSelect, 1, {}};
        themed.SetData(&select, false);
        Render(themed);
        // The rendered rectangle is compared with a stored image for each theme.
        EXPECT_TRUE(MatchesReference(themed.GetRect(), "app/reference", "eq_graph_theme" + std::to_string(theme)));
        themed.Destroy();
    }
    CResourceManager::Release();
}

}  // namespace
}  // namespace ui_test
