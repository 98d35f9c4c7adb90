/*
 * Writes an output port's messages on a writer thread that Open starts. ShortMsg and LongMsg queue
 * items under the port lock through Enqueue, and WriteLoop takes them one at a time with TakeNext,
 * writes them with the lock released, then reports the result. A short sender blocks on written_
 * until its item is done, while a long buffer is handed back by marking its header done and
 * posting MM_MOM_DONE to the callback thread. pending_ counts items queued or being written, so
 * Close refuses until it is zero, and the writer ends once stopping_ is set and both queues are
 * empty.
 */
#include "output_port.h"

#include "delivery.h"
#include "stream_parser.h"

namespace platform::midi {

namespace {

// Whether the stream is inside a System Exclusive message after these bytes:
// the last status byte decides, real-time bytes aside, which may come inside.
bool EndsInsideSysEx(const BYTE* data, std::size_t size, bool wasInside)
{
    // Scans backwards for the last status byte below 0xF8. For example, F0 43 10 ends inside a
    // message and gives true, 90 3C 7F ends outside and gives false, and a buffer of only data or
    // real-time bytes keeps wasInside.
    for (std::size_t at = size; at-- > 0;) {
        if (data[at] >= 0x80 && data[at] < 0xF8)
            return data[at] == 0xF0;
    }
    return wasInside;
}

}  // namespace

OutputPort::OutputPort(std::shared_ptr<Backend> backend, PortInfo port, DWORD callbackThread)
    : PortBase(std::move(backend), std::move(port), callbackThread)
{}

OutputPort::~OutputPort()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

MMRESULT OutputPort::Open()
{
    if (const MMRESULT refused = backend_->OpenOutput(port_, connection_))
        return refused;
    writer_ = std::thread([this] { WriteLoop(); });
    return MMSYSERR_NOERROR;
}

MMRESULT OutputPort::ShortMsg(DWORD message)
{
    Item item;
    item.bytes[0] = static_cast<BYTE>(message);
    // A length of 0 from ShortMessageLength is refused before anything is queued; the two data
    // bytes are filled in either way, and only size of them are written.
    item.size = static_cast<std::size_t>(ShortMessageLength(item.bytes[0]));
    if (item.size == 0)
        return MMSYSERR_INVALPARAM;
    item.bytes[1] = static_cast<BYTE>(message >> 8);
    item.bytes[2] = static_cast<BYTE>(message >> 16);
    MMRESULT result = MMSYSERR_NOERROR;
    bool done = false;
    // result and done live on this stack frame; the writer sets them under the lock, and the wait
    // below keeps the frame alive until it has.
    item.result = &result;
    item.done = &done;
    if (const MMRESULT refused = Enqueue(item))
        return refused;
    std::unique_lock<std::mutex> lock(mutex_);
    written_.wait(lock, [&] { return done; });
    return result;
}

MMRESULT OutputPort::LongMsg(MIDIHDR* header, UINT headerSize)
{
    if (header == nullptr)
        return MMSYSERR_INVALPARAM;
    Item item;
    item.header = header;
    return Enqueue(item, headerSize);
}

MMRESULT OutputPort::Enqueue(const Item& item, UINT headerSize)
{
    return WhileOpen([&] {
        if (item.header != nullptr) {
            if (const MMRESULT refused = QueueHeader(item.header, headerSize))
                return refused;
        }
        // A send the backend refuses clears MHDR_INQUEUE again, so the header is not left marked
        // as queued.
        if (const MMRESULT refused = Admit(PortCall::Send)) {
            if (item.header != nullptr)
                item.header->dwFlags &= ~MHDR_INQUEUE;
            return refused;
        }
        (item.header != nullptr ? longs_ : shorts_).push_back(item);
        ++pending_;
        queued_.notify_one();
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT OutputPort::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_)
            return MMSYSERR_INVALHANDLE;
        if (const MMRESULT refused = Admit(PortCall::Close))
            return refused;
        // Close is refused while anything is queued or still being written, so no header is left
        // without its MM_MOM_DONE.
        if (pending_ > 0)
            return MIDIERR_STILLPLAYING;
        closed_ = true;
        stopping_ = true;
    }
    queued_.notify_all();
    // The join runs with the lock released so that the writer can finish its last item;
    // connection_ is reset only afterwards, because the writer uses it outside the lock.
    writer_.join();
    connection_.reset();
    return MMSYSERR_NOERROR;
}

void OutputPort::WriteLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !shorts_.empty() || !longs_.empty(); });
        // Empty queues after the wake can only mean stopping_ is set; anything still queued is
        // written first, so stopping drains both queues before the thread ends.
        if (shorts_.empty() && longs_.empty())
            return;
        const Item item = TakeNext();
        // Writing without the lock lets other callers queue messages while a slow write is
        // running.
        lock.unlock();
        const BYTE* data = item.header ? reinterpret_cast<const BYTE*>(item.header->lpData) : item.bytes;
        const std::size_t size = item.header ? item.header->dwBufferLength : item.size;
        const MMRESULT result = connection_->Write(data, size);
        lock.lock();
        sysExOpen_ = EndsInsideSysEx(data, size, sysExOpen_);
        if (item.header != nullptr) {
            if (result != MMSYSERR_NOERROR)
                item.header->dwFlags |= MHDR_UNDELIVERED;
            MarkHeaderDone(item.header);
            PostToCallbackThread(callbackThread_, MM_MOM_DONE, reinterpret_cast<WPARAM>(this),
                                 reinterpret_cast<LPARAM>(item.header));
        } else {
            *item.result = result;
            *item.done = true;
            written_.notify_all();
        }
        // Decremented only after the result is reported, so a Close that sees zero finds no sender
        // or header still waiting on this item.
        --pending_;
    }
}

OutputPort::Item OutputPort::TakeNext()
{
    // A buffer that left a System Exclusive message open is followed by the
    // next buffer, which the sender means to end it; a short message waits.
    std::deque<Item>& from = !shorts_.empty() && (!sysExOpen_ || longs_.empty()) ? shorts_ : longs_;
    const Item item = from.front();
    from.pop_front();
    return item;
}

}  // namespace platform::midi
