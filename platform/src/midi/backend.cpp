/*
 * Info records each port it returns under its direction and index, and PortAt prefers that record,
 * so an open reaches the port last looked at rather than a newcomer now listed at that index.
 */
#include "backend.h"

namespace platform::midi {

namespace {

std::size_t Slot(Direction direction)
{
    return direction == Direction::In ? 0 : 1;
}

}  // namespace

bool Backend::Info(Direction direction, UINT index, PortInfo& info)
{
    if (!Listed(direction, index, info))
        return false;
    std::lock_guard<std::mutex> lock(looksMutex_);
    looks_[Slot(direction)][index] = info;
    return true;
}

bool Backend::PortAt(Direction direction, UINT index, PortInfo& port)
{
    {
        std::lock_guard<std::mutex> lock(looksMutex_);
        const auto& looks = looks_[Slot(direction)];
        if (const auto look = looks.find(index); look != looks.end()) {
            port = look->second;
            return true;
        }
    }
    // No look at this index yet, so the list as it is now decides.
    return Listed(direction, index, port);
}

}  // namespace platform::midi
