/*
 * Imports a sibling model's chunked library file into LibraryData. Import prepares the target,
 * walks the file and clears the modified flag. Each step returns an empty string on success or an
 * error key, and the first non-empty key ends the walk; a record that runs past the file end
 * throws CVpFileException instead. Each reader opens its own stream on m_file and starts from the
 * current position, which the caller sets first. Chunks begin with an 8-byte id, a signed 16-bit
 * header size and a 32-bit body size, checked by CheckChunk against the file length.
 */
#include "model/SiblingImport.h"

#include "framework/services/HfcFileStreams.h"
#include "model/FileHeader.h"
#include "model/ImportChunk.h"
#include "model/ImportTarget.h"
#include "model/VpException.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kIdLength = 8;
// Smallest header size accepted, both for the file header and for every chunk and record.
constexpr std::int64_t kMinimumHeader = 32;
// A program chunk must declare exactly this many records; any other count is a size error.
constexpr std::int32_t kProgramCount = 128;
constexpr int kSiblingImagePadding = 16;
constexpr int kDigestSize = 16;
constexpr int kGlobalPadding = 22;
constexpr int kGlobalImageSize = 164;

// In order: file magic, program chunk id, global chunk id, matched by the importers of the two
// models.
constexpr SiblingFileIds kQ3917Ids = {"3917AllD", "3917PrgS", "3917GlbD"};
constexpr SiblingFileIds kQ3918Ids = {"3918AllD", "3918PrgS", "3918GlbD"};

// Keys Import returns on failure; an empty string means success.
const juce::String kInvalidId("FileErrorInvalidId");
const juce::String kDataSize("FileErrorDataSize");
const juce::String kInternalError("FileErrorInternalError");

// Compares exactly 8 bytes with no terminator, so the id passed must hold at least 8 characters.
bool IsId(const char (&read)[kIdLength], const char* id)
{
    return std::memcmp(read, id, kIdLength) == 0;
}

// The signed header size and body size that follow a chunk's id.
struct ChunkSizes
{
    std::int64_t header;
    std::int64_t body;
};

ChunkSizes ReadSizesAfterId(CHfcInputStream& stream)
{
    stream.Skip(kIdLength);
    // Sign-extended: a stored 0xFFFF reads as -1, not 65535, and so falls below kMinimumHeader.
    const std::int16_t header = static_cast<std::int16_t>(stream.ReadUInt16());
    const std::int32_t body = static_cast<std::int32_t>(stream.ReadUInt32());
    return {header, body};
}

}  // namespace

CSiblingFileImporter::CSiblingFileImporter(LibraryData& target, CHfcFile& file, const SiblingFileIds& ids)
    : m_target(target), m_file(file), m_ids(ids), m_fileLength(MeasureFileLength(file))
{}

juce::String CSiblingFileImporter::Import()
{
    PrepareTarget();
    juce::String key = ReadAllData();
    // Cleared even when an error key is returned.
    m_target.SetModified(false);
    return key;
}

void CSiblingFileImporter::PrepareTarget()
{
    PrepareImportTarget(m_target);
}

bool CSiblingFileImporter::MoveToChunkEnd(CHfcInputStream& stream, std::int64_t start, std::int64_t headerSize,
                                          std::int64_t bodySize)
{
    // Only a chunk that fits moves the stream; kPastEnd and kBadSizes both leave it where it is
    // and give false.
    const ChunkBounds bounds = CheckChunk(start, headerSize, bodySize, kMinimumHeader, m_fileLength);
    if (bounds.fit != ChunkFit::kFits)
        return false;
    stream.SetPosition(bounds.end);
    return true;
}

juce::String CSiblingFileImporter::ReadAllData()
{
    CHfcFileInputStream stream(m_file);
    const std::int64_t fileStart = stream.GetPosition();
    char magic[kIdLength];
    ReadChecked(stream, magic, kIdLength);
    if (!IsId(magic, m_ids.fileMagic))
        return kInvalidId;
    const std::int64_t headerSize = static_cast<std::int16_t>(stream.ReadUInt16());
    stream.Skip(10);
    const std::int32_t chunkCount = static_cast<std::int32_t>(stream.ReadUInt32());
    stream.Skip(4);
    // A header below the minimum, or one reaching past the file end, is rejected before the
    // position jumps to the first chunk.
    if (headerSize < kMinimumHeader || fileStart + headerSize > m_fileLength)
        return kDataSize;
    stream.SetPosition(fileStart + headerSize);

    // A program chunk ends the walk, whatever its result. A global chunk that reads cleanly lets
    // the loop go on. With a chunk count of 0 or below the loop never runs, and the result is
    // success.
    for (std::int32_t i = 0; i < chunkCount; ++i) {
        const std::int64_t chunkStart = stream.GetPosition();
        char id[kIdLength];
        ReadChecked(stream, id, kIdLength);
        // Rewinds to the chunk start, so each reader reads the id and sizes again from there.
        stream.SetPosition(chunkStart);
        if (IsId(id, m_ids.programChunk))
            return ReadProgramChunk();
        if (IsId(id, m_ids.globalChunk)) {
            juce::String key = ReadGlobalChunk();
            if (key.isNotEmpty())
                return key;
            continue;
        }
        const ChunkSizes sizes = ReadSizesAfterId(stream);
        if (!MoveToChunkEnd(stream, chunkStart, sizes.header, sizes.body))
            return kDataSize;
    }
    return {};
}

