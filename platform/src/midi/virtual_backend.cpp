/*
 * Simulates MIDI ports in memory for tests. An output's Write waits out the wire time and then
 * calls the test's receiver on the writing thread. Send and the loss calls queue Chunks with a due
 * time, paced per input by byte rate. One delivery thread feeds each Chunk, earliest due first, to
 * that input's SinkSlot with mutex_ released. Tests can inject failures on opens, calls (through
 * Admit, which counts passes) and writes. WaitDelivered and WaitSendsTaken block on changed_,
 * which every state change notifies.
 */
#include "virtual_backend.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace platform::midi {

class VirtualBackend::Input final : public InputConnection
{
public:
    // OpenInput runs this with mutex_ held, which makes reading inputs_[index] here valid.
    // hearsSendersGo is fixed at open, so a later SetHearsSendersGo only affects later opens.
    Input(VirtualBackend& backend, UINT index, InputSink& sink)
        : backend_(backend), index_(index), hearsSendersGo_(backend.inputs_[index].hearsSendersGo),
          attachment_(backend.inputs_[index].slot, sink)
    {}

    MMRESULT Admit(PortCall call) override { return backend_.Admit(Direction::In, index_, call); }
    bool HearsSendersGo() const override { return hearsSendersGo_; }

private:
    VirtualBackend& backend_;
    const UINT index_;
    const bool hearsSendersGo_;
    SlotConnection attachment_;
};

class VirtualBackend::Output final : public OutputConnection
{
public:
    Output(VirtualBackend& backend, UINT index) : backend_(backend), index_(index) {}

    MMRESULT Admit(PortCall call) override { return backend_.Admit(Direction::Out, index_, call); }

    // The lock is released before sleeping and calling the receiver. That way other calls are not
    // held up for the wire time, and a receiver that calls back into the backend does not deadlock
    // on mutex_.
    MMRESULT Write(const BYTE* data, std::size_t size) override
    {
        testing::VirtualMidiReceiver receiver;
        Clock::duration onWire{};
        {
            std::lock_guard<std::mutex> lock(backend_.mutex_);
            const OutPort& port = backend_.OutAt(index_);
            if (port.writeResult != MMSYSERR_NOERROR)
                return port.writeResult;
            // The receiver is copied so it can be called after the lock is released.
            receiver = port.receiver;
            onWire = backend_.WireTime(size);
        }
        // Writes on one port follow one another, so its wire is free now;
        // the device has the bytes once the last one is across.
        if (onWire > Clock::duration::zero())
            std::this_thread::sleep_for(onWire);
        if (receiver)
            receiver(data, size);
        return MMSYSERR_NOERROR;
    }

private:
    VirtualBackend& backend_;
    const UINT index_;
};

// thread_ is declared last, so every other member is built before DeliveryLoop starts using them.
VirtualBackend::VirtualBackend() : thread_([this] { DeliveryLoop(); })
{}

// Setting stopping_ under the lock guarantees the loop's wait sees it. Chunks still queued are
// never delivered, because the loop returns as soon as stopping_ is set.
VirtualBackend::~VirtualBackend()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

UINT VirtualBackend::Count(Direction direction)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<UINT>(direction == Direction::In ? inputs_.size() : outputs_.size());
}

bool VirtualBackend::Listed(Direction direction, UINT index, PortInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const bool in = direction == Direction::In;
    if (index >= (in ? inputs_.size() : outputs_.size()))
        return false;
    const testing::VirtualMidiPort& port = in ? inputs_[index].port : outputs_[index].port;
    // The address is client 0 and port index. OpenInput and OpenOutput read the index back from
    // address.port.
    info = PortInfo{port.name, port.manufacturerId, port.productId, port.idsKnown, {0, static_cast<int>(index)}};
    return true;
}

MMRESULT VirtualBackend::OpenInput(const PortInfo& wanted, InputSink& sink,
                                   std::unique_ptr<InputConnection>& connection)
{
    const auto index = static_cast<UINT>(wanted.address.port);
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= inputs_.size())
        return MMSYSERR_BADDEVICEID;
    InPort& port = inputs_[index];
    if (port.openResult != MMSYSERR_NOERROR)
        return port.openResult;
    // The Input constructor reads inputs_[index], and it is safe to do so only under this lock.
    connection = std::make_unique<Input>(*this, index, sink);
    return MMSYSERR_NOERROR;
}

