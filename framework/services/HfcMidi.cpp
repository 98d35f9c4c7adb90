/*
 * Runs a time-critical thread whose message queue receives, from the port layer, short input,
 * returned input buffers, finished long sends and sender notices, and passes each to the
 * listeners. Input uses a fixed set of prepared buffers that the thread re-queues after parsing
 * them. Closing input stops and resets the port, then waits on a counter until the thread has
 * finished with every buffer, and only then unprepares and closes. Output keeps each long send
 * alive until its header comes back, and counts long and short sends so that closing waits for
 * them. Dropped input is found by comparing the port's counters with those last reported, and a
 * flood is watched with a timer.
 */
#include "framework/services/HfcMidi.h"

#include "framework/services/EfTrace.h"

#include <platform/kernel.h>
#include <platform/messaging.h>
#include <platform/timer.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Private thread messages; Destroy posts this one and HandleThreadMessage clears m_bRunning on it.
constexpr UINT kQuitMessage = 0x480;
// A port dropped input before it closed and had not told.
constexpr UINT kDroppedAtCloseMessage = 0x481;
// The port just opened is not told of senders that go.
constexpr UINT kSendersGoUnheardMessage = 0x482;
constexpr const char* kNotOnMidiThread = "Not allowed on the MIDI thread.";

// True only when all four counters were read; the chain stops at the first failure.
bool ReadDrops(HMIDIIN port, HfcInputDrops& drops)
{
    return midiInGetDroppedBytes(port, &drops.bytes) == MMSYSERR_NOERROR &&
           midiInGetLostMessages(port, &drops.messages) == MMSYSERR_NOERROR &&
           midiInGetUncountedLosses(port, &drops.uncounted) == MMSYSERR_NOERROR &&
           midiInGetCutBytes(port, &drops.cut) == MMSYSERR_NOERROR;
}

// One long send: the header and its own copy of the bytes, released when the
// port layer hands the header back.
struct LongSend
{
    MIDIHDR header{};
    std::vector<char> bytes;
};

// Shared by both name getters; errors are thrown as text so that one catch traces them behind the
// method name.
template <class Caps, class GetCaps>
bool CopyDeviceName(int index, char* buffer, int size, GetCaps getCaps, const char* method, const char* failure)
{
    try {
        if (buffer == nullptr || size < 1)
            throw "Invalid buffer.";
        Caps caps{};
        if (index < 0 || getCaps(static_cast<UINT_PTR>(index), &caps, sizeof caps) != MMSYSERR_NOERROR)
            throw failure;
        // Bounded by both the name field and the room left for the terminator: with size 8 at most
        // 7 characters are copied.
        const std::size_t length = strnlen(caps.szPname, std::min<std::size_t>(MAXPNAMELEN, size - 1));
        std::memcpy(buffer, caps.szPname, length);
        buffer[length] = '\0';
        return true;
    } catch (const char* text) {
        EfTrace("%s - %s", method, text);
        return false;
    }
}

}  // namespace

// Manual-reset and initially signalled, since a count of zero means nothing is outstanding.
CHfcMidi::Outstanding::Outstanding() : m_hNone(CreateEventA(nullptr, TRUE, TRUE, nullptr))
{}

CHfcMidi::Outstanding::~Outstanding()
{
    CloseHandle(m_hNone);
}

void CHfcMidi::Outstanding::Add()
{
    // Only the step from zero to one resets the event and only the step back to zero sets it, so
    // waiters block exactly while the count is above zero.
    if (m_iCount++ == 0)
        ResetEvent(m_hNone);
}

void CHfcMidi::Outstanding::Remove()
{
    if (--m_iCount == 0)
        SetEvent(m_hNone);
}

void CHfcMidi::Outstanding::WaitUntilNone() const
{
    WaitForSingleObject(m_hNone, INFINITE);
}

CHfcMidi::CHfcMidi() = default;

CHfcMidi::~CHfcMidi()
{
    CHfcMidi::Destroy();
}

