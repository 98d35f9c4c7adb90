// Preferences kept in the registry, in a private folder per test: round trip
// across objects, defaults, values of the wrong size and overlong texts.
#include "framework/services/HfcPreferences.h"

#include "ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each test points VQ_REGISTRY_DIR at its own scratch folder, so this same key names a fresh,
// empty store every time.
constexpr char kKey[] = "Software\\Tests\\Preferences";

// Redirects the registry through the environment for each test. TearDown puts back the earlier
// value, or removes the variable if there was none, so later tests see the environment unchanged.
class HfcPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The value is copied now, because setenv below may replace the storage that getenv's
        // pointer refers to.
        if (const char* previous = std::getenv("VQ_REGISTRY_DIR"))
            m_previous = previous;
        // The final 1 overwrites any value already set.
        setenv("VQ_REGISTRY_DIR", m_hive.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_previous)
            setenv("VQ_REGISTRY_DIR", m_previous->c_str(), 1);
        else
            unsetenv("VQ_REGISTRY_DIR");
    }

    // Stores raw bytes of any kind, as another program might have.
    void StoreRaw(const char* name, DWORD type, const std::vector<BYTE>& bytes)
    {
        // RegCreateKeyExA creates the key when it is missing, so values can be stored before any
        // CHfcPreferences has opened it. If the ASSERT fails, it leaves only this helper.
        HKEY key = nullptr;
        DWORD disposition = 0;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                  &key, &disposition),
                  ERROR_SUCCESS);
        // The size comes from the vector, so an empty vector stores a value of no bytes, as the
        // "nothing stored" case needs.
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, bytes.data(), static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The stored kind and bytes of a value; nothing when it is missing.
    std::optional<std::pair<DWORD, std::vector<BYTE>>> LoadRaw(const char* name)
    {
        HKEY key = nullptr;
        // A missing key reads as a missing value.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return std::nullopt;
        DWORD type = 0, size = 0;
        std::optional<std::pair<DWORD, std::vector<BYTE>>> result;
        // The first query, with no buffer, reports only the kind and the size. The second fills a
        // vector of that size. "Empty", for example, gives size 1 and bytes {0}.
        if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
            std::vector<BYTE> bytes(size);
            RegQueryValueExA(key, name, nullptr, &type, bytes.data(), &size);
            result.emplace(type, bytes);
        }
        RegCloseKey(key);
        return result;
    }

    ScratchFolder m_hive;

private:
    std::optional<std::string> m_previous;
};

// The count decides whether the terminator is included. TextBytes("abc", 4) gives 61 62 63 00,
// while TextBytes("WXYZ", 4) leaves it out.
std::vector<BYTE> TextBytes(const char* text, std::size_t count)
{
    return std::vector<BYTE>(text, text + count);
}

// The writer is destroyed at the closing brace, so the reader is a separate object opening the key
// anew.
TEST_F(HfcPreferencesTest, ValuesWrittenByOneObjectAreReadByTheNext)
{
    {
        CHfcPreferences writer;
        ASSERT_TRUE(writer.Open(kKey));
        writer.WriteDword("KnobMode", 1);
        writer.WriteDword("Largest", 0xFFFFFFFFu);
        writer.WriteString("MidiInDevice", "VQ-700Z Port 1");
        writer.WriteString("Empty", "");
    }
    CHfcPreferences reader;
    ASSERT_TRUE(reader.Open(kKey));
    EXPECT_EQ(reader.ReadDword("KnobMode", 2), 1u);
    EXPECT_EQ(reader.ReadDword("knobmode", 2), 1u) << "value names match in any case";
    EXPECT_EQ(reader.ReadDword("Largest", 0), 0xFFFFFFFFu);
    // The buffer is filled beforehand, so a read that wrote nothing would fail the comparison.
    char text[257] = "untouched";
    reader.ReadString("MidiInDevice", text, sizeof text, "none");
    EXPECT_STREQ(text, "VQ-700Z Port 1");
    reader.ReadString("Empty", text, sizeof text, "none");
    EXPECT_STREQ(text, "");

    const auto empty = LoadRaw("Empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->first, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(empty->second, std::vector<BYTE>{0}) << "the empty text is stored as its terminator";
    const auto number = LoadRaw("KnobMode");
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->first, static_cast<DWORD>(REG_DWORD));
    // Stored little-endian: 1 becomes 01 00 00 00.
    EXPECT_EQ(number->second, (std::vector<BYTE>{1, 0, 0, 0}));
}

// Without a key, ReadDword gives its default, but ReadString leaves the buffer as it was and does
// not write "default".
TEST_F(HfcPreferencesTest, WithoutAnOpenKeyReadsGiveDefaultsAndWritesStoreNothing)
{
    CHfcPreferences preferences;
    EXPECT_EQ(preferences.ReadDword("KnobMode", 2), 2u);
    char text[8] = "as was";
    preferences.ReadString("Name", text, sizeof text, "default");
    EXPECT_STREQ(text, "as was");
    preferences.WriteDword("KnobMode", 1);
    preferences.WriteString("Name", "x");
    EXPECT_FALSE(LoadRaw("KnobMode").has_value());

    ASSERT_TRUE(preferences.Open(kKey));
    preferences.WriteDword("KnobMode", 1);
    // After Close, reads fall back to defaults and writes are dropped, so the 1 stored before
    // Close stays.
    preferences.Close();
    EXPECT_EQ(preferences.ReadDword("KnobMode", 2), 2u) << "after Close";
    preferences.WriteDword("KnobMode", 0);
    EXPECT_EQ(LoadRaw("KnobMode")->second, (std::vector<BYTE>{1, 0, 0, 0}));

    // A path that climbs out of the store is refused, and the object stays without a key.
    EXPECT_FALSE(preferences.Open("Software\\..\\..\\Outside"));
    EXPECT_EQ(preferences.ReadDword("KnobMode", 2), 2u);
}