juce::String CSiblingFileImporter::ReadProgramChunk()
{
    CHfcFileInputStream stream(m_file);
    const std::int64_t chunkStart = stream.GetPosition();
    const ChunkSizes sizes = ReadSizesAfterId(stream);
    stream.Skip(6);
    const std::uint32_t count = stream.ReadUInt32();
    stream.Skip(4);
    if (count != kProgramCount)
        return kDataSize;
    // A chunk cut short is found by the records' short reads.
    if (CheckChunk(chunkStart, sizes.header, sizes.body, kMinimumHeader, m_fileLength).fit == ChunkFit::kBadSizes)
        return kDataSize;
    stream.SetPosition(chunkStart + sizes.header);
    for (int i = 0; i < kProgramCount; ++i) {
        juce::String key = ReadProgram(i);
        if (key.isNotEmpty())
            return key;
    }
    // After the records, jumps to the declared chunk end; this fails if that end lies past the
    // file.
    if (!MoveToChunkEnd(stream, chunkStart, sizes.header, sizes.body))
        return kDataSize;
    return {};
}

juce::String CSiblingFileImporter::ReadProgram(int index)
{
    CHfcFileInputStream stream(m_file);
    const std::int64_t recordStart = stream.GetPosition();
    const ChunkSizes sizes = ReadSizesAfterId(stream);
    const ChunkBounds bounds = CheckChunk(recordStart, sizes.header, sizes.body, kMinimumHeader, m_fileLength);
    // kPastEnd is accepted here so the fields are read first; the throw below reports such a
    // record.
    if (bounds.fit == ChunkFit::kBadSizes)
        return kDataSize;
    stream.SetPosition(recordStart + sizes.header);

    ImportedProgram imported{};
    std::uint8_t digest[kDigestSize];
    ReadChecked(stream, imported.image, sizeof imported.image);
    stream.Skip(kSiblingImagePadding);
    ReadChecked(stream, digest, kDigestSize);
    ReadChecked(stream, imported.programmerName, CVpProgramData::kProgrammerNameLength);
    ReadChecked(stream, imported.comment, CVpProgramData::kCommentLength);
    imported.priority = static_cast<std::int8_t>(stream.ReadUInt8());
    const std::int32_t category = static_cast<std::int8_t>(stream.ReadUInt8());
    // Category is read as a signed byte and negatives become 0, so 0xFF gives -1 and then 0.
    // Priority keeps its sign.
    imported.category = category < 0 ? 0 : category;
    // The file ends inside the record's padding: still a record cut short.
    if (bounds.fit == ChunkFit::kPastEnd)
        throw CVpFileException(CVpFileException::ReadData);

    ProgramBank* bank = m_target.GetProgramBank();
    if (bank == nullptr)
        return kInternalError;
    StoreImportedProgram((*bank)[static_cast<std::size_t>(index)], imported);
    // Continues from the declared record end, not from where the fields stopped, so padding and
    // any extra bytes are skipped.
    stream.SetPosition(bounds.end);
    return {};
}

juce::String CSiblingFileImporter::ReadGlobalChunk()
{
    CHfcFileInputStream stream(m_file);
    const std::int64_t chunkStart = stream.GetPosition();
    const ChunkSizes sizes = ReadSizesAfterId(stream);
    if (CheckChunk(chunkStart, sizes.header, sizes.body, kMinimumHeader, m_fileLength).fit == ChunkFit::kBadSizes)
        return kDataSize;
    stream.SetPosition(chunkStart + sizes.header);
    std::uint8_t image[kGlobalImageSize];
    std::uint8_t digest[kDigestSize];
    ReadChecked(stream, image, kGlobalImageSize);
    stream.Skip(kGlobalPadding);
    ReadChecked(stream, digest, kDigestSize);

    CGlobal* global = m_target.GetGlobal();
    if (global == nullptr)
        return kInternalError;
    // Copies the smaller of the global's size and the image, so a smaller global takes a truncated
    // image and a larger one keeps its remaining bytes; the digest is then recomputed from the
    // data.
    std::memcpy(global->GetData(), image, static_cast<std::size_t>(std::min(global->GetDataSize(), kGlobalImageSize)));
    global->UpdateDigest();
    if (!MoveToChunkEnd(stream, chunkStart, sizes.header, sizes.body))
        return kDataSize;
    return {};
}

Q3917FileImporter::Q3917FileImporter(LibraryData& target, CHfcFile& file)
    : CSiblingFileImporter(target, file, kQ3917Ids)
{}

Q3918FileImporter::Q3918FileImporter(LibraryData& target, CHfcFile& file)
    : CSiblingFileImporter(target, file, kQ3918Ids)
{}