bool CHfcMidi::Create(const char* /*name*/)
{
    // A second Create while the thread exists succeeds without starting another.
    if (m_hThread != nullptr)
        return true;
    // Set before the thread starts, so that its loop does not end at once.
    m_bRunning = true;
    m_hThread = CreateThread(nullptr, 0, ThreadProc, this, 0, &m_dwThreadId);
    if (m_hThread == nullptr) {
        m_bRunning = false;
        m_dwThreadId = 0;
        EfTrace("CHfcMidi::Create() - %s", "Faild to create thread.");
        return false;
    }
    SetThreadPriority(m_hThread, THREAD_PRIORITY_TIME_CRITICAL);
    return true;
}

bool CHfcMidi::Destroy()
{
    if (m_hThread == nullptr)
        return true;
    if (IsMidiThread()) {
        EfTrace("CHfcMidi::Destroy() - %s", kNotOnMidiThread);
        return false;
    }
    // Ports left open would post to a thread that is gone.
    MidiOutClose();
    MidiInClose();
    m_bRunning = false;
    // The thread's queue exists from its creation, so this reaches a thread
    // that has not yet asked for its first message.
    PostThreadMessageA(m_dwThreadId, kQuitMessage, 0, 0);
    // After this wait the thread has returned, so it touches no member again.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_dwThreadId = 0;
    return true;
}

DWORD WINAPI CHfcMidi::ThreadProc(LPVOID parameter)
{
    CHfcMidi& midi = *static_cast<CHfcMidi*>(parameter);
    MSG msg;
    while (midi.m_bRunning) {
        // The queue is drained first; drops are checked only once it is empty, just before
        // blocking, so a burst of input is not slowed by the checks. A failing GetMessageA ends
        // the thread.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            midi.NoticeDroppedInput();
            if (GetMessageA(&msg, nullptr, 0, 0) == -1)
                break;
        }
        midi.HandleThreadMessage(msg);
    }
    return 0;
}

void CHfcMidi::HandleThreadMessage(const MSG& msg)
{
    switch (msg.message) {
    case MM_MIM_DATA:
        // Every short message counts toward the flood rate, even one from a port that has since
        // closed.
        ++m_shortTaken;
        // Messages still queued from a closed or replaced port carry its old handle and are
        // ignored.
        if (IsCurrentInput(msg.wParam))
            OnMidiInData(static_cast<DWORD>(msg.lParam));
        break;
    // Long data is matched by its slot rather than by port handle.
    case MM_MIM_LONGDATA: OnMidiInLongData(reinterpret_cast<MIDIHDR*>(msg.lParam)); break;
    case MM_MOM_DONE:
        if (IsCurrentOutput(msg.wParam))
            Win32SendComplete(reinterpret_cast<MIDIHDR*>(msg.lParam));
        break;
    case WM_TIMER:
        // Only the flood timer set by NoticeDroppedInput is acted on.
        if (m_floodTimer != 0 && msg.wParam == m_floodTimer)
            CheckFloodEnded();
        break;
    case kDroppedAtCloseMessage: {
        HfcInputDrops drops;
        {
            CHfcGuardLock lock(m_inGuard);
            // The swap takes the drops found by closes and leaves the pending total empty, so each
            // is told once.
            std::swap(drops, m_dropsAtClose);
        }
        ReportDroppedInput(drops);
        break;
    }
    case MM_MIM_SENDER_SILENT:
        if (IsCurrentInput(msg.wParam))
            TellSilentSenders(reinterpret_cast<HMIDIIN>(msg.wParam));
        break;
    case kSendersGoUnheardMessage:
        NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiSendersGoUnheard(this); });
        break;
    case kQuitMessage: m_bRunning = false; break;
    default: break;
    }
}

void CHfcMidi::TellSilentSenders(HMIDIIN port)
{
    char sender[256];
    // Takes senders one at a time until the port has none left, with one notification each.
    while (midiInTakeSilentSender(port, sender, sizeof sender) == MMSYSERR_NOERROR) {
        const std::string name = sender;
        NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiSenderFellSilent(this, name); });
    }
}

HfcInputDrops CHfcMidi::DroppedInput() const
{
    // NoticeDroppedInput and CheckFloodEnded call this with m_inGuard already held, so the lock is
    // taken twice by the same thread.
    CHfcGuardLock lock(m_inGuard);
    HfcInputDrops dropped;
    // With no port, while closing, or when the counters cannot be read, the last reported values
    // are returned, so callers see nothing new.
    if (m_hMidiIn == nullptr || m_bInClosing || !ReadDrops(m_hMidiIn, dropped))
        return m_reportedDrops;
    return dropped;
}

