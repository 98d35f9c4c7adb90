// The popup menu's overlay window: the items of one level drawn with their
// checks, greys, selection, submenu arrows and scroll arrows.
#include "popup_window.h"
#include "menu_font.h"

#include "platform/src/class_registration.h"
#include "platform/src/gdi/window_paint.h"

#include <platform/input.h>
#include <platform/painting.h>
#include <platform/window.h>

#include <cairo.h>

namespace {

using namespace platform::menus;
using platform::gdi::SetColor;

constexpr char kPopupClass[] = "VqPopupMenu";

// The text without its "&" marks and with the part after a tab apart.
void DrawItemText(cairo_t* cr, const MenuItem& item, const RECT& slot, int top)
{
    // One pass fills two strings: text before the first tab goes to shown, and the rest goes to
    // keys with any further tabs dropped. An "&" is skipped and the next character kept, so "&&"
    // shows one "&" and a final "&" stays. For example, "&Open\tCtrl+O" gives "Open" and "Ctrl+O".
    std::string shown, keys;
    std::string* into = &shown;
    for (std::size_t i = 0; i < item.text.size(); ++i) {
        char c = item.text[i];
        if (c == '\t') {
            into = &keys;
            continue;
        }
        if (c == '&' && i + 1 < item.text.size())
            c = item.text[++i];
        into->push_back(c);
    }
    // The text starts 20 pixels in, past the check box drawn at 6 pixels. The keys end 8 pixels
    // short of the row's right edge.
    platform::gdi::ShowText(cr, kMenuFont, slot.left + 20, top + 14, shown);
    if (!keys.empty())
        platform::gdi::ShowText(cr, kMenuFont, slot.right - 8 - MenuTextWidth(keys), top + 14, keys);
}

// The whole window is filled with the menu colour first. Items are then clipped to the view band,
// so rows scrolled past it do not cover the scroll arrows drawn above and below it.
void Draw(cairo_t* cr, const PopupLevel& t)
{
    SetColor(cr, GetSysColor(COLOR_MENU));
    cairo_paint(cr);
    const int viewTop = t.layout.ViewTop();
    cairo_save(cr);
    cairo_rectangle(cr, 0, viewTop, t.layout.width, t.layout.viewHeight);
    cairo_clip(cr);
    for (std::size_t i = 0; i < t.menu->items.size(); ++i) {
        const MenuItem& item = t.menu->items[i];
        const RECT& slot = t.layout.slots[i];
        // Slots are laid out from the top of the full list, so the scroll offset is taken off and
        // the view's top added. For example, slot.top 40, scroll 18 and viewTop 12 draw the row at
        // 34.
        const int top = slot.top - t.layout.scroll + viewTop;
        // A bar break starts a new column, marked by a one-pixel line just left of it across the
        // view's full height. The first item has no column to its left.
        if (i > 0 && (item.type & MFT_MENUBARBREAK)) {
            SetColor(cr, GetSysColor(COLOR_BTNSHADOW));
            cairo_rectangle(cr, slot.left - 1, viewTop, 1, t.layout.viewHeight);
            cairo_fill(cr);
        }
        if (item.type & MFT_SEPARATOR) {
            SetColor(cr, GetSysColor(COLOR_BTNSHADOW));
            const int lineY = top + kSeparatorHeight / 2;  // on a whole pixel, so the line stays sharp
            cairo_rectangle(cr, slot.left + 2, lineY, slot.right - slot.left - 4, 1);
            cairo_fill(cr);
            continue;
        }
        const bool selected = int(i) == t.selected;
        if (selected) {
            SetColor(cr, GetSysColor(COLOR_HIGHLIGHT));
            cairo_rectangle(cr, slot.left, top, slot.right - slot.left, slot.bottom - slot.top);
            cairo_fill(cr);
        }
        const bool grey = item.state & (MF_GRAYED | MF_DISABLED);
        // Grey text wins over the selection colour, so a disabled item stays grey while
        // highlighted.
        SetColor(cr, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        if (item.state & MF_CHECKED) {
            cairo_rectangle(cr, slot.left + 6, top + 7, 6, 6);
            cairo_fill(cr);
        }
        DrawItemText(cr, item, slot, top);
        if (item.submenu) {
            // A right-pointing triangle 8 pixels tall, its tip 6 pixels inside the row's right
            // edge and centred on the row.
            const double tip = slot.right - 6, middle = top + (slot.bottom - slot.top) / 2.0;
            cairo_move_to(cr, tip - 4, middle - 4);
            cairo_line_to(cr, tip, middle);
            cairo_line_to(cr, tip - 4, middle + 4);
            cairo_fill(cr);
        }
    }
    // The clip is restored first because the scroll arrows lie outside the view band.
    cairo_restore(cr);
    // Both arrows are drawn whenever the menu scrolls, whatever the scroll position. The up arrow
    // sits in the top padding and the down arrow just below the view, filled together as two
    // subpaths.
    if (t.layout.scrolls) {
        SetColor(cr, GetSysColor(COLOR_MENUTEXT));
        const double middle = t.layout.width / 2.0;
        const int bottom = viewTop + t.layout.viewHeight;
        cairo_move_to(cr, middle - 4, kPadding + 8);
        cairo_line_to(cr, middle + 4, kPadding + 8);
        cairo_line_to(cr, middle, kPadding + 4);
        cairo_move_to(cr, middle - 4, bottom + 4);
        cairo_line_to(cr, middle + 4, bottom + 4);
        cairo_line_to(cr, middle, bottom + 8);
        cairo_fill(cr);
    }
}

void Paint(HWND window, const PopupLevel& t)
{
    platform::gdi::PaintWindow(window, [&t](cairo_t* cr, const RECT&) { Draw(cr, t); });
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The level pointer is stored only after creation, so messages during CreateWindowExA find 0
    // here and go to the default procedure.
    auto* t = reinterpret_cast<PopupLevel*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_PAINT && t) {
        Paint(window, *t);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterPopupClass()
{
    // The function-local static registers the class once, on the first popup.
    static const ATOM atom = platform::detail::RegisterOwnClass({.name = kPopupClass, .procedure = PopupProc});
    (void)atom;
}

}  // namespace

HWND platform::menus::OpenPopupWindow(PopupLevel& level, POINT at, HWND owner)
{
    RegisterPopupClass();
    HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, nullptr, WS_POPUP, at.x, at.y,
                                 level.layout.width, level.layout.WindowHeight(), owner, nullptr, nullptr, nullptr);
    if (!popup)
        return nullptr;
    // The window paints from this level by reference, so the level must stay alive until the
    // window is destroyed.
    SetWindowLongPtrA(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&level));
    // Shown without activation, so the owner keeps the focus.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    return popup;
}
