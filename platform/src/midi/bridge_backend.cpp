// One IN and one OUT port played by a peer process over a Unix socket: the
// peer names the ports, then raw MIDI bytes flow each way (MIDI_BRIDGE.md).
// After the peer hangs up, the next look at the ports connects again.
#include "backend.h"
#include "sink_slot.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace platform::midi {

namespace {

// How long the editor's start waits for the peer to name its ports.
constexpr auto kHeaderWait = std::chrono::seconds(2);
constexpr std::size_t kHeaderLimit = 1024;

// Never waits for the peer: one whose queue of connections to accept is
// full counts as not there, and the next look at the ports tries again.
int Connect(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    // The session's thread waits on the socket from then on.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) < 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads the two name lines, however long the peer takes; bytes after them
// are dropped, as no port is open yet. False when the peer hung up first or
// sent too much.
bool ReadHeader(int fd, std::string& inName, std::string& outName)
{
    std::string header;
    std::size_t lines = 0;
    while (lines < 2) {
        char buffer[256];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        header.append(buffer, static_cast<std::size_t>(got));
        if (header.size() > kHeaderLimit)
            return false;
        lines = 0;
        for (const char c : header)
            lines += c == '\n';
    }
    const std::size_t first = header.find('\n');
    inName = header.substr(0, first);
    outName = header.substr(first + 1, header.find('\n', first + 1) - first - 1);
    return true;
}

// One connection to the peer: the socket, the names the peer gave the
// ports, and the thread that waits for those names and then hands on what
// the device sends. Until the peer has named them there are no ports, so
// that a look at them never waits for the peer.
class Session
{
public:
    explicit Session(const std::string& socketPath) : fd_(Connect(socketPath))
    {
        if (fd_ < 0) {
            state_ = State::Ended;
            return;
        }
        reader_ = std::thread([this] { Run(); });
    }

    ~Session()
    {
        if (fd_ < 0)
            return;
        shutdown(fd_, SHUT_RDWR);
        if (reader_.joinable())
            reader_.join();
        close(fd_);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool Connected() const { return fd_ >= 0; }
    // The peer hung up, or never named its ports. The socket itself is
    // asked, as the reader may not have seen a hang-up yet.
    bool Ended() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Named)
            return state_ == State::Ended;
        pollfd hangUp{fd_, POLLRDHUP, 0};
        return poll(&hangUp, 1, 0) != 0;
    }
    // Waits at most this long for the peer to name its ports.
    void WaitForNames(std::chrono::steady_clock::duration limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        named_.wait_for(lock, limit, [this] { return state_ != State::Waiting; });
    }
    std::string Name(Direction direction) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return direction == Direction::In ? inName_ : outName_;
    }
    UINT Count(Direction direction) const { return Name(direction).empty() ? 0 : 1; }
    SinkSlot& Slot() { return slot_; }

    MMRESULT Write(const BYTE* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t sent = send(fd_, data, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0) {
                End();
                return MIDIERR_NODEVICE;
            }
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return MMSYSERR_NOERROR;
    }

private:
    enum class State
    {
        Waiting,  // for the peer to name the ports
        Named,
        Ended
    };

    void Run()
    {
        std::string inName, outName;
        if (!ReadHeader(fd_, inName, outName)) {
            End();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            inName_ = std::move(inName);
            outName_ = std::move(outName);
            state_ = State::Named;
        }
        named_.notify_all();
        ReadLoop();
        End();
    }

    void ReadLoop()
    {
        BYTE buffer[4096];
        for (;;) {
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            slot_.Deliver(buffer, static_cast<std::size_t>(got));
        }
    }

    void End()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            state_ = State::Ended;
        }
        named_.notify_all();
    }

    const int fd_;
    mutable std::mutex mutex_;
    std::condition_variable named_;
    State state_ = State::Waiting;
    std::string inName_;
    std::string outName_;
    SinkSlot slot_;
    std::thread reader_;
};

// An open port keeps the session it was opened on, also after it ended.
class BridgeInput final : public InputConnection
{
public:
    BridgeInput(std::shared_ptr<Session> session, InputSink& sink)
        : session_(std::move(session)), attachment_(session_->Slot(), sink)
    {}

private:
    const std::shared_ptr<Session> session_;
    SlotConnection attachment_;  // detached before the session can go
};

class BridgeOutput final : public OutputConnection
{
public:
    explicit BridgeOutput(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    MMRESULT Write(const BYTE* data, std::size_t size) override { return session_->Write(data, size); }

private:
    const std::shared_ptr<Session> session_;
};

class BridgeBackend final : public Backend
{
public:
    // The first connection is made at once, and the peer gets a moment to
    // name its ports, so that those saved at the editor's start can open.
    explicit BridgeBackend(std::string socketPath) : socketPath_(std::move(socketPath))
    {
        Current()->WaitForNames(kHeaderWait);
    }

    UINT Count(Direction direction) override { return Current()->Count(direction); }

    // The peer plays one device, whichever connection it answers on.
    MMRESULT OpenInput(const PortInfo&, InputSink& sink, std::unique_ptr<InputConnection>& connection) override
    {
        std::shared_ptr<Session> session = Current();
        if (session->Count(Direction::In) == 0)
            return MIDIERR_NODEVICE;
        connection = std::make_unique<BridgeInput>(std::move(session), sink);
        return MMSYSERR_NOERROR;
    }

    MMRESULT OpenOutput(const PortInfo&, std::unique_ptr<OutputConnection>& connection) override
    {
        std::shared_ptr<Session> session = Current();
        if (session->Count(Direction::Out) == 0)
            return MIDIERR_NODEVICE;
        connection = std::make_unique<BridgeOutput>(std::move(session));
        return MMSYSERR_NOERROR;
    }

private:
    bool Listed(Direction direction, UINT index, PortInfo& info) override
    {
        const std::shared_ptr<Session> session = Current();
        if (index >= session->Count(direction))
            return false;
        info = PortInfo{};
        info.name = session->Name(direction);
        return true;
    }

    // The session that ports are listed and opened on. Once the peer has
    // hung up (or was never there), the ports are looked for afresh, as a
    // system does for a device that was plugged in again. The lock is never
    // held while the peer is waited for: a connection it has not answered
    // yet shows no ports.
    std::shared_ptr<Session> Current()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (session_ && !session_->Ended())
            return session_;
        session_ = std::make_shared<Session>(socketPath_);
        // Told once until a peer is there, not at every look.
        if (!session_->Connected() && !told_)
            std::fprintf(stderr, "MIDI bridge: no peer at \"%s\"; no MIDI ports\n", socketPath_.c_str());
        told_ = !session_->Connected();
        return session_;
    }

    const std::string socketPath_;
    std::mutex mutex_;
    std::shared_ptr<Session> session_;
    bool told_ = false;
};

}  // namespace

std::shared_ptr<Backend> MakeBridgeBackend(const std::string& socketPath)
{
    return std::make_shared<BridgeBackend>(socketPath);
}

}  // namespace platform::midi
