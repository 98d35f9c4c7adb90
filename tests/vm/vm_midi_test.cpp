// The MIDI functions on a real kernel sequencer, run inside the virtual
// machine as root: the kernel's virtual raw MIDI driver plays the device,
// its raw device node being the device's end of the cable. Each test finds
// the driver loaded, whatever ran before it; those about ports that come
// and go unload and load it themselves.
#include <platform/kernel.h>
#include <platform/messaging.h>
#include <platform/midi.h>
#include <platform/testing/midi.h>

#include "child_program.h"
#include "other_programs_port.h"
#include "platform/src/midi/source_streams.h"
#include "sequencer_clients.h"
#include "sequencer_peer.h"
#include "slow_machine.h"

#include <fcntl.h>
#include <poll.h>
#include <sound/asound.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

constexpr const char* kRawDevice = "/dev/snd/midiC0D0";
// The sequencer port of that raw device carries this in its name.
constexpr const char* kRawPortMark = " 0-0";
// The driver's second raw device, which another program plays.
constexpr const char* kOtherRawDevice = "hw:0,1";
constexpr const char* kOtherRawPortMark = "VirMIDI 0-1";
constexpr const char* kEditor = "VQ-700Z Sound Editor";
constexpr const char* kEditorIn = "VQ-700Z Sound Editor MIDI In";
constexpr const char* kEditorOut = "VQ-700Z Sound Editor MIDI Out";
constexpr DWORD kPatienceMs = 60'000;
constexpr std::size_t kCableBytesPerSecond = 3125;

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

bool WaitUntil(const std::function<bool()>& done, DWORD patienceMs = kPatienceMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > patienceMs)
            return false;
        Sleep(5);
    }
    return true;
}

void LoadDriver()
{
    ASSERT_TRUE(Shell("modprobe snd-virmidi"));
    ASSERT_TRUE(WaitUntil([] {
        const int fd = open(kRawDevice, O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
        return fd >= 0;
    }));
}

void UnloadDriver()
{
    ASSERT_TRUE(Shell("rmmod snd-virmidi"));
    ASSERT_TRUE(WaitUntil([] { return access(kRawDevice, F_OK) != 0; }));
}

// The names in a fresh count of one direction's ports.
template <typename Caps>
std::vector<std::string> Names(UINT count, MMRESULT (*getCaps)(UINT_PTR, Caps*, UINT))
{
    std::vector<std::string> names;
    for (UINT i = 0; i < count; ++i) {
        Caps caps{};
        if (getCaps(i, &caps, sizeof caps) == MMSYSERR_NOERROR)
            names.emplace_back(caps.szPname);
    }
    return names;
}

std::vector<std::string> InNames()
{
    return Names(midiInGetNumDevs(), midiInGetDevCapsA);
}

std::vector<std::string> OutNames()
{
    return Names(midiOutGetNumDevs(), midiOutGetDevCapsA);
}

// The index of the first port whose name holds the mark; -1 when none.
int PortWith(const std::vector<std::string>& names, const char* mark)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].find(mark) != std::string::npos)
            return static_cast<int>(i);
    return -1;
}

// The index of the raw device's port in a fresh list; -1 when none.
int RawPort(const std::vector<std::string>& names)
{
    return PortWith(names, kRawPortMark);
}

Bytes SysEx(std::size_t size)
{
    Bytes message(size);
    message.front() = 0xF0;
    for (std::size_t i = 1; i + 1 < size; ++i)
        message[i] = static_cast<BYTE>((i * 7 + size) & 0x7F);
    message.back() = 0xF7;
    return message;
}

// The events waiting unread in the editor's input queue, in the kernel's
// cells; -1 when it has no client.
int EditorQueueCells()
{
    const std::vector<SequencerClient> editor = ClientsNamed(kEditor);
    return editor.empty() ? -1 : editor.front().inputCellsInUse;
}

