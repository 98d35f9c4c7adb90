#pragma once
// A wait for a condition rather than for a time.
#include <chrono>
#include <thread>

namespace test_support {

// Asks done() every `between` until it holds; false once the patience has
// run out without it. Only a test that fails waits that long.
template <typename Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds patience,
               std::chrono::milliseconds between = std::chrono::milliseconds(100))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(between);
    }
    return true;
}

}  // namespace test_support
