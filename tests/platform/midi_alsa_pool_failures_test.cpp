// The events the kernel refused to a client's input queue, read from its
// list of clients: the count of the client's input pool, never that of its
// output pool or of another client.
#include "platform/src/midi/alsa_pool_failures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::midi::InputPoolFailures;

constexpr const char* kClients = R"(Client info
  cur  clients : 4
  peak clients : 4
  max  clients : 192

Client   0 : "System" [Kernel]
  Port   0 : "Timer" (Rwe-)
  Port   1 : "Announce" (R-e-)
Client  14 : "Midi Through" [Kernel]
  Port   0 : "Midi Through Port-0" (RWe-)
  Output pool :
    Pool size          : 500
    Alloc failures     : 3
Client 128 : "VQ-700Z Sound Editor" [User Legacy]
  Port   0 : "VQ-700Z Sound Editor MIDI In" (-We-)
    Connected From: 20:0
  Output pool :
    Pool size          : 500
    Cells in use       : 0
    Peak cells in use  : 3
    Alloc success      : 40
    Alloc failures     : 7
  Input pool :
    Pool size          : 2000
    Cells in use       : 0
    Peak cells in use  : 2000
    Alloc success      : 2689
    Alloc failures     : 17311
Client 129 : "Other Program" [User Legacy]
  Port   0 : "Other Program" (RWe-)
  Input pool :
    Pool size          : 200
    Alloc failures     : 99
)";

TEST(AlsaPoolFailuresTest, TheClientsInputPoolCountsItsRefusals)
{
    const struct
    {
        int client;
        std::optional<unsigned long> failures;
    } cases[] = {
        {128, 17311},         // after its output pool's count
        {129, 99},            // the last client listed
        {14, std::nullopt},   // a client with no input pool
        {130, std::nullopt},  // not listed
    };
    for (const auto& entry : cases)
        EXPECT_EQ(InputPoolFailures(kClients, entry.client), entry.failures) << entry.client;
    EXPECT_EQ(InputPoolFailures("", 128), std::nullopt) << "a machine without the list";
}

// The queue said that it refused events: the count's growth says how many,
// at least one; a count that cannot be read says nothing of how many.
TEST(AlsaPoolFailuresTest, RefusalsSinceTheLastLook)
{
    using platform::midi::RefusedSince;
    const struct
    {
        unsigned long counted;
        std::optional<unsigned long> now;
        std::size_t refused;
        unsigned long countedAfter;
    } cases[] = {
        {100, 17411, 17311, 17411},
        {100, 100, 1, 100},
        {100, std::nullopt, 0, 100},
    };
    for (const auto& entry : cases) {
        unsigned long counted = entry.counted;
        EXPECT_EQ(RefusedSince(counted, entry.now), entry.refused) << entry.now.value_or(0);
        EXPECT_EQ(counted, entry.countedAfter);
    }
}

}  // namespace