MMRESULT VirtualBackend::OpenOutput(const PortInfo& wanted, std::unique_ptr<OutputConnection>& connection)
{
    const auto index = static_cast<UINT>(wanted.address.port);
    std::lock_guard<std::mutex> lock(mutex_);
    if (index >= outputs_.size())
        return MMSYSERR_BADDEVICEID;
    if (outputs_[index].openResult != MMSYSERR_NOERROR)
        return outputs_[index].openResult;
    connection = std::make_unique<Output>(*this, index);
    return MMSYSERR_NOERROR;
}

UINT VirtualBackend::AddInput(const testing::VirtualMidiPort& port)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A deque keeps references to existing ports valid, so the returned index stays the port's
    // address.
    inputs_.emplace_back().port = port;
    return static_cast<UINT>(inputs_.size() - 1);
}

UINT VirtualBackend::AddOutput(const testing::VirtualMidiPort& port, testing::VirtualMidiReceiver receiver)
{
    std::lock_guard<std::mutex> lock(mutex_);
    OutPort& added = outputs_.emplace_back();
    added.port = port;
    added.receiver = std::move(receiver);
    return static_cast<UINT>(outputs_.size() - 1);
}

void VirtualBackend::Send(UINT index, std::vector<BYTE> bytes)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        InPort& port = InAt(index);
        // A send waits for the wire to carry what was sent before it.
        const Clock::time_point due = std::max(Clock::now(), port.wireFreeAt) + WireTime(bytes.size());
        port.wireFreeAt = due;
        // The fragment size is captured at send time, so a later SetFragmentSize leaves queued
        // chunks unchanged.
        chunks_.push_back(Chunk{index, std::move(bytes), port.fragmentSize, due, 0, std::nullopt, false, std::nullopt});
    }
    // Wakes the delivery loop so it recomputes which chunk is due next.
    changed_.notify_all();
}

void VirtualBackend::Drop(UINT index, std::size_t bytes)
{
    Lose(index, bytes, std::nullopt);
}

void VirtualBackend::LoseMessages(UINT index, std::size_t atLeast)
{
    Lose(index, 0, atLeast);
}

void VirtualBackend::EndSender(UINT index)
{
    Lose(index, 0, std::nullopt, true);
}

void VirtualBackend::SilenceSender(UINT index, const std::string& sender)
{
    Lose(index, 0, std::nullopt, true, sender);
}

void VirtualBackend::Lose(UINT index, std::size_t bytes, std::optional<std::size_t> messages, bool senderGone,
                          std::optional<std::string> silentSender)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        InPort& port = InAt(index);
        // In order with the sends before it, taking no time on the wire.
        const Clock::time_point due = std::max(Clock::now(), port.wireFreeAt);
        // A loss chunk carries no bytes and does not advance wireFreeAt. DeliveryLoop acts on one
        // kind per chunk, in the order silentSender, senderGone, lostMessages, then dropped.
        chunks_.push_back(Chunk{index, {}, 0, due, bytes, messages, senderGone, std::move(silentSender)});
    }
    changed_.notify_all();
}

void VirtualBackend::SetHearsSendersGo(UINT index, bool hears)
{
    std::lock_guard<std::mutex> lock(mutex_);
    InAt(index).hearsSendersGo = hears;
}

void VirtualBackend::SetFragmentSize(UINT index, std::size_t maxBytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    InAt(index).fragmentSize = maxBytes;
}

void VirtualBackend::WaitDelivered()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // delivering_ is needed because a chunk leaves chunks_ before it is delivered. Without it,
    // this wait could return while the sink is still being fed.
    changed_.wait(lock, [this] { return chunks_.empty() && !delivering_; });
}

void VirtualBackend::WaitSendsTaken(UINT index, std::size_t count)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return OutAt(index).sendsTaken >= count; });
}

void VirtualBackend::SetOpenResult(Direction direction, UINT index, MMRESULT result)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (direction == Direction::In)
        InAt(index).openResult = result;
    else
        OutAt(index).openResult = result;
}

void VirtualBackend::SetCallResult(Direction direction, UINT index, PortCall call, MMRESULT result, UINT passing)
{
    std::lock_guard<std::mutex> lock(mutex_);
    CallResults& results = direction == Direction::In ? InAt(index).callResults : OutAt(index).callResults;
    results[static_cast<std::size_t>(call)] = CallResult{result, passing};
}

void VirtualBackend::SetWriteResult(UINT index, MMRESULT result)
{
    std::lock_guard<std::mutex> lock(mutex_);
    OutAt(index).writeResult = result;
}

