// The bridge to a device played by another process, with a small peer that
// listens on a Unix socket and echoes what it receives.
#include "midi_fixture.h"
#include "support/WaitUntil.h"

#include <platform/kernel.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace midi_test {
namespace {

using namespace platform::testing;

// A fresh folder for a peer's socket, removed with what is left in it.
class SocketFolder
{
public:
    SocketFolder()
    {
        char folder[] = "/tmp/vq-midi-bridge-XXXXXX";
        folder_ = mkdtemp(folder);
    }
    ~SocketFolder() { std::filesystem::remove_all(folder_); }
    SocketFolder(const SocketFolder&) = delete;
    SocketFolder& operator=(const SocketFolder&) = delete;

    std::string path() const { return folder_ + "/peer.sock"; }

private:
    std::string folder_;
};

// Listens at the path (a fresh one unless given); the first client gets the
// header and then an echo. Going away hangs up and stops listening.
class EchoPeer
{
public:
    explicit EchoPeer(std::string header, std::string path = {})
        : own_(path.empty() ? std::make_unique<SocketFolder>() : nullptr), header_(std::move(header)),
          path_(own_ ? own_->path() : std::move(path))
    {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~EchoPeer()
    {
        shutdown(listener_, SHUT_RDWR);
        if (const int client = client_; client >= 0)
            shutdown(client, SHUT_RDWR);
        thread_.join();
        close(listener_);
        unlink(path_.c_str());
    }

    const std::string& path() const { return path_; }

private:
    void Serve()
    {
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        client_ = client;
        send(client, header_.data(), header_.size(), MSG_NOSIGNAL);
        char buffer[97];  // an odd size, so the echo comes back in pieces
        ssize_t got;
        while ((got = recv(client, buffer, sizeof buffer, 0)) > 0)
            send(client, buffer, static_cast<std::size_t>(got), MSG_NOSIGNAL);
        close(client);
    }

    std::unique_ptr<SocketFolder> own_;  // first: the path is made before the rest
    std::string header_;
    std::string path_;
    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::thread thread_;
};

// Listens at a fresh path and holds every connection it accepts: the first
// gets the header at once, the later ones only when the test says so.
class HoldingPeer
{
public:
    explicit HoldingPeer(std::string firstHeader) : header_(std::move(firstHeader))
    {
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, folder_.path().c_str());
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        thread_ = std::thread([this] { Accept(); });
    }
    ~HoldingPeer()
    {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
        for (const int client : clients_)
            close(client);
    }
    HoldingPeer(const HoldingPeer&) = delete;
    HoldingPeer& operator=(const HoldingPeer&) = delete;

    std::string path() const { return folder_.path(); }
    // Waits until count connections came; false when they did not in time.
    bool WaitForConnections(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, kPatience, [&] { return clients_.size() >= count; });
    }
    std::size_t Connections()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return clients_.size();
    }
    void HangUp(std::size_t connection)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shutdown(clients_.at(connection), SHUT_RDWR);
    }
    void NamePorts(std::size_t connection, const std::string& header)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        send(clients_.at(connection), header.data(), header.size(), MSG_NOSIGNAL);
    }

private:
    static constexpr std::chrono::seconds kPatience{10};

    void Accept()
    {
        for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0;) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (clients_.empty())
                send(client, header_.data(), header_.size(), MSG_NOSIGNAL);
            clients_.push_back(client);
            changed_.notify_all();
        }
    }

    SocketFolder folder_;
    std::string header_;
    int listener_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> clients_;
    std::thread thread_;
};

// Listens at a fresh path with a queue of connections to accept that it
// fills itself and leaves waiting, as a peer too busy to take more; once
// freed, it takes every connection and names its ports on each.
class BusyPeer
{
public:
    explicit BusyPeer(std::string header) : header_(std::move(header))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, folder_.path().c_str());
        listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 0);
        for (int tries = 0; tries < 64; ++tries) {
            const int queued = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
            queued_.push_back(queued);
            if (connect(queued, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
                break;
        }
    }
    ~BusyPeer()
    {
        StopListening();
        for (const int fd : queued_)
            close(fd);
        for (const int client : clients_)
            close(client);
    }
    BusyPeer(const BusyPeer&) = delete;
    BusyPeer& operator=(const BusyPeer&) = delete;

    std::string path() const { return folder_.path(); }
    void Free()
    {
        if (listener_ < 0)
            return;
        thread_ = std::thread([this] {
            for (int client; (client = accept(listener_, nullptr, nullptr)) >= 0;) {
                send(client, header_.data(), header_.size(), MSG_NOSIGNAL);
                clients_.push_back(client);
            }
        });
    }
    // Also lets go of a connection that waits for room in the queue.
    void StopListening()
    {
        if (listener_ < 0)
            return;
        shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable())
            thread_.join();
        close(listener_);
        listener_ = -1;
    }

