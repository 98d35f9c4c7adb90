// The ALSA sequencer backend on whatever machine runs the tests: without a
// sequencer device it lists no ports, fails nothing and says why once.
#include "midi_fixture.h"
#include "platform/src/midi/no_sequencer.h"

#include <platform/kernel.h>

#include <gmock/gmock.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace midi_test {
namespace {

using namespace platform::testing;

class AlsaTest : public ::testing::Test
{
protected:
    void SetUp() override { UseAlsaMidi(); }
    void TearDown() override { UseVirtualMidi(); }
};

// How often standard error said that the sequencer device is missing.
std::size_t TimesToldTheSequencerIsMissing(const std::string& said)
{
    const std::string line =
        std::string(program_invocation_short_name) + ": " + platform::midi::NoSequencerLine(-ENOENT) + "\n";
    std::size_t times = 0;
    for (std::size_t at = said.find(line); at != std::string::npos; at = said.find(line, at + line.size()))
        ++times;
    return times;
}

TEST_F(AlsaTest, WithoutASequencerThereAreNoPorts)
{
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has a sequencer";
    EXPECT_EQ(midiInGetNumDevs(), 0u);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    HMIDIIN in = nullptr;
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiInOpen(&in, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(midiOutOpen(&out, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_BADDEVICEID);

    // A process of its own, which runs this test up to here and then looks
    // again with a backend of its own: the reason was given once in all.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            UseAlsaMidi();
            midiInGetNumDevs();
            midiOutGetNumDevs();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0),
        ::testing::Truly([](const std::string& said) { return TimesToldTheSequencerIsMissing(said) == 1; }));
}

TEST_F(AlsaTest, ListedPortsHaveNamesAndNoDriverIds)
{
    for (UINT i = 0; i < midiInGetNumDevs(); ++i) {
        MIDIINCAPSA caps{};
        ASSERT_EQ(midiInGetDevCapsA(i, &caps, sizeof caps), MMSYSERR_NOERROR);
        EXPECT_NE(caps.szPname[0], '\0');
        EXPECT_NE(caps.dwSupport & MIDICAPS_NO_DRIVER_IDS, 0u);
    }
    for (UINT i = 0; i < midiOutGetNumDevs(); ++i) {
        MIDIOUTCAPSA caps{};
        ASSERT_EQ(midiOutGetDevCapsA(i, &caps, sizeof caps), MMSYSERR_NOERROR);
        EXPECT_NE(caps.szPname[0], '\0');
        EXPECT_NE(caps.dwSupport & MIDICAPS_NO_DRIVER_IDS, 0u);
    }
}

}  // namespace
}  // namespace midi_test
