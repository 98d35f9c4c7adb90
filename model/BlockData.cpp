/*
 * Builds and reads the 32-byte header that a CBlockData keeps at the front of its memory block: 16
 * marker bytes, then four little-endian 32-bit words for the kind, the program number, the part
 * index and the extra word. WriteHeader replaces the block's content with a fresh header. The
 * readers count the bytes as a header only when the block is long enough and its marker equals the
 * one listed for the kind stored at offset 16. A block without one reads as kind 0, and all of it
 * is payload.
 */
#include "model/BlockData.h"

#include <cstring>

namespace {

// The words follow the 16 marker bytes, 4 bytes each, so the last one ends at 32, which is
// kBlockHeaderSize.
constexpr int kKindOffset = 16;
constexpr int kProgramOffset = 20;
constexpr int kPartOffset = 24;
constexpr int kExtraOffset = 28;

// Each kind's name padded with blanks to 15 characters and a zero; the
// ribbon's name ends in a tab and zeros instead.
constexpr char kMarkers[kBlockKindCount][kBlockMarkerSize] = {
    {'Q', '4', '7', '3', '0', '0', 'N', 'u', 'l', 'l', ' ', ' ', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'P', 'r', 'o', 'g', 'S', 'e', 't', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'P', 'r', 'o', 'g', 'r', 'a', 'm', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'T', 'i', 'm', 'b', 'r', 'e', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'M', 'f', 'x', ' ', ' ', ' ', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'M', 'f', 'x', 'S', 'e', 't', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'V', 'o', 'c', 'o', 'd', 'e', 'r', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'A', 'r', 'p', ' ', ' ', ' ', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'G', 'l', 'o', 'b', 'a', 'l', ' ', ' ', ' ', 0},
    {'Q', '4', '7', '3', '0', '0', 'R', 'i', 'b', 'b', 'o', 'n', '\t', 0, 0, 0},
};

// Stores the lowest byte first: 0x01020304 becomes 04 03 02 01.
void PutWord(std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

const char* GetBlockMarker(std::uint32_t kind)
{
    // Any kind of 10 or more has no marker, so a header naming one is never recognised.
    return kind < kBlockKindCount ? kMarkers[kind] : nullptr;
}

bool CBlockData::WriteHeader(std::uint32_t kind, std::uint32_t programNumber, std::uint32_t partIndex,
                             std::uint32_t extraWord, const char* marker)
{
    // Zero-filled, so with a null marker the first 16 bytes stay zero.
    std::uint8_t header[kBlockHeaderSize] = {};
    if (marker != nullptr)
        std::memcpy(header, marker, kBlockMarkerSize);
    PutWord(header + kKindOffset, kind);
    PutWord(header + kProgramOffset, programNumber);
    PutWord(header + kPartOffset, partIndex);
    PutWord(header + kExtraOffset, extraWord);
    return Assign(header, kBlockHeaderSize);
}

std::uint32_t CBlockData::HeaderWord(int offset) const
{
    std::uint32_t value = 0;
    // Reverses PutWord by reading from byte 3 down to byte 0. The caller must ensure offset + 4
    // bytes lie inside the block.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | GetData()[offset + i];
    return value;
}

bool CBlockData::HasHeader() const
{
    // Checked first, because HeaderWord reads bytes 16 to 19.
    if (GetSize() < kBlockHeaderSize)
        return false;
    const char* marker = GetBlockMarker(HeaderWord(kKindOffset));
    return marker != nullptr && std::memcmp(GetData(), marker, kBlockMarkerSize) == 0;
}

std::uint32_t CBlockData::GetKind() const
{
    return HasHeader() ? HeaderWord(kKindOffset) : kBlockNull;
}

std::uint32_t CBlockData::GetPartIndex() const
{
    return HasHeader() ? HeaderWord(kPartOffset) : 0;
}

const std::uint8_t* CBlockData::GetPayload() const
{
    // A 100-byte block with a header gives a payload of 68 bytes from offset 32; without one, all
    // 100 bytes from offset 0.
    return HasHeader() ? GetData() + kBlockHeaderSize : GetData();
}

std::int32_t CBlockData::GetPayloadSize() const
{
    return HasHeader() ? GetSize() - kBlockHeaderSize : GetSize();
}
