/*
 * InputPort is both the port the application drives and the InputSink its backend calls from its
 * own threads. Received bytes go through parser_ under mutex_: short messages are posted one by
 * one, System Exclusive bytes are copied into the queued MIDIHDR buffers in order, and each full
 * or finished buffer goes back as MM_MIM_LONGDATA. Lost, Cut and MessagesLost take no lock; they
 * count the loss and wake the callback thread.
 */
#include "input_port.h"

#include "delivery.h"

#include <algorithm>
#include <cstring>

namespace platform::midi {

InputPort::InputPort(std::shared_ptr<Backend> backend, PortInfo port, DWORD callbackThread)
    : PortBase(std::move(backend), std::move(port), callbackThread)
{}

InputPort::~InputPort() = default;

MMRESULT InputPort::Open()
{
    // The port itself is the sink, so once this succeeds the backend may call Receive and the loss
    // hooks on it.
    return backend_->OpenInput(port_, *this, connection_);
}

MMRESULT InputPort::AddBuffer(MIDIHDR* header, UINT headerSize)
{
    return WhileOpen([&] {
        if (const MMRESULT refused = Admit(PortCall::AddBuffer))
            return refused;
        if (const MMRESULT refused = QueueHeader(header, headerSize))
            return refused;
        // Recording starts at zero, so HasRoomFor and SysExBytes see the whole length as room.
        header->dwBytesRecorded = 0;
        buffers_.push_back(header);
        connection_->BufferAdded();
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT InputPort::Start()
{
    return WhileOpen([&] {
        if (const MMRESULT refused = Admit(PortCall::Start))
            return refused;
        started_ = true;
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT InputPort::Stop()
{
    return WhileOpen([&] {
        if (const MMRESULT refused = Admit(PortCall::Stop))
            return refused;
        started_ = false;
        // The message being parsed is forgotten, and a partly filled buffer goes back with what it
        // holds; empty buffers stay queued.
        parser_.Reset();
        unfinished_ = 0;
        ReturnPartialBuffer();
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT InputPort::Reset()
{
    return WhileOpen([&] {
        if (const MMRESULT refused = Admit(PortCall::Reset))
            return refused;
        started_ = false;
        parser_.Reset();
        unfinished_ = 0;
        // Every queued buffer goes back, empty or not, so that Close can succeed afterwards.
        while (!buffers_.empty())
            ReturnFrontBuffer();
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT InputPort::HearsSendersGo(BOOL& hears)
{
    return WhileOpen([&] {
        hears = connection_->HearsSendersGo() ? TRUE : FALSE;
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT InputPort::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        if (const MMRESULT refused = Admit(PortCall::Close))
            return refused;
        // Queued buffers still belong to the application, which must Reset to get them back first.
        if (!buffers_.empty())
            return MIDIERR_STILLPLAYING;
        closed_ = true;
    }
    // Outside the lock: a delivery in progress may be waiting for it.
    connection_.reset();
    return MMSYSERR_NOERROR;
}

void InputPort::Receive(const BYTE* data, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Bytes arriving before Start or after Close are dropped without being counted.
    if (closed_ || !started_)
        return;
    parser_.Feed(data, size, *this);
}

void InputPort::ReturnBuffer()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!closed_ && started_)
        ReturnPartialBuffer();
}

void InputPort::Lost(std::size_t size)
{
    droppedBytes_ += size;
    WakeCallbackThread(callbackThread_);
}

void InputPort::MessagesLost(std::size_t atLeast)
{
    // A loss of unknown size is counted on its own, so it still shows when no messages were
    // numbered.
    if (atLeast == 0)
        ++uncountedLosses_;
    lostMessages_ += atLeast;
    WakeCallbackThread(callbackThread_);
}

void InputPort::Cut(std::size_t size)
{
    cutBytes_ += size;
    Lost(size);
}

void InputPort::DropUnfinished()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A parser between messages has nothing unfinished to drop.
    if (closed_ || !started_ || !parser_.InSysEx())
        return;
    parser_.Reset();
    // The buffer being filled holds only that message's bytes: what came
    // before its F0 was handed back. Its buffers handed back before are of
    // no use without the end: the application drops them at the next
    // message.
    if (!buffers_.empty())
        buffers_.front()->dwBytesRecorded = 0;
    // unfinished_ counts the bytes of this message taken into buffers since its F0: 300 bytes,
    // say, that filled a 256-byte buffer already handed back and put 44 in the front one, all 300
    // counted as dropped and as cut.
    droppedBytes_ += unfinished_;
    cutBytes_ += unfinished_;
    if (unfinished_ > 0)
        WakeCallbackThread(callbackThread_);
    unfinished_ = 0;
}

bool InputPort::HasRoomFor(std::size_t sysExBytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t room = 0;
    // Room is summed over the queued buffers in order, as a message fills them one after another:
    // two 256-byte buffers, the first holding 100, give 412.
    for (const MIDIHDR* header : buffers_) {
        room += header->dwBufferLength - header->dwBytesRecorded;
        if (room >= sysExBytes)
            return true;
    }
    return false;
}

void InputPort::SenderFellSilent(const std::string& sender)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_)
            return;
        silentSenders_.push_back(sender);
    }
    Post(MM_MIM_SENDER_SILENT, 0);
}

bool InputPort::TakeSilentSender(std::string& sender)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_ || silentSenders_.empty())
        return false;
    sender = std::move(silentSenders_.front());
    silentSenders_.pop_front();
    return true;
}

void InputPort::ShortMessage(DWORD packed)
{
    // When the callback thread's queue is full or the thread has gone, the message is not posted
    // and counts as dropped.
    if (!PostShortInput(callbackThread_, reinterpret_cast<WPARAM>(this), packed))
        droppedBytes_ += parser_.ShortMessageArrived();
}

void InputPort::SysExBytes(const BYTE* data, std::size_t size)
{
    while (size > 0 && !buffers_.empty()) {
        MIDIHDR* header = buffers_.front();
        const std::size_t room = header->dwBufferLength - header->dwBytesRecorded;
        const std::size_t taken = std::min(room, size);
        std::memcpy(header->lpData + header->dwBytesRecorded, data, taken);
        header->dwBytesRecorded += static_cast<DWORD>(taken);
        unfinished_ += taken;
        data += taken;
        size -= taken;
        if (header->dwBytesRecorded == header->dwBufferLength)
            ReturnFrontBuffer();
    }
    // Bytes that find no buffer are lost, as with a driver that has none.
    droppedBytes_ += size;
}

void InputPort::SysExEnded()
{
    // The message is whole, so nothing of it is unfinished; its buffer goes back even if not full,
    // so the next message starts in a fresh one.
    unfinished_ = 0;
    ReturnPartialBuffer();
}

void InputPort::ReturnPartialBuffer()
{
    if (!buffers_.empty() && buffers_.front()->dwBytesRecorded > 0)
        ReturnFrontBuffer();
}

void InputPort::ReturnFrontBuffer()
{
    MIDIHDR* header = buffers_.front();
    buffers_.pop_front();
    MarkHeaderDone(header);
    Post(MM_MIM_LONGDATA, reinterpret_cast<LPARAM>(header));
}

void InputPort::Post(UINT message, LPARAM lParam)
{
    // The port's own address is the wParam, so the callback thread can tell which port posted.
    PostToCallbackThread(callbackThread_, message, reinterpret_cast<WPARAM>(this), lParam);
}

}  // namespace platform::midi
