// The texts program parameter values are shown as.
#include "framework/services/EfStringTable.h"
#include "framework/services/HfcResourceFile.h"
#include "framework/services/ServiceSlots.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/Q3917ProgramData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<ParameterAddress, std::int32_t>>;  // raw values, in order

// Raw value set in the cases before an effect-slot parameter is read; the same slot shows
// different formats as this changes, e.g. TextSlot(4) is FxFineValue with 16 and FxEqQ with 3.
constexpr ParameterAddress kTextFx1Type{6, 1, 0};

// Slot n is the second coordinate 4 + n, so TextSlot(17) is {6, 21, 0}.
ParameterAddress TextSlot(std::uint32_t slot)
{
    return {6, 4 + slot, 0};
}

// Shows any key with any minimum, for the formats no table row uses.
class KeyedAccessor : public CQ3917ProgramAccessor
{
public:
    // Ignores program and address, so ValueToText formats with whatever key the current case
    // stores in m_key.
    const char* GetValueTypeKey(const CVpProgramData*, const ParameterAddress&) const override { return m_key; }
    // Only the formats that count from the minimum use it: NoSuchList with minimum -10 and value
    // -3 shows 7, which is -3 - (-10).
    std::int32_t GetMinimum(const CVpProgramData*, const ParameterAddress&) const override { return m_minimum; }

    // Public so each case can overwrite key and minimum on one accessor before calling Text.
    const char* m_key = "Value";
    std::int32_t m_minimum = 0;
};

// Every test formats against a program cleared in SetUp, with the keyword table loaded once for
// the whole suite.
class ProgramValueText : public testing::Test
{
protected:
    // The table is read from the "STR" resource Q3917StringTable.txt and kept in s_table until
    // TearDownTestSuite.
    static void SetUpTestSuite()
    {
        s_table = std::make_unique<CEfStringTable>();
        CHfcResourceFile file;
        ASSERT_TRUE(file.OpenResource("STR", "Q3917StringTable.txt", 0));
        ASSERT_TRUE(s_table->LoadFromFile(file));
    }
    static void TearDownTestSuite() { s_table.reset(); }

    // Installs the shared table and clears the program, so parameters set by an earlier test do
    // not change the texts of this one.
    void SetUp() override
    {
        SetStringTable(s_table.get());
        m_program.Clear();
        m_program.ResetOscControlMemory();
    }
    // Uninstalls the table, so the global pointer is not left at s_table when the suite resets it.
    void TearDown() override { SetStringTable(nullptr); }

    // The default size of 64 is larger than any expected text, so only the tests that pass a
    // smaller size see cutting.
    std::string Text(const CVpProgramAccessor& accessor, const ParameterAddress& address, std::int32_t value,
                     int size = 64)
    {
        // One byte longer than the size passed and prefilled with '#', so the returned string
        // shows whether the text stayed inside the first size bytes.
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '#');
        accessor.ValueToText(&m_program, address, value, buffer.data(), size);
        return buffer.data();
    }

    // Clearing first means each case sees only its own settings, even when the cases run one after
    // another in a loop.
    void Apply(const Settings& settings)
    {
        m_program.Clear();
        for (const auto& [address, value] : settings)
            m_accessor.SetRawValue(&m_program, address, value);
    }

    // Inline static so it is defined in the class and shared by all tests of the suite.
    static inline std::unique_ptr<CEfStringTable> s_table;
    CQ3917ProgramAccessor m_accessor;
    CQ3917ProgramData m_program;
};

