#pragma once
// How many events the kernel refused to a sequencer client's input queue
// for want of room, as its list of clients says: reading the queue tells
// only that events were dropped, not how many, and the library's count of
// a client's lost events counts only events that bounced back to their
// sender, never those refused to its queue.
#include <cstddef>
#include <optional>
#include <string>

namespace platform::midi {

// The refusals that the client's input pool counted, from the text of the
// kernel's list of clients; none when it does not list them.
std::optional<unsigned long> InputPoolFailures(const std::string& clients, int client);
// The same, from the list as it is now.
std::optional<unsigned long> ReadInputPoolFailures(int client);
// The refusals since the count was `counted`, which becomes `now`: at least
// one, as the queue said that it refused; 0 when the list could not be read
// and how many is unknown.
std::size_t RefusedSince(unsigned long& counted, std::optional<unsigned long> now);

}  // namespace platform::midi