void CHfcMidi::NoticeDroppedInput()
{
    // While a flood is watched, the timer does the reporting.
    if (m_floodTimer != 0)
        return;
    {
        CHfcGuardLock lock(m_inGuard);
        if (DroppedInput() == m_reportedDrops)
            return;
    }
    // A timer fires only on an empty queue, so each check comes when the
    // thread has caught up.
    m_floodTimer = SetTimer(nullptr, 0, kFloodCheckMs, nullptr);
    // The baseline for the first rate check, one interval later.
    m_shortTakenAtCheck = m_shortTaken;
    m_lastCheckMs = timeGetTime();
}

void CHfcMidi::CheckFloodEnded()
{
    const DWORD now = timeGetTime();
    const ULONGLONG taken = m_shortTaken - m_shortTakenAtCheck;
    // The unsigned subtraction stays right when timeGetTime wraps around; the minimum of 1 ms
    // keeps the rate test from dividing time by nothing.
    const ULONGLONG elapsedMs = std::max<DWORD>(now - m_lastCheckMs, 1);
    m_shortTakenAtCheck = m_shortTaken;
    m_lastCheckMs = now;
    // The rate test without division: 4000 messages in 1000 ms gives 4,000,000 against 3,125,000,
    // so the flood goes on; 3000 gives 3,000,000, and the report follows.
    if (taken * 1000 >= kCableBytesPerSecond * elapsedMs)
        return;
    KillTimer(nullptr, m_floodTimer);
    m_floodTimer = 0;
    HfcInputDrops newlyDropped;
    {
        CHfcGuardLock lock(m_inGuard);
        const HfcInputDrops dropped = DroppedInput();
        // Only the difference since the last report is told, and the baseline moves up to the
        // current counts.
        newlyDropped = dropped - m_reportedDrops;
        m_reportedDrops = dropped;
    }
    ReportDroppedInput(newlyDropped);
}

void CHfcMidi::ReportDroppedInput(const HfcInputDrops& drops)
{
    // Nothing is told when every counter is zero.
    if (drops != HfcInputDrops{})
        NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiInputDropped(this, drops); });
}

bool CHfcMidi::IsMidiThread() const
{
    return m_hThread != nullptr && GetCurrentThreadId() == m_dwThreadId;
}

bool CHfcMidi::MidiInOpen(int index)
{
    const char* failure = nullptr;
    {
        CHfcGuardLock lock(m_inGuard);
        try {
            if (m_hMidiIn != nullptr)
                throw "MIDI IN already opened.";
            if (index < 0 || static_cast<UINT>(index) >= midiInGetNumDevs())
                throw "Not found MIDI IN device.";
            if (m_hThread == nullptr)
                throw "MIDI thread not running.";
            if (IsMidiThread())
                throw kNotOnMidiThread;
            // Events are posted to the MIDI thread by its id, with this object as the instance
            // data.
            if (midiInOpen(&m_hMidiIn, static_cast<UINT>(index), m_dwThreadId, reinterpret_cast<DWORD_PTR>(this),
                           CALLBACK_THREAD) != MMSYSERR_NOERROR) {
                m_hMidiIn = nullptr;
                throw "Faild to midiInOpen()";
            }
        } catch (const char* text) {
            EfTrace("CHfcMidi::MidiInOpen() - %s", text);
            return false;
        }
        // Leftover state from an earlier port is reset under the lock the thread takes to re-queue
        // buffers.
        m_bInClosing = false;
        m_reportedDrops = {};
        // A System Exclusive message half collected from the last port is discarded.
        m_sysEx.Empty();
        try {
            QueueInputBuffers();
            if (midiInStart(m_hMidiIn) != MMSYSERR_NOERROR)
                throw "Faild to midiInStart()";
            BOOL hears = TRUE;
            // The listeners are told on the MIDI thread, through a posted message.
            if (midiInHearsSendersGo(m_hMidiIn, &hears) == MMSYSERR_NOERROR && !hears)
                PostThreadMessageA(m_dwThreadId, kSendersGoUnheardMessage, 0, 0);
        } catch (const char* text) {
            // Kept and handled after the lock is released.
            failure = text;
        }
    }
    if (failure == nullptr)
        return true;
    EfTrace("CHfcMidi::MidiInOpen() - %s", failure);
    // Outside the lock: closing waits for the MIDI thread, which takes it.
    // The port never started, so a stop it might refuse cannot keep it open.
    CloseInput("CHfcMidi::MidiInOpen()", false);
    return false;
}

