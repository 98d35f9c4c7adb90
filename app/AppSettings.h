#pragma once
// The editor's preferences: read from the current user's registry key once
// at start-up, worked on in memory, written back once at exit. Values are
// not range-checked here; whoever uses one clamps it.
#include <platform/types.h>

#include <string>

struct AppSettings
{
    // Main window, screen position and client size in the normal state.
    int mainWindowX = 100;
    int mainWindowY = 100;
    int mainWindowWidth = 800;
    int mainWindowHeight = 600;

    int programListMode = 0;
    int programListShowInfo = 0;
    int programListShowInfo4Lines = 1;
    int programListShowInfo2Lines = 21;
    int programListCategoryHold = 0;  // kept and written back only

    int knobMode = 2;          // 0 circular, 1 rotary-relative, 2 vertical
    int incDecDelay = 250;     // ms between two Prev/Next Program steps
    int backgroundColour = 0;  // colour theme, in effect from the next start

    // Tool windows; -1 means not placed yet.
    int midiMonitorWindowShow = 0;
    int midiMonitorWindowX = -1;
    int midiMonitorWindowY = -1;
    int statusLogWindowShow = 0;
    int statusLogWindowX = -1;
    int statusLogWindowY = -1;

    bool showValueLayer = false;
    bool autoDumpEnabled = true;
    bool receiveParameterChange = false;  // set by hand in the registry only
    bool showTipsLayer = true;

    std::string midiInDevice;  // port names, at most 256 characters
    std::string midiOutDevice;

    bool receiveOnStartup = true;
    bool midiDeviceAutoScan = true;

    bool operator==(const AppSettings&) const = default;
};

inline constexpr char kSettingsKey[] = "Software\\Vesk\\VQ-700Z Sound Editor";
inline constexpr int kMaxPortNameLength = 256;

// What start-up found of the settings' store.
struct SettingsStore
{
    bool read = false;      // the stored values were read, a missing one as its default
    bool writable = false;  // whether changes can be kept at exit
    LONG failure = 0;       // the store's error when they cannot be kept
};

// Opens or creates the key and reads every value, a missing one as its
// default. A key that cannot be written is still read; one that cannot be
// read leaves the settings untouched.
SettingsStore LoadSettings(AppSettings& settings);
// Writes every value except ReceiveParameterChange, and PreferencesVersion 1;
// false, with the store's error in failure (when given), when any was not
// stored.
bool SaveSettings(const AppSettings& settings, LONG* failure = nullptr);
// Why the store refused, in the user's language for the status log and
// standard error; the registry's own report on standard error names the path.
std::string DescribeSettingsFailure(LONG failure);
