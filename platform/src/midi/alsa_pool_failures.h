#pragma once
// How many events the kernel refused to a sequencer client's input queue
// for want of room, as its list of clients says: reading the queue tells
// only that events were dropped, not how many.
#include <optional>
#include <string>

namespace platform::midi {

// The refusals that the client's input pool counted, from the text of the
// kernel's list of clients; none when it does not list them.
std::optional<unsigned long> InputPoolFailures(const std::string& clients, int client);
// The same, from the list as it is now.
std::optional<unsigned long> ReadInputPoolFailures(int client);

}  // namespace platform::midi
