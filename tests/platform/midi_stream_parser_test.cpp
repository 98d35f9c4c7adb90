// The split of a raw input stream into short messages and System Exclusive
// runs, as the port layer sees it from every backend.
#include "platform/src/midi/stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::midi::StreamParser;

// Events written as text: "S:903C40" a short message (bytes in wire order),
// "X:F00102" a run of System Exclusive bytes, "E" the end of a message, "D"
// a byte of no message, dropped.
class Recorder : public platform::midi::StreamEvents
{
public:
    // Rebuilds the wire bytes from the packed value: the status byte sits in the lowest byte and
    // later bytes above it, so shifting by 8 per byte gives them in order, and the length comes
    // from the status byte alone. For 0x403C90 with a length of three this writes S:903C40.
    void ShortMessage(DWORD packed) override
    {
        const int length = platform::midi::ShortMessageLength(static_cast<BYTE>(packed));
        std::string text = "S:";
        for (int i = 0; i < length; ++i)
            text += Hex(static_cast<BYTE>(packed >> (8 * i)));
        events.push_back(text);
    }
    // Each call becomes one event, so a run handed over in several calls shows as several X
    // entries; the tests check where the parser splits a run, not only its bytes.
    void SysExBytes(const BYTE* data, std::size_t size) override
    {
        std::string text = "X:";
        for (std::size_t i = 0; i < size; ++i)
            text += Hex(data[i]);
        events.push_back(text);
    }
    void SysExEnded() override { events.push_back("E"); }
    void StrayByte() override { events.push_back("D"); }

    std::vector<std::string> events;

private:
    static std::string Hex(BYTE byte)
    {
        static const char digits[] = "0123456789ABCDEF";
        // High nibble then low, so 0xF8 gives F8 and every byte takes exactly two characters.
        return {digits[byte >> 4], digits[byte & 15]};
    }
};

struct ParserCase
{
    const char* name;
    std::vector<std::vector<BYTE>> chunks;
    std::vector<std::string> expected;
};

class StreamParserTest : public testing::TestWithParam<ParserCase>
{};

// Every chunk goes to the same parser, so a half message, running status or an open System
// Exclusive left by one chunk must carry into the next.
TEST_P(StreamParserTest, SplitsStream)
{
    StreamParser parser;
    Recorder recorder;
    for (const auto& chunk : GetParam().chunks)
        parser.Feed(chunk.data(), chunk.size(), recorder);
    EXPECT_EQ(recorder.events, GetParam().expected);
}

// Real-time bytes such as 0xF8 come out at once, before the message they interrupt. A data byte
// after a system common message is dropped because those set no running status. After F0 F7 the
// bytes 3E 41 are dropped, since System Exclusive clears the running status that 0x90 set.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamParserTest,
    testing::Values(
        ParserCase{"ChannelMessagesByLength",
                   {{0x90, 0x3C, 0x40, 0xC5, 0x07, 0xE0, 0x00, 0x40}},
                   {"S:903C40", "S:C507", "S:E00040"}},
        ParserCase{"RunningStatusIsExpanded",
                   {{0x90, 0x3C, 0x40, 0x3E, 0x41, 0xC0, 0x01, 0x02}},
                   {"S:903C40", "S:903E41", "S:C001", "S:C002"}},
        ParserCase{"SystemCommonLengthsAndNoRunningStatus",
                   {{0xF1, 0x10, 0xF2, 0x01, 0x02, 0xF3, 0x05, 0xF6, 0x7F}},
                   {"S:F110", "S:F20102", "S:F305", "S:F6", "D"}},
        ParserCase{"LeadingDataBytesAreDropped", {{0x3C, 0x40, 0x90, 0x3C}}, {"D", "D"}},
        ParserCase{"MessageSplitAcrossChunks", {{0x90, 0x3C}, {0x40}}, {"S:903C40"}},
        ParserCase{"RealTimeInsideShortMessage", {{0x90, 0x3C, 0xF8, 0x40}}, {"S:F8", "S:903C40"}},
        ParserCase{"SysExWholeThenShort",
                   {{0xF0, 0x11, 0x22, 0x33, 0xF7, 0x90, 0x3C, 0x40}},
                   {"X:F0", "X:112233F7", "E", "S:903C40"}},
        ParserCase{"RealTimeInsideSysExComesAtOnce",
                   {{0xF0, 0x01, 0x02, 0xF8, 0x03, 0xF7}},
                   {"X:F0", "X:0102", "S:F8", "X:03F7", "E"}},
        ParserCase{"StatusByteCutsSysEx", {{0xF0, 0x01, 0x02, 0x90, 0x3C, 0x40}}, {"X:F0", "X:0102", "E", "S:903C40"}},
        ParserCase{"NewSysExCutsUnfinishedOne",
                   {{0xF0, 0x01}, {0xF0, 0x02, 0xF7}},
                   {"X:F0", "X:01", "E", "X:F0", "X:02F7", "E"}},
        ParserCase{"SysExAcrossChunks", {{0xF0, 0x01}, {0x02}, {0x03, 0xF7}}, {"X:F0", "X:01", "X:02", "X:03F7", "E"}},
        ParserCase{"StrayEndAndUndefinedBytesAreDropped",
                   {{0xF7, 0x01, 0xF4, 0x02, 0xF5, 0x90, 0x01, 0x02}},
                   {"D", "D", "D", "D", "D", "S:900102"}},
        ParserCase{"SysExDoesNotLeaveRunningStatus",
                   {{0x90, 0x3C, 0x40, 0xF0, 0xF7, 0x3E, 0x41}},
                   {"S:903C40", "X:F0", "X:F7", "E", "D", "D"}}),
    [](const testing::TestParamInfo<ParserCase>& info) { return std::string(info.param.name); });

