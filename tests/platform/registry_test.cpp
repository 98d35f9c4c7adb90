/*
 * Exercises the registry calls against a folder tree: each key is a folder under the hive
 * directory, and its values sit in a text file called values, one line a value. The fixture gives
 * every test a fresh temporary folder as that directory and removes it afterwards. Its helpers
 * create the application's key, read the file back and fetch a value's bytes. The tests check that
 * changes stay in memory, visible through other handles, until a changed key closes and the file
 * is replaced through a temporary file. They also check that damaged, unreadable or read-only
 * files are reported on standard error, and that paths, buffers and closed handles are checked.
 */
#include "xvfb_fixture.h"

#include <platform/registry.h>
#include <platform/testing/registry.h>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char kAppKey[] = "Software\\Vesk\\VQ-700Z Sound Editor";

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "registry-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the string's own buffer is passed; a fresh
        // empty folder keeps one test's values out of the next.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // Kept set for the whole test so every registry call in it works under this folder.
        hive_.emplace("VQ_REGISTRY_DIR", folder_.c_str());
    }
    void TearDown() override
    {
        // The variable goes back before the folder is removed, in reverse order of SetUp.
        hive_.reset();
        fs::remove_all(folder_);
    }

    HKEY Create(const char* path = kAppKey)
    {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        return key;
    }
    // The path follows the key path folder by folder, each backslash a level.
    fs::path ValuesFile() const { return folder_ / "Software" / "Vesk" / "VQ-700Z Sound Editor" / "values"; }
    std::string FileText() const
    {
        std::ifstream file(ValuesFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static void SetDword(HKEY key, const char* name, DWORD value)
    {
        // Four bytes of a DWORD; the tests read them back low byte first, so 25 comes back as 25 0
        // 0 0.
        EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), ERROR_SUCCESS) << name;
    }

    static std::vector<BYTE> Query(HKEY key, const char* name, DWORD* type = nullptr)
    {
        DWORD size = 0;
        // A first call with no buffer learns the size; the type is taken only here.
        if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
            return {0xEE};
        std::vector<BYTE> data(size);
        EXPECT_EQ(RegQueryValueExA(key, name, nullptr, nullptr, data.data(), &size), ERROR_SUCCESS);
        return data;
    }

    fs::path folder_;
    std::optional<xvfb_test::ScopedVariable> hive_;
};

TEST_F(RegistryTest, ValuesReadBackThroughASecondKeyOverTheSameFolder)
{
    DWORD disposition = 0;
    HKEY writer = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &writer, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    DWORD width = 982;
    ASSERT_EQ(RegSetValueExA(writer, "Width", 0, REG_DWORD, reinterpret_cast<BYTE*>(&width), 4), ERROR_SUCCESS);
    // Ten bytes: the nine characters and their terminating zero, which the query returns too.
    ASSERT_EQ(RegSetValueExA(writer, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>("/home/a b"), 10),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(writer), ERROR_SUCCESS);

    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_ALL_ACCESS, &reader), ERROR_SUCCESS);
    DWORD type = 0, value = 0, size = sizeof value;
    ASSERT_EQ(RegQueryValueExA(reader, "width", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS)
        << "value names match in any case";
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, 982u);
    EXPECT_EQ(Query(reader, "Folder"), std::vector<BYTE>({'/', 'h', 'o', 'm', 'e', '/', 'a', ' ', 'b', 0}));
    RegCloseKey(reader);

    std::ifstream file(ValuesFile());
    std::stringstream text;
    text << file.rdbuf();
    // Lines are ordered by name, Folder before Width though Width was set first, and text is
    // stored without its zero.
    EXPECT_EQ(text.str(), "sz \"Folder\" = \"/home/a b\"\ndword \"Width\" = 982\n") << "one readable line a value";
    for (const auto& entry : fs::directory_iterator(ValuesFile().parent_path()))
        EXPECT_EQ(entry.path().filename(), "values") << "no temporary file is left";
}

