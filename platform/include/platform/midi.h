#pragma once
// MIDI ports: enumeration, capabilities, input with queued long-message
// buffers and output of short and long messages. Events and finished buffers
// are posted as thread messages to the thread named at open.
#include <platform/types.h>

typedef UINT MMRESULT;
typedef UINT MMVERSION;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_NOTENABLED 3
#define MMSYSERR_ALLOCATED 4
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_NOMEM 7
#define MMSYSERR_NOTSUPPORTED 8
#define MMSYSERR_BADERRNUM 9
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11

#define MIDIERR_UNPREPARED 64
#define MIDIERR_STILLPLAYING 65
#define MIDIERR_NOTREADY 67
#define MIDIERR_NODEVICE 68

// Thread messages: wParam is the port handle; lParam the packed short
// message (status | data1 << 8 | data2 << 16) or the returned MIDIHDR*.
#define MM_MIM_DATA 0x3C3
#define MM_MIM_LONGDATA 0x3C4
#define MM_MOM_DONE 0x3C9
// Our own: a program's message into the input port was cut off as it fell
// silent in it while others' input waited; midiInTakeSilentSender names it.
#define MM_MIM_SENDER_SILENT 0x3CE

// The open call's callback kind; only thread callbacks exist here.
#define CALLBACK_TYPEMASK 0x00070000u
#define CALLBACK_THREAD 0x00020000u

#define MHDR_DONE 0x00000001u
#define MHDR_PREPARED 0x00000002u
#define MHDR_INQUEUE 0x00000004u
// Our own: set with MHDR_DONE on a long buffer whose bytes did not all go
// out (the device went away or the write failed).
#define MHDR_UNDELIVERED 0x80000000u

#define MAXPNAMELEN 32
#define MOD_MIDIPORT 1

// Our own bit in dwSupport: the port's manufacturer and product ids cannot
// be known on this system, so wMid and wPid are 0 and say nothing.
#define MIDICAPS_NO_DRIVER_IDS 0x80000000u

VQ_DECLARE_HANDLE(HMIDIIN);
VQ_DECLARE_HANDLE(HMIDIOUT);
typedef HMIDIIN* LPHMIDIIN;
typedef HMIDIOUT* LPHMIDIOUT;

struct MIDIHDR
{
    LPSTR lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    MIDIHDR* lpNext;
    DWORD_PTR reserved;
    DWORD dwOffset;
    DWORD_PTR dwReserved[8];
};
typedef MIDIHDR* LPMIDIHDR;

struct MIDIINCAPSA
{
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[MAXPNAMELEN];
    DWORD dwSupport;
};
struct MIDIINCAPSW
{
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    WCHAR szPname[MAXPNAMELEN];
    DWORD dwSupport;
};
struct MIDIOUTCAPSA
{
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[MAXPNAMELEN];
    WORD wTechnology;
    WORD wVoices;
    WORD wNotes;
    WORD wChannelMask;
    DWORD dwSupport;
};
struct MIDIOUTCAPSW
{
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    WCHAR szPname[MAXPNAMELEN];
    WORD wTechnology;
    WORD wVoices;
    WORD wNotes;
    WORD wChannelMask;
    DWORD dwSupport;
};
typedef MIDIINCAPSA* LPMIDIINCAPSA;
typedef MIDIINCAPSW* LPMIDIINCAPSW;
typedef MIDIOUTCAPSA* LPMIDIOUTCAPSA;
typedef MIDIOUTCAPSW* LPMIDIOUTCAPSW;

UINT midiInGetNumDevs();
UINT midiOutGetNumDevs();
// Names are cut to MAXPNAMELEN - 1 characters (whole UTF-8 sequences in the A form).
MMRESULT midiInGetDevCapsA(UINT_PTR deviceId, LPMIDIINCAPSA caps, UINT capsSize);
MMRESULT midiInGetDevCapsW(UINT_PTR deviceId, LPMIDIINCAPSW caps, UINT capsSize);
MMRESULT midiOutGetDevCapsA(UINT_PTR deviceId, LPMIDIOUTCAPSA caps, UINT capsSize);
MMRESULT midiOutGetDevCapsW(UINT_PTR deviceId, LPMIDIOUTCAPSW caps, UINT capsSize);

// callback is the receiving thread's id; instance is kept but not delivered
// with thread callbacks. A port is open at most once at a time.
MMRESULT midiInOpen(LPHMIDIIN port, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT midiInPrepareHeader(HMIDIIN port, LPMIDIHDR header, UINT headerSize);
MMRESULT midiInUnprepareHeader(HMIDIIN port, LPMIDIHDR header, UINT headerSize);
MMRESULT midiInAddBuffer(HMIDIIN port, LPMIDIHDR header, UINT headerSize);
MMRESULT midiInStart(HMIDIIN port);
// Returns the buffer being filled when it holds bytes; empty buffers stay queued.
MMRESULT midiInStop(HMIDIIN port);
// Stops input and returns every queued buffer.
MMRESULT midiInReset(HMIDIIN port);
// MIDIERR_STILLPLAYING while buffers are queued; nothing is posted after success.
MMRESULT midiInClose(HMIDIIN port);
// Our own: the bytes of input the port has dropped since it opened, short
// messages for which its thread's queue had no room (a fixed number may wait
// there), System Exclusive bytes that found no buffer queued, and bytes the
// system dropped before they reached the port. As nothing else may come,
// those last wake the callback thread with WM_NULL when its queue is empty.
MMRESULT midiInGetDroppedBytes(HMIDIIN port, ULONGLONG* bytes);
// Our own: the messages since the open that the system dropped before they
// reached the port without saying their bytes (a queue that was full), at
// least this many; they wake the callback thread as above.
MMRESULT midiInGetLostMessages(HMIDIIN port, ULONGLONG* atLeast);
// Our own: how many times since the open the system dropped messages before
// they reached the port without being able to say how many.
MMRESULT midiInGetUncountedLosses(HMIDIIN port, ULONGLONG* times);
// Our own: of the dropped bytes, those dropped so that no program's message
// mixes with another's or arrives cut short: a second long message while one
// goes on as it comes, what found no room while one did, and messages cut
// off as their program went, fell silent or lost bytes to a full queue,
// also their part that had gone on to the application.
MMRESULT midiInGetCutBytes(HMIDIIN port, ULONGLONG* bytes);
// Our own: copies the name of the oldest program not yet taken whose
// message was cut off as it fell silent (at most size - 1 characters,
// terminated); MMSYSERR_ERROR when there is none.
MMRESULT midiInTakeSilentSender(HMIDIIN port, LPSTR name, UINT size);
// Our own: whether the port is told when a program sending into it goes.
// Without it, what such a program leaves unfinished may reach the port with
// the next message.
MMRESULT midiInHearsSendersGo(HMIDIIN port, BOOL* hears);

MMRESULT midiOutOpen(LPHMIDIOUT port, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
// Sent in order after every long message given before it; returns once sent.
MMRESULT midiOutShortMsg(HMIDIOUT port, DWORD message);
MMRESULT midiOutPrepareHeader(HMIDIOUT port, LPMIDIHDR header, UINT headerSize);
MMRESULT midiOutUnprepareHeader(HMIDIOUT port, LPMIDIHDR header, UINT headerSize);
// Queues the buffer; MM_MOM_DONE is posted when its bytes have gone out, or
// with MHDR_UNDELIVERED set when they could not.
MMRESULT midiOutLongMsg(HMIDIOUT port, LPMIDIHDR header, UINT headerSize);
// MIDIERR_STILLPLAYING while long messages are pending.
MMRESULT midiOutClose(HMIDIOUT port);