// How many bytes each short message took on the wire, as the parser tells
// while the message is handed over.
class ArrivalRecorder : public Recorder
{
public:
    // Holds the parser by reference so the callback can ask it about the message in hand; the
    // parser must outlive the recorder.
    explicit ArrivalRecorder(const StreamParser& parser) : parser_(parser) {}
    void ShortMessage(DWORD packed) override
    {
        Recorder::ShortMessage(packed);
        // Asked during the callback, while the parser still holds how the current message arrived.
        arrived.push_back(parser_.ShortMessageArrived());
    }

    std::vector<std::size_t> arrived;

private:
    const StreamParser& parser_;
};

TEST(StreamParser, ShortMessagesTellTheBytesThatArrived)
{
    struct Arrival
    {
        const char* name;
        std::vector<BYTE> stream;
        std::vector<std::size_t> arrived;
    };
    // With running status only the data bytes arrive, so 3E 41 counts 2. A clock inside a running
    // message counts 1, and the message it interrupts still counts its own two bytes, giving 3, 1,
    // 2.
    const Arrival cases[] = {
        {"whole messages", {0x90, 0x3C, 0x40, 0xC5, 0x07, 0xF8}, {3, 2, 1}},
        {"running status", {0x90, 0x3C, 0x40, 0x3E, 0x41, 0x3F, 0x42}, {3, 2, 2}},
        {"running program changes", {0xC0, 0x01, 0x02, 0x03}, {2, 1, 1}},
        {"clock inside a whole message", {0x90, 0x3C, 0xF8, 0x40}, {1, 3}},
        {"clock inside a running one", {0x90, 0x3C, 0x40, 0x3E, 0xF8, 0x41}, {3, 1, 2}},
        {"system common", {0xF2, 0x01, 0x02, 0xF6}, {3, 1}},
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(c.name);
        StreamParser parser;
        ArrivalRecorder recorder(parser);
        parser.Feed(c.stream.data(), c.stream.size(), recorder);
        EXPECT_EQ(recorder.arrived, c.arrived);
    }
}

TEST(StreamParser, ResetForgetsPartialMessageAndRunningStatus)
{
    const std::vector<BYTE> before[] = {{0x90, 0x3C, 0x40, 0x3E, 0xF0, 0x01}, {0x90, 0x3C, 0x40}, {0x90, 0x3C}};
    for (const std::vector<BYTE>& stream : before) {
        StreamParser parser;
        Recorder recorder;
        parser.Feed(stream.data(), stream.size(), recorder);
        // Only what follows the reset is compared.
        recorder.events.clear();
        parser.Reset();
        // Without a reset, 41 would complete a running message or join an open System Exclusive,
        // and F7 would end one. After it, every byte up to 0x90 belongs to no message and is
        // dropped, giving four D events.
        const BYTE after[] = {0x41, 0x3E, 0x41, 0xF7, 0x90, 0x3C, 0x40};
        parser.Feed(after, sizeof after, recorder);
        // The stream's size tells which of the three starting states failed.
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"D", "D", "D", "D", "S:903C40"})) << stream.size();
    }
}

}  // namespace