// How much of a long message came in order from its F0, where it went
// wrong, and all that came: what a failure shows.
std::string HowItCame(const Bytes& got, const Bytes& sent)
{
    const auto from = std::find(got.begin(), got.end(), sent.front());
    const auto [gotAt, sentAt] = std::mismatch(from, got.end(), sent.begin(), sent.end());
    std::ostringstream said;
    said << sentAt - sent.begin() << " of its " << sent.size() << " bytes came in order, from byte "
         << from - got.begin() << " of the " << got.size() << " received";
    if (gotAt != got.end() && sentAt != sent.end())
        said << std::hex << "; then 0x" << int{*gotAt} << " came for 0x" << int{*sentAt};
    return said.str();
}

// The device's end of the cable: what the editor sends arrives here, and
// what is written here reaches the editor's input.
class RawDevice
{
public:
    RawDevice() : fd_(open(kRawDevice, O_RDWR | O_NONBLOCK))
    {
        if (fd_ < 0)
            return;
        // A cable drains the port's buffer steadily; this reader is a
        // process that the machine may hold up for a while, so it gets room
        // for the longest message and pacing is checked by the time taken.
        snd_rawmidi_params params{};
        params.stream = SNDRV_RAWMIDI_STREAM_INPUT;
        params.buffer_size = 128 * 1024;
        params.avail_min = 1;
        ioctl(fd_, SNDRV_RAWMIDI_IOCTL_PARAMS, &params);
        // The driver passes bytes on only to a reader that has asked once.
        ReadNow();
        reader_ = std::thread([this] { Read(); });
    }
    ~RawDevice()
    {
        stop_ = true;
        if (reader_.joinable())
            reader_.join();
        if (fd_ >= 0)
            close(fd_);
    }

    bool IsOpen() const { return fd_ >= 0; }

    // Writes at once, or at cable pace in pieces of a short burst.
    void Write(const Bytes& bytes, bool paced = false)
    {
        const std::size_t piece = paced ? 64 : bytes.size();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at < bytes.size();) {
            if (paced)
                std::this_thread::sleep_until(start + std::chrono::microseconds(at * 1'000'000 / kCableBytesPerSecond));
            const ssize_t done = write(fd_, bytes.data() + at, std::min(piece, bytes.size() - at));
            if (done > 0)
                at += static_cast<std::size_t>(done);
            else
                Sleep(1);
        }
    }

    // Everything heard so far, once at least size bytes have come.
    Bytes Heard(std::size_t size)
    {
        WaitUntil([&] { return Size() >= size; });
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(heard_, {});
    }

private:
    std::size_t Size()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return heard_.size();
    }

    void Read()
    {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, 20) > 0)
                ReadNow();
        }
    }

    void ReadNow()
    {
        BYTE buffer[4096];
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            heard_.insert(heard_.end(), buffer, buffer + got);
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    Bytes heard_;
    std::thread reader_;
};

// The editor's ports on this thread: an input with buffers that are queued
// again as they come back, and an output.
class EditorPorts
{
public:
    EditorPorts(int in, int out)
    {
        if (in >= 0 && midiInOpen(&in_, static_cast<UINT>(in), GetCurrentThreadId(), 0, CALLBACK_THREAD) == 0) {
            buffers_.assign(kBuffers, Bytes(kBufferBytes));
            headers_.resize(kBuffers);
            for (std::size_t i = 0; i < kBuffers; ++i) {
                headers_[i].lpData = reinterpret_cast<LPSTR>(buffers_[i].data());
                headers_[i].dwBufferLength = kBufferBytes;
                midiInPrepareHeader(in_, &headers_[i], sizeof(MIDIHDR));
                midiInAddBuffer(in_, &headers_[i], sizeof(MIDIHDR));
            }
            midiInStart(in_);
        }
        if (out >= 0)
            midiOutOpen(&out_, static_cast<UINT>(out), GetCurrentThreadId(), 0, CALLBACK_THREAD);
    }
    ~EditorPorts()
    {
        if (in_ != nullptr) {
            closing_ = true;
            midiInReset(in_);
            Pump(100);
            for (MIDIHDR& header : headers_)
                midiInUnprepareHeader(in_, &header, sizeof header);
            EXPECT_EQ(midiInClose(in_), MMSYSERR_NOERROR);
        }
        if (out_ != nullptr) {
            EXPECT_EQ(midiOutClose(out_), MMSYSERR_NOERROR);
        }
        Pump(100);
    }