// The editor stores its settings at exit as one value after another: the
// file is written once, when the key closes, and never for a key that
// nothing changed.
TEST_F(RegistryTest, AKeysChangesReachTheFileInOneWriteAtItsCloseAndReadBackAtOnce)
{
    int writes = 0;
    // Counts every write of a values file.
    platform::testing::SetRegistryWriteObserver([&](const std::string&) { ++writes; });
    HKEY writer = Create();
    SetDword(writer, "Kept", 1);
    ASSERT_EQ(RegCloseKey(writer), ERROR_SUCCESS);
    // One write for the first close, since Kept changed the key.
    ASSERT_EQ(writes, 1);

    writer = Create();
    HKEY other = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &other), ERROR_SUCCESS);
    // Twenty-six changes while the key is open; none reach the file yet, as writes stays at 1.
    for (DWORD i = 0; i < 26; ++i)
        SetDword(writer, ("Value" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Query(writer, "Value25"), std::vector<BYTE>({25, 0, 0, 0}));
    // A second handle on the same key sees the unsaved changes.
    EXPECT_EQ(Query(other, "value7"), std::vector<BYTE>({7, 0, 0, 0})) << "through another handle on the key";
    EXPECT_EQ(Query(other, "Kept"), std::vector<BYTE>({1, 0, 0, 0}));
    // Another process stores a value meanwhile.
    std::ofstream(ValuesFile(), std::ios::app) << "dword \"Theirs\" = 9\n";
    // Reading picks up a line another process added to the file while the writer's own changes are
    // still unsaved.
    EXPECT_EQ(Query(writer, "Theirs"), std::vector<BYTE>({9, 0, 0, 0}));

    ASSERT_EQ(RegCloseKey(writer), ERROR_SUCCESS);
    // The close writes once and merges: the new values and the other process's line both end up in
    // the file.
    EXPECT_EQ(writes, 2);
    EXPECT_NE(FileText().find("dword \"Value25\" = 25\n"), std::string::npos) << FileText();
    EXPECT_NE(FileText().find("dword \"Theirs\" = 9\n"), std::string::npos) << "their value is kept";
    ASSERT_EQ(RegCloseKey(other), ERROR_SUCCESS);
    // Opening and closing a key that nothing changed writes nothing, so writes stays at 2.
    HKEY unchanged = Create();
    EXPECT_EQ(Query(unchanged, "Value0"), std::vector<BYTE>({0, 0, 0, 0}));
    ASSERT_EQ(RegCloseKey(unchanged), ERROR_SUCCESS);
    EXPECT_EQ(writes, 2) << "nothing to write after the changes went";
    // The observer captures the local counter by reference, so it must be cleared before the test
    // returns.
    platform::testing::SetRegistryWriteObserver(nullptr);
}

// A process killed between writing the new file and renaming it: the old
// file is whole, and the next open removes what the dead process left, not
// the file of one that still runs.
TEST_F(RegistryTest, AWriteCutShortLeavesTheOldFileWholeAndItsLeftoverGoesAtTheNextOpen)
{
    HKEY key = Create();
    SetDword(key, "Kept", 1);
    RegCloseKey(key);
    const std::string before = FileText();
    fs::path running = ValuesFile();
    // Named after the parent process, which is still alive, so this leftover must survive the
    // cleanup at the next open.
    running += ".tmp" + std::to_string(getppid());
    std::ofstream(running) << "dword \"Half";

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child kills itself when the write is reported, which the test expects to come after
        // the temporary file is written and before it is renamed.
        platform::testing::SetRegistryWriteObserver([](const std::string&) { raise(SIGKILL); });
        HKEY dying = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_ALL_ACCESS, &dying);
        DWORD two = 2;
        RegSetValueExA(dying, "Lost", 0, REG_DWORD, reinterpret_cast<BYTE*>(&two), 4);
        RegCloseKey(dying);
        // Reached only if no write was reported, and then the status check below fails.
        std::_Exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    fs::path left = ValuesFile();
    // The dead child's leftover carries its process number.
    left += ".tmp" + std::to_string(child);
    ASSERT_TRUE(fs::exists(left)) << "killed after its new file was written";
    EXPECT_EQ(FileText(), before);

    HKEY reader = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &reader), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running)) << "a running process may be in the middle of its write";
    EXPECT_EQ(Query(reader, "Kept"), std::vector<BYTE>({1, 0, 0, 0}));
    // Lost died with the child, so it is missing.
    EXPECT_EQ(Query(reader, "Lost"), std::vector<BYTE>({0xEE}));
    RegCloseKey(reader);
}

