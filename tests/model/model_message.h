#pragma once
// A message of the device's own System Exclusive family: the six header
// bytes with the channel in the third, then tail.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

inline std::vector<std::uint8_t> ModelMessage(std::uint8_t channel, std::initializer_list<std::uint8_t> tail)
{
    // Sized once and filled: an insert that grows the vector makes GCC 12 at
    // -O2 see a copy past the six header bytes that never happens.
    const std::array<std::uint8_t, 6> head{0xF0, 0x7D, static_cast<std::uint8_t>(0x30 | channel), 0x00, 0x01, 0x6E};
    std::vector<std::uint8_t> message(head.size() + tail.size());
    std::copy(tail.begin(), tail.end(), std::copy(head.begin(), head.end(), message.begin()));
    return message;
}
