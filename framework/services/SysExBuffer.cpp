/*
 * Holds one System Exclusive message while it is collected: Start opens it with F0, AppendData
 * adds data bytes, Finish closes it with F7 and Empty drops it.
 */
#include "framework/services/SysExBuffer.h"

namespace {

constexpr BYTE kBufferSysExStart = 0xF0;
constexpr BYTE kBufferSysExEnd = 0xF7;

}  // namespace

void CSysExBuffer::Start()
{
    m_bytes.assign(1, kBufferSysExStart);
    m_bCollecting = true;
}

bool CSysExBuffer::AppendData(BYTE data)
{
    // Keeps one place free for the F7 that Finish adds unchecked, so a finished message stays
    // within kMaxBytes.
    if (m_bytes.size() + 1 >= kMaxBytes)
        return false;
    m_bytes.push_back(data);
    return true;
}

void CSysExBuffer::Finish()
{
    m_bytes.push_back(kBufferSysExEnd);
    m_bCollecting = false;
}

void CSysExBuffer::Empty()
{
    m_bytes.clear();
    m_bCollecting = false;
}
