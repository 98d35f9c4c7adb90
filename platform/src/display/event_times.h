#pragma once
// When desktop input happened, on the message clock. The desktop stamps its
// input with a clock of its own (milliseconds, 32 bits, wrapping); input is
// read later, after whatever kept the message thread busy, so reading time
// says nothing about how far apart two presses were.
#include <platform/types.h>

#include <optional>

namespace platform::detail {

class DesktopEventClock
{
public:
    // The message-clock time of an event the desktop stamped desktopMs,
    // read at nowMs. An event is never read before it happens, so the
    // smallest gap seen between the two clocks is their offset; a late
    // read only ever gives a larger one.
    DWORD MessageTime(DWORD desktopMs, DWORD nowMs);

private:
    std::optional<DWORD> offset_;
};

}  // namespace platform::detail
