// Input from several senders into one port: each sender's stream is read
// on its own, and the port gets every message whole.
#include "platform/src/midi/source_streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::midi::SourceStreams;

std::string Hex(const BYTE* data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
        text += {digits[data[i] >> 4], digits[data[i] & 15]};
    return text;
}

// Each piece the port was handed, as hexadecimal text; a long one by its
// first bytes and its size; and the bytes dropped before the port. Its
// buffers have room for any System Exclusive message unless told; one
// that finds none is dropped.
class Pieces : public platform::midi::InputSink
{
public:
    void Receive(const BYTE* data, std::size_t size) override
    {
        constexpr std::size_t kShown = 16;
        if (data[0] == 0xF0 && size > room) {
            lostNoRoom += size;
            return;
        }
        pieces.push_back(size <= kShown ? Hex(data, size) : Hex(data, 2) + "... " + std::to_string(size) + " bytes");
        bytes.insert(bytes.end(), data, data + size);
        if (data[0] == 0xF0)
            room -= size;
    }
    void ReturnBuffer() override {}
    void Lost(std::size_t size) override { lostNoRoom += size; }
    void Cut(std::size_t size) override { lost += size; }
    void MessagesLost(std::size_t) override {}
    void DropUnfinished() override { pieces.emplace_back("dropped"); }
    bool HasRoomFor(std::size_t sysExBytes) override { return sysExBytes <= room; }
    void SenderFellSilent(const std::string& sender) override { pieces.push_back("silent " + sender); }

    std::vector<std::string> pieces;
    std::vector<BYTE> bytes;
    std::size_t lost = 0;
    std::size_t lostNoRoom = 0;
    std::size_t room = SIZE_MAX;
};

// The system the streams run on: a clock that moves when told, and ports
// that go when told.
class FakeSenders : public platform::midi::Senders
{
public:
    std::uint64_t NowMs() const override { return now; }
    bool IsThere(int source) const override { return gone.count(source) == 0; }
    std::string Name(int source) const override { return "port " + std::to_string(source >> 8); }

    std::uint64_t now = 1000;
    std::set<int> gone;
};

// What happens next: a sender's bytes, or an event of the system.
enum class Event
{
    Bytes,
    Gone,      // the sender's port went, and the port was told
    Left,      // the sender's port went without the port being told
    Overflow,  // the system emptied the port's queue
    Quiet,     // this many milliseconds without input
    Room,      // the port's buffers have room for this many bytes now
};

struct Feed
{
    int source;
    std::vector<BYTE> bytes;
    Event event = Event::Bytes;
    std::size_t amount = 0;
};

Feed Gone(int source)
{
    return {source, {}, Event::Gone};
}
Feed Left(int source)
{
    return {source, {}, Event::Left};
}
Feed Overflow()
{
    return {0, {}, Event::Overflow};
}
Feed Quiet(std::size_t ms)
{
    return {0, {}, Event::Quiet, ms};
}
Feed Room(std::size_t bytes)
{
    return {0, {}, Event::Room, bytes};
}

struct Case
{
    const char* name;
    std::vector<Feed> feeds;
    std::vector<std::string> pieces;
    std::size_t lost = 0;
    std::size_t noRoom = 0;  // dropped by the port for want of a buffer
};

void PrintTo(const Case& tested, std::ostream* out)
{
    *out << tested.name;
}

// Runs the feeds as the backend's thread does: ticks after each.
void Play(const std::vector<Feed>& feeds, Pieces& port)
{
    FakeSenders senders;
    SourceStreams streams(port, senders);
    for (const Feed& feed : feeds) {
        switch (feed.event) {
        case Event::Bytes: streams.Feed(feed.source, feed.bytes.data(), feed.bytes.size()); break;
        case Event::Gone: streams.Forget(feed.source); break;
        case Event::Left: senders.gone.insert(feed.source); break;
        case Event::Overflow: streams.Overflowed(); break;
        case Event::Quiet: senders.now += feed.amount; break;
        case Event::Room: port.room = feed.amount; break;
        }
        streams.Tick();
    }
}

