/*
 * Reads from borrowed bytes and writes into an owned CHfcMemoryBlock. The reader clamps its
 * position and copies out only what remains. The writer keeps the size written apart from the
 * block's capacity. It grows capacity in whole steps and always keeps one spare byte, so that
 * GetBuffer can add a terminating zero.
 */
#include "framework/services/HfcMemoryStreams.h"

#include <algorithm>
#include <cstring>

// A null pointer gives an empty stream whatever size is passed, and a negative size counts as 0.
CHfcMemoryInputStream::CHfcMemoryInputStream(const void* bytes, std::int64_t size)
    : m_bytes(static_cast<const std::uint8_t*>(bytes)), m_size(bytes != nullptr ? std::max<std::int64_t>(size, 0) : 0)
{}

bool CHfcMemoryInputStream::SetPosition(std::int64_t position)
{
    m_position = std::clamp<std::int64_t>(position, 0, m_size);
    return true;
}

int CHfcMemoryInputStream::Read(void* buffer, int count)
{
    if (count <= 0)
        return 0;
    // At most the bytes between position and end are copied; at the end this is zero and nothing
    // is read.
    const std::int64_t copied = std::min<std::int64_t>(count, m_size - m_position);
    if (copied <= 0)
        return 0;
    std::memcpy(buffer, m_bytes + m_position, static_cast<std::size_t>(copied));
    m_position += copied;
    return static_cast<int>(copied);
}

CHfcMemoryOutputStream::CHfcMemoryOutputStream(std::int32_t initialCapacity, std::int64_t growthStep)
    : m_buffer(initialCapacity, false), m_step(std::max<std::int64_t>(growthStep, 16))
{}

bool CHfcMemoryOutputStream::SetPosition(std::int64_t position)
{
    if (position < 0 || position > m_size)
        return false;
    m_position = position;
    return true;
}

bool CHfcMemoryOutputStream::Write(const void* bytes, int count)
{
    if (count < 0)
        return false;
    // Always room for the terminator GetBuffer adds.
    const std::int64_t needed = m_size + count + 1;
    // Capacity is rounded up past needed to a step multiple: with step 16 and needed 20 it
    // reserves 32. The result is not checked here; the size test below catches a refused growth.
    m_buffer.Reserve(static_cast<std::int32_t>((needed / m_step + 1) * m_step), false);
    if (m_buffer.GetSize() < m_position + count + 1)
        return false;
    if (count > 0)
        std::memcpy(m_buffer.GetData() + m_position, bytes, static_cast<std::size_t>(count));
    m_position += count;
    // A write after seeking back overwrites in place, and the size grows only past its old end.
    m_size = std::max(m_size, m_position);
    return true;
}

std::uint8_t* CHfcMemoryOutputStream::GetBuffer()
{
    // With nothing written, an initial capacity of 0 leaves the block empty, so the terminator
    // needs its own byte.
    if (!m_buffer.Reserve(static_cast<std::int32_t>(m_size + 1), false))
        return nullptr;
    m_buffer.GetData()[m_size] = 0;
    return m_buffer.GetData();
}
