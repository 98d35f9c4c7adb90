#include "alsa_client.h"

#include "alsa_pool_failures.h"
#include "no_sequencer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

namespace platform::midi {

namespace {

// Events the kernel holds for us before it drops: a driver's buffer, not
// the small default pool that a burst of notes overflows.
constexpr std::size_t kInputPoolCells = 2000;
// The library's read buffer holds the longest event the pool accepts (an
// event and its data take the whole pool at most; twice that whatever size
// the kernel's cells have): an event that does not fit can never be read.
constexpr std::size_t kReadBufferBytes = 2 * kInputPoolCells * sizeof(snd_seq_event_t);

bool HasCaps(unsigned int caps, unsigned int wanted)
{
    return (caps & wanted) == wanted;
}

void Quiet(const char*, int, const char*, int, const char*, ...)
{}

// The id the system gave the sound card; empty when it cannot be read.
std::string CardId(int card)
{
    snd_ctl_t* control = nullptr;
    if (snd_ctl_open(&control, ("hw:" + std::to_string(card)).c_str(), SND_CTL_NONBLOCK) < 0)
        return {};
    snd_ctl_card_info_t* info;
    snd_ctl_card_info_alloca(&info);
    std::string id;
    if (snd_ctl_card_info(control, info) >= 0)
        id = snd_ctl_card_info_get_id(info);
    snd_ctl_close(control);
    return id;
}

}  // namespace

AlsaClient::AlsaClient()
{
    // The library's own complaint names its source lines; a machine without
    // a sequencer has no ports, and the user is told why in plain words.
    snd_lib_error_set_handler(Quiet);
    const int opened = snd_seq_open(&seq_, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    snd_lib_error_set_handler(nullptr);
    if (opened < 0) {
        seq_ = nullptr;
        TellWhyNoSequencer(opened);
        return;
    }
    snd_seq_set_client_name(seq_, kAlsaClientName);
    snd_seq_set_client_pool_input(seq_, kInputPoolCells);
    snd_seq_set_input_buffer_size(seq_, kReadBufferBytes);
    id_ = snd_seq_client_id(seq_);
    poolFailures_ = ReadInputPoolFailures(id_).value_or(0);
    wake_ = eventfd(0, EFD_CLOEXEC);
    nudge_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ >= 0 && nudge_ >= 0)
        reader_ = std::thread([this] { ReadLoop(); });
}

AlsaClient::~AlsaClient()
{
    if (reader_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake_, &one, sizeof one);
        reader_.join();
    }
    if (wake_ >= 0)
        close(wake_);
    if (nudge_ >= 0)
        close(nudge_);
    if (seq_ != nullptr)
        snd_seq_close(seq_);
}

int AlsaClient::CreatePort(const char* name, unsigned int caps)
{
    if (seq_ == nullptr || !reader_.joinable())
        return -1;
    const int port =
        snd_seq_create_simple_port(seq_, name, caps, SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    return port < 0 ? -1 : port;
}

void AlsaClient::DeletePort(int port)
{
    if (port >= 0)
        snd_seq_delete_simple_port(seq_, port);
}

void AlsaClient::Receive(int port, Receiver& receiver)
{
    receivers_.Receive(port, receiver);
}

void AlsaClient::StopReceiving(int port)
{
    receivers_.StopReceiving(port);
}

int AlsaClient::Output(snd_seq_event_t& event)
{
    std::lock_guard<std::mutex> lock(outputMutex_);
    return snd_seq_event_output_direct(seq_, &event);
}

void AlsaClient::Nudge()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(nudge_, &one, sizeof one);
}

void AlsaClient::ReadLoop()
{
    constexpr std::size_t kOwn = 2;  // wake_ and nudge_
    std::vector<pollfd> fds(static_cast<std::size_t>(snd_seq_poll_descriptors_count(seq_, POLLIN)) + kOwn);
    fds[0] = pollfd{wake_, POLLIN, 0};
    fds[1] = pollfd{nudge_, POLLIN, 0};
    snd_seq_poll_descriptors(seq_, fds.data() + kOwn, static_cast<unsigned int>(fds.size() - kOwn), POLLIN);
    int timeoutMs = -1;
    for (;;) {
        if (poll(fds.data(), fds.size(), timeoutMs) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents & POLLIN)
            return;
        if (fds[1].revents & POLLIN) {
            std::uint64_t nudges = 0;
            [[maybe_unused]] const ssize_t taken = read(nudge_, &nudges, sizeof nudges);
        }
        const bool queueThere = fds.size() > kOwn;
        const bool readable =
            std::any_of(fds.begin() + kOwn, fds.end(), [](const pollfd& fd) { return (fd.revents & POLLIN) != 0; });
        const AlsaReceivers::Wake wake = receivers_.Serve(queueThere ? this : nullptr, readable);
        timeoutMs = wake.timeoutMs;
        // A sequencer that has gone away: wait only for the end.
        if (wake.queueGone)
            fds.resize(kOwn);
    }
}

int AlsaClient::Next(snd_seq_event_t*& event)
{
    return snd_seq_event_input(seq_, &event);
}

std::size_t AlsaClient::RefusedSinceLastLook()
{
    // The sequencer empties the queue as it says that it was full, so the
    // events it had taken are lost too: the refusals are the least lost.
    return RefusedSince(poolFailures_, ReadInputPoolFailures(id_));
}

void AlsaClient::DropAll()
{
    snd_seq_drop_input(seq_);
}

void AlsaClient::List(std::vector<ListedPort>& inputs, std::vector<ListedPort>& outputs) const
{
    inputs.clear();
    outputs.clear();
    if (seq_ == nullptr)
        return;
    snd_seq_client_info_t* client;
    snd_seq_port_info_t* port;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    const int self = getpid();
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(seq_, client) >= 0) {
        const int clientId = snd_seq_client_info_get_client(client);
        if (clientId == SND_SEQ_CLIENT_SYSTEM || clientId == id_ || snd_seq_client_info_get_pid(client) == self)
            continue;
        const int card = snd_seq_client_info_get_card(client);
        const int systemNumber = card >= 0 ? CardNumber(CardId(card)) : 0;
        snd_seq_port_info_set_client(port, clientId);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(seq_, port) >= 0) {
            const unsigned int caps = snd_seq_port_info_get_capability(port);
            if (caps & SND_SEQ_PORT_CAP_NO_EXPORT)
                continue;
            ListedPort entry;
            entry.info.name = snd_seq_port_info_get_name(port);
            if (entry.info.name.empty())
                entry.info.name = snd_seq_client_info_get_name(client);
            entry.info.address = PortAddress{clientId, snd_seq_port_info_get_port(port)};
            entry.systemNumber = systemNumber;
            if (HasCaps(caps, SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ))
                inputs.push_back(entry);
            if (HasCaps(caps, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE))
                outputs.push_back(entry);
        }
    }
}

}  // namespace platform::midi
