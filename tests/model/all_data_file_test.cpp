// Global and library-properties chunks and the all-data file through real
// files: layouts built byte by byte, round trips, chunk order, damaged files.
#include "framework/services/HfcMemoryStreams.h"
#include "model/AllDataFile.h"
#include "model/DataFileTransfer.h"
#include "model/LibraryPropertiesChunk.h"
#include "model/LocalizedText.h"
#include "model/VpException.h"
#include "services/ScratchFile.h"
#include "support/EditorFileLayouts.h"
#include "support/OrdinaryUser.h"

#include <platform/file_names.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Four view words, none equal to the defaults {0, 0, 1, 127}, so reading a file that drops or
// mixes them up shows in the check.
const std::int32_t kViewWords[4] = {3, -1, 2, 90};

// The 164 data bytes of a default-constructed global; these are what a read that fails or a
// count-0 file should leave behind.
FileBytes DefaultGlobalImage()
{
    const CQ3917GlobalData data;
    return FileBytes(data.GetData(), data.GetData() + 164);
}

// A library whose every part can be told from the defaults.
void FillDistinctive(LibraryData& library)
{
    // Each program gets its own byte 300 and category (i % 16). MarkSaved then clears its modified
    // flag, so a later flag shows what the write or read did.
    ProgramBank& bank = *library.AddItem(LibraryDataItem::kProgramBank)->bank;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        bank[i].GetRegion().image[300] = static_cast<std::uint8_t>(i);
        bank[i].GetRegion().category = static_cast<std::int32_t>(i % 16);
        bank[i].MarkSaved();
    }
    // 0x10 in byte 0 tells this global from a default one; the expected image in the layout test
    // copies the same change.
    CGlobal& global = *library.AddItem(LibraryDataItem::kGlobal)->global;
    global.GetData()[0] = 0x10;
    for (int i = 0; i < 4; ++i)
        library.SetViewWord(i, kViewWords[i]);
}

// Turns each program into the 352-byte image plus a one-byte category that ProgramSetBytes takes
// to build the expected set chunk by hand.
std::vector<ProgramRecordLayout> BankLayouts(const ProgramBank& bank)
{
    std::vector<ProgramRecordLayout> layouts;
    for (const CProgram& program : bank) {
        ProgramRecordLayout layout;
        layout.image.assign(program.GetRegion().image, program.GetRegion().image + 352);
        layout.category = static_cast<std::uint8_t>(program.GetRegion().category);
        layouts.push_back(layout);
    }
    return layouts;
}

class AllDataFileTest : public testing::Test
{
protected:
    // Writes through a real file in the scratch folder and returns what landed on disk. The
    // EXPECTs let a failed open or write still return bytes, so the byte comparison that follows
    // reports the fault.
    FileBytes WriteLibrary(LibraryData& library) const
    {
        const std::string path = m_folder.File("written.vq700z_all");
        CHfcFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CHfcFile::kWrite | CHfcFile::kBinary));
        EXPECT_TRUE(WriteAllDataFile(library, file));
        file.Close();
        return ScratchFolder::ReadFile(path);
    }

    // The code of the CVpFileException the read throws; -1 when it succeeds.
    int ReadLibrary(LibraryData& library, const FileBytes& bytes) const
    {
        // The bytes go to disk first, so the read goes through the same file path as a real open.
        // An exception other than CVpFileException escapes this helper.
        const std::string path = m_folder.WriteFile("read.vq700z_all", bytes);
        CHfcFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CHfcFile::kRead | CHfcFile::kBinary));
        try {
            ReadAllDataFile(library, file);
        } catch (const CVpFileException& e) {
            return e.GetCode();
        }
        return -1;
    }

    // One damaged file: its description, its bytes and the CVpFileException code it must give.
    struct Case
    {
        const char* what;
        FileBytes bytes;
        int code;
    };

    // Each file is refused with its code and leaves a library, its path and
    // its modified flag as they were.
    template <std::size_t N>
    void ExpectRefused(const Case (&cases)[N]) const
    {
        // A fresh library for each case holds only a global marked with 0x55 in byte 3, a path and
        // the modified flag. A read that cleared, added, reset or renamed anything before failing
        // shows in one of the four checks.
        for (const Case& c : cases) {
            LibraryData library;
            library.AddItem(LibraryDataItem::kGlobal)->global->GetData()[3] = 0x55;
            library.SetPath("/kept/path");
            library.SetModified(true);
            EXPECT_EQ(ReadLibrary(library, c.bytes), c.code) << c.what;
            EXPECT_EQ(library.GetItemCount(), 1) << c.what;
            EXPECT_EQ(library.GetGlobal()->GetData()[3], 0x55) << c.what;
            EXPECT_TRUE(library.IsModified()) << c.what;
            EXPECT_EQ(library.GetPath(), juce::String("/kept/path")) << c.what;
        }
    }

    // WriteLibrary and ReadLibrary each reuse one fixed file name here, so every call replaces
    // that file's last contents.
    ScratchFolder m_folder;
};

