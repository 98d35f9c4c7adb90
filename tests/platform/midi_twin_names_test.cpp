// Ports that the system lists under one name, as two interfaces of one
// make: each is told apart by a number that stays with it, so that an open
// and a name saved in the preferences keep finding the same interface.
#include "platform/src/midi/twin_names.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::midi::ListedPort;
using platform::midi::TwinNames;

struct Listed
{
    const char* name;
    int client;
    int systemNumber;  // 0: a program's port
};

// The ports at one look, and the names they show under.
struct Look
{
    std::vector<Listed> ports;
    std::vector<std::string> names;
};

struct TwinCase
{
    const char* name;
    std::vector<Look> looks;
};

void PrintTo(const TwinCase& tested, std::ostream* out)
{
    *out << tested.name;
}

class TwinNamesTest : public testing::TestWithParam<TwinCase>
{};

TEST_P(TwinNamesTest, EachPortKeepsTheNameItWasShownUnder)
{
    TwinNames twins;
    int look = 0;
    for (const Look& tested : GetParam().looks) {
        std::vector<ListedPort> listed;
        for (const Listed& port : tested.ports) {
            listed.emplace_back();
            listed.back().info.name = port.name;
            listed.back().info.address = {port.client, 0};
            listed.back().systemNumber = port.systemNumber;
        }
        std::vector<std::string> names;
        for (const auto& named : twins.Name(listed))
            names.push_back(named.name);
        EXPECT_EQ(names, tested.names) << "look " << ++look;
    }
}

// 29 bytes; the cut for a number falls inside its two-byte character.
const std::string kLong = "Thirty Byte Long Port Name\xC3\xA9s";

INSTANTIATE_TEST_SUITE_P(
    Looks, TwinNamesTest,
    testing::Values(
        TwinCase{"TheSecondInterfaceOfAMakeIsNumbered",
                 {{{{"VQ MIDI", 20, 1}, {"Other", 24, 1}, {"VQ MIDI", 28, 2}}, {"VQ MIDI", "Other", "VQ MIDI (2)"}}}},
        TwinCase{"AnInterfaceKeepsItsNameWhenItsTwinGoesAndComesBack",
                 {{{{"VQ MIDI", 20, 1}, {"VQ MIDI", 24, 2}}, {"VQ MIDI", "VQ MIDI (2)"}},
                  {{{"VQ MIDI", 24, 2}}, {"VQ MIDI (2)"}},
                  {{{"VQ MIDI", 20, 1}, {"VQ MIDI", 24, 2}}, {"VQ MIDI", "VQ MIDI (2)"}}}},
        // The editor starts again after the first interface went: the name
        // saved for the second still names it.
        TwinCase{"TheSystemsNumberNamesAnInterfaceAtTheStartAlsoWithoutItsTwin",
                 {{{{"VQ MIDI", 24, 2}}, {"VQ MIDI (2)"}}}},
        TwinCase{"ProgramsPortsAreNumberedInOrderAndKeepTheirNumbers",
                 {{{{"Synth", 128, 0}, {"Synth", 129, 0}}, {"Synth", "Synth (2)"}},
                  {{{"Synth", 129, 0}}, {"Synth (2)"}},
                  {{{"Synth", 129, 0}, {"Synth", 130, 0}, {"Synth", 131, 0}}, {"Synth (2)", "Synth", "Synth (3)"}}}},
        TwinCase{"ATwinWhoseNumberIsTakenGetsTheLowestFree",
                 {{{{"VQ MIDI", 128, 0}, {"VQ MIDI", 129, 0}}, {"VQ MIDI", "VQ MIDI (2)"}},
                  {{{"VQ MIDI", 24, 2}, {"VQ MIDI", 128, 0}, {"VQ MIDI", 129, 0}},
                   {"VQ MIDI (3)", "VQ MIDI", "VQ MIDI (2)"}}}},
        TwinCase{"APortThatTookTheAddressUnderAnotherNameIsNamedAfresh",
                 {{{{"Synth", 128, 0}, {"Synth", 129, 0}}, {"Synth", "Synth (2)"}},
                  {{{"Synth", 128, 0}, {"Piano", 129, 0}}, {"Synth", "Piano"}},
                  {{{"Synth", 128, 0}, {"Synth", 129, 0}}, {"Synth", "Synth (2)"}}}},
        // The shown name holds 31 bytes: the number stays, the name is cut
        // at a whole character.
        TwinCase{"TheNumberOfALongNameFitsTheShownName",
                 {{{{kLong.c_str(), 20, 1}, {kLong.c_str(), 24, 2}}, {kLong, "Thirty Byte Long Port Name (2)"}}}}),
    [](const testing::TestParamInfo<TwinCase>& info) { return info.param.name; });

TEST(CardNumberTest, TheSystemNumbersACardWhoseIdIsTakenAfterItsId)
{
    using platform::midi::CardNumber;
    EXPECT_EQ(CardNumber("VQ700Z"), 1);
    EXPECT_EQ(CardNumber("VQ700Z_1"), 2);
    EXPECT_EQ(CardNumber("VQ700Z_12"), 19);
    EXPECT_EQ(CardNumber("Foo_A"), 11);
    EXPECT_EQ(CardNumber("Foo_10"), 17);
    EXPECT_EQ(CardNumber("Foo_1F"), 32);
    EXPECT_EQ(CardNumber("Foo_20"), 1) << "past the most cards a machine holds";
    EXPECT_EQ(CardNumber("Foo_be"), 1) << "the kernel writes upper case";
    EXPECT_EQ(CardNumber("USB_MIDI"), 1);
    EXPECT_EQ(CardNumber("VQ_"), 1);
    EXPECT_EQ(CardNumber(""), 1);
}

}  // namespace