constexpr int kDevice = 20 << 8;
constexpr int kOther = 129 << 8;
constexpr std::size_t kLimit = SourceStreams::kSilenceLimitMs;

// A System Exclusive message without its end, from F0 on when it starts.
std::vector<BYTE> Unfinished(std::size_t size, bool starts)
{
    std::vector<BYTE> bytes(size, 0x55);
    if (starts)
        bytes.front() = 0xF0;
    return bytes;
}

// Past the hold the port has the message's start: F0 and 79,999 bytes in
// two events.
const std::vector<BYTE> kLongStart = Unfinished(40000, true);
const std::vector<BYTE> kLongRest = Unfinished(40000, false);

// A sender's message of 80,100 bytes, whole, in two events.
const std::vector<BYTE> kOtherLongStart = Unfinished(40000, true);
std::vector<BYTE> OtherLongEnd()
{
    std::vector<BYTE> bytes = Unfinished(40100, false);
    bytes.back() = 0xF7;
    return bytes;
}

// Note-ons under running status that take this many bytes after the status.
std::vector<BYTE> RunningNotes(std::size_t dataBytes)
{
    std::vector<BYTE> bytes(dataBytes + 1, 0x40);
    bytes.front() = 0x90;
    return bytes;
}

class SourceStreamsTest : public testing::TestWithParam<Case>
{};

TEST_P(SourceStreamsTest, HandsOnWholeMessages)
{
    Pieces port;
    Play(GetParam().feeds, port);
    EXPECT_EQ(port.pieces, GetParam().pieces);
    EXPECT_EQ(port.lost, GetParam().lost) << "bytes dropped before the port to keep messages whole";
    EXPECT_EQ(port.lostNoRoom, GetParam().noRoom) << "bytes the port dropped for want of a buffer";
}