    bool IsOpen() const { return in_ != nullptr || out_ != nullptr; }

    // Sends one long message and waits until it is done.
    MMRESULT Send(const Bytes& message)
    {
        Bytes copy = message;
        MIDIHDR header{};
        header.lpData = reinterpret_cast<LPSTR>(copy.data());
        header.dwBufferLength = static_cast<DWORD>(copy.size());
        midiOutPrepareHeader(out_, &header, sizeof header);
        const MMRESULT sent = midiOutLongMsg(out_, &header, sizeof header);
        if (sent == MMSYSERR_NOERROR)
            WaitUntil([&] {
                Pump(0);
                return (header.dwFlags & MHDR_DONE) != 0;
            });
        midiOutUnprepareHeader(out_, &header, sizeof header);
        return sent;
    }

    MMRESULT SendShort(DWORD message) { return midiOutShortMsg(out_, message); }

    // Input that came, waiting until done says it is all or no more comes:
    // neither the port nor the editor's queue in the system moved for
    // quietMs, however slowly the machine runs the input.
    void ReceiveUntil(const std::function<bool()>& done, DWORD quietMs = 3000)
    {
        DWORD last = GetTickCount();
        int cells = EditorQueueCells();
        while (!done()) {
            const int now = EditorQueueCells();
            if (Pump(10) || now != cells)
                last = GetTickCount();
            else if (GetTickCount() - last >= quietMs)
                return;
            cells = now;
        }
    }

    ULONGLONG Dropped()
    {
        ULONGLONG bytes = 0;
        midiInGetDroppedBytes(in_, &bytes);
        return bytes;
    }

    ULONGLONG LostMessages()
    {
        ULONGLONG atLeast = 0;
        midiInGetLostMessages(in_, &atLeast);
        return atLeast;
    }

    Bytes longBytes;
    std::vector<DWORD> shorts;

private:
    // As many as the editor's: a message past the hold comes at once.
    static constexpr std::size_t kBuffers = 128;
    static constexpr DWORD kBufferBytes = 2048;

    // Handles the posted port messages for up to waitMs; true when any came.
    bool Pump(DWORD waitMs)
    {
        bool any = false;
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                any = true;
                if (msg.message == MM_MIM_DATA)
                    shorts.push_back(static_cast<DWORD>(msg.lParam));
                if (msg.message == MM_MIM_LONGDATA) {
                    auto* header = reinterpret_cast<MIDIHDR*>(msg.lParam);
                    longBytes.insert(longBytes.end(), header->lpData, header->lpData + header->dwBytesRecorded);
                    if (!closing_)
                        midiInAddBuffer(in_, header, sizeof(MIDIHDR));
                }
            }
            // The last look comes after the time is up, so that a thread
            // the machine held up in its sleep finds what came meanwhile.
            if (GetTickCount() - start >= waitMs)
                return any;
            Sleep(1);
        }
    }

    HMIDIIN in_ = nullptr;
    HMIDIOUT out_ = nullptr;
    bool closing_ = false;  // buffers that come back stay back
    std::vector<Bytes> buffers_;
    std::vector<MIDIHDR> headers_;
};

class KernelSequencerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::testing::UseAlsaMidi();
        // A sender here pauses only when the machine does not run it for a
        // while, which no limit of the input's can tell from a sender that
        // hangs: none of these tests is about that limit.
        platform::testing::SetAlsaMidiSilenceLimit(kSilenceLimitBeyondAnyRunMs);
        if (access(kRawDevice, F_OK) != 0) {
            ASSERT_NO_FATAL_FAILURE(LoadDriver());
        }
    }
    void TearDown() override { platform::testing::SetAlsaMidiSilenceLimit(0); }
};

