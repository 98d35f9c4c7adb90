/*
 * Turns the negative error from opening the ALSA sequencer into one line of advice, and prints
 * that line on standard error at most once in a process.
 */
#include "no_sequencer.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace platform::midi {

std::string NoSequencerLine(int error)
{
    const std::string lead = "no MIDI ports: ";
    if (error == -ENOENT || error == -ENODEV)
        return lead + "the ALSA sequencer device /dev/snd/seq is missing, as the snd-seq kernel module is not loaded;"
                      " load it with \"sudo modprobe snd-seq\", then start the editor again";
    if (error == -EACCES || error == -EPERM)
        return lead + "you may not use the ALSA sequencer device /dev/snd/seq; usually your user must be in the audio"
                      " group (\"sudo usermod -a -G audio $USER\"), then log out and in again";
    return lead + "the ALSA sequencer device /dev/snd/seq cannot be opened: " + snd_strerror(error);
}

void TellWhyNoSequencer(int error)
{
    // test_and_set returns the flag's old value, so only the first call from any thread prints;
    // later calls stay silent whatever error they pass.
    static std::atomic_flag told = ATOMIC_FLAG_INIT;
    if (!told.test_and_set())
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, NoSequencerLine(error).c_str());
}

}  // namespace platform::midi