TEST(GlobalFile, WritesAndReadsItsLayout)
{
    CQ3917GlobalData data;
    data.GetData()[9] = 0x21;
    FileBytes image = DefaultGlobalImage();
    image[9] = 0x21;

    // Serialises the global straight into memory. Its 224-byte chunk is the 164 data bytes framed
    // by a header and, in its last 16 bytes (from offset 32 + 176), the digest.
    CHfcMemoryOutputStream out(16, 256);
    ASSERT_TRUE(data.WriteToStream(out));
    const FileBytes written(out.GetBuffer(), out.GetBuffer() + out.GetDataSize());
    EXPECT_EQ(written.size(), 224u);
    EXPECT_EQ(written, GlobalFileBytes(image, 0, 0));

    // Version 2 and kind 5 go into the header fields so the read can be checked to return them
    // rather than zeros.
    FileBytes other = GlobalFileBytes(image, 2, 5);
    std::memset(&other[32 + 176], 0, 16);  // the stored digest is not trusted
    CQ3917GlobalData read;
    CHfcMemoryInputStream in(other.data(), static_cast<std::int64_t>(other.size()));
    // Reading succeeds with a zeroed digest, and GetDigest then holds the MD5 of the data, so the
    // digest is computed from the data rather than taken from the stream.
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(FileBytes(read.GetData(), read.GetData() + 164), image);
    EXPECT_EQ(read.GetVersion(), 2);
    EXPECT_EQ(read.GetKind(), 5);
    EXPECT_EQ(FileBytes(read.GetDigest(), read.GetDigest() + 16), Md5Of(image));

    // Cut at 6 (inside the header), 100 (inside the data) and 200 (before the digest ends). Each
    // cut must throw and leave the data at its defaults, so nothing is kept from a partial read.
    for (const std::size_t cut : {std::size_t{6}, std::size_t{100}, std::size_t{200}}) {
        CQ3917GlobalData untouched;
        CHfcMemoryInputStream shortStream(other.data(), static_cast<std::int64_t>(cut));
        EXPECT_THROW(untouched.ReadFromStream(shortStream), CVpFileException) << cut;
        EXPECT_EQ(FileBytes(untouched.GetData(), untouched.GetData() + 164), DefaultGlobalImage()) << cut;
    }
    // The stream form stays out of memory blocks for global data.
    EXPECT_EQ(data.SaveToMemoryBlock(), nullptr);
}

TEST(LibraryPropertiesChunk, WritesAndReadsItsLayout)
{
    LibraryData library;
    for (int i = 0; i < 4; ++i)
        library.SetViewWord(i, kViewWords[i]);
    // The properties chunk must match the hand-built layout byte for byte, and reading it back
    // must give the same four words.
    CHfcMemoryOutputStream out(16, 256);
    ASSERT_TRUE(WriteLibraryPropertiesChunk(out, library));
    const FileBytes written(out.GetBuffer(), out.GetBuffer() + out.GetDataSize());
    EXPECT_EQ(written, LibraryPropertiesBytes(kViewWords));

    LibraryData read;
    CHfcMemoryInputStream in(written.data(), static_cast<std::int64_t>(written.size()));
    ASSERT_TRUE(ReadLibraryPropertiesChunk(in, read));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.GetViewWord(i), kViewWords[i]);
}

