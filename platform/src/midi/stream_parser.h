#pragma once
// Splits a raw MIDI byte stream into short messages and runs of System
// Exclusive bytes, the way an input driver reports them.
#include <platform/types.h>

#include <cstddef>

namespace platform::midi {

// Status bytes from here on are real-time: one byte, allowed anywhere.
inline constexpr BYTE kFirstRealTime = 0xF8;

class StreamEvents
{
public:
    virtual ~StreamEvents() = default;
    // A complete short message packed as status | data1 << 8 | data2 << 16;
    // real-time bytes come this way at once, even inside System Exclusive.
    virtual void ShortMessage(DWORD packed) = 0;
    // Consecutive bytes of the current System Exclusive message (F0 and F7 included).
    virtual void SysExBytes(const BYTE* data, std::size_t size) = 0;
    // The current System Exclusive message ended with F7 or was cut off by a status byte.
    virtual void SysExEnded() = 0;
    // A byte of no message, dropped: a data byte without a status to go
    // with, a stray F7 or an undefined system common byte.
    virtual void StrayByte() {}
};

class StreamParser
{
public:
    void Feed(const BYTE* data, std::size_t size, StreamEvents& events);
    // Forgets a partial message and the running status: data bytes that
    // follow without a status byte are stray.
    void Reset();
    bool InSysEx() const { return inSysEx_; }
    // Bytes the short message being handed over took on the wire: one
    // fewer than its length when it came under running status.
    std::size_t ShortMessageArrived() const { return arrived_; }

private:
    void StatusByte(BYTE status, StreamEvents& events);
    void DataByte(BYTE data, StreamEvents& events);

    bool inSysEx_ = false;
    BYTE runningStatus_ = 0;  // channel status reused by data bytes without one
    BYTE message_[3] = {};
    int have_ = 0;  // bytes of message_ collected; 0 when none is open
    int need_ = 0;
    std::size_t onWire_ = 0;   // bytes of message_ that came on the wire
    std::size_t arrived_ = 0;  // those of the message being handed over
};

// Bytes in a short message with this status byte; 0 for data bytes, F0, F7
// and the undefined F4 and F5.
int ShortMessageLength(BYTE status);

}  // namespace platform::midi