void CHfcMidi::QueueInputBuffers()
{
    for (std::size_t i = 0; i < m_inSlots.size(); ++i) {
        InputSlot& slot = m_inSlots[i];
        // Each slot gets a fresh buffer; dwUser holds the slot's index so that SlotOf can find it
        // again.
        slot.buffer = std::make_unique<char[]>(kInputBufferSize);
        slot.header = MIDIHDR{};
        slot.header.lpData = slot.buffer.get();
        slot.header.dwBufferLength = kInputBufferSize;
        slot.header.dwUser = i;
        if (midiInPrepareHeader(m_hMidiIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR)
            throw "Faild to midiInPrepareHeader()";
        slot.prepared = true;
        if (midiInAddBuffer(m_hMidiIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR)
            throw "Faild to midiInAddBuffer()";
        // One count per queued buffer, taken back by OnMidiInLongData when it stops re-queueing
        // that buffer.
        m_inBuffersOut.Add();
    }
}

CHfcMidi::InputSlot* CHfcMidi::SlotOf(const MIDIHDR* header)
{
    // Checked by both index and address, so a header that is not one of the slots yields null.
    if (header == nullptr || header->dwUser >= m_inSlots.size())
        return nullptr;
    InputSlot& slot = m_inSlots[header->dwUser];
    return &slot.header == header ? &slot : nullptr;
}

void CHfcMidi::MidiInClose()
{
    if (IsMidiThread()) {
        EfTrace("CHfcMidi::MidiInClose() - %s", kNotOnMidiThread);
        return;
    }
    CloseInput("CHfcMidi::MidiInClose()", true);
}

void CHfcMidi::CloseInput(const char* method, bool stop)
{
    HMIDIIN port = nullptr;
    {
        CHfcGuardLock lock(m_inGuard);
        // Only one close goes ahead; a second caller returns at once.
        if (m_hMidiIn == nullptr || m_bInClosing)
            return;
        // Set under the lock, so the MIDI thread stops re-queueing returned buffers.
        m_bInClosing = true;
        port = m_hMidiIn;
    }
    try {
        if (stop && midiInStop(port) != MMSYSERR_NOERROR)
            throw "Faild to midiInStop()";
        if (midiInReset(port) != MMSYSERR_NOERROR)
            throw "Faild to midiInReset()";
    } catch (const char* text) {
        // m_hMidiIn stays set, so the port counts as open and a later close can try again.
        CancelClosingInput(method, text);
        return;
    }
    // Stop and reset have handed every buffer back; the MIDI thread may still
    // be parsing one of them.
    m_inBuffersOut.WaitUntilNone();
    {
        CHfcGuardLock lock(m_inGuard);
        // Input has stopped, so a flood ends here: its drops are told now,
        // on the MIDI thread, as no later check would see them.
        HfcInputDrops dropped;
        // Drops not yet reported are added to the pending total, which the MIDI thread tells when
        // it handles the posted message.
        if (ReadDrops(port, dropped) && dropped != m_reportedDrops) {
            m_dropsAtClose = m_dropsAtClose + (dropped - m_reportedDrops);
            PostThreadMessageA(m_dwThreadId, kDroppedAtCloseMessage, 0, 0);
            m_reportedDrops = dropped;
        }
        for (InputSlot& slot : m_inSlots) {
            if (!slot.prepared)
                continue;
            // On failure the slot stays marked prepared and the failure is traced.
            if (midiInUnprepareHeader(port, &slot.header, sizeof slot.header) == MMSYSERR_NOERROR)
                slot.prepared = false;
            else
                EfTrace("[midiInClose] Failed to midiInUnprepareHeader");
        }
    }
    MMRESULT closed;
    // Retried every 10 ms while the port says it is still busy.
    while ((closed = midiInClose(port)) == MIDIERR_STILLPLAYING) {
        EfTrace("midiInClose: MIDIERR_STILLPLAYING");
        Sleep(10);
    }
    // A handle the port layer still holds open must not be forgotten: a
    // later close can finish, as with output.
    if (closed != MMSYSERR_NOERROR) {
        CancelClosingInput(method, "Faild to midiInClose()");
        return;
    }
    // Buffers are freed and the handle forgotten only after a successful close.
    ReleaseInputBuffers();
}

void CHfcMidi::CancelClosingInput(const char* method, const char* failure)
{
    CHfcGuardLock lock(m_inGuard);
    m_bInClosing = false;
    EfTrace("%s - %s", method, failure);
}

void CHfcMidi::ReleaseInputBuffers()
{
    CHfcGuardLock lock(m_inGuard);
    for (InputSlot& slot : m_inSlots) {
        slot.header = MIDIHDR{};
        slot.buffer.reset();
        slot.prepared = false;
    }
    m_hMidiIn = nullptr;
    m_bInClosing = false;
}

bool CHfcMidi::MidiOutOpen(int index)
{
    CHfcGuardLock lock(m_outGuard);
    try {
        if (m_hMidiOut != nullptr)
            throw "MIDI OUT already opened.";
        if (index < 0 || static_cast<UINT>(index) >= midiOutGetNumDevs())
            throw "Not found MIDI OUT device.";
        if (m_hThread == nullptr)
            throw "MIDI thread not running.";
        // Output events go to the MIDI thread's queue, as for input.
        if (midiOutOpen(&m_hMidiOut, static_cast<UINT>(index), m_dwThreadId, reinterpret_cast<DWORD_PTR>(this),
                        CALLBACK_THREAD) != MMSYSERR_NOERROR) {
            m_hMidiOut = nullptr;
            throw "Faild to midiOutOpen()";
        }
        return true;
    } catch (const char* text) {
        EfTrace("CHfcMidi::MidiOutOpen() - %s", text);
        return false;
    }
}

void CHfcMidi::MidiOutClose()
{
    if (IsMidiThread()) {
        EfTrace("CHfcMidi::MidiOutClose() - %s", kNotOnMidiThread);
        return;
    }
    {
        CHfcGuardLock lock(m_outGuard);
        if (m_hMidiOut == nullptr || m_bOutClosing)
            return;
        m_bOutClosing = true;
    }
    // Waits outside the lock, because each finishing long send and each returning short send takes
    // m_outGuard to lower the count.
    m_sendsOut.WaitUntilNone();
    CHfcGuardLock lock(m_outGuard);
    // On failure the handle is kept and closing is cleared, so the port stays usable and can be
    // closed later.
    if (midiOutClose(m_hMidiOut) == MMSYSERR_NOERROR)
        m_hMidiOut = nullptr;
    else
        EfTrace("CHfcMidi::MidiOutClose() - %s", "Faild to midiOutClose()");
    m_bOutClosing = false;
}

bool CHfcMidi::IsMidiInOpen() const
{
    CHfcGuardLock lock(m_inGuard);
    return m_hMidiIn != nullptr;
}

bool CHfcMidi::IsMidiOutOpen() const
{
    CHfcGuardLock lock(m_outGuard);
    return m_hMidiOut != nullptr;
}

bool CHfcMidi::IsCurrentInput(WPARAM port) const
{
    CHfcGuardLock lock(m_inGuard);
    return m_hMidiIn != nullptr && reinterpret_cast<WPARAM>(m_hMidiIn) == port;
}

bool CHfcMidi::IsCurrentOutput(WPARAM port) const
{
    CHfcGuardLock lock(m_outGuard);
    return m_hMidiOut != nullptr && reinterpret_cast<WPARAM>(m_hMidiOut) == port;
}

bool CHfcMidi::IsOutputAccepting() const
{
    // Refusing new sends while closing lets the wait in MidiOutClose end.
    return m_hMidiOut != nullptr && !m_bOutClosing;
}

bool CHfcMidi::GetMidiInDeviceName(int index, char* buffer, int size)
{
    return CopyDeviceName<MIDIINCAPSA>(index, buffer, size, midiInGetDevCapsA, "CHfcMidi::GetMidiInDeviceName()",
                                       "Faild to midiInGetDevCaps()");
}

bool CHfcMidi::GetMidiOutDeviceName(int index, char* buffer, int size)
{
    return CopyDeviceName<MIDIOUTCAPSA>(index, buffer, size, midiOutGetDevCapsA, "CHfcMidi::GetMidiOutDeviceName()",
                                        "Faild to midiOutGetDevCaps()");
}

void CHfcMidi::AddListener(CHfcMidiListener* listener)
{
    CHfcGuardLock lock(m_listenerGuard);
    m_listeners.push_back(listener);
}

void CHfcMidi::SetListener(CHfcMidiListener* listener)
{
    CHfcGuardLock lock(m_listenerGuard);
    // Replaces every registered listener at once.
    m_listeners.clear();
    if (listener != nullptr)
        m_listeners.push_back(listener);
}

bool CHfcMidi::IsListening(const CHfcMidiListener* listener) const
{
    // Called with m_listenerGuard held, from NotifyListeners.
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool CHfcMidi::Out(int length, const BYTE* data)
{
    CHfcGuardLock lock(m_outGuard);
    if (!IsOutputAccepting())
        return false;
    try {
        if (length <= 0 || data == nullptr)
            throw "Invalid data.";
        // The send owns a copy of the bytes, so the caller's buffer may be reused as soon as Out
        // returns.
        auto send = std::make_unique<LongSend>();
        send->bytes.assign(data, data + length);
        send->header.lpData = send->bytes.data();
        send->header.dwBufferLength = static_cast<DWORD>(length);
        // dwUser points back to the LongSend, so that Win32SendComplete can delete it.
        send->header.dwUser = reinterpret_cast<DWORD_PTR>(send.get());
        if (midiOutPrepareHeader(m_hMidiOut, &send->header, sizeof send->header) != MMSYSERR_NOERROR)
            throw "Faild to midiOutPrepare Header()";
        if (midiOutLongMsg(m_hMidiOut, &send->header, sizeof send->header) != MMSYSERR_NOERROR) {
            // A send the port refused is unprepared here, and the unique_ptr then frees it on the
            // throw.
            midiOutUnprepareHeader(m_hMidiOut, &send->header, sizeof send->header);
            throw "Faild to midiOutLongMsg()";
        }
        // Counted before ownership passes to the port layer; Win32SendComplete takes the count
        // back.
        m_sendsOut.Add();
        (void)send.release();  // until the MIDI thread gets the header back
        return true;
    } catch (const char* text) {
        EfTrace("CHfcMidi::Out() - %s", text);
        return false;
    }
}

void CHfcMidi::Win32SendComplete(MIDIHDR* header)
{
    // Read first, while the header is still alive.
    const int length = static_cast<int>(header->dwBufferLength);
    OnMidiOutDone(length);
    if ((header->dwFlags & MHDR_UNDELIVERED) != 0) {
        EfTrace("CHfcMidi::Win32SendComplete() - %s", "Faild to deliver MIDI Long Message.");
        NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiSendFailed(this, length); });
    } else {
        NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiSendComplete(this, length); });
    }
    CHfcGuardLock lock(m_outGuard);
    // When unpreparing fails the LongSend is not deleted; the count drops either way, so
    // MidiOutClose can finish.
    if (midiOutUnprepareHeader(m_hMidiOut, header, sizeof *header) == MMSYSERR_NOERROR)
        delete reinterpret_cast<LongSend*>(header->dwUser);
    else
        EfTrace("CHfcMidi::Win32SendComplete() - %s", "Faild to midiOutUnprepareHeader()");
    m_sendsOut.Remove();
}

