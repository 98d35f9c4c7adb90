/*
 * Checks MIDIHDR arguments and moves the flags through their cycle: prepare sets MHDR_PREPARED,
 * queue needs it and sets MHDR_INQUEUE, MarkHeaderDone swaps MHDR_INQUEUE for MHDR_DONE, and
 * unprepare refuses while the header is queued.
 */
#include "headers.h"

#include <cstddef>

namespace platform::midi {

MMRESULT CheckHeader(const MIDIHDR* header, UINT headerSize)
{
    // The size must reach at least as far as dwOffset so that the fields before it can be read; a
    // null header or a null data pointer is refused.
    if (header == nullptr || headerSize < offsetof(MIDIHDR, dwOffset) || header->lpData == nullptr)
        return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

MMRESULT PrepareHeader(MIDIHDR* header, UINT headerSize)
{
    if (const MMRESULT invalid = CheckHeader(header, headerSize))
        return invalid;
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT UnprepareHeader(MIDIHDR* header, UINT headerSize)
{
    if (const MMRESULT invalid = CheckHeader(header, headerSize))
        return invalid;
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT QueueHeader(MIDIHDR* header, UINT headerSize)
{
    if (const MMRESULT invalid = CheckHeader(header, headerSize))
        return invalid;
    if (header->dwBufferLength == 0)
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED))
        return MIDIERR_UNPREPARED;
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    // Done and undelivered flags left from an earlier round are cleared, so a requeued buffer
    // starts fresh.
    header->dwFlags = (header->dwFlags & ~(MHDR_DONE | MHDR_UNDELIVERED)) | MHDR_INQUEUE;
    return MMSYSERR_NOERROR;
}

void MarkHeaderDone(MIDIHDR* header)
{
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
}

}  // namespace platform::midi
