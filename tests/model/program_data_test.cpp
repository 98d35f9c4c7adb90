// The program's image, texts and its 528-byte stream form.
#include "framework/services/HfcMemoryStreams.h"
#include "model/Q3917ProgramData.h"
#include "model/VpException.h"
#include "support/ByteBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Size of the program image in bytes. The stream form adds a 32-byte header (8 magic, 2 header
// size, 4 body size, three 2-byte attributes, two 4-byte words, 4 bytes of 0xFF) and a 496-byte
// body (352 image, 16 filler, 16 digest, 24 programmer, 64 comment, 2 one-byte attributes, 22
// filler), 528 bytes in all.
constexpr int kDataImageSize = 352;

// A recognisable image: every byte differs from its neighbours, named "PAD LUSH".
Bytes FixtureImage()
{
    // Each byte is i * 37 + 11 truncated to 8 bits, so i = 7 gives 270, stored as 14. Neighbours
    // always differ by 37 modulo 256, never by zero, so a shifted or misplaced copy shows up. The
    // first eight bytes are then overwritten with the name that the program-name reader looks at.
    Bytes image(kDataImageSize);
    for (int i = 0; i < kDataImageSize; ++i)
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 11);
    std::memcpy(image.data(), "PAD LUSH", 8);
    return image;
}

