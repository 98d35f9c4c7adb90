/*
 * Splits a raw MIDI byte stream into complete short messages and runs of System Exclusive bytes,
 * reporting each to a StreamEvents. Feed walks the bytes. Inside System Exclusive it passes whole
 * runs of data bytes on at once. Otherwise it sends each byte to StatusByte or DataByte, which
 * gather message_ and apply running status. The open message, the running status and the System
 * Exclusive flag all persist between Feed calls, so a message split across two calls still
 * completes.
 */
#include "stream_parser.h"

namespace platform::midi {

namespace {

constexpr BYTE kSysExStart = 0xF0;
constexpr BYTE kSysExEnd = 0xF7;

// The first byte lands in the lowest 8 bits, so {0x90, 0x3C, 0x64} packs to 0x643C90.
DWORD Pack(const BYTE* bytes, int length)
{
    DWORD packed = 0;
    for (int i = 0; i < length; ++i)
        packed |= static_cast<DWORD>(bytes[i]) << (8 * i);
    return packed;
}

}  // namespace

// The order of the tests matters: 0x90 returns 3 at the second test before the third, wider test
// could claim it. So 0xC0 gives 2, 0xE0 gives 3 and 0xF6 gives 1.
int ShortMessageLength(BYTE status)
{
    if (status < 0x80 || status == kSysExStart || status == kSysExEnd || status == 0xF4 || status == 0xF5)
        return 0;
    if (status < 0xC0 || (status >= 0xE0 && status < 0xF0) || status == 0xF2)
        return 3;
    if (status < 0xE0 || status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

void StreamParser::Reset()
{
    inSysEx_ = false;
    runningStatus_ = 0;
    have_ = 0;
    need_ = 0;
}

void StreamParser::Feed(const BYTE* data, std::size_t size, StreamEvents& events)
{
    std::size_t i = 0;
    while (i < size) {
        if (inSysEx_) {
            // Hand over the run of data bytes (and a closing F7) in one piece.
            std::size_t end = i;
            while (end < size && data[end] < 0x80)
                ++end;
            const bool closed = end < size && data[end] == kSysExEnd;
            if (closed)
                ++end;
            if (end > i)
                events.SysExBytes(data + i, end - i);
            i = end;
            if (closed) {
                inSysEx_ = false;
                events.SysExEnded();
                continue;
            }
            // The input ran out with System Exclusive still open, so the next Feed carries on
            // inside it.
            if (i == size)
                break;
            if (data[i] >= kFirstRealTime) {
                arrived_ = 1;
                events.ShortMessage(data[i++]);
                continue;
            }
            // Any other status byte cuts System Exclusive off, then falls through to be handled as
            // a normal status byte.
            inSysEx_ = false;
            events.SysExEnded();
        }
        const BYTE byte = data[i++];
        if (byte >= 0x80)
            StatusByte(byte, events);
        else
            DataByte(byte, events);
    }
}

void StreamParser::StatusByte(BYTE status, StreamEvents& events)
{
    if (status >= kFirstRealTime) {
        arrived_ = 1;
        events.ShortMessage(status);
        return;
    }
    have_ = 0;
    if (status == kSysExStart) {
        runningStatus_ = 0;
        inSysEx_ = true;
        events.SysExBytes(&status, 1);
        return;
    }
    // System common bytes clear running status, so data bytes after them are stray.
    runningStatus_ = status < 0xF0 ? status : 0;
    need_ = ShortMessageLength(status);
    if (need_ == 0) {
        events.StrayByte();
        return;
    }
    message_[0] = status;
    have_ = 1;
    onWire_ = 1;
    if (need_ == 1) {
        arrived_ = 1;
        have_ = 0;
        events.ShortMessage(status);
    }
}

void StreamParser::DataByte(BYTE data, StreamEvents& events)
{
    // Running status: the status byte was not on the wire, so 90 3C 64 3C 00 hands over the second
    // message with arrived_ equal to 2.
    if (have_ == 0) {
        if (runningStatus_ == 0) {
            events.StrayByte();
            return;
        }
        message_[0] = runningStatus_;
        need_ = ShortMessageLength(runningStatus_);
        have_ = 1;
        onWire_ = 0;
    }
    message_[have_++] = data;
    ++onWire_;
    if (have_ == need_) {
        have_ = 0;
        arrived_ = onWire_;
        events.ShortMessage(Pack(message_, need_));
    }
}

}  // namespace platform::midi
