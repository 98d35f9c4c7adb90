#pragma once
// The modal tracking of a popup menu and the submenus it opens, driven by
// the keys and mouse input of the calling thread until a pick or a cancel.
//
// A menu opened under the pointer by a press does not pick on that press's
// release: the mouse picks only once the pointer has moved onto an item or
// a later press came. Pointing at an item with a submenu opens it beside
// the item; Right or Enter opens it from the keyboard with its first item
// selected, Left or Escape closes it again, and a pick in any submenu ends
// the whole tracking with that item's command. In a drop-down of the menu
// bar, Left and Right that have nowhere to go inside the menu end the
// tracking so that the bar opens its neighbouring menu, and so do the
// pointer moving onto another title with a menu and a press on any other
// title; a press on the open menu's own title closes it, but for the first
// after the pointer passed onto that title.
#include <platform/menus.h>

#include <vector>

namespace platform::menus {

// TrackPopupMenu, with the first item selected from the start when the
// menu is opened from the keyboard.
BOOL TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, bool selectFirst);

// The bar a drop-down hangs from: each title's place on the screen, which
// titles have a menu, the title whose menu is open, and whether that menu
// came up as the pointer passed onto its title.
struct BarTitles
{
    std::vector<RECT> onScreen;
    std::vector<bool> hasMenu;
    int open = 0;
    bool passedOnto = false;
};

// How a drop-down of the bar ended: the command picked (0 for none), the
// step along the bar (-1 previous, +1 next) that Left or Right asked for,
// or the title the pointer went onto or pressed (-1 for none) and whether
// it passed onto it with no button down.
struct DropDownEnd
{
    UINT picked = 0;
    int along = 0;
    int title = -1;
    bool passed = false;
};

// The drop-down of the bar's open title, below the title.
DropDownEnd TrackDropDown(HMENU menu, const BarTitles& bar, HWND owner, bool selectFirst);

}  // namespace platform::menus
