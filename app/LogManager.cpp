/*
 * Keeps the last 50 status lines in a fixed ring of slots guarded by the semaphore. AddLine stamps
 * the time, writes the slot at the write index and moves the index on, so once every slot is used
 * the oldest line is overwritten. GetNewestLines walks back from that index. The constructor
 * empties the ring and makes this object the status-log target.
 */
#include "app/LogManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

class SemaphoreLock
{
public:
    explicit SemaphoreLock(CEfSemaphore& semaphore) : m_semaphore(semaphore) { m_semaphore.Wait(); }
    ~SemaphoreLock() { m_semaphore.Release(); }
    SemaphoreLock(const SemaphoreLock&) = delete;
    SemaphoreLock& operator=(const SemaphoreLock&) = delete;

private:
    CEfSemaphore& m_semaphore;
};

// The bytes of the first characters of the text, never half of one.
int CharactersBytes(const char* text, int characters)
{
    const int length = static_cast<int>(std::strlen(text));
    int bytes = 0;
    // Whole characters are stepped over, so a two-byte character counts once and is never split; a
    // text shorter than the count gives its full length.
    for (int i = 0; i < characters; ++i) {
        const BitmapTextCharacter next = NextBitmapTextCharacter(text + bytes, length - bytes);
        if (next.kind == BitmapTextCharacter::kEnd)
            break;
        bytes += next.bytes;
    }
    return bytes;
}

}  // namespace

CLogManager::CLogManager(CWindowManager* windowManager, TimeOfDay timeOfDay)
    : m_windowManager(windowManager), m_timeOfDay(timeOfDay)
{
    Clear();
    SetStatusLog(this);
}

CLogManager::~CLogManager()
{
    if (GetStatusLog() == this)
        SetStatusLog(nullptr);
}

void CLogManager::Clear()
{
    SemaphoreLock lock(m_semaphore);
    for (Slot& slot : m_slots) {
        slot.used = false;
        slot.text[0] = '\0';
    }
    m_writeIndex = 0;
}

bool CLogManager::AddLine(const char* text)
{
    if (text == nullptr)
        return false;
    {
        SemaphoreLock lock(m_semaphore);
        int hour = 0, minute = 0, second = 0;
        m_timeOfDay(hour, minute, second);
        Slot& slot = m_slots[m_writeIndex];
        std::snprintf(slot.text, sizeof slot.text, "%02d:%02d:%02d  %s", hour, minute, second, text);
        // The ten-character stamp leaves 117 characters for the text. kLineSize has room for 127
        // characters of the widest kind, so snprintf can only stop inside a character past the
        // 127th, and this cut drops any partial tail.
        slot.text[CharactersBytes(slot.text, kLineCharacters)] = '\0';
        slot.used = true;
        m_writeIndex = (m_writeIndex + 1) % kLineCount;
    }
    // Queued: the log window repaints after this has returned.
    if (m_windowManager != nullptr)
        m_windowManager->PostMessageToAll(kEventLogLineAdded, 0, 0, 0, 0, this);
    return true;
}

std::vector<std::string> CLogManager::GetNewestLines(int count) const
{
    count = std::clamp(count, 0, kLineCount);
    std::vector<std::string> lines;
    SemaphoreLock lock(m_semaphore);
    for (int i = 0; i < count; ++i) {
        // Adding 50 keeps the index positive. With the write index at 3 and a count of 5, the
        // slots read are 48, 49, 0, 1 and 2, oldest first; unused slots are skipped.
        const Slot& slot = m_slots[(m_writeIndex + i - count + kLineCount) % kLineCount];
        if (slot.used)
            lines.emplace_back(slot.text);
    }
    return lines;
}