INSTANTIATE_TEST_SUITE_P(
    Senders, SourceStreamsTest,
    testing::Values(
        Case{"AnotherSendersSysExCutByANoteLeavesTheDumpWhole",
             {{kDevice, {0xF0, 0x7D, 0x30, 0x00}},
              {kOther, {0xF0, 0x01, 0x02, 0x03}},
              {kDevice, {0x01, 0x4C}},
              {kOther, {0x90, 0x40, 0x7F, 0x80, 0x40, 0x00}},
              {kDevice, {0x11, 0x22, 0xF7}}},
             {"F0010203", "90407F", "804000", "F07D3000014C1122F7"}},
        Case{"RunningStatusIsEachSendersOwn",
             {{kDevice, {0x90, 0x3C, 0x40}},
              {kOther, {0xB0, 0x07, 0x64}},
              {kDevice, {0x3E, 0x40}},
              {kOther, {0x0A, 0x20}}},
             {"903C40", "B00764", "903E40", "B00A20"}},
        Case{"RealTimeBytesInsideASysExGoAtOnce",
             {{kDevice, {0xF0, 0x01, 0xF8, 0x02}}, {kOther, {0xFE}}, {kDevice, {0x03, 0xF7}}},
             {"F8", "FE", "F0010203F7"}},
        Case{"ASysExCutByItsOwnSendersStatusEndsThere",
             {{kDevice, {0xF0, 0x01, 0x02}}, {kDevice, {0x90, 0x3C, 0x40}}, {kDevice, {0xF0, 0x05, 0xF7}}},
             {"F00102", "903C40", "F005F7"}},
        Case{"TwoSysExMessagesInterleavedArriveOneAfterTheOther",
             {{kDevice, {0xF0, 0x01}}, {kOther, {0xF0, 0x0A}}, {kOther, {0x0B, 0xF7}}, {kDevice, {0x02, 0xF7}}},
             {"F00A0BF7", "F00102F7"}},
        Case{"ASenderThatWentInASysExLeavesNothingBeforeTheNextAtItsAddress",
             {{kDevice, {0xF0, 0x7D, 0x30}},
              {kOther, {0xF0, 0x01, 0x02}},
              Gone(kOther),
              {kOther, {0xF0, 0x05, 0xF7}},
              {kDevice, {0x01, 0xF7}}},
             {"F005F7", "F07D3001F7"},
             3},
        Case{"ASenderThatWentInAMessagePastTheHoldHasThePortDropItsRest",
             {{kOther, kLongStart}, {kOther, kLongRest}, Gone(kOther), {kOther, {0x90, 0x3C, 0x40}}},
             {"F055... 80000 bytes", "dropped", "903C40"}},
        Case{"RealTimeBytesFromOthersLeaveThePortInsideTheMessage",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kDevice, {0xF8}}, Gone(kOther)},
             {"F055... 80000 bytes", "F8", "dropped"}},
        // Past the hold another sender's messages wait, whole, for the
        // message going through to end: its sender going ends it too.
        Case{"AnothersNoteWaitsWhileAGoneSendersMessagePastTheHoldIsDropped",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kDevice, {0x90, 0x3C, 0x40}}, Gone(kOther)},
             {"F055... 80000 bytes", "dropped", "903C40"}},
        Case{"AnothersNoteNeitherCutsAMessagePastTheHoldNorLendsItsStatus",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kDevice, {0x90, 0x3C, 0x40}}, {kOther, {0x55, 0x55, 0xF7}}},
             {"F055... 80000 bytes", "5555F7", "903C40"}},
        Case{"AnothersRunningStatusNotesWaitWholeForAMessagePastTheHold",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0x90, 0x3C, 0x40}},
              {kDevice, {0x3E, 0x40}},
              {kOther, {0x55, 0xF7}},
              {kDevice, {0x40, 0x40}}},
             {"F055... 80000 bytes", "55F7", "903C40903E40", "904040"}},
        Case{"AnothersShortSysExArrivesWholeAfterAMessagePastTheHold",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0xF0, 0x01, 0x02}},
              {kDevice, {0x03, 0xF7}},
              {kOther, {0x55, 0xF7}}},
             {"F055... 80000 bytes", "55F7", "F0010203F7"}},
        // Only one message can go through as it comes: a second past the
        // hold is dropped whole, and its sender's next message goes on.
        Case{"ASecondMessagePastTheHoldIsDroppedAndCountedNeverMixed",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, kOtherLongStart},
              {kDevice, OtherLongEnd()},
              {kOther, {0x55, 0xF7}},
              {kDevice, {0x90, 0x3C, 0x40}}},
             {"F055... 80000 bytes", "55F7", "903C40"},
             80100},
        // What waits is bounded by the hold too: a note beyond it is dropped,
        // counted as it came on the wire.
        Case{"WhatWaitsForAMessagePastTheHoldIsBoundedAndTheRestCounted",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, RunningNotes((SourceStreams::kHeldBytes / 3 + 1) * 2)},
              {kOther, {0xF7}}},
             {"F055... 80000 bytes", "F7", "9040... 65535 bytes"},
             2},
        Case{"AGoneSendersWholeMessagesStillArriveAfterAMessagePastTheHold",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0xF0, 0x7D, 0xF7, 0x90, 0x3C, 0x40}},
              Gone(kDevice),
              {kOther, {0xF7}}},
             {"F055... 80000 bytes", "F7", "F07DF7", "903C40"}},
        Case{"AMessagePastTheHoldThatEndedLeavesNothingToDrop",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kOther, {0xF7}}, Gone(kOther)},
             {"F055... 80000 bytes", "F7"}},
        // A sender that hangs in a message past the hold holds the others
        // up only until it has been silent for the limit: its message is
        // cut off there, named once, and the rest of it dropped.
        Case{"ASenderSilentPastTheLimitIsCutOffAndTheOthersGoOn",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0x90, 0x3C, 0x40}},
              {kDevice, {0xF0, 0x7D, 0x01, 0xF7}},
              Quiet(kLimit - 1),
              {kDevice, {0xF0, 0x7D, 0x02, 0xF7}},
              Quiet(1),
              Quiet(kLimit),
              {kOther, {0x55, 0x55, 0xF7}},
              {kOther, {0x90, 0x3C, 0x40}}},
             {"F055... 80000 bytes", "silent port 129", "dropped", "903C40", "F07D01F7", "F07D02F7", "903C40"},
             3},
        Case{"ASenderSlowerThanACableButNeverSilentForTheLimitIsNotCut",
             {{kOther, kLongStart},
              Quiet(kLimit - 1),
              {kOther, kLongRest},
              {kDevice, {0x90, 0x3C, 0x40}},
              Quiet(kLimit - 1),
              {kOther, {0x55, 0xF7}},
              Quiet(kLimit)},
             {"F055... 80000 bytes", "55F7", "903C40"}},
        // The system's queue emptied: the port may never hear that a
        // sender went, and every message under way lost bytes.
        Case{"ASenderThatLeftDuringAnOverflowIsForgottenAndTheOthersGoOn",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0x90, 0x3C, 0x40}},
              Left(kOther),
              Overflow(),
              {kDevice, {0x90, 0x3E, 0x40}}},
             {"F055... 80000 bytes", "dropped", "903C40", "903E40"}},
        Case{"ASenderThatLeftDuringAnOverflowLendsNothingToTheNextAtItsAddress",
             {{kOther, {0x90, 0x3C, 0x40}}, Left(kOther), Overflow(), {kOther, {0x3E, 0x40}}},
             {"903C40"},
             2},
        // What the system emptied may have held a message's status byte:
        // the data bytes after it are nobody's note, and are counted as cut.
        Case{"AnOverflowEndsEverySendersRunningStatus",
             {{kDevice, {0x90, 0x3C, 0x40}},
              {kOther, {0xB0, 0x07, 0x64}},
              Overflow(),
              {kDevice, {0x11, 0x22, 0x33, 0x44, 0xF7}},
              {kOther, {0x0A, 0x20}},
              {kDevice, {0x90, 0x3E, 0x40, 0x40, 0x40}},
              {kOther, {0xB0, 0x07, 0x20}}},
             {"903C40", "B00764", "903E40", "904040", "B00720"},
             5 + 2},
        Case{"AShortMessageThatAnOverflowCutIsNotMadeWholeByWhatFollows",
             {{kDevice, {0x90, 0x3C, 0x40, 0x90, 0x3E}}, Overflow(), {kDevice, {0x40, 0x41, 0x40}}},
             {"903C40"},
             3},
        Case{"AMessagePastTheHoldThatAnOverflowCutIsDroppedAndTheOthersGoOn",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0x90, 0x3C, 0x40}},
              Overflow(),
              {kOther, {0x55, 0xF7}},
              {kOther, {0xF0, 0x05, 0xF7}}},
             {"F055... 80000 bytes", "dropped", "903C40", "F005F7"},
             2},
        Case{"AHeldMessageThatAnOverflowCutIsDroppedAndCountedNotMadeWhole",
             {{kDevice, {0xF0, 0x7D, 0x30}},
              {kOther, {0xF0, 0x01}},
              Overflow(),
              {kDevice, {0x01, 0xF7}},
              {kOther, {0x02, 0x90, 0x3C, 0x40}},
              {kDevice, {0xF0, 0x7D, 0xF7}}},
             {"903C40", "F07DF7"},
             3 + 2 + 2 + 1},
        // What waited goes on as the port's buffers have room for it,
        // each sender's in its order, and after the limit without room
        // whatever comes of it.
        Case{"WhatWaitedGoesOnAsThePortHasRoomForIt",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0xF0, 0x01, 0x02, 0x03, 0xF7}},
              {kDevice, {0x90, 0x3C, 0x40}},
              {kDevice, {0xF0, 0x04, 0x05, 0x06, 0xF7}},
              Room(6),
              {kOther, {0xF7}},
              {kDevice, {0x90, 0x3E, 0x40}},
              Room(4),
              Room(5)},
             {"F055... 80000 bytes", "F7", "F0010203F7", "903C40", "F0040506F7", "903E40"}},
        Case{"WhatWaitedForRoomInVainGoesOnAfterTheLimit",
             {{kOther, kLongStart},
              {kOther, kLongRest},
              {kDevice, {0xF0, 0x01, 0xF7}},
              Room(0),
              {kOther, {0xF7}},
              Quiet(kLimit - 1),
              Quiet(1)},
             {"F055... 80000 bytes", "F7"},
             0,
             3}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SourceStreamsHoldTest, ASysExLongerThanTheHoldGoesOnAsItComesAndStaysInOrder)
{
    Pieces port;
    FakeSenders senders;
    SourceStreams streams(port, senders);
    std::vector<BYTE> message(SourceStreams::kHeldBytes + 5000, 0x55);
    message.front() = 0xF0;
    message.back() = 0xF7;
    for (std::size_t at = 0; at < message.size(); at += 1000)
        streams.Feed(kDevice, message.data() + at, std::min<std::size_t>(1000, message.size() - at));
    EXPECT_EQ(port.bytes, message);
    EXPECT_GT(port.pieces.size(), 1u) << "not held back whole";
    EXPECT_LT(port.pieces.size(), 10u) << "held back up to the limit";
}

