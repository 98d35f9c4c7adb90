// The device's messages byte for byte: requests and dumps built from the
// template table, parameter changes both ways, the inquiry reply, channel
// learning, and how a waiting transfer reads each answer.
#include "model/Q3917GlobalData.h"
#include "model/Q3917ProgramData.h"
#include "model/SysExProtocol.h"
#include "model/SysExReply.h"

#include "model_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every byte value, so bit 7 has to travel in the packing headers.
Bytes PatternImage(std::size_t size)
{
    // Each byte is i * 37 + 11 cut to 8 bits. Because 37 is odd, any 256 consecutive indexes give
    // all 256 values once: i = 0 gives 11, i = 1 gives 48, and i = 7 gives 270 - 256 = 14.
    Bytes image(size);
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

// Wraps the pattern in a dump of the given template, so a dump that is read back can be compared
// with a fresh PatternImage of the same size.
Bytes Dump(SysExTemplateIndex index, std::uint8_t channel, std::int32_t number, std::size_t imageSize)
{
    return BuildSysExMessage(index, channel, number, PatternImage(imageSize));
}

// The protocol readers take the length as a signed 32-bit count, so the vector size is narrowed
// here once.
std::int32_t Length(const Bytes& message)
{
    return static_cast<std::int32_t>(message.size());
}

// Requests carry no image. The universal inquiry is the same on every channel, while model
// requests put the channel in the low nibble of byte 2 and a program number in two 7-bit bytes,
// low byte first.
TEST(SysExProtocol, RequestsCarryChannelAndProgramNumber)
{
    struct Case
    {
        SysExTemplateIndex index;
        std::int32_t channel;
        std::int32_t number;
        Bytes expected;
    };
    // Program 199 is 1 * 128 + 71, so it goes out as 0x47 (71) followed by 0x01.
    const Case cases[] = {
        {DeviceInquiryRequest, 0, 0, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}},
        {DeviceInquiryRequest, 15, 0, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}},
        {CurrentProgramDumpRequest, 0, 0, ModelMessage(0x0, {0x10, 0xF7})},
        {CurrentProgramDumpRequest, 15, 0, ModelMessage(0xF, {0x10, 0xF7})},
        {ProgramDumpRequest, 0, 0, ModelMessage(0x0, {0x1C, 0x00, 0x00, 0xF7})},
        {ProgramDumpRequest, 15, 0, ModelMessage(0xF, {0x1C, 0x00, 0x00, 0xF7})},
        {ProgramDumpRequest, 0, 199, ModelMessage(0x0, {0x1C, 0x47, 0x01, 0xF7})},
        {ProgramDumpRequest, 15, 199, ModelMessage(0xF, {0x1C, 0x47, 0x01, 0xF7})},
        {GlobalDumpRequest, 0, 0, ModelMessage(0x0, {0x0E, 0xF7})},
        {GlobalDumpRequest, 15, 0, ModelMessage(0xF, {0x0E, 0xF7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.index << " channel " << c.channel << " number "
                                        << c.number);
        EXPECT_EQ(BuildSysExMessage(c.index, c.channel, c.number), c.expected);
    }
}

// A dump is its header, then the image packed into 7-bit bytes, then a closing F7, and reading it
// back must give the image unchanged.
TEST(SysExProtocol, DumpsPackTheImageBetweenHeaderAndEnd)
{
    struct Case
    {
        SysExTemplateIndex index;
        std::uint8_t channel;
        std::int32_t number;
        std::size_t imageSize;
        Bytes header;
        std::size_t length;
    };
    // The expected lengths give the layout: the current-program header is 7 bytes and a packed
    // program image 403, so 7 + 403 + 1 = 411; the program dump header adds two number bytes for
    // 413; the global dump is 7 + 188 + 1 = 196.
    const Case cases[] = {
        {CurrentProgramDump, 0, 0, CQ3917ProgramData::kImageSize, ModelMessage(0x0, {0x40}), 411},
        {ProgramDump, 15, 5, CQ3917ProgramData::kImageSize, ModelMessage(0xF, {0x4C, 0x05, 0x00}), 413},
        {ProgramDump, 0, 199, CQ3917ProgramData::kImageSize, ModelMessage(0x0, {0x4C, 0x47, 0x01}), 413},
        {GlobalDump, 15, 0, CQ3917GlobalData::kImageSize, ModelMessage(0xF, {0x51}), 196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.index << " channel " << int(c.channel));
        const Bytes message = Dump(c.index, c.channel, c.number, c.imageSize);
        // The length is asserted first because std::equal below reads as many message bytes as the
        // header has.
        ASSERT_EQ(message.size(), c.length);
        EXPECT_TRUE(std::equal(c.header.begin(), c.header.end(), message.begin()));
        EXPECT_EQ(message.back(), 0xF7);
        // No byte between the opening F0 and the closing F7 may have bit 7 set, so every high bit
        // of the pattern must have been moved into packing bytes.
        EXPECT_TRUE(std::all_of(message.begin() + 1, message.end() - 1, [](std::uint8_t b) { return b < 0x80; }));

        Bytes image(c.imageSize);
        EXPECT_EQ(AcceptDump(c.index, message.data(), Length(message), image), DumpAcceptance::Accepted);
        EXPECT_EQ(image, PatternImage(c.imageSize));
    }
}

TEST(SysExProtocol, DumpLengthsAtAndJustUnderTheMinimum)
{
    struct Case
    {
        SysExTemplateIndex index;
        std::size_t imageSize;
    };
    const Case cases[] = {
        {CurrentProgramDump, CQ3917ProgramData::kImageSize},
        {ProgramDump, CQ3917ProgramData::kImageSize},
        {GlobalDump, CQ3917GlobalData::kImageSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template " << c.index);
        const Bytes whole = Dump(c.index, 3, 7, c.imageSize);
        Bytes image(c.imageSize, 0xAA);
        Bytes oneShort = whole;
        // Erasing the byte before the end keeps the closing F7, so this message differs from a
        // whole dump only by one missing data byte.
        oneShort.erase(oneShort.end() - 2);
        EXPECT_EQ(AcceptDump(c.index, oneShort.data(), Length(oneShort), image), DumpAcceptance::Truncated);
        // The image was filled with 0xAA, so any byte written before the length check would show
        // up here.
        EXPECT_EQ(image, Bytes(c.imageSize, 0xAA)) << "nothing is unpacked from a short dump";
        EXPECT_EQ(AcceptDump(c.index, whole.data(), Length(whole), image), DumpAcceptance::Accepted);
        // A request from the same model matches no dump template, and that must give NotMatched
        // rather than Truncated.
        const Bytes request = BuildSysExMessage(GlobalDumpRequest, 3);
        EXPECT_EQ(AcceptDump(c.index, request.data(), Length(request), image), DumpAcceptance::NotMatched);
    }
}

// A parameter change is the 6-byte model header, function 0x41, the two IDs and the value as 7-bit
// pairs with the low byte first, and F7: 14 bytes in all.
TEST(SysExProtocol, ParameterChangeBothWays)
{
    struct Case
    {
        ParameterChangeMessage change;
        std::uint8_t channel;
        Bytes expected;
    };
    // IDs split the same way, so 0x83 becomes 0x03, 0x01. Values are signed 14-bit, so -1 is 0x7F,
    // 0x7F and -8192 is 0x00, 0x40.
    const Case cases[] = {
        {{0x10, 0x05, -1}, 0, ModelMessage(0x0, {0x41, 0x10, 0x00, 0x05, 0x00, 0x7F, 0x7F, 0xF7})},
        {{0x10, 0x05, -1}, 15, ModelMessage(0xF, {0x41, 0x10, 0x00, 0x05, 0x00, 0x7F, 0x7F, 0xF7})},
        {{0, 7, 8191}, 0, ModelMessage(0x0, {0x41, 0x00, 0x00, 0x07, 0x00, 0x7F, 0x3F, 0xF7})},
        {{0x7F, 0x83, -8192}, 15, ModelMessage(0xF, {0x41, 0x7F, 0x00, 0x03, 0x01, 0x00, 0x40, 0xF7})},
        {{2, 0, 0}, 9, ModelMessage(0x9, {0x41, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.change.value << " channel " << int(c.channel));
        const auto built = BuildParameterChangeMessage(c.channel, c.change);
        EXPECT_EQ(Bytes(built.begin(), built.end()), c.expected);

        // Starting every field at -5 shows that the reader writes all three.
        ParameterChangeMessage read{-5, -5, -5};
        // Reading the expected bytes rather than the built ones keeps the reader's check
        // independent of the builder.
        ASSERT_TRUE(ReadParameterChangeMessage(c.expected.data(), Length(c.expected), read));
        EXPECT_EQ(read.idHigh, c.change.idHigh);
        EXPECT_EQ(read.idLow, c.change.idLow);
        EXPECT_EQ(read.value, c.change.value);
    }
}

TEST(SysExProtocol, ForeignFourteenByteMessagesAreNoParameterChanges)
{
    // Bytes 0 to 5 are the model header, with channel 4 in byte 2; byte 6 is the 0x41 function and
    // byte 13 the closing F7.
    const Bytes good = ModelMessage(4, {0x41, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xF7});
    struct Case
    {
        const char* label;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"another model", 5, 0x6F},
        {"another function", 6, 0x40},
        {"no closing F7", 13, 0x00},
        {"another maker", 1, 0x7C},
        {"not the model nibble in byte 2", 2, 0x44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Bytes message = good;
        message[c.at] = c.value;
        ParameterChangeMessage read{};
        EXPECT_FALSE(ReadParameterChangeMessage(message.data(), Length(message), read));
    }
    ParameterChangeMessage read{};
    Bytes longer = good;
    // Inserting before the F7 gives 15 bytes that still end in F7, and the reader accepts only
    // exactly 14.
    longer.insert(longer.end() - 1, 0x00);
    EXPECT_FALSE(ReadParameterChangeMessage(longer.data(), Length(longer), read));
    EXPECT_FALSE(ReadParameterChangeMessage(good.data(), Length(good) - 1, read));
    // The unaltered message is accepted, so each rejection above comes from its single changed
    // byte.
    EXPECT_TRUE(ReadParameterChangeMessage(good.data(), Length(good), read));
}

// Numbers travel as the low 7 bits and then the high 7 bits, with bit 13 as the sign: 0x47 then
// 0x01 is 71 + 128 = 199, and 0x00 then 0x40 is 0x2000, which reads as -8192.
TEST(SysExProtocol, FourteenBitNumbers)
{
    struct Case
    {
        std::uint8_t low;
        std::uint8_t high;
        std::int32_t value;
    };
    const Case cases[] = {
        {0x00, 0x00, 0}, {0x47, 0x01, 199}, {0x7F, 0x3F, 8191}, {0x00, 0x40, -8192}, {0x7F, 0x7F, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::uint8_t wire[] = {c.low, c.high};
        EXPECT_EQ(ReadSysExNumber(wire), c.value);
        // Starting both bytes at 0xFF shows that the writer sets each one and clears bit 7.
        std::uint8_t written[2] = {0xFF, 0xFF};
        WriteSysExNumber(written, c.value);
        EXPECT_EQ(written[0], c.low);
        EXPECT_EQ(written[1], c.high);
    }
}

// Learning takes the channel from the low nibble of byte 2 of a model message longer than six
// bytes, whatever its function and whether or not it ends in F7. Any other message leaves the
// channel alone.
TEST(SysExProtocol, ChannelLearning)
{
    struct Case
    {
        const char* label;
        Bytes message;
        std::int32_t channel;  // -1: left as it was
    };
    // The search reply fails at byte 2, whose high nibble is 0x5 rather than 0x3, and the other
    // model fails at byte 5.
    const Case cases[] = {
        {"write reply on channel 16", ModelMessage(0xF, {0x23, 0xF7}), 15},
        {"parameter change on channel 10", ModelMessage(0x9, {0x41, 0, 0, 0, 0, 0, 0, 0xF7}), 9},
        {"unknown function still teaches", ModelMessage(0x5, {0x12}), 5},
        {"six bytes are too short", ModelMessage(0x5, {}), -1},
        {"another model", Bytes{0xF0, 0x7D, 0x35, 0x00, 0x01, 0x6F, 0x23, 0xF7}, -1},
        {"search reply", Bytes{0xF0, 0x7D, 0x50, 0x01, 0x05, 0x01, 0x6E, 0x02, 0x01, 0x00, 0, 0, 0, 0, 0xF7}, -1},
        {"universal inquiry", Bytes{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starting at 2, which no case teaches, makes an untouched channel visible, and the return
        // value says whether a channel was learnt.
        std::int32_t channel = 2;
        EXPECT_EQ(LearnGlobalChannel(c.message.data(), Length(c.message), channel), c.channel >= 0);
        EXPECT_EQ(channel, c.channel >= 0 ? c.channel : 2);
    }
}

// A universal identity reply of 15 bytes: the device ID in byte 2, the maker in byte 5, the family
// as two bytes with the low byte first, then the member and version bytes, then F7.
Bytes InquiryReply(std::uint8_t deviceId, std::uint8_t maker, std::uint8_t familyLow, std::uint8_t familyHigh)
{
    return {0xF0, 0x7E, deviceId, 0x06, 0x02, maker, familyLow, familyHigh, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xF7};
}

TEST(SysExProtocol, InquiryReply)
{
    // Device ID 0x0B is read as channel 11. Member bytes 0x01, 0x00 give member 1, and the pairs
    // 0x02, 0x00 and 0x03, 0x00 give versions 2 and 3.
    const Bytes ours = InquiryReply(0x0B, 0x7D, 0x6E, 0x01);
    const auto identity = ReadDeviceInquiryReply(ours.data(), Length(ours));
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->channel, 11);
    EXPECT_EQ(identity->maker, kMakerId);
    EXPECT_EQ(identity->family, kDeviceFamilyCode);
    EXPECT_EQ(identity->member, 1);
    EXPECT_EQ(identity->version1, 2);
    EXPECT_EQ(identity->version2, 3);

    Bytes longer = ours;
    longer.insert(longer.end() - 1, 0x00);
    // Only exactly 15 bytes are accepted: one more byte, even with the message still ending in F7,
    // fails, and so does one byte fewer.
    EXPECT_FALSE(ReadDeviceInquiryReply(longer.data(), Length(longer)));
    EXPECT_FALSE(ReadDeviceInquiryReply(ours.data(), Length(ours) - 1));
    // The inquiry request padded to 15 bytes still fails, because its byte 4 is 0x01 rather than
    // the reply's 0x02.
    const Bytes request{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7, 0, 0, 0, 0, 0, 0, 0, 0, 0xF7};
    EXPECT_FALSE(ReadDeviceInquiryReply(request.data(), Length(request)));
}

// Every device answers the inquiry; only the maker's ID and the family
// together say that the VQ-700Z did.
TEST(SysExProtocol, OnlyTheMakersFamilyIsTheTargetDevice)
{
    struct Case
    {
        std::uint8_t maker;
        std::uint8_t familyLow;
        std::uint8_t familyHigh;
        bool target;
    };
    // Changing the maker alone, or the family alone, is enough for the reply not to name the
    // target device.
    const Case cases[] = {
        {0x7D, 0x6E, 0x01, true},
        {0x41, 0x6E, 0x01, false},
        {0x7D, 0x10, 0x01, false},
        {0x41, 0x10, 0x02, false},
    };
    for (const Case& c : cases) {
        const Bytes reply = InquiryReply(0x00, c.maker, c.familyLow, c.familyHigh);
        const auto identity = ReadDeviceInquiryReply(reply.data(), Length(reply));
        ASSERT_TRUE(identity);
        EXPECT_EQ(IsTargetDevice(*identity), c.target) << std::hex << int{c.maker} << " " << int{c.familyLow};
    }
}

TEST(SysExProtocol, AllNotesOffOnEveryChannel)
{
    // The short message is packed low byte first: status 0xB0 plus the channel, then controller
    // 0x7B, then value 0x00. Channel 15 therefore gives 0xBF in the low byte.
    EXPECT_EQ(AllNotesOffMessage(0), 0x007BB0u);
    EXPECT_EQ(AllNotesOffMessage(15), 0x007BBFu);
}

// A wait judges each incoming message against the reply it expects: its own answer succeeds, an
// error reply refuses a write or dump wait, a short dump of the awaited kind is broken, and the
// other cases here are ignored.
TEST(SysExReply, WhatEndsEachWait)
{
    const Bytes program = Dump(ProgramDump, 1, 42, CQ3917ProgramData::kImageSize);
    const Bytes current = Dump(CurrentProgramDump, 1, 0, CQ3917ProgramData::kImageSize);
    const Bytes global = Dump(GlobalDump, 1, 0, CQ3917GlobalData::kImageSize);
    // Cutting two bytes drops the last data byte and the F7, leaving a message whose header still
    // names a dump.
    const Bytes shortProgram(program.begin(), program.end() - 2);
    const Bytes shortGlobal(global.begin(), global.end() - 2);
    const Bytes completed = ModelMessage(1, {0x23, 0xF7});
    const Bytes writeError = ModelMessage(1, {0x24, 0xF7});
    const Bytes dataError = ModelMessage(1, {0x26, 0xF7});
    const Bytes inquiry = InquiryReply(0x01, 0x7D, 0x6E, 0x01);
    const Bytes change = ModelMessage(1, {0x41, 0, 0, 0, 0, 0, 0, 0xF7});

    using V = ReplyVerdict;
    struct Case
    {
        const char* label;
        ReplyKind awaited;
        // Cases hold references to the local messages, so the check below can tell the messages
        // apart by address.
        const Bytes& message;
        V verdict;
    };
    // A program wait also takes the current-program dump. Error replies 0x24 and 0x26 refuse every
    // write or dump wait but leave the inquiry wait untouched.
    const Case cases[] = {
        {"inquiry answered", ReplyKind::InquiryReply, inquiry, V::Success},
        {"inquiry ignores a refusal", ReplyKind::InquiryReply, writeError, V::Ignored},
        {"program write completed", ReplyKind::ProgramWriteReply, completed, V::Success},
        {"global write refused", ReplyKind::GlobalWriteReply, writeError, V::Refused},
        {"write with a data error", ReplyKind::ProgramWriteReply, dataError, V::Refused},
        {"write ignores a parameter change", ReplyKind::ProgramWriteReply, change, V::Ignored},
        {"program dump of any number", ReplyKind::ProgramDumpReply, program, V::Success},
        {"current program answers a program request", ReplyKind::ProgramDumpReply, current, V::Success},
        {"short program dump", ReplyKind::ProgramDumpReply, shortProgram, V::Broken},
        {"program request refused", ReplyKind::ProgramDumpReply, dataError, V::Refused},
        {"program wait ignores the global dump", ReplyKind::ProgramDumpReply, global, V::Ignored},
        {"program wait ignores write completed", ReplyKind::ProgramDumpReply, completed, V::Ignored},
        {"global dump", ReplyKind::GlobalDumpReply, global, V::Success},
        {"short global dump", ReplyKind::GlobalDumpReply, shortGlobal, V::Broken},
        {"global request refused", ReplyKind::GlobalDumpReply, writeError, V::Refused},
        {"global wait ignores a program dump", ReplyKind::GlobalDumpReply, program, V::Ignored},
        {"nothing awaited", ReplyKind::None, completed, V::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The buffer is sized for the dump the wait expects, so a successful dump unpacks into an
        // image of matching length.
        const std::size_t imageSize =
            c.awaited == ReplyKind::GlobalDumpReply ? CQ3917GlobalData::kImageSize : CQ3917ProgramData::kImageSize;
        Bytes image(imageSize);
        EXPECT_EQ(ClassifyReply(c.awaited, c.message.data(), Length(c.message), image), c.verdict);
        // The inquiry reply and the write-completed reply carry no image, so only successful dumps
        // are compared with the pattern.
        const bool carriesImage = &c.message != &inquiry && &c.message != &completed;
        if (c.verdict == V::Success && carriesImage) {
            EXPECT_EQ(image, PatternImage(imageSize));
        }
    }
}

}  // namespace
