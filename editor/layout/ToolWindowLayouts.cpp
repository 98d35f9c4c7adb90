// The three tool windows: text lines and one lamp, no parameters.
#include "editor/layout/Layouts.h"

namespace layout {
namespace {

// Nine log lines are stacked 10 pixels apart, from y 65 to 145. The activity lamp sits just above
// them at x 571, where the lines end (19 + 552).
constexpr Control kStatusLog[] = {
    {0, Kind::StaticText, 19, 65, 552, 9, kLcdFont, 0, {}, "log line 1", ""},
    {1, Kind::StaticText, 19, 75, 552, 9, kLcdFont, 0, {}, "log line 2", ""},
    {2, Kind::StaticText, 19, 85, 552, 9, kLcdFont, 0, {}, "log line 3", ""},
    {3, Kind::StaticText, 19, 95, 552, 9, kLcdFont, 0, {}, "log line 4", ""},
    {4, Kind::StaticText, 19, 105, 552, 9, kLcdFont, 0, {}, "log line 5", ""},
    {5, Kind::StaticText, 19, 115, 552, 9, kLcdFont, 0, {}, "log line 6", ""},
    {6, Kind::StaticText, 19, 125, 552, 9, kLcdFont, 0, {}, "log line 7", ""},
    {7, Kind::StaticText, 19, 135, 552, 9, kLcdFont, 0, {}, "log line 8", ""},
    {8, Kind::StaticText, 19, 145, 552, 9, kLcdFont, 0, {}, "log line 9", ""},
    {9, Kind::AnalogLed, 571, 49, 12, 12, "LedStepRed", 17, {}, "activity", ""},
};

// There are two lines, 45 pixels apart: received bytes above and sent bytes below.
constexpr Control kMidiMonitor[] = {
    {0, Kind::StaticText, 23, 88, 564, 9, kLcdFont, 0, {}, "received bytes", "RECEIVED"},
    {1, Kind::StaticText, 23, 133, 564, 9, kLcdFont, 0, {}, "sent bytes", "SENT"},
};

constexpr Control kVersionInfo[] = {
    {0, Kind::StaticText, 30, 228, 90, 9, kLcdFont, 0, {}, "version", ""},
};

}  // namespace

// The status log and the MIDI monitor share the 600-by-178 size. Their text lines end at x 571 and
// 587, inside that width.
Window StatusLogLayout()
{
    return {"StatusLog", "BG_StatusLog", 600, 178, 0, 0, kStatusLog};
}

Window MidiMonitorLayout()
{
    return {"MidiMonitor", "BG_MidiMonitor", 600, 178, 0, 0, kMidiMonitor};
}

// The single version line sits near the bottom of the 342-by-279 window, at y 228.
Window VersionInfoLayout()
{
    return {"VersionInfo", "BG_VersionInfo", 342, 279, 0, 0, kVersionInfo};
}

}  // namespace layout