TEST_F(RegistryTest, EveryShapeOfValueRoundTrips)
{
    struct Case
    {
        const char* name;
        DWORD type;
        std::vector<BYTE> bytes;
    };
    // Checks that a quote is escaped far into a long value.
    std::string longText(100000, 'x');
    longText[500] = '"';
    std::vector<BYTE> longBytes(longText.begin(), longText.end());
    longBytes.push_back(0);
    // Each case must come back byte for byte with its type, including text without its zero or
    // with two zeros, a DWORD of two bytes, an empty value name and no bytes at all.
    const Case cases[] = {
        {"Empty text", REG_SZ, {0}},
        {"Escapes \"\\\n\t", REG_SZ, {'a', '"', '\\', '\n', '\r', 1, 0x7F, 0xE3, 0x81, 0x82, 0}},
        {"Text without its zero", REG_SZ, {'a', 'b'}},
        {"Text with two zeros", REG_SZ, {'a', 0, 'b', 0}},
        {"Eight bytes", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"Short dword", REG_DWORD, {1, 2}},
        {"Largest dword", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"No bytes", REG_BINARY, {}},
        {"", REG_DWORD, {7, 0, 0, 0}},
        {"Long text", REG_SZ, longBytes},
    };
    HKEY key = Create();
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size())),
                  ERROR_SUCCESS)
            << c.name;
    RegCloseKey(key);

    // Reopened after the close so the values come from the file.
    key = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD type = 0;
        EXPECT_EQ(Query(key, c.name, &type), c.bytes);
        EXPECT_EQ(type, c.type);
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, ABufferTooSmallGetsTheSizeAndStaysUntouched)
{
    HKEY key = Create();
    // Eight bytes with the terminating zero.
    RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>("ABCDEFG"), 8);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    DWORD size = sizeof buffer;
    // Four bytes are too few: the call says how many are needed and writes nothing into the
    // buffer.
    EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");

    // A missing value reports not found even when only the size is asked.
    EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedLineIsSkippedAndSaidOnceWhileEveryGoodValueIsKept)
{
    // 4294967296 is one past the largest DWORD; the NUL line is built with its length, ten bytes,
    // since the literal alone would end at its first zero.
    const std::string damaged[] = {
        "dword \"A\" = x",           "dword \"A\" = 4294967296",           "dword \"A\" = -1",
        "sz \"A\" = \"unterminated", "sz \"A\" = \"bad escape \\q\"",      "hex(3) \"A\" = 0",
        "dword \"A\" = 1 trailing",  std::string("\0\xff\x13garbage", 10), "what is this",
    };
    HKEY key = Create();
    RegCloseKey(key);
    for (const std::string& line : damaged) {
        SCOPED_TRACE(line);
        // Good lines around the damaged one, one of them a value this program does not know.
        std::ofstream(ValuesFile(), std::ios::binary | std::ios::trunc)
            << "dword \"Good\" = 1\n"
            << line << "\nsz \"Someone else's\" = \"kept\"\n";
        testing::internal::CaptureStderr();
        key = Create();
        HKEY again = Create();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("line 2 of " + ValuesFile().string()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "said once: " << said;
        RegCloseKey(again);

        DWORD size = 0;
        // The damaged value is not read at all.
        EXPECT_EQ(RegQueryValueExA(key, "A", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(Query(key, "Good"), std::vector<BYTE>({1, 0, 0, 0}));
        DWORD one = 1;
        // Setting B changes the key, so its close rewrites the file.
        ASSERT_EQ(RegSetValueExA(key, "B", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
        RegCloseKey(key);
        std::ifstream file(ValuesFile());
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str(), "dword \"B\" = 1\ndword \"Good\" = 1\nsz \"Someone else's\" = \"kept\"\n")
            << "the write keeps every good value and drops the damaged line";
    }
}

TEST_F(RegistryTest, BlanksAndCarriageReturnsAtLineEndsAreNotDamage)
{
    HKEY key = Create();
    RegCloseKey(key);
    // Windows line ends, blanks and a tab after a value, and a last line of spaces and a carriage
    // return; the blank inside the quotes belongs to the text.
    std::ofstream(ValuesFile(), std::ios::binary) << "dword \"A\" = 7\r\nsz \"B\" = \"x \" \t\n  \r\n";
    testing::internal::CaptureStderr();
    key = Create();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(Query(key, "A"), std::vector<BYTE>({7, 0, 0, 0}));
    EXPECT_EQ(Query(key, "B"), std::vector<BYTE>({'x', ' ', 0}));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AKeyWhoseValuesCannotBeReadDoesNotOpenAndIsNeverWrittenOver)
{
    HKEY open = Create();
    fs::create_directory(ValuesFile());  // in the place of the values file
    testing::internal::CaptureStderr();
    HKEY key = nullptr;
    // Both open and create fail while the values cannot be read.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const std::string said = testing::internal::GetCapturedStderr();
    // The reason ends in the system's text for the error.
    EXPECT_NE(said.find("cannot read the settings in " + ValuesFile().string() + ": Is a directory"), std::string::npos)
        << said;

    // A key opened before: reads and writes are refused, nothing replaced.
    DWORD one = 1, size = 4;
    // The key opened before is refused too, and the directory stays in place of the values file.
    EXPECT_NE(RegQueryValueExA(open, "A", nullptr, nullptr, reinterpret_cast<BYTE*>(&one), &size), ERROR_SUCCESS);
    EXPECT_NE(RegSetValueExA(open, "A", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(ValuesFile()));
    RegCloseKey(open);
}

// In a process of its own, as a user without the power to write anywhere:
// 0 when the key opens for reading and is refused for writing.
int ReadAndWriteAsAnOrdinaryUser()
{
    constexpr uid_t kNobody = 65534;
    // The group is dropped before the user, since after giving up root setgid would be refused; 2,
    // 3 and 4 name the step that failed.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 2;
    HKEY reader = nullptr;
    DWORD value = 0, size = sizeof value;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &reader) != ERROR_SUCCESS ||
        RegQueryValueExA(reader, "Good", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        value != 1)
        return 3;
    HKEY writer = nullptr;
    // Both ways to ask for writing must be denied, not merely fail.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_ALL_ACCESS, &writer) != ERROR_ACCESS_DENIED ||
        RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &writer, nullptr) !=
            ERROR_ACCESS_DENIED)
        return 4;
    return 0;
}

TEST_F(RegistryTest, AKeyFolderThatCannotBeWrittenOpensForReadingOnly)
{
    HKEY key = Create();
    DWORD one = 1;
    ASSERT_EQ(RegSetValueExA(key, "Good", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    using fs::perms;
    const perms readable = perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                           perms::others_read | perms::others_exec;
    // The hive folder stays writable for its owner; the key folder and its values file are made
    // read-only for everyone.
    fs::permissions(folder_, readable | perms::owner_write);
    fs::permissions(ValuesFile().parent_path(), readable);
    fs::permissions(ValuesFile(), perms::owner_read | perms::group_read | perms::others_read);
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child must exit 0 and print the warning about writing on standard error.
    EXPECT_EXIT(std::_Exit(ReadAndWriteAsAnOrdinaryUser()), ::testing::ExitedWithCode(0),
                "cannot write the settings in .*VQ-700Z Sound Editor: Permission denied");
    // Write access comes back so TearDown can remove the folder.
    fs::permissions(ValuesFile().parent_path(), perms::owner_all);
}

TEST_F(RegistryTest, KeysOpenOnlyWhenTheyExistAndStayInsideTheHive)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    HKEY parent = Create("Software\\Vesk");
    DWORD disposition = 0;
    // A key created through a parent handle lands at the same path as one from the root, so the
    // next create finds it existing.
    ASSERT_EQ(
        RegCreateKeyExA(parent, "VQ-700Z Sound Editor", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    RegCloseKey(parent);

    // Paths that climb out with .. or use a forward slash are refused, and nothing is created
    // beside the hive folder.
    for (const char* path : {"..\\outside", "Software\\..\\..\\outside", "a/b"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_INVALID_PARAMETER);
    }
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "outside"));
}

TEST_F(RegistryTest, ClosedKeysAreRefused)
{
    HKEY key = Create();
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    DWORD value = 1, size = 4;
    // A handle is dead once closed: writes, reads and a second close are all refused as invalid.
    EXPECT_EQ(RegSetValueExA(key, "A", 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExA(key, "A", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
              ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

}  // namespace
