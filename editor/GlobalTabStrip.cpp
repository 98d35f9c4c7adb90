/*
 * Builds the global page's tab strip by filling the page-button word array. Position and size come
 * from the layout entry, and bitmaps, colours and drag switching come from the look. Cell, tab and
 * gap sizes are fixed, and the label position uses kCentred in both directions.
 */
#include "editor/GlobalTabStrip.h"

namespace {

constexpr int kTabCellWidth = 6;
constexpr int kTabCellHeight = 9;
constexpr int kTabWidth = 75;
constexpr int kTabHeight = 16;
constexpr int kTabGap = 5;
constexpr int kCentred = -1;

}  // namespace

std::unique_ptr<CCustomPageButton> MakeGlobalTabStrip(const layout::Control& place, const GlobalTabStripLook& look)
{
    // Words not set below stay zero.
    HfcWord words[kHfcPageWords] = {};
    words[kHfcPageX] = place.x;
    words[kHfcPageY] = place.y;
    words[kHfcPageWidth] = place.w;
    words[kHfcPageHeight] = place.h;
    words[kHfcPageBackX] = look.backgroundX;
    words[kHfcPageBackY] = look.backgroundY;
    words[kHfcPageBack] = HfcBitmapWord(look.background);
    words[kHfcPageFont] = HfcBitmapWord(look.font);
    words[kHfcPageSelectedFont] = HfcBitmapWord(look.selectedFont);
    words[kHfcPageDisabledFont] = HfcBitmapWord(look.dimFont);
    words[kHfcPageCellWidth] = kTabCellWidth;
    words[kHfcPageCellHeight] = kTabCellHeight;
    words[kHfcPageTabWidth] = kTabWidth;
    words[kHfcPageTabHeight] = kTabHeight;
    words[kHfcPageGap] = kTabGap;
    words[kHfcPageLabelX] = kCentred;
    words[kHfcPageLabelY] = kCentred;
    words[kHfcPageFrameColor] = look.frameColour;
    words[kHfcPageFillColor] = look.fillColour;
    words[kHfcPageDragSwitch] = look.dragSwitches ? 1 : 0;
    auto strip = std::make_unique<CCustomPageButton>();
    // The strip takes the layout entry's id as its control id. When Create fails the caller gets
    // nullptr and must check for it.
    if (!strip->Create(words, static_cast<std::uint32_t>(place.id)))
        return nullptr;
    return strip;
}
