/*
 * Loads and saves AppSettings through a table in which each entry pairs a value name with one int,
 * bool or string member. LoadSettings reads every readable entry into a fresh AppSettings, using a
 * default-constructed one for missing values, and copies the result to the caller only once some
 * access to the key succeeded. SaveSettings writes the entries in table order, stops at the first
 * failed write and keeps the values by closing the store. DescribeSettingsFailure turns the
 * store's error code into localized text.
 */
#include "app/AppSettings.h"

#include "framework/services/HfcPreferences.h"
#include "model/LocalizedText.h"

#include <cstdint>
#include <string>

namespace {

// This is written under PreferencesVersion by the table's memberless entry and is never read back,
// because that entry is WriteOnly.
constexpr std::uint32_t kPreferencesVersion = 1;

// SaveSettings skips ReadOnly entries and LoadSettings skips WriteOnly ones.
enum class Use
{
    ReadAndWrite,
    ReadOnly,
    WriteOnly
};

// One registry value, in the order of writing. An entry without a member is
// the version, written as a constant.
struct Entry
{
    const char* name;
    // LoadSettings tests number, then flag, and otherwise dereferences text, so every entry that
    // is not WriteOnly must set one of the three.
    int AppSettings::*number = nullptr;
    bool AppSettings::*flag = nullptr;
    std::string AppSettings::*text = nullptr;
    Use use = Use::ReadAndWrite;
};

// Each entry's position sets the order of writing, and the memberless version entry is recognized
// by having no member at all.
const Entry kEntries[] = {
    {"MainWindowX", &AppSettings::mainWindowX},
    {"MainWindowY", &AppSettings::mainWindowY},
    {"MainWindowWidth", &AppSettings::mainWindowWidth},
    {"MainWindowHeight", &AppSettings::mainWindowHeight},
    {"ProgramListMode", &AppSettings::programListMode},
    {"ProgramListShowInfo", &AppSettings::programListShowInfo},
    {"ProgramListShowInfo4Lines", &AppSettings::programListShowInfo4Lines},
    {"ProgramListShowInfo2Lines", &AppSettings::programListShowInfo2Lines},
    {"ProgramListCategoryHold", &AppSettings::programListCategoryHold},
    {"KnobMode", &AppSettings::knobMode},
    {"IncDecDelay", &AppSettings::incDecDelay},
    {"BackgroundColour", &AppSettings::backgroundColour},
    {"MidiInDevice", nullptr, nullptr, &AppSettings::midiInDevice},
    {"MidiOutDevice", nullptr, nullptr, &AppSettings::midiOutDevice},
    {"ShowValueLayer", nullptr, &AppSettings::showValueLayer},
    {"AutoDumpEnabled", nullptr, &AppSettings::autoDumpEnabled},
    {"ShowTipsLayer", nullptr, &AppSettings::showTipsLayer},
    {"MidiMonitorWindowShow", &AppSettings::midiMonitorWindowShow},
    {"MidiMonitorWindowX", &AppSettings::midiMonitorWindowX},
    {"MidiMonitorWindowY", &AppSettings::midiMonitorWindowY},
    {"StatusLogWindowShow", &AppSettings::statusLogWindowShow},
    {"StatusLogWindowX", &AppSettings::statusLogWindowX},
    {"StatusLogWindowY", &AppSettings::statusLogWindowY},
    {"PreferencesVersion", nullptr, nullptr, nullptr, Use::WriteOnly},
    {"ReceiveOnStartup", nullptr, &AppSettings::receiveOnStartup},
    {"MidiDeviceAutoScan", nullptr, &AppSettings::midiDeviceAutoScan},
    // Read so a user can switch it on by hand; the editor never stores it.
    {"ReceiveParameterChange", nullptr, &AppSettings::receiveParameterChange, nullptr, Use::ReadOnly},
};

}  // namespace

SettingsStore LoadSettings(AppSettings& settings)
{
    // Each missing value defaults to this default-constructed object's member.
    const AppSettings defaults;
    CHfcPreferences preferences;
    SettingsStore store;
    store.writable = preferences.Open(kSettingsKey);
    if (!store.writable) {
        // The write-side error is kept even if read-only access then succeeds, so the caller can
        // tell that changes will not be kept.
        store.failure = preferences.GetLastFailure();
        // When even reading fails, read stays false and settings keep their current values.
        if (!preferences.OpenForReading(kSettingsKey))
            return store;
    }
    store.read = true;
    // Every member of AppSettings appears in the table, so this object is fully filled before it
    // replaces settings.
    AppSettings read;
    for (const Entry& entry : kEntries) {
        if (entry.use == Use::WriteOnly)
            continue;
        if (entry.number != nullptr) {
            // Ints go through an unsigned DWORD and back, so -1 is stored as 0xFFFFFFFF and read
            // as -1 again.
            const auto stored = preferences.ReadDword(entry.name, static_cast<std::uint32_t>(defaults.*entry.number));
            read.*entry.number = static_cast<std::int32_t>(stored);
        } else if (entry.flag != nullptr) {
            // Any nonzero DWORD reads as true.
            read.*entry.flag = preferences.ReadDword(entry.name, defaults.*entry.flag ? 1 : 0) != 0;
        } else {
            // The buffer holds kMaxPortNameLength characters plus a terminator, which is the same
            // limit SaveSettings cuts names to.
            char name[kMaxPortNameLength + 1];
            preferences.ReadString(entry.name, name, sizeof name, (defaults.*entry.text).c_str());
            read.*entry.text = name;
        }
    }
    settings = read;
    return store;
}

bool SaveSettings(const AppSettings& settings, LONG* failure)
{
    CHfcPreferences preferences;
    // Once stored is false, every later entry is skipped, so GetLastFailure reports the first call
    // that failed, including Open.
    bool stored = preferences.Open(kSettingsKey);
    for (const Entry& entry : kEntries) {
        if (!stored || entry.use == Use::ReadOnly)
            continue;
        // The memberless entry falls through to the final branch and writes kPreferencesVersion.
        if (entry.number != nullptr)
            stored = preferences.WriteDword(entry.name, static_cast<std::uint32_t>(settings.*entry.number));
        else if (entry.flag != nullptr)
            stored = preferences.WriteDword(entry.name, settings.*entry.flag ? 1 : 0);
        else if (entry.text != nullptr)
            stored = preferences.WriteString(entry.name, (settings.*entry.text).substr(0, kMaxPortNameLength).c_str());
        else
            stored = preferences.WriteDword(entry.name, kPreferencesVersion);
    }
    // The values are kept only by the close.
    if (stored)
        stored = preferences.Close();
    // failure is written only on failure; on success the caller's value stays unchanged.
    if (!stored && failure != nullptr)
        *failure = preferences.GetLastFailure();
    return stored;
}

std::string DescribeSettingsFailure(LONG failure)
{
    switch (failure) {
    case ERROR_ACCESS_DENIED: return LocalizedText("SettingsAccessDeniedLog");
    case ERROR_CANTREAD: return LocalizedText("SettingsCannotReadLog");
    case ERROR_CANTWRITE: return LocalizedText("SettingsCannotWriteLog");
    // An unlisted code gives the general text followed by a space and the code's decimal digits.
    default: return LocalizedText("SettingsStoreErrorLog") + " " + std::to_string(failure);
    }
}
