// Carries bytes between the test device's bridge socket and a raw MIDI
// device, so that the device is reached as real hardware is, through the
// kernel's sequencer.
//   vm_midi_relay SOCKET RAWMIDI
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vm_midi_relay SOCKET RAWMIDI\n");
        return 2;
    }
    const int device = ConnectTo(argv[1]);
    const int raw = open(argv[2], O_RDWR);
    if (device < 0 || raw < 0 || !SkipHeader(device)) {
        std::fprintf(stderr, "vm_midi_relay: cannot join %s and %s: %s\n", argv[1], argv[2], std::strerror(errno));
        return 1;
    }
    pollfd fds[2] = {{device, POLLIN, 0}, {raw, POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0)
            return 1;
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0 || !WriteAll(fds[1 - i].fd, buffer, got))
                return 0;
        }
    }
}
