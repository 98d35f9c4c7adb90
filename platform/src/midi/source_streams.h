#pragma once
// Keeps apart the byte streams that several senders put into one input
// port, as separate cables would: each sender has its own running status
// and System Exclusive message, and the sink gets every message whole, so
// that nothing one sender sends can cut into another's message.
#include "backend.h"
#include "stream_parser.h"

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

namespace platform::midi {

class SourceStreams
{
public:
    // System Exclusive held back until its end, at most; beyond it a
    // message goes on as it comes while the others' wait. Also the most
    // that waits for each sender.
    static constexpr std::size_t kHeldBytes = 65536;

    explicit SourceStreams(InputSink& sink);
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

private:
    class Stream;

    // A sender's message, whole or cut by its own next status byte: to the
    // sink, or, while another's long message goes through, kept back until
    // it has. onWire: the bytes it took on the wire, fewer under running
    // status.
    void Hand(int source, const BYTE* data, std::size_t size, std::size_t onWire);
    // Whether the sender's long message may go through the sink as it
    // comes; false while another's does.
    bool TakeSink(int source);
    // The long message going through ended: what waited goes on.
    void ReleaseSink();
    // Hands the sender's bytes to the sink.
    void Pass(int source, const BYTE* data, std::size_t size);
    // Bytes dropped rather than mixed with another sender's, counted.
    void Drop(std::size_t size);

    static constexpr int kNoSource = -1;

    InputSink& sink_;
    std::map<int, std::unique_ptr<Stream>> streams_;
    // Whole messages held while another sender's long message goes
    // through, by sender; a sender that went keeps its own.
    std::map<int, std::vector<BYTE>> waiting_;
    int insideOf_ = kNoSource;  // the sender whose unfinished message the sink is inside
    int through_ = kNoSource;   // the sender whose long message is going through
};

}  // namespace platform::midi