// The editor's buffers: 128 of 2,048 bytes, each message in buffers of its
// own, handed back by the application a few at a time.
class EditorBuffers : public Pieces
{
public:
    static constexpr std::size_t kBuffers = 128;
    static constexpr std::size_t kBufferBytes = 2048;

    void Receive(const BYTE* data, std::size_t size) override
    {
        Pieces::Receive(data, size);
        if (data[0] != 0xF0)
            return;
        const std::size_t taken = (size + kBufferBytes - 1) / kBufferBytes;
        if (taken > queued_) {
            lostNoRoom += size;
            return;
        }
        queued_ -= taken;
        ++messages;
    }
    bool HasRoomFor(std::size_t sysExBytes) override { return sysExBytes <= queued_ * kBufferBytes; }
    void HandBack(std::size_t buffers) { queued_ = std::min(kBuffers, queued_ + buffers); }

    std::size_t messages = 0;

private:
    std::size_t queued_ = kBuffers;
};

TEST(SourceStreamsRoomTest, ManyMessagesThatWaitedAllArriveAsTheApplicationHandsBackItsBuffers)
{
    EditorBuffers port;
    FakeSenders senders;
    SourceStreams streams(port, senders);
    constexpr std::size_t kWaiting = 340;
    streams.Feed(kOther, kLongStart.data(), kLongStart.size());
    streams.Feed(kOther, kLongRest.data(), kLongRest.size());
    const std::vector<BYTE> reply = {0xF0, 0x7D, 0x01, 0x02, 0x03, 0xF7};
    for (std::size_t i = 0; i < kWaiting; ++i)
        streams.Feed(kDevice, reply.data(), reply.size());
    const BYTE end = 0xF7;
    streams.Feed(kOther, &end, 1);
    for (int turn = 0; turn < 100 && port.messages < 1 + kWaiting; ++turn) {
        port.HandBack(8);
        senders.now += 1;
        streams.Tick();
    }
    EXPECT_EQ(port.messages, 1 + kWaiting) << "the long message and those that waited";
    EXPECT_EQ(port.lostNoRoom + port.lost, 0u);
}

}  // namespace
