/*
 * Finds one client's input-pool allocation failures in the kernel's text list of sequencer
 * clients, and turns two successive counts into the number refused between them.
 * ReadInputPoolFailures reads the list from /proc and hands the text to the parser; a file that
 * cannot be read gives empty text and so no count.
 */
#include "alsa_pool_failures.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform::midi {

std::optional<unsigned long> InputPoolFailures(const std::string& clients, int client)
{
    std::istringstream lines(clients);
    bool ours = false;
    bool inputPool = false;
    for (std::string line; std::getline(lines, line);) {
        int number = 0;
        // Each "Client N :" header starts a block; only the wanted client's block is searched, and
        // the pool flag resets at every header.
        if (std::sscanf(line.c_str(), "Client %d :", &number) == 1) {
            ours = number == client;
            inputPool = false;
            continue;
        }
        if (!ours)
            continue;
        // The output pool's counts come first under the same names.
        if (line.find(" pool :") != std::string::npos)
            inputPool = line.find("Input pool") != std::string::npos;
        unsigned long failures = 0;
        if (inputPool && std::sscanf(line.c_str(), " Alloc failures : %lu", &failures) == 1)
            return failures;
    }
    return std::nullopt;
}

std::size_t RefusedSince(unsigned long& counted, std::optional<unsigned long> now)
{
    if (!now)
        return 0;
    // A count that did not grow still gives 1, since the queue said it refused: counted 5 and now
    // 8 gives 3, counted 8 and now 8 gives 1.
    const std::size_t refused = *now > counted ? *now - counted : 1;
    counted = *now;
    return refused;
}

std::optional<unsigned long> ReadInputPoolFailures(int client)
{
    std::ifstream file("/proc/asound/seq/clients");
    std::stringstream text;
    text << file.rdbuf();
    return InputPoolFailures(text.str(), client);
}

}  // namespace platform::midi
