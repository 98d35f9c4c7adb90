// Driving a frame's menu bar: a press on a title, or keyboard mode entered
// with Alt, F10 or an "&" letter, opens the title's menu with the popup
// machinery; a pick is posted to the frame as WM_COMMAND.
#include "menu_bar.h"
#include "menu_bar_layout.h"
#include "popup_layout.h"
#include "popup_tracking.h"

#include "platform/src/display/activation.h"
#include "platform/src/display/frame.h"
#include "platform/src/display/geometry.h"
#include "platform/src/display/input_source.h"
#include "platform/src/display/paint_state.h"

#include <platform/input.h>
#include <platform/window.h>

namespace platform::menus {
namespace {

using detail::Window;

struct Bar
{
    std::shared_ptr<Window> frame;
    std::shared_ptr<Menu> menu;
};

// The top-level window with a bar that a window's keys belong to.
Bar BarOf(HWND handle)
{
    auto window = detail::FindWindowRecord(handle);
    auto frame = window ? detail::TopLevelOf(window) : nullptr;
    auto menu = frame ? FindMenu(frame->menuOrId) : nullptr;
    if (!menu || menu->items.empty())
        return {};
    return {frame, menu};
}

void Highlight(const Bar& bar, int title)
{
    if (HotTitle(bar.frame->handle) == title)
        return;
    SetHotTitle(bar.frame->handle, title);
    detail::InvalidateFrame(*bar.frame);
}

bool IsGrey(const MenuItem& item)
{
    return item.state & (MF_GRAYED | MF_DISABLED);
}

bool HasDropDown(const MenuItem& item)
{
    return item.submenu && !IsGrey(item) && !(item.type & MFT_SEPARATOR);
}

// How the bar's loop goes on: with the title only highlighted, or its
// menu opened from the keyboard (its first item selected), by a press, or
// as the pointer passed onto the title.
enum class Opening
{
    None,
    FromKeyboard,
    ByPress,
    ByPassing
};

// The bar's titles with the title whose menu opens.
BarTitles TitlesOf(const Bar& bar, int open, Opening opening)
{
    BarTitles titles{MenuBarTitlesOnScreen(bar.frame->handle), {}, open, opening == Opening::ByPassing};
    for (const MenuItem& item : bar.menu->items)
        titles.hasMenu.push_back(HasDropDown(item));
    return titles;
}

// Opens the title's menu below it, or picks a title without one. Answers
// where along the bar the menu asked to go next.
DropDownEnd Open(const Bar& bar, int title, Opening opening)
{
    const MenuItem item = bar.menu->items[title];
    if (IsGrey(item) || (item.type & MFT_SEPARATOR))
        return {};
    HWND frame = bar.frame->handle;
    DropDownEnd end{item.id};
    if (item.submenu) {
        Highlight(bar, title);
        end = TrackDropDown(item.submenu, TitlesOf(bar, title, opening), frame, opening == Opening::FromKeyboard);
    }
    if (end.picked)
        PostMessageA(frame, WM_COMMAND, end.picked, 0);
    return end;
}

int Step(const Menu& menu, int from, int step)
{
    const int count = int(menu.items.size());
    for (int i = 1; i <= count; ++i) {
        const int at = ((from + step * i) % count + count) % count;
        if (!(menu.items[at].type & MFT_SEPARATOR))
            return at;
    }
    return from;
}

bool BarGone(const Bar& bar)
{
    return !IsWindow(bar.frame->handle) || !FindMenu(bar.frame->menuOrId);
}

// The bar's loop: a title is highlighted until the user leaves or picks.
// An open menu's Left and Right move to the neighbouring title, opening
// its menu at once when it has one; the pointer moving onto another title
// or pressing one opens that title's menu.
void BarMode(const Bar& bar, int title, Opening opening)
{
    HWND frame = bar.frame->handle;
    Highlight(bar, title);
    const unsigned switches = detail::DesktopKeyboardTakes();
    MSG msg;
    bool done = false;
    while (!done) {
        // The user went to another program.
        if (detail::DesktopKeyboardTakes() != switches)
            break;
        if (opening != Opening::None) {
            const DropDownEnd end = Open(bar, title, opening);
            if (BarGone(bar) || (end.title < 0 && !end.along))
                break;
            if (end.title >= 0) {
                title = end.title;
                opening = end.passed ? Opening::ByPassing : Opening::ByPress;
            } else {
                title = Step(*bar.menu, title, end.along);
                opening = HasDropDown(bar.menu->items[title]) ? Opening::FromKeyboard : Opening::None;
            }
            Highlight(bar, title);
            continue;
        }
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        const bool isKey = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
        const bool isPress = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                             msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN;
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (msg.wParam) {
            case VK_LEFT: title = Step(*bar.menu, title, -1); break;
            case VK_RIGHT: title = Step(*bar.menu, title, 1); break;
            case VK_RETURN:
            case VK_DOWN: opening = Opening::FromKeyboard; break;
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10: done = true; break;
            default: TranslateMessage(&msg); break;
            }
            Highlight(bar, title);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            const int found = ItemWithMnemonic(*bar.menu, char16_t(msg.wParam));
            if (found >= 0)
                title = found, opening = Opening::FromKeyboard;
        } else if (isPress) {
            done = true;  // the press still does what it would have done
            DispatchMessageA(&msg);
        } else if (!isKey) {
            DispatchMessageA(&msg);
        }
        if (BarGone(bar))
            return;
    }
    if (IsWindow(frame))
        Highlight(bar, -1);
}

// Alt pressed and released with no other key between enters keyboard mode,
// both seen in the same window with no switch between: an Alt held while
// the user switched programs, or with a key the desktop took, is not one,
// nor an Alt already down as the keyboard came (it reads as held), nor one
// with another key released between whose press went elsewhere. Nor is an
// Alt used with the mouse, pressed while a button is held or held over a
// press or a wheel turn, seen here or taken by the desktop: desktops keep
// Alt with a press for themselves, so gestures take it once the button is
// down.
struct AltPress
{
    HWND window = nullptr;
    unsigned switches = 0;      // DesktopKeyboardTakes() as the press came
    unsigned pointerTakes = 0;  // DesktopPointerTakes() as the press came
    unsigned pointerUses = 0;   // RetrievedPointerUses() as the press came
};
thread_local AltPress altArmed;

bool AnyButtonHeld()
{
    return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

}  // namespace

std::vector<RECT> MenuBarTitlesOnScreen(HWND handle)
{
    auto window = detail::FindWindowRecord(handle);
    auto menu = window && detail::IsTopLevel(*window) ? FindMenu(window->menuOrId) : nullptr;
    if (!menu)
        return {};
    const RECT strip = detail::LayoutOf(*window).menu;
    const POINT origin = detail::WindowOriginOnScreen(*window);
    std::vector<RECT> titles = TitleSlots(*menu, strip.bottom - strip.top);
    for (RECT& r : titles)
        r = detail::Offset(r, origin.x + strip.left, origin.y + strip.top);
    return titles;
}

void MenuBarClick(HWND handle, POINT screen)
{
    Bar bar = BarOf(handle);
    if (!bar.frame || bar.frame->handle != handle)
        return;
    const std::vector<RECT> titles = MenuBarTitlesOnScreen(handle);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (!detail::Contains(titles[i], screen))
            continue;
        BarMode(bar, int(i), Opening::ByPress);
        return;
    }
}

