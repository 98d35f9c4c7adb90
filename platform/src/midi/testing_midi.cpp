// The test hooks of the MIDI port layer.
#include "alsa_input.h"
#include "backend.h"
#include "virtual_backend.h"

#include <platform/testing/midi.h>

#include <stdexcept>

namespace platform::testing {

namespace {

// Throws std::logic_error unless the active backend is a VirtualBackend, so every virtual-port
// hook below needs UseVirtualMidi() first.
std::shared_ptr<midi::VirtualBackend> Virtual()
{
    auto backend = std::dynamic_pointer_cast<midi::VirtualBackend>(midi::ActiveBackend());
    if (!backend)
        throw std::logic_error("virtual MIDI ports need UseVirtualMidi() first");
    return backend;
}

}  // namespace

// Each Use* hook replaces the whole active backend. Ports added to an earlier virtual backend go
// away with it.
void UseVirtualMidi()
{
    midi::ReplaceBackend(midi::MakeVirtualBackend());
}

void UseMidiBridge(const std::string& socketPath)
{
    midi::ReplaceBackend(midi::MakeBridgeBackend(socketPath));
}

void UseAlsaMidi()
{
    midi::ReplaceBackend(midi::MakeAlsaBackend());
}

void SetAlsaMidiSilenceLimit(std::uint64_t ms)
{
    midi::SetAlsaInputSilenceLimit(ms);
}

void UseMidiFromEnvironment()
{
    midi::ReplaceBackend(midi::MakeBackendFromEnvironment());
}

UINT AddVirtualMidiIn(const VirtualMidiPort& port)
{
    return Virtual()->AddInput(port);
}

UINT AddVirtualMidiOut(const VirtualMidiPort& port, VirtualMidiReceiver receiver)
{
    return Virtual()->AddOutput(port, std::move(receiver));
}

// The bytes are queued and later delivered on the backend's own thread. WaitVirtualMidiDelivered
// waits until that delivery is done.
void SendVirtualMidiIn(UINT index, std::vector<BYTE> bytes)
{
    Virtual()->Send(index, std::move(bytes));
}

void DropVirtualMidiIn(UINT index, std::size_t bytes)
{
    Virtual()->Drop(index, bytes);
}

// Queues a loss of at least atLeast messages with unknown bytes, in order with the sends before
// it. A value of 0 means the count is unknown too.
void LoseVirtualMidiInMessages(UINT index, std::size_t atLeast)
{
    Virtual()->LoseMessages(index, atLeast);
}

// Queues the loss of the sender of the message the port is inside, in order with the earlier
// sends.
void EndVirtualMidiInSender(UINT index)
{
    Virtual()->EndSender(index);
}

void SilenceVirtualMidiInSender(UINT index, const std::string& sender)
{
    Virtual()->SilenceSender(index, sender);
}

void SetVirtualMidiInHearsSendersGo(UINT index, bool hears)
{
    Virtual()->SetHearsSendersGo(index, hears);
}

void SetVirtualMidiFragmentSize(UINT index, std::size_t maxBytes)
{
    Virtual()->SetFragmentSize(index, maxBytes);
}

void SetVirtualMidiByteRate(UINT bytesPerSecond)
{
    Virtual()->SetByteRate(bytesPerSecond);
}

void WaitVirtualMidiDelivered()
{
    Virtual()->WaitDelivered();
}

// Blocks until the OUT port has admitted at least count sends.
void WaitVirtualMidiSendsTaken(UINT index, std::size_t count)
{
    Virtual()->WaitSendsTaken(index, count);
}

void SetVirtualMidiInOpenResult(UINT index, MMRESULT result)
{
    Virtual()->SetOpenResult(midi::Direction::In, index, result);
}

void SetVirtualMidiOutOpenResult(UINT index, MMRESULT result)
{
    Virtual()->SetOpenResult(midi::Direction::Out, index, result);
}

// Goes through the per-call injection for MidiPortCall::Send, with passing left at its declared
// default.
void SetVirtualMidiSendResult(UINT index, MMRESULT result)
{
    SetVirtualMidiOutCallResult(index, MidiPortCall::Send, result);
}

// This is separate from the Send call result: it fails the connection's Write itself, before the
// receiver sees any bytes.
void SetVirtualMidiWriteResult(UINT index, MMRESULT result)
{
    Virtual()->SetWriteResult(index, result);
}

// The call succeeds passing more times, then returns result from then on.
void SetVirtualMidiInCallResult(UINT index, MidiPortCall call, MMRESULT result, UINT passing)
{
    Virtual()->SetCallResult(midi::Direction::In, index, call, result, passing);
}

void SetVirtualMidiOutCallResult(UINT index, MidiPortCall call, MMRESULT result, UINT passing)
{
    Virtual()->SetCallResult(midi::Direction::Out, index, call, result, passing);
}

}  // namespace platform::testing