// ReadDword takes a value only when it is exactly four bytes, whatever its kind. The text "abc"
// with its terminator reads as 0x00636261, and an 8-byte 1 gives the default.
TEST_F(HfcPreferencesTest, ANumberIsReadOnlyFromExactlyFourBytes)
{
    struct Case
    {
        const char* what;
        DWORD type;
        std::vector<BYTE> bytes;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"dword", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, 0x12345678u},
        {"8-byte number", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 99u},
        {"2 bytes", REG_BINARY, {1, 0}, 99u},
        {"nothing stored", REG_BINARY, {}, 99u},
        {"4 bytes of another kind", REG_SZ, TextBytes("abc", 4), 0x00636261u},
    };
    for (const Case& c : cases)
        StoreRaw(c.what, c.type, c.bytes);
    CHfcPreferences preferences;
    ASSERT_TRUE(preferences.Open(kKey));
    for (const Case& c : cases)
        EXPECT_EQ(preferences.ReadDword(c.what, 99u), c.expected) << c.what;
    EXPECT_EQ(preferences.ReadDword("missing", 99u), 99u);
}

// bufferSize counts the terminator. "Seven" needs 8 bytes, so a buffer of 4 gets the default, and
// a default too long is cut, as "longer default" becomes "lon" in 4 bytes.
TEST_F(HfcPreferencesTest, ATextIsAlwaysTerminatedWithinTheBuffer)
{
    StoreRaw("Seven", REG_SZ, TextBytes("ABCDEFG", 8));
    StoreRaw("Three", REG_SZ, TextBytes("ABC", 4));
    StoreRaw("Unterminated", REG_BINARY, TextBytes("WXYZ", 4));
    StoreRaw("Number", REG_DWORD, {0x41, 0x42, 0, 0});

    struct Case
    {
        const char* name;
        int bufferSize;
        const char* defaultText;
        const char* expected;
    };
    const Case cases[] = {
        {"Seven", 4, "xyz", "xyz"},  // too long for the buffer: the default
        {"Seven", 8, "xyz", "ABCDEFG"},
        {"Three", 4, "xyz", "ABC"},         // exactly fits with its terminator
        {"Unterminated", 4, "xyz", "xyz"},  // no room left for a terminator
        {"Unterminated", 5, "xyz", "WXYZ"},
        {"Number", 8, "xyz", "AB"},  // the kind is not checked
        {"Missing", 8, "xyz", "xyz"},
        {"Missing", 4, "longer default", "lon"},
        {"Seven", 1, "xyz", ""},
        {"Missing", 8, nullptr, ""},
    };
    CHfcPreferences preferences;
    ASSERT_TRUE(preferences.Open(kKey));
    for (const Case& c : cases) {
        char buffer[16];
        // Bytes at or past bufferSize must still be '#' afterwards, which shows any write beyond
        // the stated size.
        std::memset(buffer, '#', sizeof buffer);
        preferences.ReadString(c.name, buffer, c.bufferSize, c.defaultText);
        EXPECT_STREQ(buffer, c.expected) << c.name << " into " << c.bufferSize;
        for (int i = c.bufferSize; i < static_cast<int>(sizeof buffer); ++i)
            ASSERT_EQ(buffer[i], '#') << c.name << ": wrote past the buffer at " << i;
    }
    // A size of 0 must write nothing, not even a terminator.
    char untouched = '#';
    preferences.ReadString("Seven", &untouched, 0, "xyz");
    EXPECT_EQ(untouched, '#');
}

// The stored values are overwritten with malformed text. Open must still succeed, reads must give
// defaults, and the next write must make the key readable again.
TEST_F(HfcPreferencesTest, ADamagedValueFileReadsAsDefaults)
{
    {
        CHfcPreferences preferences;
        ASSERT_TRUE(preferences.Open(kKey));
        preferences.WriteDword("KnobMode", 1);
    }
    // The test expects each part of the key's path to become a folder under the scratch folder,
    // with the values kept in a file named values.
    const auto values = m_hive.path() / "Software" / "Tests" / "Preferences" / "values";
    ASSERT_TRUE(std::filesystem::exists(values));
    // The temporary stream truncates the file, writes, and closes at the end of the statement.
    std::ofstream(values, std::ios::trunc) << "dword \"KnobMode\" = \n\x01\xff garbage";

    CHfcPreferences preferences;
    ASSERT_TRUE(preferences.Open(kKey));
    EXPECT_EQ(preferences.ReadDword("KnobMode", 2), 2u);
    char text[8] = "";
    preferences.ReadString("Name", text, sizeof text, "none");
    EXPECT_STREQ(text, "none");
    preferences.WriteDword("KnobMode", 0);
    EXPECT_EQ(preferences.ReadDword("KnobMode", 2), 0u) << "the key is usable again";
}

}  // namespace