// With result X and passing 2, the first two calls pass and count passing down to 0. Every call
// after that returns X until the result is set again.
MMRESULT VirtualBackend::Admit(Direction direction, UINT index, PortCall call)
{
    std::lock_guard<std::mutex> lock(mutex_);
    CallResults& results = direction == Direction::In ? InAt(index).callResults : OutAt(index).callResults;
    CallResult& injected = results[static_cast<std::size_t>(call)];
    if (injected.result != MMSYSERR_NOERROR && injected.passing == 0)
        return injected.result;
    if (injected.result != MMSYSERR_NOERROR)
        --injected.passing;
    // The port queues a send it was allowed at once, under its own lock.
    if (direction == Direction::Out && call == PortCall::Send) {
        // Only admitted sends are counted, which wakes WaitSendsTaken.
        ++OutAt(index).sendsTaken;
        changed_.notify_all();
    }
    return MMSYSERR_NOERROR;
}

void VirtualBackend::SetByteRate(UINT bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(mutex_);
    byteRate_ = bytesPerSecond;
}

VirtualBackend::Clock::duration VirtualBackend::WireTime(std::size_t size) const
{
    // 64-bit arithmetic keeps size times 10^9 from overflowing. For example, 10 bytes at 1000
    // bytes/s give 10,000,000 ns, which is 10 ms.
    if (byteRate_ == 0)
        return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(
        static_cast<std::int64_t>(size) * std::int64_t{1'000'000'000} / static_cast<std::int64_t>(byteRate_)));
}

// The caller must ensure chunks_ is not empty. The strict less-than keeps the earlier-queued chunk
// among equal due times, and per port due times never decrease, so each port's chunks go out in
// the order queued.
std::deque<VirtualBackend::Chunk>::iterator VirtualBackend::NextDue()
{
    auto next = chunks_.begin();
    for (auto chunk = chunks_.begin(); chunk != chunks_.end(); ++chunk) {
        if (chunk->due < next->due)
            next = chunk;
    }
    return next;
}

void VirtualBackend::DeliveryLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !chunks_.empty(); });
        if (stopping_)
            return;
        const auto next = NextDue();
        if (Clock::now() < next->due) {
            // A send meanwhile may bring a chunk due sooner on another wire.
            const Clock::time_point due = next->due;
            // This wait returns early on any notify, and the loop then recomputes the next due
            // chunk.
            changed_.wait_until(lock, due);
            continue;
        }
        // The chunk is moved out and erased while the lock is held, so Send can queue more chunks
        // during delivery.
        const Chunk chunk = std::move(*next);
        chunks_.erase(next);
        // The reference stays valid without the lock, because the inputs_ deque never loses ports
        // and appends never move existing ones.
        SinkSlot& slot = inputs_[chunk.index].slot;
        delivering_ = true;
        lock.unlock();
        if (chunk.silentSender) {
            slot.SenderFellSilent(*chunk.silentSender);
        } else if (chunk.senderGone) {
            slot.DropUnfinished();
        } else if (chunk.lostMessages) {
            slot.LoseMessages(*chunk.lostMessages);
        } else if (chunk.dropped > 0) {
            slot.Lose(chunk.dropped);
        } else if (chunk.fragmentSize == 0) {
            slot.Deliver(chunk.bytes.data(), chunk.bytes.size());
        } else {
            // With a fragment size of 4, 10 bytes arrive as three Deliver calls of 4, 4 and 2
            // bytes.
            for (std::size_t at = 0; at < chunk.bytes.size(); at += chunk.fragmentSize)
                slot.Deliver(chunk.bytes.data() + at, std::min(chunk.fragmentSize, chunk.bytes.size() - at), true);
        }
        lock.lock();
        // Clearing delivering_ and notifying lets WaitDelivered re-check whether the queue is
        // empty.
        delivering_ = false;
        changed_.notify_all();
    }
}

VirtualBackend::InPort& VirtualBackend::InAt(UINT index)
{
    if (index >= inputs_.size())
        throw std::out_of_range("no such virtual MIDI IN port");
    return inputs_[index];
}

VirtualBackend::OutPort& VirtualBackend::OutAt(UINT index)
{
    if (index >= outputs_.size())
        throw std::out_of_range("no such virtual MIDI OUT port");
    return outputs_[index];
}

std::shared_ptr<Backend> MakeVirtualBackend()
{
    return std::make_shared<VirtualBackend>();
}

}  // namespace platform::midi
