// Choosing the MIDI backend from VQ_MIDI_BACKEND: a value it does not know
// falls back to ALSA and says so once on standard error.
#include "midi_fixture.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace midi_test {
namespace {

using namespace platform::testing;

struct Choice
{
    const char* value;  // null: the variable is not set
    bool complains;
};

// The lines left when the one that says why the sequencer cannot be opened
// is taken out: that the ALSA tests check, and an ALSA backend says it on a
// machine without a sequencer when it is the process's first.
std::string WithoutTheSequencersReason(const std::string& said)
{
    std::istringstream lines(said);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("/dev/snd/seq") == std::string::npos)
            kept += line + '\n';
    }
    return kept;
}

class BackendChoiceTest : public ::testing::TestWithParam<Choice>
{
protected:
    void SetUp() override
    {
        if (const char* before = std::getenv("VQ_MIDI_BACKEND"))
            saved_ = before;
    }
    void TearDown() override
    {
        if (saved_)
            setenv("VQ_MIDI_BACKEND", saved_->c_str(), 1);
        else
            unsetenv("VQ_MIDI_BACKEND");
        UseVirtualMidi();
    }

private:
    std::optional<std::string> saved_;
};

TEST_P(BackendChoiceTest, OnlyAnUnknownValueIsNamedWithItsFallback)
{
    const Choice& choice = GetParam();
    if (choice.value)
        setenv("VQ_MIDI_BACKEND", choice.value, 1);
    else
        unsetenv("VQ_MIDI_BACKEND");
    ::testing::internal::CaptureStderr();
    UseMidiFromEnvironment();
    const std::string said = WithoutTheSequencersReason(::testing::internal::GetCapturedStderr());
    if (!choice.complains) {
        EXPECT_EQ(said, "");
        return;
    }
    EXPECT_EQ(said, std::string("VQ_MIDI_BACKEND: unknown value \"") + choice.value + "\"; using ALSA\n");
}

INSTANTIATE_TEST_SUITE_P(Values, BackendChoiceTest,
                         ::testing::Values(Choice{nullptr, false}, Choice{"", false}, Choice{"alsa", false},
                                           Choice{"virtual", false}, Choice{"ALSA", true}, Choice{"bridge ", true},
                                           Choice{"jack", true}));

}  // namespace
}  // namespace midi_test
