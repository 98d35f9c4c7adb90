// Desktop input times on the message clock: two presses keep the gap the
// desktop gave them however late each is read, across either clock's wrap.
#include "platform/src/display/event_times.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::detail::DesktopEventClock;

struct Read
{
    DWORD desktopMs;
    DWORD nowMs;
    DWORD expected;
};

TEST(DesktopEventClockTest, EventsKeepTheDesktopsGapsWhenReadLate)
{
    struct Case
    {
        const char* what;
        std::vector<Read> reads;
    };
    const Case cases[] = {
        {"read at once, then late", {{1000, 51000, 51000}, {1200, 51900, 51200}, {1300, 51950, 51300}}},
        // A first read late shows too large an offset; a prompt read narrows it.
        {"first read late", {{1000, 51300, 51300}, {1100, 51100, 51100}, {1400, 52000, 51400}}},
        {"desktop clock wraps", {{0xFFFFFF00u, 7000, 7000}, {0xFFFFFFF0u, 7800, 7240}, {0x40u, 7900, 7320}}},
        {"message clock wraps", {{500, 0xFFFFFF00u, 0xFFFFFF00u}, {700, 0x50u, 0xFFFFFFC8u}, {900, 0x100u, 0x90u}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopEventClock clock;
        for (const Read& read : c.reads)
            EXPECT_EQ(clock.MessageTime(read.desktopMs, read.nowMs), read.expected) << read.desktopMs;
    }
}

}  // namespace
