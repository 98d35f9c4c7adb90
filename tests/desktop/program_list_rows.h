#pragma once
// Where the program list's rows are on the screen.
#include "desktop_editor_fixture.h"
#include "editor/ProgramListGeometry.h"

namespace desktop_test {

// The middle of program n's row on the list's first page, for a library
// window whose page strip is at strip.
inline Point ProgramRow(Point strip, int n)
{
    return {strip.x + program_list::kListX + 40, strip.y + kStripHeight + program_list::kListY +
                                                     program_list::kRowHeight * n + program_list::kRowHeight / 2};
}

}  // namespace desktop_test
