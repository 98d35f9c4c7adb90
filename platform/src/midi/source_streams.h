#pragma once
// Keeps apart the byte streams that several senders put into one input
// port, as separate cables would: each sender has its own running status
// and System Exclusive message, and the sink gets every message whole, so
// that nothing one sender sends can cut into another's message.
#include "backend.h"
#include "stream_parser.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::midi {

// What the streams ask of the system they run on.
class Senders
{
public:
    virtual ~Senders() = default;
    virtual std::uint64_t NowMs() const = 0;
    // Whether the sender's port is still there.
    virtual bool IsThere(int source) const = 0;
    // How the user knows the sender's port.
    virtual std::string Name(int source) const = 0;
};

class SourceStreams
{
public:
    // System Exclusive held back until its end, at most; beyond it a
    // message goes on as it comes while the others' wait. Also the most
    // that waits for each sender.
    static constexpr std::size_t kHeldBytes = 65536;
    // Silence inside a message going through after which it is cut off, so
    // that a sender that hangs cannot hold up the others for ever: far
    // longer than any pause between a sender's bytes (a cable carries one
    // every 0.32 ms), short against the 5 s a device's reply may take.
    // Also how long what waits for room in the sink's buffers may wait.
    static constexpr std::uint64_t kSilenceLimitMs = 1000;

    SourceStreams(InputSink& sink, const Senders& senders, std::uint64_t silenceLimitMs = kSilenceLimitMs);
    ~SourceStreams();
    SourceStreams(const SourceStreams&) = delete;
    SourceStreams& operator=(const SourceStreams&) = delete;

    // Bytes from one sender, in the order it sent them.
    void Feed(int source, const BYTE* data, std::size_t size);
    // The sender's port went: what it left unfinished is dropped and
    // counted, also the part of a long message the sink holds, so that
    // nothing of it reaches the port ahead of the next sender at its
    // address. Its whole messages still waiting go on.
    void Forget(int source);
    // The system emptied the port's queue: every unfinished message lost
    // bytes and is cut off, every sender's running status is forgotten,
    // and a sender whose port went may have had its going emptied away too.
    void Overflowed();
    // Cuts a message gone silent past the limit and hands on what waited
    // as the sink has room. When to call again at the latest, if anything
    // still waits; call also whenever the sink got room.
    std::optional<std::uint64_t> Tick();

private:
    class Stream;

    // A sender's message, whole or cut by its own next status byte: to the
    // sink, or, while another's long message goes through or the sender's
    // earlier ones wait for room, kept back until they have. onWire: the
    // bytes it took on the wire, fewer under running status.
    void Hand(int source, const BYTE* data, std::size_t size, std::size_t onWire);
    // Whether the sender's long message may go through the sink as it
    // comes; false while another's does.
    bool TakeSink(int source);
    // The long message going through ended.
    void ReleaseSink();
    // Drops the part of the message going through that the sink has, the
    // rest as it comes, and lets what waited go on.
    void CutThrough();
    // Hands on what waited while the sink has room for it, or once it has
    // waited the limit in vain.
    void HandOnWaiting();
    // Hands the sender's bytes to the sink.
    void Pass(int source, const BYTE* data, std::size_t size);
    // Bytes dropped rather than mixed with another sender's, counted.
    void Drop(std::size_t size);

    static constexpr int kNoSource = -1;

    InputSink& sink_;
    const Senders& senders_;
    const std::uint64_t silenceLimitMs_;
    std::map<int, std::unique_ptr<Stream>> streams_;
    // Whole messages held while another sender's long message goes through
    // or until the sink has room, by sender, in its order; short messages
    // side by side share one entry. A sender that went keeps its own.
    std::map<int, std::deque<std::vector<BYTE>>> waiting_;
    std::map<int, std::size_t> waitingBytes_;
    int insideOf_ = kNoSource;          // the sender whose unfinished message the sink is inside
    int through_ = kNoSource;           // the sender whose long message is going through
    std::uint64_t throughHeardMs_ = 0;  // when its last byte came
    std::uint64_t handedOnMs_ = 0;      // when what waits last went on or began to wait for room
};

}  // namespace platform::midi
