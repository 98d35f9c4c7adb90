// Preferences through the registry in a private folder: the defaults of a
// fresh key, the round trip, signed and boolean readings, the value that is
// never written and the version that is, and stores that refuse.
#include "app/AppSettings.h"

#include "services/ScratchFile.h"
#include "support/OrdinaryUser.h"

#include <platform/registry.h>
#include <platform/testing/registry.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

namespace {

// Each test gets its own scratch folder as the registry root through VQ_REGISTRY_DIR, set before
// any registry call and removed again after the test, so the values a test reads are only those it
// or the code under test wrote.
class AppSettingsTest : public testing::Test
{
protected:
    // The last argument of 1 replaces any value already in the environment, so a root left by an
    // earlier test is never reused.
    void SetUp() override { setenv("VQ_REGISTRY_DIR", folder.path().c_str(), 1); }
    void TearDown() override { unsetenv("VQ_REGISTRY_DIR"); }

    // The stored DWORD, or nothing when the value is missing.
    static std::optional<DWORD> StoredDword(const char* name)
    {
        HKEY key = nullptr;
        // A key that cannot be opened counts as a missing value, which the never-written checks
        // rely on as much as on a missing name.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::nullopt;
        // size must start at the buffer's four bytes, because RegQueryValueExA reads it as the
        // room available and writes the stored length back into it.
        DWORD value = 0, type = 0, size = sizeof value;
        const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(key);
        // A value stored with another type also reads as nothing, so a string under a DWORD's name
        // fails the comparison instead of being read as four raw bytes.
        if (result != ERROR_SUCCESS || type != REG_DWORD)
            return std::nullopt;
        return value;
    }

