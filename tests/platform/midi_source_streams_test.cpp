// Input from several senders into one port: each sender's stream is read
// on its own, and the port gets every message whole.
#include "platform/src/midi/source_streams.h"

#include <gtest/gtest.h>

#include <ostream>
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
// first bytes and its size; and the bytes dropped before the port.
class Pieces : public platform::midi::InputSink
{
public:
    void Receive(const BYTE* data, std::size_t size) override
    {
        constexpr std::size_t kShown = 16;
        pieces.push_back(size <= kShown ? Hex(data, size) : Hex(data, 2) + "... " + std::to_string(size) + " bytes");
        bytes.insert(bytes.end(), data, data + size);
    }
    void ReturnBuffer() override {}
    void Lost(std::size_t size) override { lost += size; }
    void MessagesLost(std::size_t) override {}
    void DropUnfinished() override { pieces.emplace_back("dropped"); }

    std::vector<std::string> pieces;
    std::vector<BYTE> bytes;
    std::size_t lost = 0;
};

// No bytes: the sender's port went.
struct Feed
{
    int source;
    std::vector<BYTE> bytes;
};

struct Case
{
    const char* name;
    std::vector<Feed> feeds;
    std::vector<std::string> pieces;
    std::size_t lost = 0;
};

void PrintTo(const Case& tested, std::ostream* out)
{
    *out << tested.name;
}

constexpr int kDevice = 20 << 8;
constexpr int kOther = 129 << 8;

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
    SourceStreams streams(port);
    for (const Feed& feed : GetParam().feeds) {
        if (feed.bytes.empty())
            streams.Forget(feed.source);
        else
            streams.Feed(feed.source, feed.bytes.data(), feed.bytes.size());
    }
    EXPECT_EQ(port.pieces, GetParam().pieces);
    EXPECT_EQ(port.lost, GetParam().lost) << "bytes dropped before the port";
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
              {kOther, {}},
              {kOther, {0xF0, 0x05, 0xF7}},
              {kDevice, {0x01, 0xF7}}},
             {"F005F7", "F07D3001F7"},
             3},
        Case{"ASenderThatWentInAMessagePastTheHoldHasThePortDropItsRest",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kOther, {}}, {kOther, {0x90, 0x3C, 0x40}}},
             {"F055... 80000 bytes", "dropped", "903C40"}},
        Case{"RealTimeBytesFromOthersLeaveThePortInsideTheMessage",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kDevice, {0xF8}}, {kOther, {}}},
             {"F055... 80000 bytes", "F8", "dropped"}},
        // Past the hold another sender's messages wait, whole, for the
        // message going through to end: its sender going ends it too.
        Case{"AnothersNoteWaitsWhileAGoneSendersMessagePastTheHoldIsDropped",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kDevice, {0x90, 0x3C, 0x40}}, {kOther, {}}},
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
              {kDevice, {}},
              {kOther, {0xF7}}},
             {"F055... 80000 bytes", "F7", "F07DF7903C40"}},
        Case{"AMessagePastTheHoldThatEndedLeavesNothingToDrop",
             {{kOther, kLongStart}, {kOther, kLongRest}, {kOther, {0xF7}}, {kOther, {}}},
             {"F055... 80000 bytes", "F7"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SourceStreamsHoldTest, ASysExLongerThanTheHoldGoesOnAsItComesAndStaysInOrder)
{
    Pieces port;
    SourceStreams streams(port);
    std::vector<BYTE> message(SourceStreams::kHeldBytes + 5000, 0x55);
    message.front() = 0xF0;
    message.back() = 0xF7;
    for (std::size_t at = 0; at < message.size(); at += 1000)
        streams.Feed(kDevice, message.data() + at, std::min<std::size_t>(1000, message.size() - at));
    EXPECT_EQ(port.bytes, message);
    EXPECT_GT(port.pieces.size(), 1u) << "not held back whole";
    EXPECT_LT(port.pieces.size(), 10u) << "held back up to the limit";
}

}  // namespace