// Some formats depend on other parameters, which each row sets first: with {2, 19, 0} at 7, {2,
// 22, 0} shows 0 as "+0", but "0" without it.
TEST_F(ProgramValueText, EveryFormatOfTheTables)
{
    struct Case
    {
        const char* key;
        Settings settings;
        ParameterAddress address;
        std::int32_t value;
        const char* text;
    };
    // FxWetDry prints the dry share first: 30 gives 100 - 30 = 70 and so "70:30". The last two
    // rows fall back to the plain number.
    const Case cases[] = {
        {"Value unsigned", {}, {2, 30, 0}, 0, "0"},
        {"Value unsigned", {}, {2, 30, 0}, 127, "127"},
        {"Value signed", {}, {2, 16, 0}, 0, "+0"},
        {"Value signed", {}, {2, 16, 0}, -5, "-5"},
        {"Value signed", {}, {2, 16, 0}, 12, "+12"},
        {"Value signed by the current range", {{{2, 19, 0}, 7}}, {2, 22, 0}, 0, "+0"},
        {"Value unsigned by the current range", {}, {2, 22, 0}, 0, "0"},
        {"Value of BPM", {}, {7, 0, 0}, 120, "120"},
        {"PanValue", {}, {2, 52, 0}, 1, "L63"},
        {"PanValue", {}, {2, 52, 0}, 64, "CNT"},
        {"PanValue", {}, {2, 52, 0}, 127, "R63"},
        {"PercentValue", {}, {8, 5, 0}, 50, "50%"},
        {"FxWetDry", {{kTextFx1Type, 2}}, TextSlot(0), 0, "Dry"},
        {"FxWetDry", {{kTextFx1Type, 2}}, TextSlot(0), 100, "Wet"},
        {"FxWetDry", {{kTextFx1Type, 2}}, TextSlot(0), 30, "70:30"},
        {"FxLfoSpread", {{kTextFx1Type, 8}}, TextSlot(17), 9, "+90\t"},
        {"FxLfoSpread", {{kTextFx1Type, 8}}, TextSlot(17), -18, "-180\t"},
        {"FxLfoSpread", {{kTextFx1Type, 8}}, TextSlot(17), 0, "+0\t"},
        {"FxFineValue", {{kTextFx1Type, 16}}, TextSlot(4), 25, "+50 cent"},
        {"FxFineValue", {{kTextFx1Type, 16}}, TextSlot(4), 0, "0 cent"},
        {"FxFineValue", {{kTextFx1Type, 16}}, TextSlot(4), -50, "-100 cent"},
        {"FxdBValue", {{kTextFx1Type, 3}}, TextSlot(5), -36, "-18.0dB"},
        {"FxdBValue", {{kTextFx1Type, 3}}, TextSlot(5), 0, "+0.0dB"},
        {"FxdBValue", {{kTextFx1Type, 3}}, TextSlot(5), 7, "+3.5dB"},
        {"FxEqQ", {{kTextFx1Type, 3}}, TextSlot(4), 15, "2.0"},
        {"FxEqQ", {{kTextFx1Type, 3}}, TextSlot(4), 0, "0.5"},
        {"FxEqQ", {{kTextFx1Type, 3}}, TextSlot(4), 95, "10.0"},
        {"ArpSwing", {}, {8, 6, 0}, -50, "-100%"},
        {"ArpSwing", {}, {8, 6, 0}, 0, "+0%"},
        {"ArpSwing", {}, {8, 6, 0}, 25, "+50%"},
        {"LfoInitPhase", {{kTextFx1Type, 2}}, TextSlot(14), 9, "90\t"},
        {"LfoInitPhase", {{kTextFx1Type, 2}}, TextSlot(14), 0, "0\t"},
        {"KnobAssign free", {}, {1, 22, 0}, 27, "LFO 1 Frequency"},
        {"KnobAssign synchronised", {{{2, 82, 0}, 1}}, {1, 22, 0}, 27, "LFO 1 Sync Note"},
        {"KnobAssign LFO 2 synchronised", {{{2, 89, 0}, 1}}, {1, 25, 0}, 28, "LFO 2 Sync Note"},
        {"KnobAssign the other LFO synchronised", {{{2, 89, 0}, 1}}, {1, 22, 0}, 27, "LFO 1 Frequency"},
        {"KnobAssign of timbre 2", {{{2, 82, 1}, 1}}, {1, 22, 1}, 27, "LFO 1 Sync Note"},
        {"KnobAssign timbre 1 synchronised only", {{{2, 82, 0}, 1}}, {1, 22, 1}, 27, "LFO 1 Frequency"},
        {"KnobAssign other knob", {}, {1, 22, 0}, 1, "Portamento"},
        {"VpmHarmonics", {{{2, 21, 0}, 3}}, {2, 23, 0}, 0, "1"},
        {"VpmHarmonics", {{{2, 21, 0}, 3}}, {2, 23, 0}, 31, "32"},
        {"NoiseFltBalance", {{{2, 19, 0}, 5}}, {2, 23, 0}, -63, "LPF63"},
        {"NoiseFltBalance", {{{2, 19, 0}, 5}}, {2, 23, 0}, 0, "CNT"},
        {"NoiseFltBalance", {{{2, 19, 0}, 5}}, {2, 23, 0}, 63, "HPF63"},
        {"list", {}, {0, 35, 0}, 3, "Multi"},
        {"list", {}, {0, 53, 0}, 3, "Strings/Pad"},
        {"list", {}, {2, 19, 0}, 7, "Audio In"},
        {"list", {}, {1, 16, 0}, 1, "2 Voice"},
        {"list of an effect slot", {{kTextFx1Type, 2}}, TextSlot(10), 13, "1/16"},
        {"list without the row", {}, {1, 16, 0}, 9, "9"},
        {"key that names no list", {}, {2, 59, 0}, 2, "2"},
    };
    for (const Case& c : cases) {
        // Several rows share a key, so the trace adds the value to tell them apart.
        SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
        Apply(c.settings);
        EXPECT_EQ(Text(m_accessor, c.address, c.value), c.text);
    }
}

