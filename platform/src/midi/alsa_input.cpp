#include "alsa_input.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform::midi {

namespace {

// Bytes per sequencer event that the decoder takes apart.
constexpr std::size_t kEventBytes = 256;
// Events the kernel holds for us before it drops: a driver's buffer, not
// the small default pool that a burst of notes overflows.
constexpr std::size_t kInputPoolCells = 2000;
// The kernel says that it dropped events, not how many: at least one
// short message went, so that much is counted.
constexpr std::size_t kOverrunBytes = 3;

}  // namespace

AlsaInput::AlsaInput(InputSink& sink) : sink_(sink), sequencer_(SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK)
{}

AlsaInput::~AlsaInput()
{
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
        thread_.join();
    }
    if (wake_ >= 0)
        close(wake_);
    if (decoder_ != nullptr)
        snd_midi_event_free(decoder_);
}

MMRESULT AlsaInput::Connect(const AlsaPort& source)
{
    snd_seq_t* seq = sequencer_.get();
    if (seq == nullptr)
        return MMSYSERR_NODRIVER;
    snd_seq_set_client_pool_input(seq, kInputPoolCells);
    const int port =
        snd_seq_create_simple_port(seq, kAlsaInPortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                   SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0 || snd_seq_connect_from(seq, port, source.client, source.port) < 0)
        return MIDIERR_NODEVICE;
    if (snd_midi_event_new(kEventBytes, &decoder_) < 0)
        return MMSYSERR_NOMEM;
    snd_midi_event_no_status(decoder_, 1);
    wake_ = eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0)
        return MMSYSERR_NOMEM;
    thread_ = std::thread([this] { ReadLoop(); });
    return MMSYSERR_NOERROR;
}

void AlsaInput::ReadLoop()
{
    snd_seq_t* seq = sequencer_.get();
    std::vector<pollfd> fds(static_cast<std::size_t>(snd_seq_poll_descriptors_count(seq, POLLIN)) + 1);
    fds[0] = pollfd{wake_, POLLIN, 0};
    snd_seq_poll_descriptors(seq, fds.data() + 1, static_cast<unsigned int>(fds.size() - 1), POLLIN);
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            return;
        if (fds[0].revents & POLLIN)
            return;
        snd_seq_event_t* event;
        int result;
        while ((result = snd_seq_event_input(seq, &event)) >= 0 || result == -ENOSPC) {
            if (result == -ENOSPC)
                sink_.Lost(kOverrunBytes);
            else
                Forward(*event);
        }
        // A sequencer that has gone away: wait only for the close.
        if (result != -EAGAIN)
            fds.resize(1);
    }
}

void AlsaInput::Forward(const snd_seq_event_t& event)
{
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        sink_.Receive(static_cast<const BYTE*>(event.data.ext.ptr), event.data.ext.len);
        return;
    }
    unsigned char bytes[16];
    const long size = snd_midi_event_decode(decoder_, bytes, sizeof bytes, &event);
    if (size > 0)
        sink_.Receive(bytes, static_cast<std::size_t>(size));
}

}  // namespace platform::midi