bool CHfcMidi::SendShort(DWORD packed, const char* method)
{
    HMIDIOUT port = nullptr;
    {
        CHfcGuardLock lock(m_outGuard);
        if (!IsOutputAccepting())
            return false;
        port = m_hMidiOut;
        m_sendsOut.Add();  // keeps the port open until the send returns
    }
    // Outside the lock: the send waits for the buffer being written, maybe
    // at cable pace, and the MIDI thread takes the lock for each finished one.
    const MMRESULT result = midiOutShortMsg(port, packed);
    {
        CHfcGuardLock lock(m_outGuard);
        m_sendsOut.Remove();
    }
    if (result != MMSYSERR_NOERROR) {
        EfTrace("%s - %s", method, "Faild to send MIDI Short Message.");
        return false;
    }
    return true;
}

bool CHfcMidi::SendChannelMessage(int channel, int status, int data1, int data2)
{
    // Channel 2, status 0x93, data 60 and 100 pack to 0x643C92: status byte low, then data1, then
    // data2.
    const DWORD first = static_cast<DWORD>((status & 0xF0) | (channel & 0x0F));
    return SendShort(first | static_cast<DWORD>(data1 & 0xFF) << 8 | static_cast<DWORD>(data2 & 0xFF) << 16,
                     "CHfcMidi::SendChannelMessage()");
}

