// Saving by path through a temporary file beside the target, and loading a
// library by path.
#include "model/FileSave.h"
#include "model/VpException.h"
#include "services/ScratchFile.h"
#include "support/FileSizeLimit.h"
#include "support/LongFileNames.h"

#include <gtest/gtest.h>

#include <platform/file_names.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Runs the action and returns the CVpFileException code it threw, or −1 if it threw nothing. Other
// exceptions propagate and fail the test, and ASSERT_EQ(…, −1) reads as "succeeded".
int Code(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CVpFileException& e) {
        return e.GetCode();
    }
    return -1;
}

// After a save, a count of 1 shows that no temporary file was left beside the target.
std::size_t FilesIn(const ScratchFolder& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++count;
    return count;
}

class FileSaveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_library.AddItem(LibraryDataItem::kProgramBank);
        m_library.AddItem(LibraryDataItem::kGlobal);
        // The target's path inside the scratch folder; the file does not exist until a test saves
        // it.
        m_path = m_folder.File("bank.vq700z_all");
    }

    ProgramRegion& Region(int program)
    {
        // at() throws std::out_of_range for a program outside the bank.
        return m_library.GetProgramBank()->at(static_cast<std::size_t>(program)).GetRegion();
    }

    ScratchFolder m_folder;
    LibraryData m_library;
    std::string m_path;
};

TEST_F(FileSaveTest, SavesAndLoadsByPath)
{
    SetProgramRecordName(m_library.GetProgramBank()->at(3), "Saved");
    EXPECT_TRUE(m_library.GetProgramBank()->at(3).IsModified());
    // A successful save clears the modified mark.
    ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, m_path.c_str()); }), -1);
    EXPECT_FALSE(m_library.GetProgramBank()->at(3).IsModified());
    // Expected size of an all-data file for this library; the global file is 224 bytes, a program
    // file 528 and a set file 105632.
    EXPECT_EQ(ScratchFolder::ReadFile(m_path).size(), 106048u);
    EXPECT_EQ(FilesIn(m_folder), 1u);

    LibraryData loaded;
    ASSERT_EQ(Code([&] { LoadAllDataFile(loaded, m_path.c_str()); }), -1);
    EXPECT_STREQ(loaded.GetProgramBank()->at(3).GetRegion().name, "Saved");
    // The loaded library keeps the full path, while the title is only the file name.
    EXPECT_EQ(loaded.GetPath(), juce::String(m_path));
    EXPECT_EQ(MakeDocumentTitle(loaded), juce::String("bank.vq700z_all"));
}

TEST_F(FileSaveTest, AFailedWriteLeavesTheOldFileAndTheMarks)
{
    ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, m_path.c_str()); }), -1);
    const auto before = ScratchFolder::ReadFile(m_path);
    // Marked only to show that a failed save leaves the mark set.
    SetProgramRecordName(m_library.GetProgramBank()->at(150), "Lost");

    {
        // The stream buffers its writes: the failure may come in a write, the flush or the close.
        FileSizeLimit limit(60000);
        // The 60000-byte limit lies below the 106048 bytes needed, so the save fails after the
        // file opened (WriteData, not FileOpen). The limit's scope ends before the next save.
        EXPECT_EQ(Code([&] { SaveAllDataFile(m_library, m_path.c_str()); }), CVpFileException::WriteData);
    }
    EXPECT_EQ(ScratchFolder::ReadFile(m_path), before);
    EXPECT_TRUE(m_library.GetProgramBank()->at(150).IsModified());
    EXPECT_EQ(FilesIn(m_folder), 1u);

    // A writer that gives up part way leaves the file as well.
    EXPECT_EQ(Code([&] {
                  // The writer gets the open file; an exception it throws reaches the caller with
                  // its own code, and the target keeps its old bytes.
                  SaveFileReplacing(m_path.c_str(), [](CHfcFile& file) {
                      file.Write("partial", 7);
                      throw CVpFileException(CVpFileException::WriteData);
                  });
              }),
              CVpFileException::WriteData);
    EXPECT_EQ(ScratchFolder::ReadFile(m_path), before);
    EXPECT_EQ(FilesIn(m_folder), 1u);
}