TEST_F(KernelSequencerTest, APortThatAppearsAfterStartIsCountedAndOpenedAndKeepsItsConnection)
{
    Shell("rmmod snd-virmidi 2>/dev/null");
    const std::vector<std::string> before = OutNames();
    ASSERT_EQ(RawPort(before), -1);
    LoadDriver();
    const int out = RawPort(OutNames());
    ASSERT_GE(out, 0) << "the driver's ports are counted once it is loaded";
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    EditorPorts ports(-1, out);
    ASSERT_TRUE(ports.IsOpen());
    // A fresh count while the port is open leaves its connection alone.
    EXPECT_GT(midiOutGetNumDevs(), before.size());
    EXPECT_EQ(ports.SendShort(0x403C90), MMSYSERR_NOERROR);
    EXPECT_EQ(device.Heard(3), (Bytes{0x90, 0x3C, 0x40}));
}

TEST_F(KernelSequencerTest, PortsHaveNamesAndTheEditorsOwnShowWhoseTheyAre)
{
    const int in = RawPort(InNames());
    const int out = RawPort(OutNames());
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    EditorPorts ports(in, out);
    ASSERT_TRUE(ports.IsOpen());
    // Other programs see the editor's ports by its name ...
    const std::string clients = ReadFile("/proc/asound/seq/clients");
    EXPECT_NE(clients.find("\"VQ-700Z Sound Editor MIDI In\""), std::string::npos) << clients;
    EXPECT_NE(clients.find("\"VQ-700Z Sound Editor MIDI Out\""), std::string::npos) << clients;
    // ... and the editor's own lists leave them out.
    for (const std::vector<std::string>& names : {InNames(), OutNames()}) {
        for (const std::string& name : names) {
            EXPECT_FALSE(name.empty());
            EXPECT_EQ(name.find("VQ-700Z"), std::string::npos) << name;
        }
    }
}

TEST_F(KernelSequencerTest, MessagesPassBothWaysIntact)
{
    RawDevice device;
    EditorPorts ports(RawPort(InNames()), RawPort(OutNames()));
    ASSERT_TRUE(device.IsOpen());
    EXPECT_EQ(ports.SendShort(0x7F07B3), MMSYSERR_NOERROR);
    EXPECT_EQ(device.Heard(3), (Bytes{0xB3, 0x07, 0x7F}));
    device.Write({0xC5, 0x11});
    ports.ReceiveUntil([&] { return !ports.shorts.empty(); });
    EXPECT_EQ(ports.shorts, (std::vector<DWORD>{0x11C5}));
    for (const std::size_t size : {14u, 430u, 2048u, 8192u}) {
        const Bytes message = SysEx(size);
        EXPECT_EQ(ports.Send(message), MMSYSERR_NOERROR);
        EXPECT_EQ(device.Heard(size), message) << size << " bytes out";
        ports.longBytes.clear();
        device.Write(message);
        ports.ReceiveUntil([&] { return ports.longBytes.size() >= size; });
        EXPECT_EQ(ports.longBytes, message) << size << " bytes in";
        EXPECT_EQ(ports.Dropped(), 0u);
    }
}

TEST_F(KernelSequencerTest, ALongMessageGoesAtCablePaceAndArrivesIntact)
{
    RawDevice device;
    EditorPorts ports(RawPort(InNames()), RawPort(OutNames()));
    ASSERT_TRUE(device.IsOpen());
    const Bytes message = SysEx(65536);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ports.Send(message), MMSYSERR_NOERROR);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, (65536.0 - 4096) / kCableBytesPerSecond - 0.5) << "done only once it went at cable pace";
    const Bytes heard = device.Heard(message.size());
    EXPECT_EQ(heard.size(), message.size());
    EXPECT_EQ(heard, message);
    device.Write(message, true);
    ports.ReceiveUntil([&] { return ports.longBytes.size() >= message.size(); });
    EXPECT_EQ(ports.longBytes, message);
    EXPECT_EQ(ports.Dropped(), 0u);
}

