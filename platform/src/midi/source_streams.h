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
    // message goes on as it comes.
    static constexpr std::size_t kHeldBytes = 65536;

    explicit SourceStreams(InputSink& sink);
    ~SourceStreams();
    SourceStreams(const SourceStreams&) = delete;
    SourceStreams& operator=(const SourceStreams&) = delete;

    // Bytes from one sender, in the order it sent them.
    void Feed(int source, const BYTE* data, std::size_t size);
    // The sender's port went: what it left unfinished is dropped, also the
    // part of a long message the sink holds, so that nothing of it reaches
    // the port ahead of the next sender at its address.
    void Forget(int source);

private:
    class Stream;

    // Hands the sender's bytes to the sink.
    void Pass(int source, const BYTE* data, std::size_t size);

    static constexpr int kNoSource = -1;

    InputSink& sink_;
    std::map<int, std::unique_ptr<Stream>> streams_;
    int insideOf_ = kNoSource;  // the sender whose unfinished message the sink is inside
};

}  // namespace platform::midi
