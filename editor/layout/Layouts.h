#pragma once
// One function per skinned layer, each defined in its own file.
#include "editor/layout/WindowLayout.h"

namespace layout {

// The skin's white LCD characters, which most layouts' text fields use.
inline constexpr const char* kLcdFont = "LcdCharWhite";

Window PageSelectLayout();
Window ProgramListLayout();
Window GlobalFrameLayout();
Window GlobalPageLayout();
Window CcMapLayout();
Window ProgramEditLayout();
Window SynthEditLayout();
Window TimbreEqLayout();
Window ArpEditLayout();
Window VocoderEditLayout();
Window MasterFxLayout();
Window StatusLogLayout();
Window MidiMonitorLayout();
Window VersionInfoLayout();

}  // namespace layout