private:
    SocketFolder folder_;
    std::string header_;
    int listener_ = -1;
    std::vector<int> queued_;
    std::vector<int> clients_;  // the thread's until it is joined
    std::thread thread_;
};

// Looks at the ports until both directions show count ports; false when
// they did not within a few seconds.
bool PortsShow(UINT count)
{
    return test_support::WaitUntil([&] { return midiInGetNumDevs() == count && midiOutGetNumDevs() == count; },
                                   std::chrono::seconds(10), std::chrono::milliseconds(10));
}

class BridgeTest : public ::testing::Test
{
protected:
    void SetUp() override { PostedNow(); }
    void TearDown() override
    {
        UseVirtualMidi();
        EXPECT_TRUE(PostedNow().empty());
    }
};

TEST_F(BridgeTest, SysExOf413BytesMakesTheRoundTrip)
{
    EchoPeer peer("Emulator IN\nEmulator OUT\n");
    UseMidiBridge(peer.path());
    ASSERT_EQ(midiInGetNumDevs(), 1u);
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    MIDIINCAPSA inCaps{};
    MIDIOUTCAPSA outCaps{};
    ASSERT_EQ(midiInGetDevCapsA(0, &inCaps, sizeof inCaps), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutGetDevCapsA(0, &outCaps, sizeof outCaps), MMSYSERR_NOERROR);
    EXPECT_STREQ(inCaps.szPname, "Emulator IN");
    EXPECT_STREQ(outCaps.szPname, "Emulator OUT");
    EXPECT_NE(outCaps.dwSupport & MIDICAPS_NO_DRIVER_IDS, 0u);

    HMIDIIN in = nullptr;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiInOpen(&in, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    InputBuffers buffers(4, 128);
    buffers.AddAll(in);
    ASSERT_EQ(midiInStart(in), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutOpen(&out, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);

    std::vector<BYTE> message(413);
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<BYTE>(i * 7 % 128);
    message.front() = 0xF0;
    message.back() = 0xF7;
    MIDIHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(message.data());
    header.dwBufferLength = static_cast<DWORD>(message.size());
    ASSERT_EQ(midiOutPrepareHeader(out, &header, sizeof header), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutShortMsg(out, 0x403C90), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(out, &header, sizeof header), MMSYSERR_NOERROR);

    std::vector<BYTE> echoed;
    bool sent = false, noteSeen = false;
    while (!sent || echoed.size() < message.size()) {
        const PortEvent event = NextEvent();
        ASSERT_NE(event.message, 0u) << "echo incomplete after " << echoed.size() << " bytes";
        if (event.message == MM_MOM_DONE) {
            sent = true;
        } else if (event.message == MM_MIM_DATA) {
            EXPECT_EQ(event.lParam, 0x403C90);
            EXPECT_TRUE(echoed.empty()) << "the note went out first";
            noteSeen = true;
        } else {
            ASSERT_EQ(event.message, UINT{MM_MIM_LONGDATA});
            const MIDIHDR& returned = *event.header();
            echoed.insert(echoed.end(), returned.lpData, returned.lpData + returned.dwBytesRecorded);
            ASSERT_EQ(midiInAddBuffer(in, event.header(), sizeof(MIDIHDR)), MMSYSERR_NOERROR);
        }
    }
    EXPECT_TRUE(noteSeen);
    EXPECT_EQ(echoed, message);

    EXPECT_EQ(midiOutUnprepareHeader(out, &header, sizeof header), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    ASSERT_EQ(midiInReset(in), MMSYSERR_NOERROR);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(NextEvent().message, UINT{MM_MIM_LONGDATA});
    EXPECT_EQ(midiInClose(in), MMSYSERR_NOERROR);
}

TEST_F(BridgeTest, AnEmptyNameLineMeansNoPortInThatDirection)
{
    EchoPeer peer("Listener only\n\n");
    UseMidiBridge(peer.path());
    EXPECT_EQ(midiInGetNumDevs(), 1u);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutOpen(&out, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_BADDEVICEID);
}

TEST_F(BridgeTest, WithoutAPeerThereAreNoPorts)
{
    UseMidiBridge("/nonexistent/vq-midi-bridge.sock");
    EXPECT_EQ(midiInGetNumDevs(), 0u);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    HMIDIIN in = nullptr;
    EXPECT_EQ(midiInOpen(&in, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_BADDEVICEID);
}

// The device hangs up and another takes its place on the same socket: the
// next look at the ports connects to it, and its ports show once it named
// them, while a port still open on the first delivers nothing.
TEST_F(BridgeTest, AfterAHangUpTheNextLookAtThePortsReachesTheNewPeer)
{
    SocketFolder folder;
    auto first = std::make_unique<EchoPeer>("First IN\nFirst OUT\n", folder.path());
    UseMidiBridge(folder.path());
    ASSERT_EQ(midiOutGetNumDevs(), 1u);
    HMIDIOUT old = nullptr;
    ASSERT_EQ(midiOutOpen(&old, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    first.reset();

    EXPECT_EQ(midiOutGetNumDevs(), 0u) << "nobody listens now";
    EXPECT_EQ(midiOutShortMsg(old, 0x403C90), MMRESULT{MIDIERR_NODEVICE});
    BYTE bytes[] = {0xF0, 0x01, 0xF7};
    MIDIHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(bytes);
    header.dwBufferLength = sizeof bytes;
    ASSERT_EQ(midiOutPrepareHeader(old, &header, sizeof header), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutLongMsg(old, &header, sizeof header), MMSYSERR_NOERROR);
    EXPECT_EQ(NextEvent().message, UINT{MM_MOM_DONE});
    EXPECT_EQ(header.dwFlags & MHDR_UNDELIVERED, MHDR_UNDELIVERED);
    EXPECT_EQ(midiOutUnprepareHeader(old, &header, sizeof header), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(old), MMSYSERR_NOERROR);

    EchoPeer second("Second IN\nSecond OUT\n", folder.path());
    ASSERT_TRUE(PortsShow(1)) << "the second peer's ports did not show";
    MIDIOUTCAPSA caps{};
    ASSERT_EQ(midiOutGetDevCapsA(0, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Second OUT");
    HMIDIIN in = nullptr;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiInOpen(&in, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    ASSERT_EQ(midiInStart(in), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutOpen(&out, 0, GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutShortMsg(out, 0x403C90), MMSYSERR_NOERROR);
    const PortEvent echoed = NextEvent();
    EXPECT_EQ(echoed.message, UINT{MM_MIM_DATA});
    EXPECT_EQ(echoed.lParam, 0x403C90) << "the second device heard the note";
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(midiInClose(in), MMSYSERR_NOERROR);
}

// A peer that took the connection and says nothing, as one busy with
// another editor: a look at the ports answers while it is silent, without
// giving up the connection, and the ports show once it names them there.
TEST_F(BridgeTest, ALookAtThePortsNeverWaitsForThePeerToNameThem)
{
    HoldingPeer peer("First IN\nFirst OUT\n");
    UseMidiBridge(peer.path());
    ASSERT_EQ(midiInGetNumDevs(), 1u);
    peer.HangUp(0);

    EXPECT_EQ(midiInGetNumDevs(), 0u) << "the new connection has no ports yet";
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    ASSERT_TRUE(peer.WaitForConnections(2));
    peer.NamePorts(1, "Second IN\nSecond OUT\n");  // only after the looks answered
    ASSERT_TRUE(PortsShow(1)) << "the ports named on the held connection did not show";
    MIDIINCAPSA caps{};
    ASSERT_EQ(midiInGetDevCapsA(0, &caps, sizeof caps), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Second IN");
    EXPECT_EQ(peer.Connections(), 2u) << "looks at the ports made no connections of their own";
}

// A peer that takes no more connections, its queue full: a look at the
// ports answers at once, with none, and once the peer takes connections
// again a later look reaches it.
TEST_F(BridgeTest, APeerTooBusyToTakeTheConnectionNeverHoldsALookAtThePorts)
{
    BusyPeer peer("Busy IN\nBusy OUT\n");
    auto looked = std::async(std::launch::async, [&] {
        UseMidiBridge(peer.path());
        return midiInGetNumDevs() + midiOutGetNumDevs();
    });
    const bool answered = looked.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered)
        peer.StopListening();
    EXPECT_TRUE(answered) << "the look waited for the peer to take the connection";
    EXPECT_EQ(looked.get(), 0u);

    peer.Free();
    EXPECT_TRUE(PortsShow(1)) << "the peer's ports did not show once it took connections";
}

}  // namespace
}  // namespace midi_test