TEST_F(AllDataFileTest, WritesItsLayoutWithTheChunksPresent)
{
    LibraryData library;
    FillDistinctive(library);
    // Program 5 is changed after FillDistinctive marked it saved. The expected set is built
    // afterwards, so it holds the change. After the write the flag must be clear again.
    library.GetProgramBank()->at(5).GetRegion().image[40] = 1;  // unsaved
    // 32 (file header) + 105632 (program set) + 224 (global) + 160 (properties) = 106048.
    EXPECT_EQ(GetAllDataFileSize(library), 106048);
    FileBytes globalImage = DefaultGlobalImage();
    globalImage[0] = 0x10;
    const FileBytes expected = AllDataBytes({ProgramSetBytes(BankLayouts(*library.GetProgramBank()), 200),
                                             GlobalFileBytes(globalImage, 0, 0), LibraryPropertiesBytes(kViewWords)},
                                            3);
    const FileBytes written = WriteLibrary(library);
    EXPECT_EQ(written.size(), 106048u);
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(library.GetProgramBank()->at(5).IsModified());

    // Without a bank or a global the header counts the chunks really there.
    LibraryData onlyGlobal;
    // With only a global: 32 + 224 + 160 = 416 bytes and a count of 2. The properties chunk is
    // written even with nothing else, carrying the default words; an empty library gives that
    // chunk alone with a count of 1.
    onlyGlobal.AddItem(LibraryDataItem::kGlobal);
    EXPECT_EQ(GetAllDataFileSize(onlyGlobal), 32 + 224 + 160);
    const std::int32_t defaults[4] = {0, 0, 1, 127};
    EXPECT_EQ(WriteLibrary(onlyGlobal),
              AllDataBytes({GlobalFileBytes(DefaultGlobalImage(), 0, 0), LibraryPropertiesBytes(defaults)}, 2));
    LibraryData empty;
    EXPECT_EQ(WriteLibrary(empty), AllDataBytes({LibraryPropertiesBytes(defaults)}, 1));
}

TEST_F(AllDataFileTest, RoundTripsAndReadsChunksInAnyOrder)
{
    LibraryData library;
    FillDistinctive(library);
    const FileBytes written = WriteLibrary(library);
    // Slices the written file into its three chunks: the set right after the 32-byte header, the
    // global next, and the last 160 bytes as properties.
    const FileBytes set(written.begin() + 32, written.begin() + 32 + 105632);
    const FileBytes global(written.begin() + 32 + 105632, written.begin() + 32 + 105632 + 224);
    const FileBytes properties(written.end() - 160, written.end());
    ByteBuilder unknown;
    // A chunk with an unrecognised magic and a 10-byte body. The reader must step over it, and the
    // rewrite afterwards must leave it out.
    AppendHeader(unknown, {"47300XyZ", 36, 10, 1, 3, 0, 1, 10});
    unknown.Fill(0x42, 10);

    struct Case
    {
        const char* what;
        FileBytes bytes;
    };
    const Case cases[] = {
        {"written order", written},
        {"reordered", AllDataBytes({properties, global, set}, 3)},
        {"unknown chunk first", AllDataBytes({unknown.Get(), set, global, properties}, 4)},
    };
    for (const Case& c : cases) {
        LibraryData read;
        // Set beforehand so the test shows that a successful read clears the flag.
        read.SetModified(true);
        ASSERT_EQ(ReadLibrary(read, c.bytes), -1) << c.what;
        EXPECT_FALSE(read.IsModified()) << c.what;
        // Writing the read library back must give the first file exactly, whatever the chunk order
        // or extra chunks in the input.
        EXPECT_EQ(WriteLibrary(read), written) << c.what;
        EXPECT_EQ(read.GetProgramBank()->at(7).GetRegion().image[300], 7) << c.what;
        EXPECT_FALSE(read.GetProgramBank()->at(7).IsModified()) << c.what;
    }
}

