// Importing the sibling models' all-data files, from files built from their
// byte layouts: programs, fixed ribbon values, chunk order, and damaged files.
#include "model/SiblingImport.h"

#include "model/VpException.h"
#include "services/ScratchFile.h"
#include "support/ImportFileLayouts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

// Bytes compared per program image; Imported writes up to byte 346 + 6 - 1 = 351, the last one
// inside it.
constexpr int kSiblingImageSize = 352;

// Byte i is 200 - i, so 200 down to 37, which sets these bytes apart from the initial global
// image.
FileBytes GlobalImage()
{
    FileBytes image(164);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(200 - i);
    return image;
}

// The region an untouched bank slot must hold, built from a freshly initialized program.
ProgramRegion SiblingInitialRegion()
{
    CProgram program;
    program.Initialize();
    return program.GetRegion();
}

// The global bytes as they are after Initialize, used to show that an import left the global
// alone.
FileBytes InitialGlobalImage()
{
    CGlobal global;
    global.Initialize();
    return {global.GetData(), global.GetData() + global.GetDataSize()};
}

// The image a program of the file becomes.
FileBytes Imported(FileBytes image)
{
    // Fills bytes 89 to 91 of each of the two blocks at 16 and 112, i.e. bytes 105 to 107 and 201
    // to 203, with the same three values.
    for (int block : {16, 112}) {
        image[block + 89] = 12;
        image[block + 90] = 7;
        image[block + 91] = 127;
    }
    // ORs the upper four bits of byte 15 into byte 8: 0x40 with 0xB7 becomes 0x40 | 0x0B = 0x4B.
    image[8] = static_cast<std::uint8_t>(image[8] | (image[15] >> 4));
    image[288] = 31;
    image[289] = 0;
    image[312] = 31;
    image[313] = 0;
    // The same six bytes at 346 to 351 for every program, whatever the file held there.
    const std::uint8_t ribbon[] = {0x01, 0xA0, 0x01, 0x43, 0x43, 0x00};
    std::memcpy(&image[346], ribbon, sizeof ribbon);
    return image;
}

FileBytes ImageOf(const CProgram& program)
{
    // Only the first kSiblingImageSize bytes are compared, the part Imported describes.
    return {program.GetRegion().image, program.GetRegion().image + kSiblingImageSize};
}

// Each test runs once with "3917" and once with "3918"; the parameter picks the importer and the
// file ids.
class SiblingImport : public testing::TestWithParam<std::string>
{
protected:
    // The importer's message key; the thrown code, when it throws, in thrown.
    std::string Run(const FileBytes& bytes)
    {
        // Every call rewrites the same file name, so each Run reads only the bytes given to it.
        const std::string path = m_folder.WriteFile("import.srqt_all", bytes);
        CHfcFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CHfcFile::kRead | CHfcFile::kBinary));
        // Cleared so a throw in an earlier Run is not seen as one in this call.
        thrown.reset();
        try {
            std::unique_ptr<CSiblingFileImporter> importer;
            if (GetParam() == "3917")
                importer = std::make_unique<Q3917FileImporter>(library, file);
            else
                importer = std::make_unique<Q3918FileImporter>(library, file);
            // An empty key means the import succeeded.
            return importer->Import().toStdString();
        } catch (const CVpFileException& e) {
            thrown = e.GetCode();
            // Marker for a throw; the code is kept in thrown for the tests to compare.
            return "(thrown)";
        }
    }

    // Gives a file of the other model, which the importer must refuse by its id.
    std::string OtherModel() const { return GetParam() == "3917" ? "3918" : "3917"; }
    FileBytes ProgramChunk(int seed = 0, std::int32_t count = 128) const
    {
        // 128 programs is the count the importer accepts; 127 and 129 fail with FileErrorDataSize.
        return SiblingProgramChunk(GetParam(), SiblingPrograms(seed), count);
    }
    ProgramBank& Bank() { return *library.GetProgramBank(); }
    FileBytes GlobalBytes() { return {library.GetGlobal()->GetData(), library.GetGlobal()->GetData() + 164}; }
    // ASSERT stops at the first slot that differs, naming its number.
    void ExpectInitialBankFrom(int first)
    {
        const ProgramRegion initial = SiblingInitialRegion();
        for (int i = first; i < kProgramBankSize; ++i)
            ASSERT_TRUE(Bank()[static_cast<std::size_t>(i)].GetRegion() == initial) << "program " << i;
    }

    ScratchFolder m_folder;
    // The import target; it is not reset between Run calls unless a test clears it.
    LibraryData library;
    std::optional<std::int32_t> thrown;
};

