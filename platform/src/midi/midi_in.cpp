// The input half of the port interface.
#include "caps.h"
#include "input_port.h"
#include "port_table.h"

#include <algorithm>
#include <cstring>
#include <string>

using platform::midi::Direction;
using platform::midi::InputPort;

namespace {

platform::midi::PortTable<InputPort>& Inputs()
{
    static platform::midi::PortTable<InputPort> table;
    return table;
}

MMRESULT GetCount(HMIDIIN port, ULONGLONG* value, ULONGLONG (InputPort::*count)() const)
{
    if (value == nullptr)
        return MMSYSERR_INVALPARAM;
    return Inputs().With(port, [&](InputPort& input) {
        *value = (input.*count)();
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

}  // namespace

UINT midiInGetNumDevs()
{
    return platform::midi::ActiveBackend()->Count(Direction::In);
}

MMRESULT midiInGetDevCapsA(UINT_PTR deviceId, LPMIDIINCAPSA caps, UINT capsSize)
{
    return platform::midi::FillCaps(Direction::In, deviceId, caps, capsSize);
}

MMRESULT midiInGetDevCapsW(UINT_PTR deviceId, LPMIDIINCAPSW caps, UINT capsSize)
{
    return platform::midi::FillCaps(Direction::In, deviceId, caps, capsSize);
}

MMRESULT midiInOpen(LPHMIDIIN port, UINT deviceId, DWORD_PTR callback, DWORD_PTR, DWORD flags)
{
    return Inputs().Open(port, Direction::In, deviceId, callback, flags);
}

MMRESULT midiInPrepareHeader(HMIDIIN port, LPMIDIHDR header, UINT headerSize)
{
    return Inputs().With(port, [&](InputPort& input) { return input.PrepareHeader(header, headerSize); });
}

MMRESULT midiInUnprepareHeader(HMIDIIN port, LPMIDIHDR header, UINT headerSize)
{
    return Inputs().With(port, [&](InputPort& input) { return input.UnprepareHeader(header, headerSize); });
}

MMRESULT midiInAddBuffer(HMIDIIN port, LPMIDIHDR header, UINT headerSize)
{
    return Inputs().With(port, [&](InputPort& input) { return input.AddBuffer(header, headerSize); });
}

MMRESULT midiInStart(HMIDIIN port)
{
    return Inputs().With(port, [](InputPort& input) { return input.Start(); });
}

MMRESULT midiInStop(HMIDIIN port)
{
    return Inputs().With(port, [](InputPort& input) { return input.Stop(); });
}

MMRESULT midiInReset(HMIDIIN port)
{
    return Inputs().With(port, [](InputPort& input) { return input.Reset(); });
}

MMRESULT midiInClose(HMIDIIN port)
{
    return Inputs().Close(port);
}

MMRESULT midiInGetDroppedBytes(HMIDIIN port, ULONGLONG* bytes)
{
    return GetCount(port, bytes, &InputPort::DroppedBytes);
}

MMRESULT midiInGetLostMessages(HMIDIIN port, ULONGLONG* atLeast)
{
    return GetCount(port, atLeast, &InputPort::LostMessages);
}

MMRESULT midiInGetUncountedLosses(HMIDIIN port, ULONGLONG* times)
{
    return GetCount(port, times, &InputPort::UncountedLosses);
}

MMRESULT midiInGetCutBytes(HMIDIIN port, ULONGLONG* bytes)
{
    return GetCount(port, bytes, &InputPort::CutBytes);
}

MMRESULT midiInTakeSilentSender(HMIDIIN port, LPSTR name, UINT size)
{
    if (name == nullptr || size == 0)
        return MMSYSERR_INVALPARAM;
    return Inputs().With(port, [&](InputPort& input) {
        std::string sender;
        if (!input.TakeSilentSender(sender))
            return MMRESULT{MMSYSERR_ERROR};
        const std::size_t length = std::min<std::size_t>(sender.size(), size - 1);
        std::memcpy(name, sender.data(), length);
        name[length] = '\0';
        return MMRESULT{MMSYSERR_NOERROR};
    });
}

MMRESULT midiInHearsSendersGo(HMIDIIN port, BOOL* hears)
{
    if (hears == nullptr)
        return MMSYSERR_INVALPARAM;
    return Inputs().With(port, [&](InputPort& input) { return input.HearsSendersGo(*hears); });
}
