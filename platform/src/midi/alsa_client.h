#pragma once
// The editor's one ALSA sequencer client: other programs see it by the
// editor's name, with a port for each port the editor has open. One thread
// reads what arrives at its ports and hands it to the port it came to.
#include "alsa_receivers.h"
#include "backend.h"
#include "twin_names.h"

#include <alsa/asoundlib.h>

#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::midi {

// How the editor and its ports show in other programs' lists.
inline constexpr const char* kAlsaClientName = "VQ-700Z Sound Editor";
inline constexpr const char* kAlsaInPortName = "VQ-700Z Sound Editor MIDI In";
inline constexpr const char* kAlsaOutPortName = "VQ-700Z Sound Editor MIDI Out";
// Bytes per sequencer event that the library's coder takes apart or puts
// together: longer System Exclusive goes out in pieces.
inline constexpr std::size_t kAlsaEventBytes = 256;

class AlsaClient final : private InputQueue
{
public:
    using Receiver = AlsaReceivers::Receiver;

    AlsaClient();
    ~AlsaClient() override;
    AlsaClient(const AlsaClient&) = delete;
    AlsaClient& operator=(const AlsaClient&) = delete;

    // Null when the sequencer could not be opened; standard error said why.
    snd_seq_t* get() const { return seq_; }
    int id() const { return id_; }

    // The port's number, or -1 when refused.
    int CreatePort(const char* name, unsigned int caps);
    void DeletePort(int port);
    // Events that arrive at the port go to the receiver until StopReceiving
    // returns, which waits out a delivery in progress.
    void Receive(int port, Receiver& receiver);
    void StopReceiving(int port);
    // Sends one event; from any thread.
    int Output(snd_seq_event_t& event);
    // Has the receivers' Tick called soon; from any thread, without waiting.
    void Nudge();

    // The ports others can read from (our inputs) and write to (our outputs)
    // as they are now, sorted by client and port, under their own names;
    // this process's own clients are left out.
    void List(std::vector<ListedPort>& inputs, std::vector<ListedPort>& outputs) const;

private:
    void ReadLoop();
    int Next(snd_seq_event_t*& event) override;
    std::size_t RefusedSinceLastLook() override;
    void DropAll() override;

    snd_seq_t* seq_ = nullptr;
    int id_ = -1;
    int wake_ = -1;   // ends the reading thread
    int nudge_ = -1;  // has it run the receivers' Tick
    std::thread reader_;
    AlsaReceivers receivers_;
    unsigned long poolFailures_ = 0;  // refusals the input pool counted, at the last look
    // The library puts long events together in a buffer of the handle.
    std::mutex outputMutex_;
};

}  // namespace platform::midi