// A successful import clears the modified flag and leaves two items. Names run "SIB 000" upwards,
// since to_string(1000 + i).substr(1) gives "007" for i = 7.
TEST_P(SiblingImport, ProgramsGetTheFixedRibbonValues)
{
    library.SetModified(true);
    const auto programs = SiblingPrograms(5);
    ASSERT_EQ(Run(SiblingAllData(GetParam(), {SiblingProgramChunk(GetParam(), programs, 128)}, 1)), "");
    EXPECT_FALSE(library.IsModified());
    ASSERT_EQ(library.GetItemCount(), 2);
    for (int i = 0; i < 128; ++i) {
        const CProgram& program = Bank()[static_cast<std::size_t>(i)];
        const SiblingProgramLayout& source = programs[static_cast<std::size_t>(i)];
        ASSERT_EQ(ImageOf(program), Imported(source.image)) << "program " << i;
        EXPECT_STREQ(program.GetRegion().name, ("SIB " + std::to_string(1000 + i).substr(1)).c_str());
        EXPECT_EQ(program.GetRegion().programmerName, source.programmer);
        EXPECT_EQ(program.GetRegion().comment, source.comment);
        EXPECT_EQ(program.GetRegion().priority, source.priority);
        EXPECT_EQ(program.GetRegion().category, source.category);
        EXPECT_FALSE(program.IsModified()) << "the saved copy is the imported program";
    }
    ExpectInitialBankFrom(128);
    // The file holds no global chunk, so the global keeps its initial bytes.
    EXPECT_EQ(GlobalBytes(), InitialGlobalImage());
}

// With byte 15 at 0x00 there are no upper bits to add, so 0x4F stays 0x4F.
TEST_P(SiblingImport, OctaveTakesTheUpperBitsOfByte15)
{
    auto programs = SiblingPrograms(0);
    programs[0].image[8] = 0x40;
    programs[0].image[15] = 0xB7;
    programs[1].image[8] = 0x4F;
    programs[1].image[15] = 0x00;
    ASSERT_EQ(Run(SiblingAllData(GetParam(), {SiblingProgramChunk(GetParam(), programs, 128)}, 1)), "");
    EXPECT_EQ(Bank()[0].GetRegion().image[8], 0x4B);
    EXPECT_EQ(Bank()[0].GetRegion().image[15], 0xB7);
    EXPECT_EQ(Bank()[1].GetRegion().image[8], 0x4F);
}

// The priority byte is read as signed, 0x80 being -128 and 0xFF -1; category reads the same byte
// but any negative becomes 0.
TEST_P(SiblingImport, PriorityIsSignedAndANegativeCategoryBecomesZero)
{
    struct Case
    {
        std::uint8_t byte;
        std::int32_t priority;
        std::int32_t category;
    };
    const Case cases[] = {{0x00, 0, 0}, {0x05, 5, 5}, {0x7F, 127, 127}, {0x80, -128, 0}, {0xFF, -1, 0}};
    auto programs = SiblingPrograms(0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        programs[i].priority = cases[i].byte;
        programs[i].category = cases[i].byte;
    }
    ASSERT_EQ(Run(SiblingAllData(GetParam(), {SiblingProgramChunk(GetParam(), programs, 128)}, 1)), "");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Bank()[i].GetRegion().priority, cases[i].priority) << "byte " << int(cases[i].byte);
        EXPECT_EQ(Bank()[i].GetRegion().category, cases[i].category) << "byte " << int(cases[i].byte);
    }
}

