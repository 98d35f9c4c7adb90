// The pace of a sender into a raw MIDI port: a burst up to the port's
// buffer goes at once, more goes at the cable's speed.
#include "platform/src/midi/cable_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>

namespace {

using platform::midi::CablePacer;
using namespace std::chrono_literals;
using Clock = CablePacer::Clock;

// Sends size bytes in pieces as a writer that sleeps as it is told would,
// starting at start; answers when the last piece went.
Clock::time_point SendAll(CablePacer& pacer, Clock::time_point start, std::size_t size, std::size_t piece)
{
    Clock::time_point now = start;
    for (std::size_t sent = 0; sent < size; sent += piece)
        now += pacer.Reserve(std::min(piece, size - sent), now);
    return now;
}

double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

TEST(CablePacerTest, BurstsUpToTheBufferGoAtOnceAndTheRestAtCableSpeed)
{
    const struct
    {
        std::size_t size;
        std::size_t piece;
        double seconds;  // until the last piece may go
    } cases[] = {
        {14, 14, 0},
        {430, 256, 0},
        {4096, 256, 0},
        {4096 + 256, 256, 256 / 3125.0},
        {8192, 256, 4096 / 3125.0},
        {65536, 256, (65536 - 4096) / 3125.0},
        {65536, 3, (65536 - 4096) / 3125.0},
    };
    const Clock::time_point start = Clock::time_point{} + 1h;
    for (const auto& c : cases) {
        CablePacer pacer;
        EXPECT_NEAR(SecondsBetween(start, SendAll(pacer, start, c.size, c.piece)), c.seconds, 0.001)
            << c.size << " bytes in pieces of " << c.piece;
    }
}

TEST(CablePacerTest, TheBufferEmptiesAtCableSpeedBetweenBursts)
{
    CablePacer pacer;
    const Clock::time_point start = Clock::time_point{} + 1h;
    ASSERT_EQ(pacer.Reserve(4096, start), Clock::duration::zero());
    // Half a buffer later, half of it has room again: that much goes at
    // once and one byte more waits for the cable.
    const Clock::time_point later = start + std::chrono::microseconds(2048 * 1000000 / 3125);
    EXPECT_EQ(pacer.Reserve(2048, later), Clock::duration::zero());
    EXPECT_NEAR(std::chrono::duration<double>(pacer.Reserve(1, later)).count(), 1 / 3125.0, 1e-6);
    // Once the cable has drained everything, a whole buffer goes at once.
    EXPECT_EQ(pacer.Reserve(4096, later + 10s), Clock::duration::zero());
}

TEST(CablePacerTest, ASenderThatIsLateLosesNoPlaceInTheBuffer)
{
    CablePacer pacer;
    const Clock::time_point start = Clock::time_point{} + 1h;
    ASSERT_EQ(pacer.Reserve(4096, start), Clock::duration::zero());
    const Clock::duration first = pacer.Reserve(625, start);
    EXPECT_NEAR(std::chrono::duration<double>(first).count(), 0.2, 1e-6);
    // Asked again before its wait is over, the next bytes queue behind.
    const Clock::duration second = pacer.Reserve(625, start + 100ms);
    EXPECT_NEAR(std::chrono::duration<double>(second).count(), 0.3, 1e-6);
}

}  // namespace
