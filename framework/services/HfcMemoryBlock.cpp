/*
 * Keeps a byte buffer on the HfcHeap; the constructors, copying and assignment all go through
 * Assign, which sizes the block with Resize before copying into it. Resize is the only method that
 * moves the pointer or changes the size, and it updates them only after the heap agrees, so a
 * refusal leaves the block as it was. Reserve and Append are thin layers over Resize.
 */
#include "framework/services/HfcMemoryBlock.h"

#include "framework/services/HfcHeap.h"

#include <cstring>
#include <limits>

CHfcMemoryBlock::CHfcMemoryBlock(std::int32_t size, bool zeroFill)
{
    Resize(size, zeroFill);
}

CHfcMemoryBlock::CHfcMemoryBlock(const void* bytes, std::int32_t size)
{
    Assign(bytes, size);
}

CHfcMemoryBlock::CHfcMemoryBlock(const CHfcMemoryBlock& other)
{
    Assign(other.m_data, other.m_size);
}

CHfcMemoryBlock& CHfcMemoryBlock::operator=(const CHfcMemoryBlock& other)
{
    // Without this check Assign would memcpy the block onto itself.
    if (this != &other)
        Assign(other.m_data, other.m_size);
    return *this;
}

CHfcMemoryBlock::~CHfcMemoryBlock()
{
    HfcFree(m_data);
}

bool CHfcMemoryBlock::Assign(const void* bytes, std::int32_t size)
{
    if (bytes == nullptr || size < 1)
        return Resize(0, false);
    if (!Resize(size, false))
        return false;
    std::memcpy(m_data, bytes, static_cast<std::size_t>(size));
    return true;
}

bool CHfcMemoryBlock::Resize(std::int32_t newSize, bool zeroFill)
{
    // An equal size makes no heap call and ignores zeroFill, so Resize(0) on an empty block
    // returns at once.
    if (newSize == m_size)
        return true;
    if (newSize <= 0) {
        HfcFree(m_data);
        m_data = nullptr;
        m_size = 0;
        return true;
    }
    auto* grown = static_cast<std::uint8_t*>(HfcRealloc(m_data, static_cast<std::size_t>(newSize)));
    // Out of memory: realloc has left the old bytes where they were.
    if (grown == nullptr)
        return false;
    // Only the new tail, from the old size up, is cleared; growing 10 to 16 bytes zeroes bytes 10
    // to 15.
    if (zeroFill && newSize > m_size)
        std::memset(grown + m_size, 0, static_cast<std::size_t>(newSize - m_size));
    // The members change only after the reallocation succeeded.
    m_data = grown;
    m_size = newSize;
    return true;
}

bool CHfcMemoryBlock::Reserve(std::int32_t size, bool zeroFill)
{
    return size <= m_size || Resize(size, zeroFill);
}

bool CHfcMemoryBlock::Append(const void* bytes, std::int32_t count)
{
    if (bytes == nullptr || count <= 0)
        return true;
    // Compares without forming the sum, which could overflow: with size 2147483600 a count of 100
    // is refused.
    if (count > std::numeric_limits<std::int32_t>::max() - m_size)
        return false;
    // Saved before Resize changes m_size, so the copy lands right after the old bytes.
    const std::int32_t oldSize = m_size;
    if (!Resize(oldSize + count, false))
        return false;
    std::memcpy(m_data + oldSize, bytes, static_cast<std::size_t>(count));
    return true;
}