TEST_F(KernelSequencerTest, BurstsOfNotesAllArriveOrAreCountedAsDropped)
{
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    // The larger burst overflows what the system and the port hold.
    for (const std::size_t notes : {2000u, 20000u}) {
        EditorPorts ports(RawPort(InNames()), -1);
        Bytes burst;
        for (std::size_t i = 0; i < notes; ++i)
            burst.insert(burst.end(), {0x90, static_cast<BYTE>(i & 0x7F), 0x40});
        device.Write(burst);
        ports.ReceiveUntil([&] { return ports.shorts.size() >= notes; });
        ASSERT_LE(ports.shorts.size(), notes);
        // The port counts each note it dropped itself; the kernel's queue
        // the notes it refused, and it empties itself as it says so, so
        // that more may have gone.
        const std::size_t missing = notes - ports.shorts.size();
        const ULONGLONG dropped = ports.Dropped();
        const ULONGLONG lost = ports.LostMessages();
        EXPECT_EQ(dropped % 3, 0u) << "whole notes are dropped";
        EXPECT_LE(dropped / 3 + lost, missing) << "more counted as lost than the " << missing << " notes lost";
        if (dropped / 3 < missing) {
            EXPECT_GT(lost, 0u) << "notes the kernel lost are told as lost";
        }
        if (ports.shorts.size() < notes) {
            for (const DWORD note : ports.shorts)
                ASSERT_EQ(note & 0xFF00FFu, 0x400090u) << "what came was made of the notes sent";
            continue;
        }
        for (std::size_t i = 0; i < notes; ++i)
            ASSERT_EQ(ports.shorts[i], 0x400090u | (i & 0x7F) << 8) << i << " of " << notes;
    }
}

TEST_F(KernelSequencerTest, APortRemovedAndAddedAgainIsReachedByItsName)
{
    const std::vector<std::string> names = OutNames();
    const int was = RawPort(names);
    ASSERT_GE(was, 0);
    const std::string name = names[static_cast<std::size_t>(was)];
    UnloadDriver();
    EXPECT_EQ(RawPort(OutNames()), -1) << "a removed port leaves the list";
    LoadDriver();
    const std::vector<std::string> again = OutNames();
    const int now = RawPort(again);
    ASSERT_GE(now, 0);
    EXPECT_EQ(again[static_cast<std::size_t>(now)], name);
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    EditorPorts ports(-1, now);
    ASSERT_TRUE(ports.IsOpen());
    const Bytes message = SysEx(430);
    EXPECT_EQ(ports.Send(message), MMSYSERR_NOERROR);
    EXPECT_EQ(device.Heard(message.size()), message);
}

TEST_F(KernelSequencerTest, ASendToAPortThatHasGoneFails)
{
    OtherProgramsPort other;
    ASSERT_TRUE(other.IsMade());
    const std::vector<std::string> names = OutNames();
    const auto found = std::find(names.begin(), names.end(), OtherProgramsPort::kName);
    ASSERT_NE(found, names.end());
    EditorPorts ports(-1, static_cast<int>(found - names.begin()));
    ASSERT_TRUE(ports.IsOpen());
    EXPECT_EQ(ports.SendShort(0x403C90), MMSYSERR_NOERROR);
    other.End();
    EXPECT_NE(ports.SendShort(0x003C90), MMSYSERR_NOERROR) << "a send that reached nobody is not reported as sent";
}