TEST_F(AllDataFileTest, CountZeroGivesDefaults)
{
    // The distinctive contents go in first. A count of 0 must then put back the bank and global
    // defaults (program 199 named "INITPROG", the default global image, view word 3 at 127) rather
    // than keep what was there.
    LibraryData read;
    FillDistinctive(read);
    ASSERT_EQ(ReadLibrary(read, AllDataBytes({}, 0)), -1);
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_STREQ(read.GetProgramBank()->at(199).GetRegion().name, "INITPROG");
    EXPECT_EQ(FileBytes(read.GetGlobal()->GetData(), read.GetGlobal()->GetData() + 164), DefaultGlobalImage());
    EXPECT_EQ(read.GetViewWord(3), 127);
}

TEST_F(AllDataFileTest, DamagedFilesFailAndLeaveTheLibraryAlone)
{
    LibraryData source;
    FillDistinctive(source);
    const FileBytes written = WriteLibrary(source);
    // A prefix of the good file; the cases below cut it inside each of its parts.
    const auto cut = [&](std::size_t size) {
        return FileBytes(written.begin(), written.begin() + static_cast<long>(size));
    };
    const FileBytes properties(written.end() - 160, written.end());

    ByteBuilder zeroHeader;
    // Chunk headers whose own sizes are impossible: a header size of 0, a body of -64 (2^32 - 64
    // unsigned) and a body of 5000, past the end of the file.
    AppendHeader(zeroHeader, {"47300XyZ", 0, 0, 1, 3, 0, 1, 0});
    ByteBuilder hugeBody;
    AppendHeader(hugeBody, {"47300XyZ", 32, -64, 1, 3, 0, 1, 0});
    ByteBuilder pastTheEnd;
    AppendHeader(pastTheEnd, {"47300XyZ", 32, 5000, 1, 3, 0, 1, 0});
    FileBytes wrongMagic = written;
    // Changes byte 5 of the file's magic, so only the magic is wrong.
    wrongMagic[5] = 'p';

    // A file that ends early failed to be read; its sizes may be right.
    const Case cases[] = {
        {"empty", {}, CVpFileException::ReadData},
        {"cut in the magic", cut(4), CVpFileException::ReadData},
        {"cut in the header", cut(20), CVpFileException::ReadData},
        {"cut after the header", cut(32), CVpFileException::ReadData},
        {"cut in the first program", cut(32 + 32 + 100), CVpFileException::ReadData},
        {"cut in the global chunk", cut(32 + 105632 + 100), CVpFileException::ReadData},
        {"cut before the last chunk", cut(written.size() - 160), CVpFileException::ReadData},
        {"cut in the last chunk", cut(written.size() - 1), CVpFileException::ReadData},
        {"wrong magic", wrongMagic, CVpFileException::InvalidId},
        {"chunk header of 0", AllDataBytes({zeroHeader.Get(), properties}, 2), CVpFileException::DataSize},
        {"chunk body of 2^32 - 64", AllDataBytes({hugeBody.Get(), properties}, 2), CVpFileException::DataSize},
        {"chunk past the end", AllDataBytes({pastTheEnd.Get(), properties}, 2), CVpFileException::DataSize},
    };
    ExpectRefused(cases);
}