// Reading ends with the first program chunk: a global after it and a second program set are
// ignored, while chunks before it are read or stepped over by their sizes.
TEST_P(SiblingImport, ChunkOrder)
{
    const FileBytes programs = ProgramChunk(1);
    const FileBytes global = SiblingGlobalChunk(GetParam(), GlobalImage());
    const FileBytes foreign = ForeignChunk(GetParam() + "LibD", 48, 100);
    const FileBytes secondSet = ProgramChunk(9);
    struct Case
    {
        const char* what;
        std::vector<FileBytes> chunks;
        bool globalTaken;
    };
    const Case cases[] = {
        {"as the models write them: the global after the programs is not read", {programs, global}, false},
        {"global first", {global, programs}, true},
        {"another chunk is stepped over by its sizes", {foreign, global, foreign, programs}, true},
        {"a second program set is not read", {programs, secondSet}, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run(SiblingAllData(GetParam(), c.chunks, static_cast<std::int32_t>(c.chunks.size()))), "") << c.what;
        EXPECT_EQ(GlobalBytes(), c.globalTaken ? GlobalImage() : InitialGlobalImage()) << c.what;
        // Program 7 is always from seed 1, so the second set of seed 9 never replaces the first.
        EXPECT_EQ(ImageOf(Bank()[7]), Imported(SiblingPrograms(1)[7].image)) << c.what;
        if (c.globalTaken) {
            // The expected digest is rebuilt from the same 164 bytes, so the 16-byte comparison
            // checks that the importer also updated the global's digest.
            CGlobal expected;
            expected.Initialize();
            std::memcpy(expected.GetData(), GlobalImage().data(), 164);
            expected.UpdateDigest();
            EXPECT_EQ(std::memcmp(library.GetGlobal()->GetDigest(), expected.GetDigest(), 16), 0) << c.what;
        }
    }
}

// Each case starts with a global item only; afterwards the bank is item 0 and the global item 1,
// both still initial. No chunks or a negative count gives an empty key but imports nothing.
TEST_P(SiblingImport, FailuresLeaveAFreshTarget)
{
    struct Case
    {
        const char* what;
        FileBytes bytes;
        std::string key;
    };
    const Case cases[] = {
        {"the other model's file", SiblingAllData(OtherModel(), {ProgramChunk()}, 1), "FileErrorInvalidId"},
        {"127 programs", SiblingAllData(GetParam(), {SiblingProgramChunk(GetParam(), SiblingPrograms(0), 127)}, 1),
         "FileErrorDataSize"},
        {"129 programs", SiblingAllData(GetParam(), {ProgramChunk(0, 129)}, 1), "FileErrorDataSize"},
        {"no chunks", SiblingAllData(GetParam(), {ProgramChunk()}, 0), ""},
        {"negative chunk count", SiblingAllData(GetParam(), {ProgramChunk()}, -1), ""},
    };
    for (const Case& c : cases) {
        library.Clear();
        library.AddItem(LibraryDataItem::kGlobal);
        EXPECT_EQ(Run(c.bytes), c.key) << c.what;
        ASSERT_EQ(library.GetItemCount(), 2) << c.what;
        EXPECT_EQ(library.GetItem(0)->type, LibraryDataItem::kProgramBank) << c.what;
        EXPECT_EQ(library.GetItem(1)->type, LibraryDataItem::kGlobal) << c.what;
        ExpectInitialBankFrom(0);
        EXPECT_EQ(GlobalBytes(), InitialGlobalImage()) << c.what;
    }
}

// Each cut is 64 + 50 * 528 + offset, e.g. 26564 for 100; programs 0 to 49 stay imported, 50
// onward stay initial, and the flag set beforehand remains.
TEST_P(SiblingImport, FileCutShortThrowsAfterTheProgramsBeforeIt)
{
    const FileBytes whole = SiblingAllData(GetParam(), {ProgramChunk(3)}, 1);
    // Inside program 50's image, inside its comment, and inside its final padding.
    for (std::size_t inRecord : {100u, 450u, 520u}) {
        const std::size_t cut = 64 + 50 * 528 + inRecord;
        library.SetModified(true);
        EXPECT_EQ(Run(FileBytes(whole.begin(), whole.begin() + static_cast<long>(cut))), "(thrown)");
        EXPECT_EQ(thrown, CVpFileException::ReadData) << "cut at " << cut;
        EXPECT_TRUE(library.IsModified()) << "a failed import leaves the flag";
        EXPECT_EQ(ImageOf(Bank()[49]), Imported(SiblingPrograms(3)[49].image));
        ExpectInitialBankFrom(50);
    }
    // Too short for the magic.
    EXPECT_EQ(Run(FileBytes(whole.begin(), whole.begin() + 5)), "(thrown)");
    EXPECT_EQ(thrown, CVpFileException::ReadData);
}

