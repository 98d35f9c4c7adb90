#pragma once
// What a source of MIDI ports gives the port layer: a fixed list of ports per
// session, byte streams in from input ports and byte writes to output ports.
#include <platform/midi.h>
#include <platform/testing/midi.h>

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::midi {

enum class Direction
{
    In,
    Out
};

// Where a backend finds a port, for as long as the port exists.
struct PortAddress
{
    int client = 0;
    int port = 0;
    bool operator==(const PortAddress&) const = default;
};

struct PortInfo
{
    std::string name;  // UTF-8, without system numbering
    WORD manufacturerId = 0;
    WORD productId = 0;
    bool idsKnown = false;
    PortAddress address;
};

// Receives the raw bytes of an open input port, in arrival order, on a
// thread of the backend.
class InputSink
{
public:
    virtual ~InputSink() = default;
    virtual void Receive(const BYTE* data, std::size_t size) = 0;
    // Hands back the System Exclusive buffer being filled before it is full,
    // as drivers that return buffers early do.
    virtual void ReturnBuffer() = 0;
    // Bytes dropped before they reached the port because the system's
    // queue was full; counted with the port's own drops.
    virtual void Lost(std::size_t size) = 0;
    // Bytes dropped before they reached the port so that no sender's
    // message mixes with another's or arrives cut short: counted with the
    // port's own drops and on their own.
    virtual void Cut(std::size_t size) = 0;
    // The system dropped at least this many messages before they reached
    // the port, their bytes unknown; 0 when it could not say how many.
    virtual void MessagesLost(std::size_t atLeast) = 0;
    // The System Exclusive message the port is inside was cut off (its
    // sender went or fell silent): what of it the port holds is dropped,
    // what of it went on is lost to the application, both counted as cut,
    // and the rest never comes.
    virtual void DropUnfinished() = 0;
    // Whether the buffers queued now take a System Exclusive message of
    // this size whole.
    virtual bool HasRoomFor(std::size_t sysExBytes) = 0;
    // The named sender's message was cut off as it fell silent past the
    // limit while others waited.
    virtual void SenderFellSilent(const std::string& sender) = 0;
};

// A call on an open port, which the backend may refuse before the port acts
// on it (only the virtual backend does, when a test asks it to).
using PortCall = testing::MidiPortCall;

// An open input port. Once destroyed, its sink is never called again.
class InputConnection
{
public:
    virtual ~InputConnection() = default;
    virtual MMRESULT Admit(PortCall /*call*/) { return MMSYSERR_NOERROR; }
    // Whether the port is told when a sender into it goes.
    virtual bool HearsSendersGo() const { return true; }
    // The application queued a buffer: input that waited for room may go on.
    virtual void BufferAdded() {}
};

// An open output port. Writes come from one thread at a time, in order.
class OutputConnection
{
public:
    virtual ~OutputConnection() = default;
    // Asked for a send before the message is queued.
    virtual MMRESULT Admit(PortCall /*call*/) { return MMSYSERR_NOERROR; }
    // Blocks until the bytes have been handed to the device.
    virtual MMRESULT Write(const BYTE* data, std::size_t size) = 0;
};

// A list of ports that may change whenever it is counted. An index names
// the port that the last look at it saw, so that an open reaches the port
// its caller looked at, or none, never the one that took its place.
class Backend
{
public:
    virtual ~Backend() = default;
    // Reads the list afresh.
    virtual UINT Count(Direction direction) = 0;
    // The port at the index in the list as last counted, remembered as the
    // one that index names; false when the index is out of range.
    bool Info(Direction direction, UINT index, PortInfo& info);
    // The port an open of the index reaches: the one the last look at the
    // index saw, else the one listed there now.
    bool PortAt(Direction direction, UINT index, PortInfo& port);
    // Opens exactly that port; MIDIERR_NODEVICE once it has gone.
    virtual MMRESULT OpenInput(const PortInfo& port, InputSink& sink, std::unique_ptr<InputConnection>& connection) = 0;
    virtual MMRESULT OpenOutput(const PortInfo& port, std::unique_ptr<OutputConnection>& connection) = 0;

protected:
    // The port at the index in the list as last counted.
    virtual bool Listed(Direction direction, UINT index, PortInfo& info) = 0;

private:
    std::mutex looksMutex_;
    std::map<UINT, PortInfo> looks_[2];  // by direction, then index
};

// The backend of this session, chosen on first use from VQ_MIDI_BACKEND
// ("alsa", the default, "virtual" or "bridge").
std::shared_ptr<Backend> ActiveBackend();
// The backend VQ_MIDI_BACKEND names; an unknown name gets ALSA and a line on
// standard error.
std::shared_ptr<Backend> MakeBackendFromEnvironment();
// Replaces the backend; ports already open keep the one they were opened on.
void ReplaceBackend(std::shared_ptr<Backend> backend);

std::shared_ptr<Backend> MakeAlsaBackend();
std::shared_ptr<Backend> MakeVirtualBackend();
// Connects to the peer listening at socketPath, and again when the ports are
// looked at after it hung up; no ports while there is none.
std::shared_ptr<Backend> MakeBridgeBackend(const std::string& socketPath);

}  // namespace platform::midi
