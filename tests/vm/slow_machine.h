#pragma once
// What the tests in the virtual machine do about a host that runs it
// slowly: a sender there pauses, and input comes late, as long as the host
// holds the machine up, which no patience of the test's can tell from a
// hang while things still move.
#include "../support/WaitUntil.h"

#include <chrono>
#include <cstdint>

// The input's limit on a silent sender for the tests that are not about
// it: longer than any run.
inline constexpr std::uint64_t kSilenceLimitBeyondAnyRunMs = 3'600'000;

// Asks done() every `between`; false once progress() kept one value for
// the whole patience without done() holding.
template <typename Done, typename Progress>
bool WaitWhileProgressing(Done&& done, Progress&& progress, std::chrono::milliseconds patience,
                          std::chrono::milliseconds between)
{
    for (auto seen = progress();;) {
        if (!test_support::WaitUntil([&] { return done() || progress() != seen; }, patience, between))
            return false;
        if (done())
            return true;
        seen = progress();
    }
}