// Turns each pair of hex digits into one byte; the input is expected to hold an even number of
// digits.
Bytes FromHex(const char* hex)
{
    Bytes bytes;
    for (std::size_t i = 0; hex[i] != '\0'; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return bytes;
}

// MD5 sums worked out with a separate tool.
const Bytes kFixtureDigest = FromHex("80f861e807b4194ac8a1edb091ddd2ff");
// The digest a program must report after Clear, when its image is all zeros.
const Bytes kZeroImageDigest = FromHex("c1eb90438323ae0a11bfc963d464fede");

// The defaults describe the standard stream, which FillLikeFixture also produces; each test
// changes only the fields it probes.
struct StreamLayout
{
    std::uint16_t headerSize = 32;
    std::uint32_t bodySize = 496;
    std::uint16_t version = 1;
    std::uint16_t kind = 3;
    std::uint16_t headerWord = 0;
    Bytes image = FixtureImage();
    Bytes digest = kFixtureDigest;
    std::string programmer = "Night Owl";
    std::string comment = "Warm strings with a slow attack";
    std::uint8_t priority = 4;
    std::uint8_t category = 3;
};

// The stream form as the layout describes it; header and body sizes beyond
// the standard ones are filled with 0xEE; negative sizes add nothing.
Bytes BuildStream(const StreamLayout& layout)
{
    // The header written here is exactly 32 bytes. Any stated header size over 32 is then padded
    // so that the body starts where that size says.
    ByteBuilder bytes;
    bytes.Text("47300PgD").U16(layout.headerSize).U32(layout.bodySize);
    bytes.U16(layout.version).U16(layout.kind).U16(layout.headerWord);
    bytes.U32(1).U32(496).Fill(0xFF, 4);
    // The size is reinterpreted as signed, so 0xFFE0 reads as -32 and adds no padding. Sizes 16 or
    // 31 also add nothing, so the bytes stay in their standard places while the header claims to
    // be short.
    const auto headerSize = static_cast<std::int16_t>(layout.headerSize);
    if (headerSize > 32)
        bytes.Fill(0xEE, static_cast<std::size_t>(headerSize - 32));
    // Body order: image, 16 bytes of 0xFF, digest, then the two texts padded with spaces to 24 and
    // 64 bytes.
    bytes.Bytes(layout.image).Fill(0xFF, 16).Bytes(layout.digest);
    bytes.Field(layout.programmer, 24, ' ').Field(layout.comment, 64, ' ');
    bytes.U8(layout.priority).U8(layout.category).Fill(0xFF, 22);
    // A body size of 520 appends 24 bytes of 0xEE after the record; 0xFFFFFFF0 reads as -16 and
    // appends none.
    const auto bodySize = static_cast<std::int32_t>(layout.bodySize);
    if (bodySize > 496)
        bytes.Fill(0xEE, static_cast<std::size_t>(bodySize - 496));
    return bytes.Get();
}

Bytes Image(const CVpData& data)
{
    // Copies GetDataSize bytes starting at GetData, so an override of GetData decides where the
    // image is read from.
    return Bytes(data.GetData(), data.GetData() + data.GetDataSize());
}

Bytes Digest(const CVpData& data)
{
    return Bytes(data.GetDigest(), data.GetDigest() + CVpData::kDigestSize);
}

// Pads to the given width with spaces; callers pass texts no longer than that width.
std::string Padded(const std::string& text, std::size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

// The program as the fixture stream describes it, built through the setters.
void FillLikeFixture(CQ3917ProgramData& program)
{
    // The image goes in first and UpdateDigest runs last, so the digest covers the finished image
    // and matches kFixtureDigest. The texts are padded beforehand because the stream stores them
    // padded and a read returns them padded.
    const Bytes image = FixtureImage();
    std::memcpy(program.GetData(), image.data(), image.size());
    program.SetProgrammerName(Padded("Night Owl", 24).c_str());
    program.SetComment(Padded("Warm strings with a slow attack", 64).c_str());
    program.SetPriority(4);
    program.SetCategory(3);
    program.SetVersion(1);
    program.SetKind(3);
    program.SetHeaderWord(0);
    program.UpdateDigest();
}

Bytes Write(const CVpData& data)
{
    // Returns exactly the bytes written. A failed write is recorded as a test failure without
    // stopping the caller.
    CHfcMemoryOutputStream stream(16, 16);
    EXPECT_TRUE(data.WriteToStream(stream));
    return Bytes(stream.GetBuffer(), stream.GetBuffer() + stream.GetDataSize());
}

// Returns the code of the CVpFileException the read throws, or -1 when none is thrown, the same
// convention the header cases use. The read's return value is not examined.
int ReadFailure(CVpData& data, const Bytes& bytes)
{
    CHfcMemoryInputStream stream(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    try {
        data.ReadFromStream(stream);
    } catch (const CVpFileException& e) {
        return e.GetCode();
    }
    return -1;
}

// Everything a failed read must leave as it was.
struct Snapshot
{
    Bytes image;
    Bytes digest;
    std::string programmer;
    std::string comment;
    std::int32_t priority;
    std::int32_t category;
    std::int32_t version;
    std::int32_t kind;

    explicit Snapshot(const CQ3917ProgramData& p)
        : image(Image(p)), digest(Digest(p)), programmer(p.GetProgrammerName()), comment(p.GetComment()),
          priority(p.GetPriority()), category(p.GetCategory()), version(p.GetVersion()), kind(p.GetKind())
    {}
    // The defaulted comparison covers all eight fields, so any change to the image, digest, texts
    // or attributes fails a check.
    bool operator==(const Snapshot&) const = default;
};

// Accepts a number of bytes, then refuses every write.
class FailingOutputStream : public CHfcOutputStream
{
public:
    explicit FailingOutputStream(int capacity) : m_capacity(capacity) {}
    std::int64_t GetSize() const override { return m_written; }
    std::int64_t GetPosition() const override { return m_written; }
    // Repositioning is always refused.
    bool SetPosition(std::int64_t) override { return false; }
    // A write that would pass the capacity is refused whole and leaves the count unchanged; with
    // capacity 0 the very first write fails.
    bool Write(const void*, int count) override
    {
        if (m_written + count > m_capacity)
            return false;
        m_written += count;
        return true;
    }

private:
    int m_capacity;
    int m_written = 0;
};

TEST(ProgramStream, WritesTheLayoutByteForByte)
{
    CQ3917ProgramData program;
    FillLikeFixture(program);
    EXPECT_EQ(Digest(program), kFixtureDigest);
    // The default layout is the standard stream, so the written bytes must match it exactly; 528
    // is the 32 header bytes plus the 496 body bytes.
    EXPECT_EQ(Write(program), BuildStream({}));
    EXPECT_EQ(program.GetStreamSize(), 528);
}

TEST(ProgramStream, ReadsEveryFieldAndWritesTheSameBytesBack)
{
    const Bytes fixture = BuildStream({});
    CQ3917ProgramData program;
    CHfcMemoryInputStream stream(fixture.data(), static_cast<std::int64_t>(fixture.size()));
    ASSERT_TRUE(program.ReadFromStream(stream));

    // The position shows the reader consumed the whole 528-byte stream and nothing more.
    EXPECT_EQ(stream.GetPosition(), 528);
    EXPECT_EQ(Image(program), FixtureImage());
    EXPECT_EQ(program.GetProgrammerName(), Padded("Night Owl", 24));
    EXPECT_EQ(program.GetComment(), Padded("Warm strings with a slow attack", 64));
    EXPECT_EQ(program.GetPriority(), 4);
    EXPECT_EQ(program.GetCategory(), 3);
    EXPECT_EQ(program.GetVersion(), 1);
    EXPECT_EQ(program.GetKind(), 3);
    // The program name comes from the first eight image bytes, which the fixture sets to "PAD
    // LUSH".
    EXPECT_STREQ(program.GetProgramName(), "PAD LUSH");
    EXPECT_EQ(Write(program), fixture);
}

TEST(ProgramStream, HeaderVariants)
{
    struct Case
    {
        const char* what;
        std::uint16_t headerSize;
        std::uint32_t bodySize;
        int failure;  // -1 when the read succeeds
    };
    // A 40-byte header leaves 8 filler bytes that the reader must skip before the record, and a
    // 520-byte body leaves 24 bytes after the record. Headers below 32, including 0xFFE0 read as
    // negative, and bodies smaller than the 496-byte record must be refused with DataSize.
    const Case cases[] = {
        {"standard", 32, 496, -1},
        {"longer header, record read after it", 40, 496, -1},
        {"longer body, skipped", 32, 520, -1},
        {"header too short", 16, 496, CVpFileException::DataSize},
        {"header one short", 31, 496, CVpFileException::DataSize},
        {"negative header", 0xFFE0, 496, CVpFileException::DataSize},
        {"body under a record", 32, 400, CVpFileException::DataSize},
        {"negative body", 32, 0xFFFFFFF0, CVpFileException::DataSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StreamLayout layout;
        layout.headerSize = c.headerSize;
        layout.bodySize = c.bodySize;
        // Version 7 differs from the default, so a match proves the fields came from this stream.
        layout.version = 7;
        // Trailing bytes show where the reader stops.
        Bytes bytes = Bytes(5, 0xAA);
        const Bytes stream = BuildStream(layout);
        bytes.insert(bytes.end(), stream.begin(), stream.end());
        bytes.push_back(0x5A);

        CQ3917ProgramData program;
        const Snapshot before(program);
        CHfcMemoryInputStream input(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Starting at offset 5 shows the reader works from the current position; the five 0xAA
        // bytes before it must never be read.
        input.SetPosition(5);
        if (c.failure >= 0) {
            try {
                program.ReadFromStream(input);
                ADD_FAILURE() << "read succeeded";
            } catch (const CVpFileException& e) {
                EXPECT_EQ(e.GetCode(), c.failure);
            }
            // Every refused header leaves the program exactly as it was constructed.
            EXPECT_TRUE(Snapshot(program) == before);
            continue;
        }
        ASSERT_TRUE(program.ReadFromStream(input));
        EXPECT_EQ(Image(program), FixtureImage());
        EXPECT_EQ(program.GetVersion(), 7);
        EXPECT_EQ(program.GetCategory(), 3);
        // The reader must stop at the end of the stated body, before the trailing 0x5A byte. With
        // a 40-byte header that position is 5 + 40 + 496 = 541.
        EXPECT_EQ(input.GetPosition(), 5 + c.headerSize + static_cast<std::int64_t>(c.bodySize));
    }
}

TEST(ProgramStream, ShortStreamsFailAndChangeNothing)
{
    const Bytes fixture = BuildStream({});
    // The lengths cut the stream inside the magic (7), inside the header (8 to 31), at the body's
    // start (32), inside the image (200, 383) and one byte short (527); an empty stream is tried
    // as well. Each must fail with ReadData.
    for (const std::size_t length : {0, 7, 8, 13, 20, 31, 32, 200, 383, 400, 527}) {
        SCOPED_TRACE(length);
        CQ3917ProgramData program;
        FillLikeFixture(program);
        // This comment differs from the stream's, so a partial read that wrote any text would be
        // caught.
        program.SetComment("kept");
        const Snapshot before(program);
        EXPECT_EQ(ReadFailure(program, Bytes(fixture.begin(), fixture.begin() + static_cast<long>(length))),
                  CVpFileException::ReadData);
        EXPECT_TRUE(Snapshot(program) == before);
    }
}

TEST(ProgramStream, WrongMagicIsRefused)
{
    Bytes bytes = BuildStream({});
    // Byte 5 lies inside the eight magic bytes, so only the identifier check can refuse this
    // stream.
    bytes[5] = 'G';
    CQ3917ProgramData program;
    EXPECT_EQ(ReadFailure(program, bytes), CVpFileException::InvalidId);
}

TEST(ProgramStream, StoredDigestIsIgnoredAndRecomputed)
{
    StreamLayout layout;
    layout.digest = Bytes(16, 0x42);
    const Bytes bytes = BuildStream(layout);
    CQ3917ProgramData program;
    CHfcMemoryInputStream stream(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ASSERT_TRUE(program.ReadFromStream(stream));
    // The stored digest was all 0x42, yet the program reports the fixture image's digest, so the
    // reader recomputes it from the image.
    EXPECT_EQ(Digest(program), kFixtureDigest);
}

TEST(ProgramStream, PriorityAndCategoryAreSignExtended)
{
    StreamLayout layout;
    layout.priority = 0xFF;
    layout.category = 0x80;
    const Bytes bytes = BuildStream(layout);
    CQ3917ProgramData program;
    CHfcMemoryInputStream stream(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    ASSERT_TRUE(program.ReadFromStream(stream));
    // The two attribute bytes are read as signed 8-bit values: 0xFF becomes -1 and 0x80 becomes
    // -128.
    EXPECT_EQ(program.GetPriority(), -1);
    EXPECT_EQ(program.GetCategory(), -128);
}

TEST(ProgramStream, EveryFailedWriteIsReported)
{
    CQ3917ProgramData program;
    // The capacities stop the write at the first call (0), after the magic (8), one byte before
    // the body (31), at the body's start (32), one byte before the image ends (383, since 32 + 352
    // = 384), after the filler (400) and at the last byte (527). Every one must raise WriteData.
    for (const int capacity : {0, 8, 31, 32, 383, 400, 527}) {
        SCOPED_TRACE(capacity);
        FailingOutputStream stream(capacity);
        try {
            program.WriteToStream(stream);
            ADD_FAILURE() << "write succeeded";
        } catch (const CVpFileException& e) {
            EXPECT_EQ(e.GetCode(), CVpFileException::WriteData);
        }
    }
}

TEST(ProgramData, NewAndClearedProgramsWriteZerosAndBlanks)
{
    CQ3917ProgramData cleared;
    FillLikeFixture(cleared);
    // After Clear, the image is 352 zeros with its matching digest, the texts are blank and the
    // one-byte attributes are 0. Version and kind still write as the layout's 1 and 3.
    cleared.Clear();
    StreamLayout layout;
    layout.image = Bytes(kDataImageSize, 0);
    layout.digest = kZeroImageDigest;
    layout.programmer = "";
    layout.comment = "";
    layout.priority = 0;
    layout.category = 0;
    EXPECT_EQ(Write(cleared), BuildStream(layout));

    // Before any Clear the digest is zero and the attributes are 0.
    CQ3917ProgramData fresh;
    // A program that was never cleared writes an all-zero digest, unlike Clear, which stores the
    // zero image's digest.
    layout.digest = Bytes(16, 0);
    layout.version = 0;
    layout.kind = 0;
    EXPECT_EQ(Write(fresh), BuildStream(layout));
}

TEST(ProgramData, ProgramName)
{
    const struct
    {
        const char bytes[9];
        const char* name;
    } cases[] = {
        {"\0BCDEFGH", ""},   {"INIT    ", "INIT"}, {"ANALOG 8", "ANALOG 8"},
        {"AB\0D    ", "AB"}, {" X      ", " X"},   {"        ", ""},
    };
    // The name stops at the first NUL and drops trailing spaces but keeps leading ones. "AB\0D
    // " gives "AB", " X      " gives " X", and eight spaces give an empty name.
    for (const auto& c : cases) {
        CQ3917ProgramData program;
        std::memcpy(program.GetData(), c.bytes, 8);
        EXPECT_STREQ(program.GetProgramName(), c.name);
    }
    // The null name is a fixed text, independent of the image.
    EXPECT_STREQ(CQ3917ProgramData().GetNullName(), "----");
}

TEST(ProgramData, TextsKeepTheirWidth)
{
    CQ3917ProgramData program;
    program.SetProgrammerName("A programmer name that is far too long");
    program.SetComment(std::string(80, 'c').c_str());
    // The programmer name is cut to its 24-byte field and the comment to 64 characters. The later,
    // shorter name then replaces the whole field, with no old tail left behind.
    EXPECT_STREQ(program.GetProgrammerName(), "A programmer name that i");
    EXPECT_EQ(program.GetComment(), std::string(64, 'c'));
    program.SetProgrammerName("Short");
    EXPECT_STREQ(program.GetProgrammerName(), "Short");
}

// Keeps its image elsewhere, as documents do.
class ExternalImageProgram : public CQ3917ProgramData
{
public:
    // Both overloads return the member vector, so the image lives there rather than in the base's
    // storage; it starts as 352 zeros.
    std::uint8_t* GetData() override { return m_external.data(); }
    const std::uint8_t* GetData() const override { return m_external.data(); }

    Bytes m_external = Bytes(kDataImageSize, 0);
};

TEST(ProgramData, CopyTakesAttributesTextsDigestAndImage)
{
    CQ3917ProgramData source;
    FillLikeFixture(source);
    // The flag lies outside Snapshot, so it is checked separately after the copy.
    source.SetFlag(9);
    CQ3917ProgramData target;
    ASSERT_TRUE(target.Copy(&source));
    EXPECT_TRUE(Snapshot(target) == Snapshot(source));
    EXPECT_EQ(target.GetFlag(), 9);

    const Snapshot before(target);
    // Copying from null returns false and changes nothing.
    EXPECT_FALSE(target.Copy(nullptr));
    EXPECT_TRUE(Snapshot(target) == before);
}

TEST(ProgramData, CopyReadsTheSourceImageWhereverItLives)
{
    ExternalImageProgram source;
    source.m_external = FixtureImage();
    // UpdateDigest reads the image through the overridden GetData, so it yields the fixture digest
    // even though the base's own storage holds no fixture bytes.
    source.UpdateDigest();
    EXPECT_EQ(Digest(source), kFixtureDigest);

    CQ3917ProgramData target;
    // The target must read the source image through GetData as well, or it would not receive the
    // fixture bytes.
    ASSERT_TRUE(target.Copy(&source));
    EXPECT_EQ(Image(target), FixtureImage());
    EXPECT_EQ(Digest(target), kFixtureDigest);
}

TEST(ProgramData, ReadImage)
{
    const Bytes image = FixtureImage();
    CQ3917ProgramData program;
    FillLikeFixture(program);
    // The image is zeroed and its digest updated first, so the digest checked later can only come
    // from ReadImage recomputing it.
    std::memset(program.GetData(), 0, kDataImageSize);
    program.UpdateDigest();
    CHfcMemoryInputStream stream(image.data(), kDataImageSize);
    program.ReadImage(stream);
    EXPECT_EQ(Image(program), image);
    EXPECT_EQ(Digest(program), kFixtureDigest);
    // ReadImage leaves both texts empty even though FillLikeFixture had set them.
    EXPECT_STREQ(program.GetProgrammerName(), "");
    EXPECT_STREQ(program.GetComment(), "");

    CQ3917ProgramData other;
    const Snapshot before(other);
    // The stream is one byte short of a full image, so the read throws and the program stays as it
    // was.
    CHfcMemoryInputStream shortStream(image.data(), kDataImageSize - 1);
    EXPECT_THROW(other.ReadImage(shortStream), CVpFileException);
    EXPECT_TRUE(Snapshot(other) == before);
}

TEST(ProgramData, MemoryBlockRoundTrip)
{
    CQ3917ProgramData source;
    FillLikeFixture(source);
    const auto block = source.SaveToMemoryBlock();
    ASSERT_NE(block, nullptr);
    // The saved block holds the same 528 bytes as the stream form.
    EXPECT_EQ(Bytes(block->GetData(), block->GetData() + block->GetSize()), BuildStream({}));

    CQ3917ProgramData target;
    EXPECT_TRUE(target.LoadFromMemoryBlock(block.get()));
    EXPECT_TRUE(Snapshot(target) == Snapshot(source));
}

TEST(ProgramData, MemoryBlocksThatDoNotReadAreRefused)
{
    const Bytes fixture = BuildStream({});
    Bytes wrongMagic = fixture;
    wrongMagic[0] = 'X';
    // The 300-byte block ends inside the image and the 4-byte block ends inside the magic. Each of
    // these, the changed first magic byte and a null block must return false without touching the
    // program.
    const CHfcMemoryBlock truncated(fixture.data(), 300);
    const CHfcMemoryBlock foreign(wrongMagic.data(), static_cast<std::int32_t>(wrongMagic.size()));
    const CHfcMemoryBlock tiny("4730", 4);

    CQ3917ProgramData program;
    const Snapshot before(program);
    EXPECT_FALSE(program.LoadFromMemoryBlock(nullptr));
    EXPECT_FALSE(program.LoadFromMemoryBlock(&truncated));
    EXPECT_FALSE(program.LoadFromMemoryBlock(&foreign));
    EXPECT_FALSE(program.LoadFromMemoryBlock(&tiny));
    EXPECT_TRUE(Snapshot(program) == before);
}

}  // namespace