void CHfcMidi::SendMidiMessage(const CHfcMidiMessage& message)
{
    // The whole message, from its first byte, goes out as one long buffer.
    if (message.IsSysEx()) {
        Out(message.GetLength(), message.GetByte(0));
        return;
    }
    // Packed like SendChannelMessage, status in the low byte.
    SendShort(message.GetStatus() | static_cast<DWORD>(message.GetData1()) << 8 |
                  static_cast<DWORD>(message.GetData2()) << 16,
              "CHfcMidi::SendMidiMessage()");
}

void CHfcMidi::OnMidiInData(DWORD packed)
{
    // Unpacked low byte first; the status byte alone decides how many of the three bytes count.
    const BYTE bytes[3] = {static_cast<BYTE>(packed), static_cast<BYTE>(packed >> 8), static_cast<BYTE>(packed >> 16)};
    const int length = GetShortMessageLength(bytes[0]);
    OnMidiInShortData(length, bytes);
    const CHfcMidiMessage message(bytes, length);
    // Each listener gets the three calls in this order, each checked again against the list.
    NotifyListeners([&](CHfcMidiListener& listener) { listener.OnHfcMidiMessage(this, message); },
                    [&](CHfcMidiListener& listener) { listener.OnHfcMidiRawShortData(this, length, bytes); },
                    [&](CHfcMidiListener& listener) { listener.OnHfcMidiShortData(this, length, bytes); });
}