// Bad sizes must end in FileErrorDataSize without throwing, even with a count of 2^31 - 1; only a
// count above the chunks present reads past the end and throws ReadData.
TEST_P(SiblingImport, HostileSizesEndQuickly)
{
    const std::string model = GetParam();
    const auto all = [&](std::vector<FileBytes> chunks, std::int32_t count) {
        return SiblingAllData(model, chunks, count);
    };
    FileBytes shortHeader = all({ProgramChunk()}, 1);
    shortHeader[8] = 8;  // the file header claims 8 bytes
    FileBytes negativeHeader = shortHeader;
    negativeHeader[8] = 0xE0;
    negativeHeader[9] = 0xFF;
    FileBytes negativeRecord = all({ProgramChunk()}, 1);
    // Byte 64 + 528 * 3 + 10 is 1658 in the file.
    negativeRecord[64 + 528 * 3 + 10] = 0xFF;  // record 3's body size gets its sign bit
    negativeRecord[64 + 528 * 3 + 13] = 0xFF;
    struct Case
    {
        const char* what;
        FileBytes bytes;
        std::string key;
        std::optional<std::int32_t> code;
    };
    const Case cases[] = {
        {"file header under 32 bytes", shortHeader, "FileErrorDataSize", {}},
        {"negative file header", negativeHeader, "FileErrorDataSize", {}},
        {"chunk of header 0, counted 2^31 - 1 times",
         all({ForeignChunk("JUNKJUNK", 0, 0)}, 0x7FFFFFFF),
         "FileErrorDataSize",
         {}},
        {"chunk of negative header", all({ForeignChunk("JUNKJUNK", -32, 0)}, 0x7FFFFFFF), "FileErrorDataSize", {}},
        {"chunk of negative body", all({ForeignChunk("JUNKJUNK", 32, -32)}, 0x7FFFFFFF), "FileErrorDataSize", {}},
        {"chunk claiming more than the file",
         all({ForeignChunk("JUNKJUNK", 32, 0x7FFF0000)}, 2),
         "FileErrorDataSize",
         {}},
        {"more chunks counted than there are", all({ForeignChunk("JUNKJUNK", 32, 8)}, 0x7FFFFFFF), "(thrown)",
         CVpFileException::ReadData},
        {"program chunk of negative header", all({ForeignChunk(model + "PrgS", -1, 0)}, 1), "FileErrorDataSize", {}},
        {"program record of negative body", negativeRecord, "FileErrorDataSize", {}},
        {"global chunk of header 0", all({ForeignChunk(model + "GlbD", 0, 202)}, 1), "FileErrorDataSize", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.bytes), c.key) << c.what;
        // Cases with no code also check that nothing was thrown.
        EXPECT_EQ(thrown, c.code) << c.what;
    }
}

// A target holding neither a bank nor a global gives FileErrorInternalError, for a program chunk
// and a global chunk alike.
TEST_P(SiblingImport, TargetWithoutBankOrGlobal)
{
    const std::string magic = GetParam() + "AllD";
    const std::string programs = GetParam() + "PrgS";
    const std::string global = GetParam() + "GlbD";
    // The ids point into the three strings above, which stay alive for the whole loop.
    const SiblingFileIds ids = {magic.c_str(), programs.c_str(), global.c_str()};
    const FileBytes files[] = {SiblingAllData(GetParam(), {ProgramChunk()}, 1),
                               SiblingAllData(GetParam(), {SiblingGlobalChunk(GetParam(), GlobalImage())}, 1)};
    for (const FileBytes& bytes : files) {
        const std::string path = m_folder.WriteFile("import.srqt_all", bytes);
        CHfcFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CHfcFile::kRead | CHfcFile::kBinary));
        LibraryData empty;
        CSiblingFileImporter importer(empty, file, ids);
        EXPECT_EQ(importer.ReadAllData().toStdString(), "FileErrorInternalError");
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, SiblingImport, testing::Values("3917", "3918"));

}  // namespace
