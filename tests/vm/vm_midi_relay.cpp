// Carries bytes between the test device's bridge socket and a raw MIDI
// device, so that the device is reached as real hardware is, through the
// kernel's sequencer; or a sequencer port of the relay's own, which goes
// when the relay ends, as a device that is unplugged. With a TIMES file,
// the relay writes there when each port scan's search request went to the
// device and each answer came back from it, in milliseconds of the
// machine's monotonic clock, so that a scan that found nothing can be told
// from a device that did not answer. Between the socket and a raw device,
// SIGUSR1 has the relay stop itself (SIGSTOP) as soon as nothing the device
// sent is unfinished, so that a check can hold the device between two of
// its messages however slowly the machine runs; SIGCONT lets it go on.
//   vm_midi_relay SOCKET RAWMIDI [TIMES]
//   vm_midi_relay SOCKET --port NAME [TIMES]
#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

int ConnectTo(const char* path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

// Skips the two port-name lines the device sends first.
bool SkipHeader(int fd)
{
    for (int lines = 0; lines < 2;) {
        char c = 0;
        if (read(fd, &c, 1) != 1)
            return false;
        lines += c == '\n';
    }
    return true;
}

// The scan's search request (F0 7D 50 00) and the device's answer (F0 7D 50 01).
constexpr unsigned char kSearchPrefix[] = {0xF0, 0x7D, 0x50};
constexpr unsigned char kSearchRequest = 0x00;
constexpr unsigned char kSearchAnswer = 0x01;

// Notes the time of each search request or answer in what went one way.
void NoteSearches(std::FILE* times, const char* data, ssize_t size, unsigned char kind, const char* what)
{
    if (times == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (ssize_t i = 0; i + 3 < size; ++i) {
        if (std::memcmp(bytes + i, kSearchPrefix, sizeof kSearchPrefix) != 0 || bytes[i + 3] != kind)
            continue;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(times, "%lld %s\n", static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000, what);
        std::fflush(times);
    }
}

volatile std::sig_atomic_t g_holdWanted = 0;

void WantHold(int)
{
    g_holdWanted = 1;
}

// What the device sends, as far as a hold between its messages needs.
class DeviceStream
{
public:
    void Add(unsigned char byte)
    {
        if (byte == 0xF0)
            inSysEx_ = true;
        else if (byte >= 0x80 && byte < 0xF8)
            inSysEx_ = false;
    }
    // Stops the relay here when a hold is wanted and no message is unfinished.
    void HoldIfWanted() const
    {
        if (g_holdWanted == 0 || inSysEx_)
            return;
        g_holdWanted = 0;
        raise(SIGSTOP);
    }

private:
    bool inSysEx_ = false;
};

bool WriteAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t done = write(fd, data, static_cast<std::size_t>(size));
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

// The device behind a sequencer port named so: what the port is sent goes
// to the device, what the device sends goes to the port's subscribers.
int RelayToPort(int device, const char* name, std::FILE* times)
{
    snd_seq_t* seq = nullptr;
    snd_midi_event_t* encoder = nullptr;
    snd_midi_event_t* decoder = nullptr;
    int port = -1;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0 ||
        snd_seq_set_client_name(seq, name) < 0 ||
        (port = snd_seq_create_simple_port(seq, name,
                                           SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE |
                                               SND_SEQ_PORT_CAP_SUBS_WRITE,
                                           SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE)) < 0 ||
        snd_midi_event_new(256, &encoder) < 0 || snd_midi_event_new(256, &decoder) < 0) {
        std::fprintf(stderr, "vm_midi_relay: cannot make the sequencer port %s\n", name);
        return 1;
    }
    snd_midi_event_no_status(decoder, 1);
    std::vector<pollfd> fds(static_cast<std::size_t>(snd_seq_poll_descriptors_count(seq, POLLIN)) + 1);
    fds[0] = pollfd{device, POLLIN, 0};
    snd_seq_poll_descriptors(seq, fds.data() + 1, static_cast<unsigned int>(fds.size() - 1), POLLIN);
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0)
            return 1;
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            unsigned char buffer[4096];
            const ssize_t got = read(device, buffer, sizeof buffer);
            if (got <= 0)
                return 0;
            NoteSearches(times, reinterpret_cast<const char*>(buffer), got, kSearchAnswer, "answer");
            for (ssize_t i = 0; i < got; ++i) {
                snd_seq_event_t event;
                snd_seq_ev_clear(&event);
                if (snd_midi_event_encode_byte(encoder, buffer[i], &event) != 1)
                    continue;
                snd_seq_ev_set_source(&event, port);
                snd_seq_ev_set_subs(&event);
                snd_seq_ev_set_direct(&event);
                snd_seq_event_output_direct(seq, &event);
            }
        }
        snd_seq_event_t* event = nullptr;
        while (snd_seq_event_input(seq, &event) >= 0) {
            unsigned char bytes[256];
            const char* data = reinterpret_cast<const char*>(bytes);
            long size = 0;
            if (event->type == SND_SEQ_EVENT_SYSEX) {
                data = static_cast<const char*>(event->data.ext.ptr);
                size = static_cast<long>(event->data.ext.len);
            } else {
                size = snd_midi_event_decode(decoder, bytes, sizeof bytes, event);
            }
            if (size > 0 && !WriteAll(device, data, size))
                return 0;
            NoteSearches(times, data, size, kSearchRequest, "request");
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool toPort = argc >= 4 && std::string(argv[2]) == "--port";
    const int timesArg = toPort ? 4 : 3;
    if (argc < 3 || argc > timesArg + 1) {
        std::fprintf(stderr,
                     "usage: vm_midi_relay SOCKET RAWMIDI [TIMES] | vm_midi_relay SOCKET --port NAME [TIMES]\n");
        return 2;
    }
    std::FILE* times = argc > timesArg ? std::fopen(argv[timesArg], "a") : nullptr;
    if (argc > timesArg && times == nullptr) {
        std::fprintf(stderr, "vm_midi_relay: cannot write %s: %s\n", argv[timesArg], std::strerror(errno));
        return 1;
    }
    if (toPort) {
        const int device = ConnectTo(argv[1]);
        if (device < 0 || !SkipHeader(device)) {
            std::fprintf(stderr, "vm_midi_relay: cannot reach %s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        return RelayToPort(device, argv[3], times);
    }
    const int device = ConnectTo(argv[1]);
    const int raw = open(argv[2], O_RDWR);
    if (device < 0 || raw < 0 || !SkipHeader(device)) {
        std::fprintf(stderr, "vm_midi_relay: cannot join %s and %s: %s\n", argv[1], argv[2], std::strerror(errno));
        return 1;
    }
    // The hold is asked for only while the relay waits, so that a request
    // that comes meanwhile is seen at once.
    sigset_t holdSignal;
    sigset_t waiting;
    sigemptyset(&holdSignal);
    sigaddset(&holdSignal, SIGUSR1);
    sigprocmask(SIG_BLOCK, &holdSignal, &waiting);
    sigdelset(&waiting, SIGUSR1);
    struct sigaction onHold = {};
    onHold.sa_handler = WantHold;
    sigaction(SIGUSR1, &onHold, nullptr);
    DeviceStream fromDevice;
    pollfd fds[2] = {{device, POLLIN, 0}, {raw, POLLIN, 0}};
    for (;;) {
        fromDevice.HoldIfWanted();
        if (ppoll(fds, 2, nullptr, &waiting) < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0)
                return 0;
            if (i == 1) {
                if (!WriteAll(device, buffer, got))
                    return 0;
                NoteSearches(times, buffer, got, kSearchRequest, "request");
                continue;
            }
            NoteSearches(times, buffer, got, kSearchAnswer, "answer");
            // Up to each end of a message, where a wanted hold stops the relay.
            ssize_t written = 0;
            for (ssize_t at = 0; at < got; ++at) {
                fromDevice.Add(static_cast<unsigned char>(buffer[at]));
                if (g_holdWanted == 0)
                    continue;
                if (!WriteAll(raw, buffer + written, at + 1 - written))
                    return 0;
                written = at + 1;
                fromDevice.HoldIfWanted();
            }
            if (!WriteAll(raw, buffer + written, got - written))
                return 0;
        }
    }
}
