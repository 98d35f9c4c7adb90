/*
 * Builds and parses the device's system-exclusive messages. Numbers travel as two 7-bit bytes, low
 * byte first; ReadSysExNumber treats bit 13 as a sign, while identity codes are read unsigned.
 * Dump and request messages are copied from a template table and then filled in from its
 * descriptor: channel in the low nibble of byte 2, an optional number, and an optional packed
 * payload. Parameter changes use a fixed layout: model header, function byte, three numbers, end
 * byte. Parsers check length and header before reading fields.
 */
#include "model/SysExProtocol.h"

#include "framework/services/SysExPacking.h"

#include <algorithm>

namespace {

// Byte 2 carries the channel in its low nibble, so HasModelHeader compares only the high nibble
// there.
constexpr std::uint8_t kModelHeader[] = {0xF0, 0x7D, 0x30, 0x00, 0x01, 0x6E};
constexpr std::int32_t kModelHeaderSize = sizeof kModelHeader;
constexpr std::uint8_t kParameterChangeFunction = 0x41;
constexpr std::uint8_t kEndOfExclusive = 0xF7;

bool HasModelHeader(const std::uint8_t* message, std::int32_t length)
{
    if (message == nullptr || length < kModelHeaderSize)
        return false;
    for (std::int32_t i = 0; i < kModelHeaderSize; ++i) {
        const std::uint8_t received = i == 2 ? message[i] & 0xF0 : message[i];
        if (received != kModelHeader[i])
            return false;
    }
    return true;
}

// Identity codes are unsigned: joined without sign extension.
std::int32_t ReadIdentityCode(const std::uint8_t* at)
{
    // Example: bytes 0x05, 0x01 give 1 × 128 + 5 = 133.
    return (at[1] & 0x7F) << 7 | (at[0] & 0x7F);
}

}  // namespace

void WriteSysExNumber(std::uint8_t* at, std::int32_t value)
{
    // Keeps the low 14 bits, so negative values go out in two's complement: -1 becomes 0x7F, 0x7F.
    at[0] = static_cast<std::uint8_t>(value & 0x7F);
    at[1] = static_cast<std::uint8_t>((value >> 7) & 0x7F);
}

std::int32_t ReadSysExNumber(const std::uint8_t* at)
{
    const std::int32_t joined = (at[1] & 0x7F) << 7 | (at[0] & 0x7F);
    // Example: 0x7F, 0x7F joins to 0x3FFF, and since bit 13 is set the result is -1. Values from
    // -8192 to 8191 round-trip through WriteSysExNumber.
    return (joined & 0x2000) != 0 ? joined - 0x4000 : joined;
}

std::vector<std::uint8_t> BuildSysExMessage(SysExTemplateIndex index, std::int32_t channel, std::int32_t number,
                                            std::span<const std::uint8_t> image)
{
    const SysExTemplateDescriptor& descriptor = SysExTemplateDescriptors[index];
    const std::uint8_t* pattern = SysExTemplateTable[index];
    std::vector<std::uint8_t> message(pattern, pattern + descriptor.length);
    // The inquiry request keeps the template's own byte 2.
    if (index != DeviceInquiryRequest)
        message[2] = static_cast<std::uint8_t>(0x30 | (channel & 0x0F));
    // Offset 0 means the field is absent; the header bytes always occupy the start of the
    // template.
    if (descriptor.numberOffset != 0)
        WriteSysExNumber(message.data() + descriptor.numberOffset, number);
    if (descriptor.payloadOffset != 0) {
        const int imageSize = static_cast<int>(image.size());
        // Grows the template to the full dump size; the packed payload and the end byte then
        // overwrite the tail.
        message.resize(GetDumpMessageSize(index, imageSize));
        PackSysExData(message.data() + descriptor.payloadOffset, image.data(), imageSize);
        message.back() = kEndOfExclusive;
    }
    return message;
}

std::int32_t GetDumpMessageSize(SysExTemplateIndex index, std::int32_t imageSize)
{
    // The +1 is the end-of-exclusive byte after the packed payload.
    return SysExTemplateDescriptors[index].payloadOffset + GetPackedSysExSize(imageSize) + 1;
}

std::array<std::uint8_t, kParameterChangeSize> BuildParameterChangeMessage(std::int32_t channel,
                                                                           const ParameterChangeMessage& change)
{
    std::array<std::uint8_t, kParameterChangeSize> message{};
    std::copy(std::begin(kModelHeader), std::end(kModelHeader), message.begin());
    // Only the low four bits of the channel are used, so channel 17 is sent as channel 1.
    message[2] = static_cast<std::uint8_t>(0x30 | (channel & 0x0F));
    message[6] = kParameterChangeFunction;
    WriteSysExNumber(&message[7], change.idHigh);
    WriteSysExNumber(&message[9], change.idLow);
    WriteSysExNumber(&message[11], change.value);
    message[13] = kEndOfExclusive;
    return message;
}

bool ReadParameterChangeMessage(const std::uint8_t* message, std::int32_t length, ParameterChangeMessage& change)
{
    if (length != kParameterChangeSize || !HasModelHeader(message, length) || message[6] != kParameterChangeFunction ||
        message[13] != kEndOfExclusive)
        return false;
    change = {ReadSysExNumber(&message[7]), ReadSysExNumber(&message[9]), ReadSysExNumber(&message[11])};
    return true;
}

bool LearnGlobalChannel(const std::uint8_t* message, std::int32_t length, std::int32_t& channel)
{
    // The message must be strictly longer than the header; any message carrying the model header
    // teaches the channel.
    if (length <= kModelHeaderSize || !HasModelHeader(message, length))
        return false;
    channel = message[2] & 0x0F;
    return true;
}

std::optional<DeviceIdentity> ReadDeviceInquiryReply(const std::uint8_t* message, std::int32_t length)
{
    if (message == nullptr || length != kDeviceInquiryReplySize)
        return std::nullopt;
    const std::uint8_t* pattern = SysExTemplateTable[DeviceInquiryReply];
    // Only the first compareLength bytes are matched against the reply pattern; later bytes hold
    // the identity fields.
    for (std::int32_t i = 0; i < SysExTemplateDescriptors[DeviceInquiryReply].compareLength; ++i) {
        // Any device id answers.
        if (i != 2 && message[i] != pattern[i])
            return std::nullopt;
    }
    return DeviceIdentity{message[2] & 0x0F,
                          message[5],
                          ReadIdentityCode(&message[6]),
                          ReadIdentityCode(&message[8]),
                          ReadIdentityCode(&message[10]),
                          ReadIdentityCode(&message[12])};
}

bool IsTargetDevice(const DeviceIdentity& identity)
{
    return identity.maker == kMakerId && identity.family == kDeviceFamilyCode;
}

std::uint32_t AllNotesOffMessage(std::int32_t channel)
{
    constexpr std::uint32_t kControlChange = 0xB0;
    constexpr std::uint32_t kAllNotesOff = 123;
    // Packed with the status in the low byte, controller 123 in the second and a zero value byte.
    // Example: channel 2 gives 0x7BB2.
    return (kControlChange | (static_cast<std::uint32_t>(channel) & 0x0F)) | kAllNotesOff << 8;
}