// A list index is the value minus the minimum: for {0, 49, 0}, -12 is index 0, the first entry "C
// -", and 12 is "C +".
TEST_F(ProgramValueText, ListsOfSignedParametersCountFromTheMinimum)
{
    struct Case
    {
        ParameterAddress address;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {{0, 49, 0}, -12, "C -"},    {{0, 49, 0}, 0, "C"},
        {{0, 49, 0}, 12, "C +"},     {{0, 46, 0}, -8, "8 Octave (Reverse)"},
        {{0, 46, 0}, 8, "8 Octave"}, {{4, 49, 1}, -30, "-15.0dB"},
        {{4, 49, 1}, 30, "+15.0dB"}, {{2, 18, 0}, 0, "+0cent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(m_accessor, c.address, c.value), c.text);
    }

    // Without the keyword table the index stands in for the text.
    SetStringTable(nullptr);
    // -12 - (-12) = 0, so the first index is printed.
    EXPECT_EQ(Text(m_accessor, {0, 49, 0}, -12), "0");
    EXPECT_EQ(Text(m_accessor, {0, 35, 0}, 3), "3");
    // KnobAssign also shows its raw index instead of a parameter name.
    EXPECT_EQ(Text(m_accessor, {1, 22, 0}, 27), "27");
}

// Bpm 1205 shows 120.5, one decimal from tenths; FxGainAdjust shows "-Inf" only at its minimum
// -41; FxVoiceCtrl names both ends and the middle but signs other values.
TEST_F(ProgramValueText, FormatsNoTableUses)
{
    struct Case
    {
        const char* key;
        std::int32_t minimum;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {"Bpm", 200, 1205, "120.5"},      {"FxGainAdjust", -41, -41, "-Inf"}, {"FxGainAdjust", -41, -40, "-40dB"},
        {"FxGainAdjust", -41, 0, "0dB"},  {"FxGainAdjust", -41, 6, "+6dB"},   {"FxRotorBalance", 0, 0, "Stop"},
        {"FxRotorBalance", 0, 1, "0.50"}, {"FxRotorBalance", 0, 26, "1.00"},  {"FxRotorRatio", 0, 0, "Rotor"},
        {"FxRotorRatio", 0, 100, "Horn"}, {"FxRotorRatio", 0, 30, "30:70"},   {"FxVoiceCtrl", -63, -63, "Bottom"},
        {"FxVoiceCtrl", -63, 63, "Top"},  {"FxVoiceCtrl", -63, 0, "Center"},  {"FxVoiceCtrl", -63, 5, "+5"},
        {"FxVoiceCtrl", -63, -5, "-5"},   {"KHzValue", 0, 12, "12KHz"},       {"NoSuchList", -10, -3, "7"},
        {"NoSuchList", 0, 5, "5"},        {"ValueButLonger", 0, 5, "5"},
    };
    KeyedAccessor accessor;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
        accessor.m_key = c.key;
        accessor.m_minimum = c.minimum;
        // The address is fixed because KeyedAccessor answers key and minimum the same for any
        // address.
        EXPECT_EQ(Text(accessor, {2, 30, 0}, c.value), c.text);
    }
}

// Size counts the terminator: 4 leaves "LFO" of "LFO 1 Frequency", 1 leaves "". The tab counts as
// a character, so "90\t" needs 4.
TEST_F(ProgramValueText, TextsStayInsideTheBuffer)
{
    EXPECT_EQ(Text(m_accessor, {1, 22, 0}, 27, 4), "LFO");
    EXPECT_EQ(Text(m_accessor, {2, 30, 0}, 127, 1), "");
    Apply({{kTextFx1Type, 2}});
    EXPECT_EQ(Text(m_accessor, TextSlot(14), 9, 3), "90");
    EXPECT_EQ(Text(m_accessor, TextSlot(14), 9, 4), "90\t");

    // With a zero size or a null buffer nothing may be written, so untouched keeps "abc".
    char untouched[4] = "abc";
    m_accessor.ValueToText(&m_program, {2, 30, 0}, 5, untouched, 0);
    m_accessor.ValueToText(&m_program, {2, 30, 0}, 5, nullptr, 8);
    EXPECT_STREQ(untouched, "abc");
}

// GetValueText formats the stored value: 70 on the pan address shows "R6", as 64 is "CNT" and 127
// is "R63", so the right offset is the value minus 64.
TEST_F(ProgramValueText, CurrentValueText)
{
    char text[16];
    m_accessor.SetValue(&m_program, {2, 52, 0}, 70);
    m_accessor.GetValueText(&m_program, {2, 52, 0}, text, sizeof text);
    EXPECT_STREQ(text, "R6");
}

}  // namespace