    // Writes a DWORD the way a user editing the store by hand would, creating the key first when
    // needed; an ASSERT failing here only returns from this helper, and the calling test goes on.
    static void StoreDword(const char* name, DWORD value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    ScratchFolder folder;
};

TEST_F(AppSettingsTest, AFreshKeyGivesTheDefaults)
{
    AppSettings settings;
    // Both fields are set away from their defaults first, so the checks show that LoadSettings
    // writes the defaults over them rather than leaving what was there.
    settings.knobMode = 0;
    settings.midiInDevice = "stale";
    // writable is expected even though nothing is stored yet, since the scratch folder can be
    // created and written.
    ASSERT_TRUE(LoadSettings(settings).writable);

    // Each row pairs the loaded field with its stored name, so a failing row names the preference
    // that differs.
    struct Number
    {
        const char* name;
        int value;
        int expected;
    };
    const Number numbers[] = {
        {"MainWindowX", settings.mainWindowX, 100},
        {"MainWindowY", settings.mainWindowY, 100},
        {"MainWindowWidth", settings.mainWindowWidth, 800},
        {"MainWindowHeight", settings.mainWindowHeight, 600},
        {"ProgramListMode", settings.programListMode, 0},
        {"ProgramListShowInfo", settings.programListShowInfo, 0},
        {"ProgramListShowInfo4Lines", settings.programListShowInfo4Lines, 1},
        {"ProgramListShowInfo2Lines", settings.programListShowInfo2Lines, 21},
        {"ProgramListCategoryHold", settings.programListCategoryHold, 0},
        {"KnobMode", settings.knobMode, 2},
        {"IncDecDelay", settings.incDecDelay, 250},
        {"BackgroundColour", settings.backgroundColour, 0},
        {"MidiMonitorWindowShow", settings.midiMonitorWindowShow, 0},
        {"MidiMonitorWindowX", settings.midiMonitorWindowX, -1},
        {"MidiMonitorWindowY", settings.midiMonitorWindowY, -1},
        {"StatusLogWindowShow", settings.statusLogWindowShow, 0},
        {"StatusLogWindowX", settings.statusLogWindowX, -1},
        {"StatusLogWindowY", settings.statusLogWindowY, -1},
        {"ShowValueLayer", settings.showValueLayer, 0},
        {"AutoDumpEnabled", settings.autoDumpEnabled, 1},
        {"ReceiveParameterChange", settings.receiveParameterChange, 0},
        {"ShowTipsLayer", settings.showTipsLayer, 1},
        {"ReceiveOnStartup", settings.receiveOnStartup, 1},
        {"MidiDeviceAutoScan", settings.midiDeviceAutoScan, 1},
    };
    for (const Number& number : numbers)
        EXPECT_EQ(number.value, number.expected) << number.name;
    EXPECT_EQ(settings.midiInDevice, "");
    EXPECT_EQ(settings.midiOutDevice, "");
    // Comparing with a default-built AppSettings ties the table above to the struct's own
    // defaults: changing one without the other fails here.
    EXPECT_EQ(settings, AppSettings{});
}

TEST_F(AppSettingsTest, WhatIsSavedIsLoadedAgain)
{
    AppSettings saved;
    // A negative value checks the 32-bit storage: -20 is kept as 2^32 - 20, which is 0xFFFFFFEC.
    saved.mainWindowX = -20;
    saved.mainWindowY = 7;
    saved.mainWindowWidth = 982;
    saved.mainWindowHeight = 667;
    saved.programListMode = 1;
    saved.programListShowInfo = 1;
    saved.programListShowInfo4Lines = 6;
    saved.programListShowInfo2Lines = 3;
    saved.programListCategoryHold = 9;
    saved.knobMode = 1;
    saved.incDecDelay = 400;
    saved.backgroundColour = 2;
    saved.midiMonitorWindowShow = 1;
    saved.midiMonitorWindowX = 12;
    saved.midiMonitorWindowY = 34;
    saved.statusLogWindowShow = 1;
    saved.statusLogWindowX = 56;
    saved.statusLogWindowY = 78;
    // One flag set and two cleared, so both directions of the boolean storage are checked.
    saved.showValueLayer = true;
    saved.autoDumpEnabled = false;
    saved.showTipsLayer = false;
    saved.midiInDevice = "VQ-700Z MIDI IN";
    // The escaped bytes check that a name with bytes outside ASCII passes through the store
    // unchanged.
    saved.midiOutDevice = "Port \xC3\xA9 2";
    saved.receiveOnStartup = false;
    saved.midiDeviceAutoScan = false;
    ASSERT_TRUE(SaveSettings(saved));

    AppSettings loaded;
    ASSERT_TRUE(LoadSettings(loaded).writable);
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(StoredDword("MainWindowX"), 0xFFFFFFECu) << "negative numbers are stored as their 32 bits";
    EXPECT_EQ(StoredDword("ShowValueLayer"), 1u);
    EXPECT_EQ(StoredDword("AutoDumpEnabled"), 0u);

    // A 300-character port name is kept to 256 characters.
    saved.midiInDevice = std::string(300, 'p');
    ASSERT_TRUE(SaveSettings(saved));
    ASSERT_TRUE(LoadSettings(loaded).writable);
    // 300 characters were saved and 256 read back.
    EXPECT_EQ(loaded.midiInDevice, std::string(256, 'p'));
}

TEST_F(AppSettingsTest, ReceiveParameterChangeIsReadButNeverWrittenAndTheVersionIs)
{
    AppSettings settings;
    // True in memory, yet the save below writes no value under this name, while it writes the
    // version as 1.
    settings.receiveParameterChange = true;
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(StoredDword("ReceiveParameterChange"), std::nullopt);
    EXPECT_EQ(StoredDword("PreferencesVersion"), 1u);

    // Set by hand: read, and left as the user set it.
    StoreDword("ReceiveParameterChange", 5);
    ASSERT_TRUE(LoadSettings(settings).writable);
    // The hand-set 5 is non-zero, so it reads as true.
    EXPECT_TRUE(settings.receiveParameterChange);
    // Cleared and saved again: the 5 still stored shows the save leaves this value as the user set
    // it.
    settings.receiveParameterChange = false;
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(StoredDword("ReceiveParameterChange"), 5u);
}

TEST_F(AppSettingsTest, AnyNonZeroFlagReadsAsTrueAndIsWrittenBackAsOne)
{
    // 7 is non-zero, so it reads as true and is written back as 1 by the save below.
    StoreDword("ShowValueLayer", 7);
    StoreDword("MidiDeviceAutoScan", 0);
    // Read as a signed 32-bit number, 0xFFFFFFFE is -2.
    StoreDword("StatusLogWindowX", 0xFFFFFFFE);
    StoreDword("BackgroundColour", 9);  // not clamped here
    AppSettings settings;
    ASSERT_TRUE(LoadSettings(settings).writable);
    EXPECT_TRUE(settings.showValueLayer);
    EXPECT_FALSE(settings.midiDeviceAutoScan);
    EXPECT_EQ(settings.statusLogWindowX, -2);
    EXPECT_EQ(settings.backgroundColour, 9);
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(StoredDword("ShowValueLayer"), 1u);
}

TEST_F(AppSettingsTest, ADamagedLineCostsOnlyItsOwnValueAndTheRestIsWrittenBackAsHeld)
{
    // The store's layout under the root: a folder per key with a values file of one line per
    // value.
    const std::filesystem::path values = folder.path() / "Software/Vesk/VQ-700Z Sound Editor/values";
    std::filesystem::create_directories(values.parent_path());
    std::ofstream(values) << "dword \"BackgroundColour\" = 2\n"
                             "dword \"KnobMode\" = one\n"
                             "dword \"MainWindowX\" = 40\n"
                             "sz \"MidiInDevice\" = \"Keys In\"\n"
                             "dword \"SomeoneElsesValue\" = 5\n";
    // Standard error is captured because the loader names the damaged line and the file there.
    testing::internal::CaptureStderr();
    AppSettings settings;
    ASSERT_TRUE(LoadSettings(settings).writable);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("line 2 of " + values.string()), std::string::npos) << said;
    EXPECT_EQ(settings.backgroundColour, 2);
    EXPECT_EQ(settings.mainWindowX, 40);
    EXPECT_EQ(settings.midiInDevice, "Keys In");
    EXPECT_EQ(settings.knobMode, 2) << "the damaged value reads as its default";

