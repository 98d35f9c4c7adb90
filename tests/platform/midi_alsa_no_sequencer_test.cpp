// What the editor says when the ALSA sequencer cannot be opened: the advice
// that fits the error, the device file named, else the system's own words.
#include "platform/src/midi/no_sequencer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

namespace midi_test {
namespace {

// The three kinds of line the test expects back for an error.
enum class SequencerAdvice
{
    LoadTheModule,
    JoinTheAudioGroup,
    SystemText
};

struct SequencerOpenFailure
{
    int error;
    SequencerAdvice advice;
    // Null for the two advice kinds.
    const char* systemText;  // with SequencerAdvice::SystemText
};

// Lets gtest name a failing parameter by its error number.
void PrintTo(const SequencerOpenFailure& failure, std::ostream* out)
{
    *out << "error " << failure.error;
}

class NoSequencerLineTest : public ::testing::TestWithParam<SequencerOpenFailure>
{};

// Every line starts with "no MIDI ports: ", names /dev/snd/seq and stays on one line; each advice
// phrase must appear for its own errors and for no others.
TEST_P(NoSequencerLineTest, SaysWhatToDoForTheError)
{
    const SequencerOpenFailure& failure = GetParam();
    const std::string line = platform::midi::NoSequencerLine(failure.error);
    EXPECT_EQ(line.find("no MIDI ports: "), 0u) << line;
    EXPECT_NE(line.find("/dev/snd/seq"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    const bool loads = line.find("sudo modprobe snd-seq") != std::string::npos;
    const bool joins = line.find("audio group") != std::string::npos;
    EXPECT_EQ(loads, failure.advice == SequencerAdvice::LoadTheModule) << line;
    EXPECT_EQ(joins, failure.advice == SequencerAdvice::JoinTheAudioGroup) << line;
    if (failure.advice == SequencerAdvice::SystemText) {
        EXPECT_TRUE(line.ends_with(failure.systemText)) << line;
    }
}

// Errors are passed negated, as ALSA's functions return them: ENOENT and ENODEV call for loading
// the module, EACCES and EPERM for joining the audio group, and others end with the system's text
// after ": ".
INSTANTIATE_TEST_SUITE_P(
    Errors, NoSequencerLineTest,
    ::testing::Values(SequencerOpenFailure{-ENOENT, SequencerAdvice::LoadTheModule, nullptr},
                      SequencerOpenFailure{-ENODEV, SequencerAdvice::LoadTheModule, nullptr},
                      SequencerOpenFailure{-EACCES, SequencerAdvice::JoinTheAudioGroup, nullptr},
                      SequencerOpenFailure{-EPERM, SequencerAdvice::JoinTheAudioGroup, nullptr},
                      SequencerOpenFailure{-EBUSY, SequencerAdvice::SystemText, ": Device or resource busy"},
                      SequencerOpenFailure{-ENOMEM, SequencerAdvice::SystemText, ": Cannot allocate memory"}));

}  // namespace
}  // namespace midi_test
