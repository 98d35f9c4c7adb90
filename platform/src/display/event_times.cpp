#include "event_times.h"

#include <cstdint>

namespace platform::detail {

DWORD DesktopEventClock::MessageTime(DWORD desktopMs, DWORD nowMs)
{
    // Differences of wrapping clocks: signed, modulo 2^32.
    const DWORD gap = nowMs - desktopMs;
    if (!offset_ || static_cast<std::int32_t>(gap - *offset_) < 0)
        offset_ = gap;
    return desktopMs + *offset_;
}

}  // namespace platform::detail
