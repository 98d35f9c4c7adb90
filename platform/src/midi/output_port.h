#pragma once
// An open MIDI output port: queues of short and long messages written by a
// thread of its own, so that long sends return at once. A short message
// goes ahead of long buffers still waiting, as a driver sends it at once,
// so a paced bulk send never holds it up for more than the buffer being
// written.
#include "port_base.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::midi {

class OutputPort final : public PortBase
{
public:
    OutputPort(std::shared_ptr<Backend> backend, PortInfo port, DWORD callbackThread);
    ~OutputPort();
    OutputPort(const OutputPort&) = delete;
    OutputPort& operator=(const OutputPort&) = delete;

    MMRESULT Open();
    MMRESULT ShortMsg(DWORD message);
    MMRESULT LongMsg(MIDIHDR* header, UINT headerSize);
    MMRESULT Close();

private:
    MMRESULT Admit(PortCall call) override { return connection_->Admit(call); }

    struct Item
    {
        MIDIHDR* header = nullptr;  // null for a short message
        BYTE bytes[3] = {};
        std::size_t size = 0;
        // Where a short sender waits for its result.
        MMRESULT* result = nullptr;
        bool* done = nullptr;
    };

    void WriteLoop();
    // The next item to write, with the lock held and something queued.
    Item TakeNext();
    // Queues the item after the checks common to both kinds of message.
    MMRESULT Enqueue(const Item& item, UINT headerSize = sizeof(MIDIHDR));

    std::unique_ptr<OutputConnection> connection_;
    std::thread writer_;
    std::condition_variable queued_;
    std::condition_variable written_;
    std::deque<Item> shorts_;
    std::deque<Item> longs_;
    std::size_t pending_ = 0;  // queued or being written
    // The long buffers written so far stopped inside a System Exclusive
    // message, which a short message must not cut.
    bool sysExOpen_ = false;
    bool stopping_ = false;
};

}  // namespace platform::midi