void CHfcMidi::OnMidiInLongData(MIDIHDR* header)
{
    InputSlot* slot = SlotOf(header);
    if (slot == nullptr)
        return;
    // Capped at the buffer length before parsing.
    const DWORD recorded = std::min(header->dwBytesRecorded, header->dwBufferLength);
    if (recorded > 0)
        ParseInput(static_cast<int>(recorded), reinterpret_cast<const BYTE*>(header->lpData));
    CHfcGuardLock lock(m_inGuard);
    // A buffer returned empty comes from a reset: input is ending.
    if (recorded == 0 || m_bInClosing || m_hMidiIn == nullptr) {
        // The buffer is not re-queued and leaves the count, which lets the wait in CloseInput end.
        m_inBuffersOut.Remove();
        return;
    }
    try {
        RequeueInputBuffer(*slot);
    } catch (const char* text) {
        EfTrace("CHfcMidi::OnMidiInLongData() - %s", text);
        // A slot that cannot be re-queued is given up and leaves the count.
        m_inBuffersOut.Remove();
    }
}

void CHfcMidi::RequeueInputBuffer(InputSlot& slot)
{
    // The same header is unprepared and prepared again before it is added back.
    if (midiInUnprepareHeader(m_hMidiIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR)
        throw "Faild to midiInUnprepareHeader()";
    slot.prepared = false;
    if (midiInPrepareHeader(m_hMidiIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR)
        throw "Faild to midiInPrepareHeader()";
    slot.prepared = true;
    if (midiInAddBuffer(m_hMidiIn, &slot.header, sizeof slot.header) != MMSYSERR_NOERROR)
        throw "Faild to midiInAddBuffer()";
}