TEST_F(AllDataFileTest, SizesThatDoNotAddUpAreRefused)
{
    LibraryData source;
    FillDistinctive(source);
    const FileBytes written = WriteLibrary(source);
    const FileBytes set(written.begin() + 32, written.begin() + 32 + 105632);
    const FileBytes global(written.begin() + 32 + 105632, written.begin() + 32 + 105632 + 224);
    const FileBytes properties(written.end() - 160, written.end());

    // The written chunks behind a header whose body size or count lies.
    const auto behind = [&](std::uint32_t bodySize, std::int32_t count) {
        ByteBuilder bytes;
        AppendHeader(bytes, {"47300AlD", 32, static_cast<std::int32_t>(bodySize), 1, 3, 0, count, 0});
        return bytes.Bytes(set).Bytes(global).Bytes(properties).Get();
    };
    // A chunk whose own body size swallows the chunk after it.
    const auto swallowing = [](FileBytes chunk, std::uint32_t bodySize) {
        for (int i = 0; i < 4; ++i)
            chunk[static_cast<std::size_t>(10 + i)] = static_cast<std::uint8_t>(bodySize >> (8 * i));
        return chunk;
    };
    ByteBuilder trailing;
    // Ten 0xFF bytes after the last of the three chunks, which the count of 3 does not cover.
    trailing.Bytes(set).Bytes(global).Bytes(properties).Fill(0xFF, 10);

    const Case cases[] = {
        {"file body of 0", behind(0, 3), CVpFileException::DataSize},
        {"file body of the set only", behind(105632, 3), CVpFileException::DataSize},
        {"file body of the set and global", behind(105856, 3), CVpFileException::DataSize},
        {"file body of 2^31", behind(0x80000000u, 3), CVpFileException::ReadData},
        {"file body of 2^32 - 1", behind(0xFFFFFFFFu, 3), CVpFileException::ReadData},
        {"set body over the global chunk", AllDataBytes({swallowing(set, 105600 + 224), global, properties}, 3),
         CVpFileException::DataSize},
        {"global body over the properties", AllDataBytes({set, swallowing(global, 192 + 160), properties}, 3),
         CVpFileException::DataSize},
        {"count below the chunks", AllDataBytes({set, global, properties}, 2), CVpFileException::DataSize},
        {"count above the chunks", AllDataBytes({set, global, properties}, 4), CVpFileException::DataSize},
        {"count far above the chunks", AllDataBytes({properties}, 1000000), CVpFileException::DataSize},
        {"negative count", AllDataBytes({properties}, -1), CVpFileException::DataSize},
        {"count 0 with a chunk", AllDataBytes({properties}, 0), CVpFileException::DataSize},
        {"bytes after the last chunk", AllDataBytes({trailing.Get()}, 3), CVpFileException::DataSize},
    };
    ExpectRefused(cases);

    // The same chunks with honest sizes load.
    LibraryData read;
    // Rewriting a library read from the honest file must reproduce the original bytes.
    ASSERT_EQ(ReadLibrary(read, behind(105632 + 224 + 160, 3)), -1);
    EXPECT_EQ(WriteLibrary(read), written);
}

}  // namespace

namespace {

TEST(AllDataFileProblem, SaysWhyAFileIsNoLibraryToOpen)
{
    ScratchFolder folder;
    // The 8-byte magic on its own. The "good" file holds nothing more, yet it counts as a library.
    const FileBytes magic = {'4', '7', '3', '0', '0', 'A', 'l', 'D'};
    struct Case
    {
        const char* what;
        std::string path;
        bool library;
        std::string problem;
    };
    const std::string notLibrary = LocalizedText("FileNotLibraryLog");
    // An empty problem means a library, and IsAllDataFile agrees in every case. Open failures give
    // the system's error text. A file shorter than the magic, or with another magic, gives the
    // localised "not a library" text.
    const std::vector<Case> cases = {
        {"a library", folder.WriteFile("good", magic), true, ""},
        {"a library named by bytes that are not UTF-8",
         platform::FileNameText(folder.WriteFile("\xFF\xFE.vq700z_all", magic)), true, ""},
        {"missing", folder.File("missing"), false, "No such file or directory"},
        {"a folder", folder.path().string(), false, "Is a directory"},
        {"too short", folder.WriteFile("short", FileBytes(magic.begin(), magic.end() - 1)), false, notLibrary},
        {"another magic", folder.WriteFile("other", {'3', '9', '1', '8', 'A', 'l', 'l', 'D'}), false, notLibrary},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AllDataFileProblem(c.path.c_str()), c.problem) << c.what;
        EXPECT_EQ(IsAllDataFile(c.path.c_str()), c.library) << c.what;
    }

    // Root reads any file: the owner of a locked one is refused.
    const std::string locked = folder.WriteFile("locked", magic);
    // The folder goes to the ordinary user, and mode 0 takes every permission away from the file,
    // so the check has to run as that user to see a refusal.
    test_support::GiveToOrdinaryUser(folder.path());
    ::chmod(locked.c_str(), 0);
    test_support::RunAsOrdinaryUser([&] {
        EXPECT_EQ(AllDataFileProblem(locked.c_str()), "Permission denied");
        EXPECT_FALSE(IsAllDataFile(locked.c_str()));
    });
}

}  // namespace