TEST_F(FileSaveTest, ASaveKilledHalfWayLeavesTheOldFileAndNothingElse)
{
    ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, m_path.c_str()); }), -1);
    ::chmod(m_path.c_str(), 0640);
    const auto before = ScratchFolder::ReadFile(m_path);
    // Flushes the C streams before fork, so buffered output is not written again by the child.
    std::fflush(nullptr);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        SaveFileReplacing(m_path.c_str(), [](CHfcFile& file) {
            // SIGKILL during the write ends the child with no handler, destructor or cleanup;
            // _exit is reached only if the kill returned.
            file.Write("partial", 7);
            ::kill(::getpid(), SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    // Confirms the child died of the signal and did not reach _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ScratchFolder::ReadFile(m_path), before);
    EXPECT_EQ(FilesIn(m_folder), 1u) << "no temporary file is left";

    // A save that ends keeps the file's permissions.
    ASSERT_EQ(Code([&] { SaveGlobalFile(*m_library.GetGlobal(), m_path.c_str()); }), -1);
    struct stat info;
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    // & 07777 keeps the permission bits and drops the file-type bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesIn(m_folder), 1u);
}

TEST_F(FileSaveTest, AnyNameTheSystemHoldsIsSavedAndLoadedByItsText)
{
    // A name made of raw bytes. FileNameText gives the text form passed to the save, and the file
    // must be found under the original bytes.
    const std::string name = m_folder.File("\xFF\xFE.vq700z_all");
    const std::string text = platform::FileNameText(name);
    ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, text.c_str()); }), -1);
    EXPECT_EQ(ScratchFolder::ReadFile(name).size(), 106048u) << "saved under the system's own name";
    EXPECT_EQ(FilesIn(m_folder), 1u);
    LibraryData loaded;
    ASSERT_EQ(Code([&] { LoadAllDataFile(loaded, text.c_str()); }), -1);
    EXPECT_EQ(platform::SystemFileName(loaded.GetPath().toStdString()), name) << "the path kept names the file";
}

// The temporary file beside the target must not need a longer name than
// the target's own.
TEST_F(FileSaveTest, NamesAsLongAsTheFolderTakesAreSavedReplacedAndKeptOnAFailure)
{
    // Each pass builds a name of kLongestName's length, once from a one-byte letter and once from
    // test_support's other letter. The save must create, replace and survive a failure at that
    // length.
    for (const std::string& letter : {std::string("s"), test_support::kJapaneseLetter}) {
        const std::string name = test_support::FileNameOfBytes(test_support::kLongestName, letter, ".vq700z_all");
        SCOPED_TRACE(name);
        const std::string path = m_folder.File(name.c_str());
        ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, path.c_str()); }), -1) << "created";
        const auto created = ScratchFolder::ReadFile(path);
        EXPECT_EQ(created.size(), 106048u);

        SetProgramRecordName(m_library.GetProgramBank()->at(7), "Replaced");
        ASSERT_EQ(Code([&] { SaveAllDataFile(m_library, path.c_str()); }), -1) << "replaced";
        const auto replaced = ScratchFolder::ReadFile(path);
        EXPECT_EQ(replaced.size(), 106048u);
        EXPECT_NE(replaced, created);
        EXPECT_EQ(FilesIn(m_folder), 1u);

        SetProgramRecordName(m_library.GetProgramBank()->at(7), "Lost");
        {
            FileSizeLimit limit(60000);
            EXPECT_EQ(Code([&] { SaveAllDataFile(m_library, path.c_str()); }), CVpFileException::WriteData);
        }
        EXPECT_EQ(ScratchFolder::ReadFile(path), replaced) << "a failed save keeps the old file";
        EXPECT_EQ(FilesIn(m_folder), 1u);
        // Removed, so the next pass starts again with an empty folder.
        std::filesystem::remove(path);
    }
}

TEST_F(FileSaveTest, FilesThatCannotBeOpenedAreReported)
{
    // Writes a 224-byte file first, so there is an existing file to make read-only.
    ASSERT_EQ(Code([&] { SaveGlobalFile(*m_library.GetGlobal(), m_path.c_str()); }), -1);
    EXPECT_EQ(ScratchFolder::ReadFile(m_path).size(), 224u);
    ::chmod(m_path.c_str(), 0444);
    // If the process can still write despite mode 0444, as root can, the open failure cannot
    // happen, and this part is skipped.
    if (::access(m_path.c_str(), W_OK) != 0) {
        EXPECT_EQ(Code([&] { SaveAllDataFile(m_library, m_path.c_str()); }), CVpFileException::FileOpen);
        EXPECT_EQ(ScratchFolder::ReadFile(m_path).size(), 224u);
    }
    // The folder "none" does not exist, so program and set saves fail to open and report FileOpen.
    const std::string missingFolder = m_folder.File("none/bank.vq700z_all");
    EXPECT_EQ(Code([&] { SaveProgramFile(m_library.GetProgramBank()->at(0), missingFolder.c_str()); }),
              CVpFileException::FileOpen);
    EXPECT_EQ(Code([&] { SaveProgramSetFile(*m_library.GetProgramBank(), missingFolder.c_str()); }),
              CVpFileException::FileOpen);

    // Set before the failed loads, which must leave both the mark and the library untouched.
    m_library.SetModified(true);
    EXPECT_EQ(Code([&] { LoadAllDataFile(m_library, missingFolder.c_str()); }), CVpFileException::FileOpen);
    // A folder is no file to open, not a file that failed to read.
    EXPECT_EQ(Code([&] { LoadAllDataFile(m_library, m_folder.path().c_str()); }), CVpFileException::FileOpen);
    EXPECT_TRUE(m_library.IsModified());
}