    // Changed before saving, so the save must write KnobMode in place of the damaged line.
    settings.knobMode = 1;
    ASSERT_TRUE(SaveSettings(settings));
    EXPECT_EQ(StoredDword("BackgroundColour"), 2u);
    EXPECT_EQ(StoredDword("MainWindowX"), 40u);
    EXPECT_EQ(StoredDword("KnobMode"), 1u);
    EXPECT_EQ(StoredDword("SomeoneElsesValue"), 5u) << "a value the editor does not know is kept";
    AppSettings again;
    ASSERT_TRUE(LoadSettings(again).writable);
    // A second load reads back every field, so the damaged line has been replaced by a readable
    // one.
    EXPECT_EQ(again, settings);
}

// A store that refuses writing is read as far as it can be, and both the
// start and the save say why nothing will be kept.
TEST_F(AppSettingsTest, AStoreThatCannotBeWrittenIsReadAsFarAsItCanBeAndSaysWhy)
{
    const std::filesystem::path key = folder.path() / "Software/Vesk/VQ-700Z Sound Editor";
    // Each case breaks the store another way: read tells whether LoadSettings can still read it,
    // and failure is the code both LoadSettings and SaveSettings must report.
    struct Case
    {
        const char* name;
        std::function<void()> block;
        bool read;
        LONG failure;
    };
    // A root that is a plain file leaves no key to open or create, so nothing is read; a folder
    // named values leaves the key but not its values; a read-only key folder can still be read but
    // refuses every write.
    const Case cases[] = {
        {"the hive's folder is a plain file",
         [&] { setenv("VQ_REGISTRY_DIR", folder.WriteFile("not-a-folder", {'x'}).c_str(), 1); }, false,
         ERROR_CANTWRITE},
        {"a folder where the values file belongs",
         [&] {
             std::filesystem::remove(key / "values");
             std::filesystem::create_directory(key / "values");
         },
         false, ERROR_CANTREAD},
        {"a read-only key folder",
         [&] {
             std::filesystem::permissions(key,
                                          std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::remove);
         },
         true, ERROR_ACCESS_DENIED},
    };
    // As the user whose settings they are: root writes into any folder.
    test_support::GiveToOrdinaryUser(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::RunAsOrdinaryUser([&] {
            setenv("VQ_REGISTRY_DIR", folder.path().c_str(), 1);
            // KnobMode is stored as 1 before the store is broken, so whether it comes back as 1
            // shows whether the case could still read.
            StoreDword("KnobMode", 1);
            c.block();
            AppSettings settings;
            // 0 rather than the default 2, so an unreadable store is seen to leave the field alone
            // instead of resetting it.
            settings.knobMode = 0;
            // The message is captured and dropped: only the codes are checked here, and the text
            // stays out of the test output.
            testing::internal::CaptureStderr();
            const SettingsStore store = LoadSettings(settings);
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(store.read, c.read);
            EXPECT_FALSE(store.writable);
            EXPECT_EQ(store.failure, c.failure);
            EXPECT_EQ(settings.knobMode, c.read ? 1 : 0) << "what can be read is read, the rest is left alone";

            LONG failure = 0;
            testing::internal::CaptureStderr();
            EXPECT_FALSE(SaveSettings(settings, &failure));
            testing::internal::GetCapturedStderr();
            EXPECT_EQ(failure, c.failure);
        });
        // Owner permissions come back before the key folder is removed, so remove_all can delete
        // it and the next case starts from an empty root.
        std::filesystem::permissions(key, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(key);
    }
}

// The values are written when the key closes: a save whose write fails
// there says so, and the values kept before stay.
TEST_F(AppSettingsTest, ASaveWhoseValuesCannotBeKeptAtTheCloseSaysWhy)
{
    const std::filesystem::path key = folder.path() / "Software/Vesk/VQ-700Z Sound Editor";
    AppSettings settings;
    settings.knobMode = 1;
    // Saved while the folder is still writable; this KnobMode of 1 is what must survive the failed
    // save.
    ASSERT_TRUE(SaveSettings(settings));
    // As the user whose settings they are: root renames into any folder.
    test_support::GiveToOrdinaryUser(folder.path());
    test_support::RunAsOrdinaryUser([&] {
        setenv("VQ_REGISTRY_DIR", folder.path().c_str(), 1);
        // The key's folder is taken away between the write and its rename.
        platform::testing::SetRegistryWriteObserver([&](const std::string&) {
            // Runs between the write and the rename, per the comment above; without owner write on
            // the key folder the rename is refused.
            std::filesystem::permissions(key, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        });
        // 0 differs from the stored 1, so a partly kept save would show in the last check.
        settings.knobMode = 0;
        LONG failure = 0;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveSettings(settings, &failure));
        testing::internal::GetCapturedStderr();
        EXPECT_NE(failure, ERROR_SUCCESS);
        // Cleared inside the run, so later saves in this process are not observed.
        platform::testing::SetRegistryWriteObserver(nullptr);
    });
    // Permissions restored so the value can be read and the scratch folder removed afterwards.
    std::filesystem::permissions(key, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    EXPECT_EQ(StoredDword("KnobMode"), 1u) << "the values saved before are whole";
}

}  // namespace
