#pragma once
// What the port object tells its listeners, always on its own MIDI thread.
// Every operation is empty here, so a listener overrides only what it needs.
#include "framework/services/HfcMidiMessage.h"

#include <platform/types.h>

#include <string>

class CHfcMidi;

// Input the open port lost: bytes it dropped itself, messages the system
// dropped before they reached the port without saying their bytes (at
// least this many), the times it dropped some without saying how many,
// and of the bytes those dropped to keep senders' messages apart or of
// messages cut off.
struct HfcInputDrops
{
    ULONGLONG bytes = 0;
    ULONGLONG messages = 0;
    ULONGLONG uncounted = 0;
    ULONGLONG cut = 0;
    bool operator==(const HfcInputDrops&) const = default;
    HfcInputDrops operator-(const HfcInputDrops& earlier) const
    {
        return {bytes - earlier.bytes, messages - earlier.messages, uncounted - earlier.uncounted, cut - earlier.cut};
    }
    HfcInputDrops operator+(const HfcInputDrops& later) const
    {
        return {bytes + later.bytes, messages + later.messages, uncounted + later.uncounted, cut + later.cut};
    }
};

class CHfcMidiListener
{
public:
    virtual ~CHfcMidiListener() = default;

    // A short message as bytes.
    virtual void OnHfcMidiShortData(CHfcMidi* /*midi*/, int /*length*/, const BYTE* /*bytes*/) {}
    // The same short message as a message object.
    virtual void OnHfcMidiMessage(CHfcMidi* /*midi*/, const CHfcMidiMessage& /*message*/) {}
    // A completed System Exclusive message, F0 to F7 inclusive.
    virtual void OnHfcMidiSysExData(CHfcMidi* /*midi*/, int /*length*/, const BYTE* /*bytes*/) {}
    virtual void OnHfcMidiSysExMessage(CHfcMidi* /*midi*/, const CHfcMidiMessage& /*message*/) {}
    // count bytes from chunk on, of one received buffer, went into a System
    // Exclusive message.
    virtual void OnHfcMidiLongDataProgress(CHfcMidi* /*midi*/, int /*count*/, const BYTE* /*chunk*/) {}
    // A long send of bufferLength bytes has gone out.
    virtual void OnHfcMidiSendComplete(CHfcMidi* /*midi*/, int /*bufferLength*/) {}
    // A long send of bufferLength bytes came back from the port without all
    // of its bytes delivered; told instead of its completion.
    virtual void OnHfcMidiSendFailed(CHfcMidi* /*midi*/, int /*bufferLength*/) {}
    // A short message that came as a short-message event of the port.
    virtual void OnHfcMidiRawShortData(CHfcMidi* /*midi*/, int /*length*/, const BYTE* /*bytes*/) {}
    // Input came faster than it was taken and was dropped since the last
    // call; told once the flood is over.
    virtual void OnHfcMidiInputDropped(CHfcMidi* /*midi*/, const HfcInputDrops& /*drops*/) {}
    // The input port just opened is not told when a program sending into
    // it goes; told at each open.
    virtual void OnHfcMidiSendersGoUnheard(CHfcMidi* /*midi*/) {}
    // The named program's message was cut off as it fell silent in it while
    // other input waited; told once for each.
    virtual void OnHfcMidiSenderFellSilent(CHfcMidi* /*midi*/, const std::string& /*sender*/) {}
};
