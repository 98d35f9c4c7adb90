#include "cable_pacer.h"

#include <algorithm>

namespace platform::midi {

CablePacer::CablePacer(std::size_t bufferBytes, std::size_t bytesPerSecond)
    : bufferBytes_(bufferBytes), bytesPerSecond_(bytesPerSecond)
{}

CablePacer::Clock::duration CablePacer::Reserve(std::size_t bytes, Clock::time_point now)
{
    using Seconds = std::chrono::duration<double>;
    const double rate = static_cast<double>(bytesPerSecond_);
    if (now > levelAt_) {
        level_ = std::max(0.0, level_ - Seconds(now - levelAt_).count() * rate);
        levelAt_ = now;
    }
    // The bytes go once the cable has made room for them, after any
    // reserved before them.
    const double over = level_ + static_cast<double>(bytes) - static_cast<double>(bufferBytes_);
    if (over > 0) {
        levelAt_ += std::chrono::ceil<Clock::duration>(Seconds(over / rate));
        level_ -= over;
    }
    level_ += static_cast<double>(bytes);
    return levelAt_ - now;
}

}  // namespace platform::midi
