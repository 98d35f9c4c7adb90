/*
 * The global edit window's frame: a tab strip and four function buttons, RECEIVE, WRITE, LOAD and
 * SAVE from left to right, on the 982 by 630 background; no control here is bound to a parameter.
 */
#include "editor/layout/Layouts.h"

namespace layout {
namespace {

constexpr Control kGlobalFrameControls[] = {
    {0, Kind::TabStrip, 27, 114, 400, 20, "LcdCharWhite", 0, {}, "global tabs", ""},
    {1, Kind::Button, 395, 69, 48, 12, "ButtonFunction", 0, {}, "load global data", "LOAD"},
    {2, Kind::Button, 447, 69, 48, 12, "ButtonFunction", 0, {}, "save global data", "SAVE"},
    {3, Kind::Button, 291, 69, 48, 12, "ButtonFunction", 0, {}, "receive global data", "RECEIVE"},
    {4, Kind::Button, 343, 69, 48, 12, "ButtonFunction", 0, {}, "write global data", "WRITE"},
};

}  // namespace

Window GlobalFrameLayout()
{
    return {"GlobalEdit", "BG_GlobalEditFav", 982, 630, 0, 0, kGlobalFrameControls};
}

}  // namespace layout