TEST_F(FileSaveTest, AnEmptyFileIsAFailedReadAndPrintsNothing)
{
    // A zero-length file opens but gives nothing to read: it reports ReadData, prints nothing and
    // leaves the library's path empty.
    const std::string empty = m_folder.WriteFile("empty.vq700z_all", {});
    testing::internal::CaptureStdout();
    EXPECT_EQ(Code([&] { LoadAllDataFile(m_library, empty.c_str()); }), CVpFileException::ReadData);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(m_library.GetPath(), juce::String());
}

TEST_F(FileSaveTest, SavingThroughALinkReplacesItsTarget)
{
    namespace fs = std::filesystem;
    const fs::path links = m_folder.path() / "links";
    const fs::path targets = m_folder.path() / "targets";
    fs::create_directories(links);
    fs::create_directories(targets / "deeper");
    const fs::path target = targets / "deeper" / "bank.vq700z_all";
    // The shared target; each case below reaches it through a different link.
    std::ofstream(target) << "old";

    struct Case
    {
        const char* what;
        fs::path link;
        fs::path pointsAt;  // as stored in the link
    };
    const Case cases[] = {
        {"absolute", links / "absolute", target},
        {"relative", links / "relative", fs::path("..") / "targets" / "deeper" / "bank.vq700z_all"},
        {"to a link", links / "chained", links / "absolute"},
    };
    for (const Case& c : cases)
        fs::create_symlink(c.pointsAt, c.link);

    for (const Case& c : cases) {
        // Reset to "old" and opened for reading before each save.
        std::ofstream(target, std::ios::trunc) << "old";
        // A reader that has the old file open keeps reading it: the new one
        // took its place by a rename, not by rewriting it.
        std::ifstream reader(target);
        ASSERT_EQ(Code([&] { SaveGlobalFile(*m_library.GetGlobal(), c.link.string().c_str()); }), -1) << c.what;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsAt) << c.what;
        EXPECT_EQ(ScratchFolder::ReadFile(target.string()).size(), 224u) << c.what;
        std::string old;
        // The reader still gets "old", because its file was replaced by a rename and not
        // rewritten.
        reader >> old;
        EXPECT_EQ(old, "old") << c.what;
        // No temporary file is left in either folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(targets / "deeper"), fs::directory_iterator()), 1) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(links), fs::directory_iterator()), 3) << c.what;
    }

    // A link to a file not there yet creates the file and stays a link.
    const fs::path dangling = links / "dangling";
    // The link points at a file that does not exist yet; the save must create it there.
    fs::create_symlink(targets / "new.vq700z_all", dangling);
    ASSERT_EQ(Code([&] { SaveGlobalFile(*m_library.GetGlobal(), dangling.string().c_str()); }), -1);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(ScratchFolder::ReadFile((targets / "new.vq700z_all").string()).size(), 224u);

    // Links that point at each other lead nowhere.
    fs::create_symlink(links / "loop2", links / "loop1");
    // Each link names the other, so resolving them never ends; the save reports FileOpen and
    // leaves the links as they were.
    fs::create_symlink(links / "loop1", links / "loop2");
    EXPECT_EQ(Code([&] { SaveGlobalFile(*m_library.GetGlobal(), (links / "loop1").string().c_str()); }),
              CVpFileException::FileOpen);
    EXPECT_TRUE(fs::is_symlink(links / "loop1"));
}

TEST_F(FileSaveTest, ProgramAndSetFilesMarkTheirPrograms)
{
    CProgram& program = m_library.GetProgramBank()->at(0);
    // Changes a byte of the program's image; the save that follows must leave IsModified false.
    program.GetRegion().image[50] = 9;
    ASSERT_EQ(Code([&] { SaveProgramFile(program, m_path.c_str()); }), -1);
    EXPECT_FALSE(program.IsModified());
    EXPECT_EQ(ScratchFolder::ReadFile(m_path).size(), 528u);

    Region(199).image[50] = 9;
    ASSERT_EQ(Code([&] { SaveProgramSetFile(*m_library.GetProgramBank(), m_path.c_str()); }), -1);
    EXPECT_FALSE(m_library.GetProgramBank()->at(199).IsModified());
    // The set file holds every program in the bank, and slot 199's mark is cleared with the rest.
    EXPECT_EQ(ScratchFolder::ReadFile(m_path).size(), 105632u);
}

}  // namespace
