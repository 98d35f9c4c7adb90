#pragma once
// Holds a sender to the pace of a MIDI cable once the receiving port's
// buffer is full: a bucket of bufferBytes that the cable empties at
// bytesPerSecond. A burst up to the buffer goes at once; more waits.
#include <chrono>
#include <cstddef>

namespace platform::midi {

class CablePacer
{
public:
    using Clock = std::chrono::steady_clock;

    // The raw MIDI port's buffer and 31,250 baud with start and stop bits.
    static constexpr std::size_t kBufferBytes = 4096;
    static constexpr std::size_t kBytesPerSecond = 3125;

    explicit CablePacer(std::size_t bufferBytes = kBufferBytes, std::size_t bytesPerSecond = kBytesPerSecond);

    // Puts bytes (at most the buffer) in the bucket and answers how long
    // after now they may go so that the buffer never overflows.
    Clock::duration Reserve(std::size_t bytes, Clock::time_point now);
    // The most one Reserve takes.
    std::size_t BufferBytes() const { return bufferBytes_; }

private:
    const std::size_t bufferBytes_;
    const std::size_t bytesPerSecond_;
    double level_ = 0;  // bytes in the buffer at levelAt_
    Clock::time_point levelAt_{};
};

}  // namespace platform::midi
