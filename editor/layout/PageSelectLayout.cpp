/*
 * Lays out the 982-by-37 page-select strip: a tab bitmap list for the current page and one button
 * over the PROGRAM and GLOBAL tabs, neither with a parameter reference.
 */
#include "editor/layout/Layouts.h"

namespace layout {
namespace {

constexpr Control kPageSelectControls[] = {
    {0, Kind::BitmapList, 6, 0, 170, 37, "BitmapListPageSelectTab", 2, {}, "current page", ""},
    {1, Kind::PageButton, 23, 6, 249, 30, nullptr, 0, {}, "page tabs PROGRAM and GLOBAL", ""},
};

}  // namespace

Window PageSelectLayout()
{
    return {"PageSelect", "BG_PageSelect", 982, 37, 0, 0, kPageSelectControls};
}

}  // namespace layout
