#pragma once
// Why no MIDI port is listed when the ALSA sequencer cannot be opened, in
// words that tell a user what to do.
#include <string>

namespace platform::midi {

// The reason for the negative error that opening the sequencer gave.
std::string NoSequencerLine(int error);
// Prints that reason on standard error, the first time only in a process:
// the list is looked at again and again, the reason stays the same.
void TellWhyNoSequencer(int error);

}  // namespace platform::midi
