#pragma once
// An open MIDI input port: the queue of long-message buffers, the parsing of
// the backend's byte stream, and the messages posted to the callback thread.
#include "port_base.h"
#include "stream_parser.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>

namespace platform::midi {

class InputPort final : public PortBase, private InputSink, private StreamEvents
{
public:
    InputPort(std::shared_ptr<Backend> backend, PortInfo port, DWORD callbackThread);
    ~InputPort() override;
    InputPort(const InputPort&) = delete;
    InputPort& operator=(const InputPort&) = delete;

    MMRESULT Open();
    MMRESULT AddBuffer(MIDIHDR* header, UINT headerSize);
    MMRESULT Start();
    MMRESULT Stop();
    MMRESULT Reset();
    MMRESULT Close();
    // Bytes of input dropped since the open because they found no room.
    ULONGLONG DroppedBytes() const { return droppedBytes_; }
    // Messages since the open that the system dropped, at least.
    ULONGLONG LostMessages() const { return lostMessages_; }
    // Times since the open that the system dropped messages, how many unknown.
    ULONGLONG UncountedLosses() const { return uncountedLosses_; }
    // Of the dropped bytes, those dropped to keep senders' messages apart
    // or of messages cut off.
    ULONGLONG CutBytes() const { return cutBytes_; }
    MMRESULT HearsSendersGo(BOOL& hears);
    // The oldest sender not yet taken whose message was cut off as it fell
    // silent; false when there is none.
    bool TakeSilentSender(std::string& sender);

private:
    MMRESULT Admit(PortCall call) override { return connection_->Admit(call); }
    void Receive(const BYTE* data, std::size_t size) override;
    void ReturnBuffer() override;
    void Lost(std::size_t size) override;
    void MessagesLost(std::size_t atLeast) override;
    void Cut(std::size_t size) override;
    void DropUnfinished() override;
    bool HasRoomFor(std::size_t sysExBytes) override;
    void SenderFellSilent(const std::string& sender) override;
    void ShortMessage(DWORD packed) override;
    void SysExBytes(const BYTE* data, std::size_t size) override;
    void SysExEnded() override;

    // Hands back the buffer being filled when it holds bytes.
    void ReturnPartialBuffer();
    void ReturnFrontBuffer();
    void Post(UINT message, LPARAM lParam);

    std::unique_ptr<InputConnection> connection_;
    std::deque<MIDIHDR*> buffers_;  // the front one is being filled
    StreamParser parser_;
    bool started_ = false;
    std::size_t unfinished_ = 0;  // bytes of the System Exclusive message the parser is inside
    std::deque<std::string> silentSenders_;
    std::atomic<ULONGLONG> droppedBytes_{0};
    std::atomic<ULONGLONG> cutBytes_{0};
    std::atomic<ULONGLONG> lostMessages_{0};
    std::atomic<ULONGLONG> uncountedLosses_{0};
};

}  // namespace platform::midi
