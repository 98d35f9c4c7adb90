/*
 * Keeps a readable and writable sequencer port alive in a forked child process until End is
 * called. The child reports over the `ready` pipe whether the client and port were made, then
 * blocks reading the `end_` pipe. The constructor waits for that answer, so IsMade is settled on
 * return. End writes one byte to release the child, then reaps it, and the port goes with it.
 */
#include "other_programs_port.h"

#include <alsa/asoundlib.h>
#include <sys/wait.h>
#include <unistd.h>

OtherProgramsPort::OtherProgramsPort(const char* name)
{
    int ready[2];
    // Without the `ready` pipe the constructor returns with `child_` -1 and `made_` false.
    if (pipe(ready) != 0)
        return;
    if (pipe(end_) == 0)
        child_ = fork();
    if (child_ == 0) {
        snd_seq_t* seq = nullptr;
        const bool made = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) == 0 &&
                          snd_seq_create_simple_port(seq, name,
                                                     SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                                         SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                                     SND_SEQ_PORT_TYPE_MIDI_GENERIC) >= 0;
        const char answer = made ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = write(ready[1], &answer, 1);
        char end = 0;
        // Blocks until End writes; the port exists as long as the child sits here.
        [[maybe_unused]] const ssize_t heard = read(end_[0], &end, 1);
        _exit(0);
    }
    char answer = 0;
    // The read blocks until the child answers, so a port that was made is already listed once the
    // constructor returns.
    made_ = child_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
    close(ready[1]);
}

OtherProgramsPort::~OtherProgramsPort()
{
    End();
}

void OtherProgramsPort::End()
{
    if (child_ <= 0)
        return;
    const char end = 'x';
    [[maybe_unused]] const ssize_t told = write(end_[1], &end, 1);
    // Waiting after the write means the port is gone when End returns.
    waitpid(child_, nullptr, 0);
    // Resetting `child_` makes a second End, such as the destructor's after an explicit call, do
    // nothing.
    child_ = -1;
    close(end_[0]);
    close(end_[1]);
}
