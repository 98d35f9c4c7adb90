/*
 * Sorts a received System Exclusive message against the reply the caller awaits, unpacking a
 * dump's image into the caller's buffer when it is accepted. ClassifyReply picks the test by
 * awaited kind; dump kinds go through ClassifyDump, which tries each template with AcceptDump and
 * falls back to the error replies.
 */
#include "model/SysExReply.h"

#include "framework/services/SysExPacking.h"
#include "model/MatchSysExTemplate.h"
#include "model/SysExProtocol.h"

namespace {

bool IsRefusal(const std::uint8_t* message, std::int32_t length)
{
    return MatchSysExTemplate(WriteErrorReply, message, length) || MatchSysExTemplate(DataErrorReply, message, length);
}

ReplyVerdict FromAcceptance(DumpAcceptance acceptance)
{
    return acceptance == DumpAcceptance::Accepted ? ReplyVerdict::Success : ReplyVerdict::Broken;
}

// The first template that matches decides, so a truncated match gives Broken without trying later
// kinds.
ReplyVerdict ClassifyDump(std::span<const SysExTemplateIndex> kinds, const std::uint8_t* message, std::int32_t length,
                          std::span<std::uint8_t> image)
{
    for (SysExTemplateIndex kind : kinds) {
        const DumpAcceptance acceptance = AcceptDump(kind, message, length, image);
        if (acceptance != DumpAcceptance::NotMatched)
            return FromAcceptance(acceptance);
    }
    return IsRefusal(message, length) ? ReplyVerdict::Refused : ReplyVerdict::Ignored;
}

}  // namespace

DumpAcceptance AcceptDump(SysExTemplateIndex index, const std::uint8_t* message, std::int32_t length,
                          std::span<std::uint8_t> image)
{
    if (!MatchSysExTemplate(index, message, length))
        return DumpAcceptance::NotMatched;
    const std::int32_t imageSize = static_cast<std::int32_t>(image.size());
    // The expected length comes from the span's size, so the caller sizes the image; a shorter
    // message leaves the image untouched.
    if (length < GetDumpMessageSize(index, imageSize))
        return DumpAcceptance::Truncated;
    // The image is written only on acceptance.
    UnpackSysExData(image.data(), message + SysExTemplateDescriptors[index].payloadOffset, imageSize);
    return DumpAcceptance::Accepted;
}

ReplyVerdict ClassifyReply(ReplyKind awaited, const std::uint8_t* message, std::int32_t length,
                           std::span<std::uint8_t> image)
{
    switch (awaited) {
    case ReplyKind::InquiryReply:
        // A reply from any maker or family succeeds here; IsTargetDevice is not applied.
        return ReadDeviceInquiryReply(message, length) ? ReplyVerdict::Success : ReplyVerdict::Ignored;
    case ReplyKind::ProgramWriteReply:
    case ReplyKind::GlobalWriteReply:
        if (MatchSysExTemplate(WriteCompletedReply, message, length))
            return ReplyVerdict::Success;
        return IsRefusal(message, length) ? ReplyVerdict::Refused : ReplyVerdict::Ignored;
    case ReplyKind::ProgramDumpReply: {
        static constexpr SysExTemplateIndex kProgramDumps[] = {ProgramDump, CurrentProgramDump};
        return ClassifyDump(kProgramDumps, message, length, image);
    }
    case ReplyKind::GlobalDumpReply: {
        static constexpr SysExTemplateIndex kGlobalDumps[] = {GlobalDump};
        return ClassifyDump(kGlobalDumps, message, length, image);
    }
    // None, like any value outside the cases, falls through to Ignored.
    case ReplyKind::None: break;
    }
    return ReplyVerdict::Ignored;
}