bool MenuBarKey(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool repeat = (lParam >> 30) & 1;
    if (message == WM_SYSKEYDOWN && wParam == VK_MENU) {
        if (!repeat)
            altArmed = AnyButtonHeld() ? AltPress{}
                                       : AltPress{handle, detail::RetrievedKeyboardTakes(),
                                                  detail::RetrievedPointerTakes(), detail::RetrievedPointerUses()};
        return false;
    }
    const bool altReleased = message == WM_SYSKEYUP && wParam == VK_MENU && altArmed.window == handle &&
                             altArmed.switches == detail::DesktopKeyboardTakes() &&
                             altArmed.pointerTakes == detail::DesktopPointerTakes() &&
                             altArmed.pointerUses == detail::RetrievedPointerUses();
    if (down || message == WM_SYSKEYUP)
        altArmed = {};
    Bar bar = BarOf(handle);
    if (!bar.frame)
        return false;
    if (altReleased || (down && wParam == VK_F10)) {
        BarMode(bar, Step(*bar.menu, -1, 1), Opening::None);
        return true;
    }
    if (message == WM_SYSCHAR) {
        const int found = ItemWithMnemonic(*bar.menu, char16_t(wParam));
        if (found < 0)
            return false;
        BarMode(bar, found, Opening::FromKeyboard);
        return true;
    }
    return false;
}

}  // namespace platform::menus