// A MIDI file of another program: a System Exclusive message and a note.
void WriteSmallMidiFile(const char* path)
{
    const Bytes track = {0x00, 0xF0, 0x05, 0x11, 0x22, 0x33, 0x44, 0xF7, 0x00, 0x90,
                         0x3C, 0x7F, 0x10, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 0x60, 'M', 'T', 'r', 'k', 0, 0, 0};
    file.push_back(static_cast<BYTE>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

TEST_F(KernelSequencerTest, TheEditorIsOneClientWhosePortsComeAndGoWithItsOpenPorts)
{
    for (int look = 0; look < 3; ++look) {
        InNames();
        OutNames();
    }
    std::vector<SequencerClient> editor = ClientsNamed(kEditor);
    ASSERT_EQ(editor.size(), 1u) << "counting ports makes no client of its own";
    EXPECT_TRUE(editor[0].ports.empty());
    {
        const std::vector<std::string> ins = InNames();
        const std::vector<std::string> outs = OutNames();
        EditorPorts first(PortWith(ins, " 0-0"), PortWith(outs, " 0-0"));
        EditorPorts second(PortWith(ins, " 0-1"), PortWith(outs, " 0-1"));
        editor = ClientsNamed(kEditor);
        ASSERT_EQ(editor.size(), 1u) << ReadFile("/proc/asound/seq/clients");
        std::vector<std::string> names;
        for (const SequencerPort& port : editor[0].ports) {
            names.push_back(port.name);
            EXPECT_NE(port.connectingTo + port.connectedFrom, "") << port.name << " is connected to its device";
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{kEditorIn, kEditorIn, kEditorOut, kEditorOut}));
        // Another program reaches a port by the editor's name.
        const auto out = std::find_if(editor[0].ports.begin(), editor[0].ports.end(),
                                      [](const SequencerPort& port) { return port.name == kEditorOut; });
        const std::string patch =
            std::string("'") + kEditor + ":" + std::to_string(out->port) + "' " + PortNamed("VirMIDI 0-2").Address();
        ASSERT_TRUE(Shell("aconnect " + patch));
        EXPECT_NE(PortNamed("VirMIDI 0-2").connectedFrom.find(out->Address()), std::string::npos);
        EXPECT_TRUE(Shell("aconnect -d " + patch));
    }
    editor = ClientsNamed(kEditor);
    ASSERT_EQ(editor.size(), 1u);
    EXPECT_TRUE(editor[0].ports.empty()) << "its ports go as they close";
}

TEST_F(KernelSequencerTest, AMonitorSubscribedToTheEditorsOutputSeesWhatItSends)
{
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    EditorPorts ports(-1, RawPort(OutNames()));
    ASSERT_TRUE(ports.IsOpen());
    const std::string out = PortNamed(kEditorOut).Address();
    const ChildProgram monitor({"aseqdump", "-p", out}, "/tmp/aseqdump.log");
    ASSERT_TRUE(WaitUntil([&] { return PortNamed(kEditorOut).Subscribers() == 2; })) << "the device and the monitor";
    const Bytes message = SysEx(430);
    EXPECT_EQ(ports.SendShort(0x7F07B3), MMSYSERR_NOERROR);
    EXPECT_EQ(ports.Send(message), MMSYSERR_NOERROR);
    Bytes expected = {0xB3, 0x07, 0x7F};
    expected.insert(expected.end(), message.begin(), message.end());
    EXPECT_EQ(device.Heard(expected.size()), expected);
    // aseqdump writes each System Exclusive event as its bytes in hexadecimal.
    const auto seenBytes = [] {
        std::istringstream log(ReadFile("/tmp/aseqdump.log"));
        Bytes seen;
        for (std::string line; std::getline(log, line);) {
            const std::size_t at = line.find("System exclusive");
            if (at == std::string::npos)
                continue;
            std::istringstream hex(line.substr(at + 16));
            for (unsigned int byte = 0; hex >> std::hex >> byte;)
                seen.push_back(static_cast<BYTE>(byte));
        }
        return seen;
    };
    EXPECT_TRUE(WaitUntil([&] { return seenBytes().size() >= message.size(); }));
    EXPECT_EQ(seenBytes(), message);
    EXPECT_NE(ReadFile("/tmp/aseqdump.log").find("controller 7, value 127"), std::string::npos);
}

TEST_F(KernelSequencerTest, WhatAnotherProgramSendsIntoTheInputNeverCutsIntoTheDevicesMessage)
{
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    EditorPorts ports(RawPort(InNames()), -1);
    ASSERT_TRUE(ports.IsOpen());
    const std::string in = PortNamed(kEditorIn).Address();
    ASSERT_TRUE(Shell("aconnect " + PortNamed(kOtherRawPortMark).Address() + " " + in));
    WriteSmallMidiFile("/tmp/other.mid");
    // Past what the input holds back, so that it goes on as it comes while
    // the other programs send, and on at cable pace until they have sent,
    // however long the machine takes to start them.
    Bytes message;
    std::atomic<bool> othersSent{false};
    std::thread cable([&] {
        constexpr std::size_t kPiece = 320;  // a tenth of a second at cable pace
        while (message.size() <= platform::midi::SourceStreams::kHeldBytes || !othersSent) {
            Bytes piece(kPiece);
            for (std::size_t i = 0; i < kPiece; ++i)
                piece[i] = static_cast<BYTE>((message.size() + i) * 7 & 0x7F);
            if (message.empty())
                piece.front() = 0xF0;
            device.Write(piece, true);
            message.insert(message.end(), piece.begin(), piece.end());
        }
        device.Write({0xF7});
        message.push_back(0xF7);
    });
    // Nothing of it comes before it is past the hold, 21 seconds at cable pace.
    ports.ReceiveUntil([&] { return !ports.longBytes.empty(); }, kPatienceMs);
    EXPECT_FALSE(ports.longBytes.empty()) << "the device's message went on as it came";
    const std::string amidi = std::string("amidi -p ") + kOtherRawDevice + " -S ";
    EXPECT_TRUE(Shell(amidi + "'F0 01 02 03 90 40 7F 80 40 00'")) << "a System Exclusive message cut by a note";
    EXPECT_TRUE(Shell("aplaymidi -p " + in + " /tmp/other.mid")) << "a MIDI file with one and a note";
    EXPECT_TRUE(Shell(amidi + "'90 41 7F 80 41 00'")) << "notes";
    othersSent = true;
    cable.join();
    const auto whole = [&] {
        return std::search(ports.longBytes.begin(), ports.longBytes.end(), message.begin(), message.end()) !=
               ports.longBytes.end();
    };
    const std::vector<DWORD> notes = {0x7F4090u, 0x7F3C90u, 0x7F4190u};
    const auto arrived = [&](DWORD note) {
        return std::find(ports.shorts.begin(), ports.shorts.end(), note) != ports.shorts.end();
    };
    // The notes that waited go on after the message's end, which may have
    // been taken before they are.
    ports.ReceiveUntil([&] { return whole() && std::all_of(notes.begin(), notes.end(), arrived); }, kPatienceMs);
    EXPECT_TRUE(whole()) << "the device's message arrives whole: " << HowItCame(ports.longBytes, message)
                         << "; messages lost " << ports.LostMessages();
    for (const DWORD note : notes)
        EXPECT_TRUE(arrived(note)) << std::hex << note;
    // None made of the device's bytes under another's status.
    const std::vector<DWORD> sentShort = {0x7F4090u, 0x004080u, 0x7F3C90u, 0x003C80u, 0x7F4190u, 0x004180u};
    for (const DWORD note : ports.shorts)
        EXPECT_NE(std::find(sentShort.begin(), sentShort.end(), note), sentShort.end()) << std::hex << note;
    EXPECT_EQ(ports.Dropped(), 0u);
}

TEST_F(KernelSequencerTest, APortThatGoesBetweenTheLookAndTheOpenIsNeverReplacedByTheNext)
{
    OtherProgramsPort gone("Port B");
    OtherProgramsPort next("Port C");
    ASSERT_TRUE(gone.IsMade() && next.IsMade());
    const std::vector<std::string> ins = InNames();
    const std::vector<std::string> outs = OutNames();
    const int in = PortWith(ins, "Port B");
    const int out = PortWith(outs, "Port B");
    ASSERT_GE(in, 0);
    ASSERT_GE(out, 0);
    ASSERT_GT(PortWith(outs, "Port C"), out) << "Port C would take its place in the list";
    gone.End();
    HMIDIIN inPort = nullptr;
    HMIDIOUT outPort = nullptr;
    EXPECT_NE(midiInOpen(&inPort, static_cast<UINT>(in), GetCurrentThreadId(), 0, CALLBACK_THREAD), MMSYSERR_NOERROR);
    EXPECT_NE(midiOutOpen(&outPort, static_cast<UINT>(out), GetCurrentThreadId(), 0, CALLBACK_THREAD),
              MMSYSERR_NOERROR);
    const SequencerPort c = PortNamed("Port C");
    EXPECT_EQ(c.connectedFrom + c.connectingTo, "") << "the editor reached Port C instead";
    if (inPort != nullptr)
        midiInClose(inPort);
    if (outPort != nullptr)
        midiOutClose(outPort);
}

// Another program's dump as one System Exclusive event, longer than the
// sequencer library reads by default, arrives whole, and input goes on
// after it without the reading thread taking the processor.
TEST_F(KernelSequencerTest, LongSystemExclusiveEventsFromAnotherProgramArriveAndInputGoesOn)
{
    EditorPorts ports(RawPort(InNames()), -1);
    ASSERT_TRUE(ports.IsOpen());
    const SequencerPort in = PortNamed(kEditorIn);
    SequencerPeer other("Other Program");
    ASSERT_TRUE(other.IsOpen());
    for (const std::size_t size : {20'000u, 50'000u}) {
        const Bytes message = SysEx(size);
        ports.longBytes.clear();
        ASSERT_GE(other.SendSysEx(in.client, in.port, message), 0) << size;
        ports.ReceiveUntil([&] { return ports.longBytes.size() >= size; });
        EXPECT_EQ(ports.longBytes, message) << size << " bytes";
    }
    ASSERT_EQ(other.SendNotes(in.client, in.port, 1), 1u);
    ports.ReceiveUntil([&] { return !ports.shorts.empty(); });
    EXPECT_EQ(ports.shorts, std::vector<DWORD>{0x400090u}) << "a note after the dumps";
    EXPECT_EQ(ports.Dropped() + ports.LostMessages(), 0u);
    const auto cpu = [] {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    const double before = cpu();
    Sleep(1000);
    EXPECT_LT(cpu() - before, 0.3) << "seconds of processor time in one second of quiet input";
}

// A monitor on the editor's output that stops reading (a program stopped in
// its terminal) fills its queue: the device still hears every message
// whole and no send fails.
TEST_F(KernelSequencerTest, AMonitorThatStopsReadingNeverFailsASendNorTearsIt)
{
    RawDevice device;
    ASSERT_TRUE(device.IsOpen());
    EditorPorts ports(-1, RawPort(OutNames()));
    ASSERT_TRUE(ports.IsOpen());
    const SequencerPort out = PortNamed(kEditorOut);
    SequencerPeer monitor("Stopped Monitor");
    ASSERT_TRUE(monitor.IsOpen());
    ASSERT_TRUE(monitor.ListenWithoutReading(out.client, out.port, 16));
    ASSERT_TRUE(WaitUntil([&] { return PortNamed(kEditorOut).Subscribers() == 2; })) << "the device and the monitor";
    for (const std::size_t size : {2048u, 8192u, 430u}) {
        const Bytes message = SysEx(size);
        EXPECT_EQ(ports.Send(message), MMSYSERR_NOERROR) << size;
        EXPECT_EQ(device.Heard(size), message) << size << " bytes";
        EXPECT_EQ(ports.SendShort(0x7F07B3), MMSYSERR_NOERROR);
        EXPECT_EQ(device.Heard(3), (Bytes{0xB3, 0x07, 0x7F}));
    }
}

}  // namespace
