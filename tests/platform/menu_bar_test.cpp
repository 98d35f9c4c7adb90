// The frame's menu bar: titles drawn in the strip, and picks by mouse and
// keyboard posted to the frame as WM_COMMAND.
#include "display_fixture.h"
#include "platform/src/menus/menu_bar.h"
#include "platform/src/menus/menu_font.h"
#include "platform/src/menus/popup_layout.h"

#include <platform/menus.h>

namespace display_test {
namespace {

using platform::testing::Click;
using platform::testing::MouseButton;
using platform::testing::PixelAt;
using platform::testing::TypeKey;
using namespace platform::menus;

enum : UINT
{
    kNew = 101,
    kOpen = 102,
    kLocked = 103,
    kPresetA = 111,
    kPresetB = 112,
    kUndo = 201,
    kAbout = 301,
    kGreyTitle = 401
};

// "&File" (New, Open, a greyed Locked, a submenu of two presets), "&Edit"
// (Undo), a plain "&About" and a greyed plain "&Locked".
HMENU MakeBar()
{
    HMENU presets = CreatePopupMenu();
    AppendMenuA(presets, MF_STRING, kPresetA, "Preset &A");
    AppendMenuA(presets, MF_STRING, kPresetB, "Preset &B");
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kNew, "&New");
    AppendMenuA(file, MF_STRING, kOpen, "&Open");
    AppendMenuA(file, MF_STRING | MF_GRAYED, kLocked, "Loc&ked");
    AppendMenuA(file, MF_POPUP, reinterpret_cast<UINT_PTR>(presets), "New From &Preset Data");
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, kUndo, "&Undo");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
    AppendMenuA(bar, MF_STRING, kAbout, "&About");
    AppendMenuA(bar, MF_STRING | MF_GRAYED, kGreyTitle, "&Locked");
    return bar;
}

// Keys typed one after another, each with the modifiers held around it,
// and the commands they pick.
struct KeyCase
{
    const char* what;
    std::vector<std::vector<UINT>> keys;
    std::vector<UINT> expected;
};

class MenuBar : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        frame = MakeTop({20, 20, 420, 320}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        SetMenu(frame, MakeBar());
        Pump();
        Log().clear();
    }
    std::vector<UINT> Commands()
    {
        Pump();
        std::vector<UINT> ids;
        for (const auto& m : LoggedOf(WM_COMMAND)) {
            EXPECT_EQ(HIWORD(m.wParam), 0u);
            ids.push_back(LOWORD(m.wParam));
        }
        Log().clear();
        return ids;
    }
    template <std::size_t N>
    void TypeEach(const KeyCase (&cases)[N])
    {
        for (const KeyCase& c : cases) {
            SCOPED_TRACE(c.what);
            for (const auto& key : c.keys)
                TypeKey(key[0], std::vector<UINT>(key.begin() + 1, key.end()));
            Pump();
            EXPECT_EQ(Commands(), c.expected);
        }
    }
    // Enter typed with two Escapes after it, queued with the input before
    // so that a bar entered takes them and whatever it opened closes:
    // whether Enter reached the window rather than the bar.
    bool EnterReachesTheWindow()
    {
        TypeKey(VK_RETURN);
        TypeKey(VK_ESCAPE);
        TypeKey(VK_ESCAPE);
        Pump();
        bool reached = false;
        for (const auto& m : LoggedOf(WM_KEYDOWN))
            reached = reached || m.wParam == VK_RETURN;
        return reached;
    }
    RECT Title(int index) { return MenuBarTitlesOnScreen(frame).at(std::size_t(index)); }
    void ClickTitle(int index)
    {
        const RECT r = Title(index);
        Click(MouseButton::Left, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // A row of the menu opened below a title.
    void ClickItem(int title, int row)
    {
        const RECT r = Title(title);
        const int y = r.bottom + kPadding + row * kRowHeight + kRowHeight / 2;
        platform::testing::MoveMouse(r.left + 20, y);
        Click(MouseButton::Left, r.left + 20, y);
    }
    HWND frame = nullptr;
};

TEST_F(MenuBar, EachTitleIsDrawnInTheStrip)
{
    const std::vector<RECT> titles = MenuBarTitlesOnScreen(frame);
    ASSERT_EQ(titles.size(), 4u);
    const COLORREF empty = GetSysColor(COLOR_MENU);
    auto inkIn = [&](const RECT& onScreen) {
        int ink = 0;
        for (LONG y = onScreen.top; y < onScreen.bottom; ++y)
            for (LONG x = onScreen.left; x < onScreen.right; ++x) {
                POINT p{x, y};
                ScreenToClient(frame, &p);
                ink += PixelAt(frame, p.x, p.y) != empty;
            }
        return ink;
    };
    for (std::size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(titles[i].right - titles[i].left, 0);
        EXPECT_GT(inkIn(titles[i]), 0);
    }
    const RECT beyond{titles.back().right, titles.back().top, titles.back().right + 40, titles.back().bottom};
    EXPECT_EQ(inkIn(beyond), 0) << "the strip is empty past the last title";
    EXPECT_TRUE(MenuBarTitlesOnScreen(MakeTop({0, 0, 100, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE)).empty());
}

TEST_F(MenuBar, MouseOpensTitlesAndPicksItems)
{
    ClickTitle(0);
    ClickItem(0, 1);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{kOpen});

    ClickTitle(1);
    ClickItem(1, 0);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{kUndo});

    ClickTitle(2);  // a title without a menu is itself the item
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{kAbout});
}

TEST_F(MenuBar, GreyItemsAndTitlesPostNothing)
{
    ClickTitle(0);
    ClickItem(0, 2);
    Click(MouseButton::Left, 400, 310);  // outside: the menu closes
    Pump();
    EXPECT_TRUE(Commands().empty());

    ClickTitle(3);
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBar, KeyboardOpensAndPicks)
{
    const KeyCase cases[] = {
        {"Alt+F then Enter", {{'F', VK_MENU}, {VK_RETURN}}, {kNew}},
        {"Alt+F, Down, Enter", {{'F', VK_MENU}, {VK_DOWN}, {VK_RETURN}}, {kOpen}},
        {"Alt+E then a letter", {{'E', VK_MENU}, {'U'}}, {kUndo}},
        {"Alt+A picks a plain title", {{'A', VK_MENU}}, {kAbout}},
        {"Alt+F then Escape", {{'F', VK_MENU}, {VK_ESCAPE}}, {}},
        {"Alt, Enter opens File", {{VK_MENU}, {VK_RETURN}, {VK_RETURN}}, {kNew}},
        {"Alt, Right, Down", {{VK_MENU}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, {kUndo}},
        {"Alt, Left wraps", {{VK_MENU}, {VK_LEFT}, {VK_RETURN}}, {}},  // the greyed last title
        {"F10, Right, Right, Enter", {{VK_F10}, {VK_RIGHT}, {VK_RIGHT}, {VK_RETURN}}, {kAbout}},
        {"Alt then Escape", {{VK_MENU}, {VK_ESCAPE}}, {}},
        {"Alt then Alt", {{VK_MENU}, {VK_MENU}}, {}},
    };
    TypeEach(cases);
}

// A drop-down's submenu reaches its commands by mouse and by keys.
TEST_F(MenuBar, ASubmenuOfADropDownReachesItsCommands)
{
    // The drop-down of File opens below its title; its submenu beside it,
    // with its first row level with the row that opened it.
    const RECT title = Title(0);
    auto file = FindMenu(GetSubMenu(GetMenu(frame), 0));
    const int width = LayOut(*file, 10000, [](const MenuItem& item) { return MenuTextWidth(item.text); }).width;
    const int openerY = title.bottom + kPadding + 3 * kRowHeight + kRowHeight / 2;
    const POINT second{title.left + width + 20, openerY + kRowHeight};
    ClickTitle(0);
    platform::testing::MoveMouse(title.left + 20, openerY);
    platform::testing::MoveMouse(title.left + 24, openerY);  // still on the opener: the submenu stays
    platform::testing::MoveMouse(second.x, second.y);
    Click(MouseButton::Left, second.x, second.y);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{kPresetB});

    struct Case
    {
        const char* what;
        std::vector<UINT> keys;  // after Alt+F
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"Right opens, Down, Enter picks", {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, {kPresetB}},
        {"Enter opens with the first selected", {VK_UP, VK_RETURN, VK_RETURN}, {kPresetA}},
        {"the item's letter opens it", {'P', 'B'}, {kPresetB}},
        {"Left closes, the drop-down goes on", {VK_UP, VK_RIGHT, VK_LEFT, VK_HOME, VK_RETURN}, {kNew}},
        {"Escape closes the submenu, then the drop-down", {VK_UP, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypeKey('F', {VK_MENU});
        for (UINT key : c.keys)
            TypeKey(key);
        Pump();
        EXPECT_EQ(Commands(), c.expected);
    }
}

// With a drop-down open, Left and Right go to the bar's previous and next
// menu; Right on a submenu's opener opens it first, Left in a submenu
// closes it first. A title without a menu is only highlighted.
TEST_F(MenuBar, LeftAndRightInAnOpenMenuMoveAlongTheBar)
{
    const KeyCase cases[] = {
        {"Right opens Edit with its first item", {{'F', VK_MENU}, {VK_RIGHT}, {VK_RETURN}}, {kUndo}},
        {"Left goes back to File", {{'E', VK_MENU}, {VK_LEFT}, {VK_DOWN}, {VK_RETURN}}, {kOpen}},
        {"Right onto a plain title only highlights it", {{'E', VK_MENU}, {VK_RIGHT}, {VK_RETURN}}, {kAbout}},
        {"Left wraps to the greyed title, Left again", {{'F', VK_MENU}, {VK_LEFT}, {VK_LEFT}, {VK_RETURN}}, {kAbout}},
        {"Right opens the submenu, Right again moves on",
         {{'F', VK_MENU}, {VK_UP}, {VK_RIGHT}, {VK_RIGHT}, {VK_RETURN}},
         {kUndo}},
        {"Left closes the submenu, Left again moves back",
         {{'F', VK_MENU}, {VK_UP}, {VK_RIGHT}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_RETURN}},
         {kAbout}},
        {"Escape in the next menu leaves the bar", {{'F', VK_MENU}, {VK_RIGHT}, {VK_ESCAPE}, {VK_RETURN}}, {}},
    };
    TypeEach(cases);
    Log().clear();
    ClickTitle(0);  // a menu opened by the mouse moves along the bar too
    TypeKey(VK_RIGHT);
    TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(Commands(), std::vector<UINT>{kUndo});
}

// With a menu of the bar open, the bar follows the pointer: passing onto
// another title with a menu opens that menu, a press on another title opens
// it at once, a press on the open title closes it (but for the click that
// follows the pointer passing onto it), and a drag from one title along the
// bar ends on an item of another's menu with that pick.
TEST_F(MenuBar, WithAMenuOpenTheBarFollowsThePointer)
{
    enum class Act
    {
        Press,
        Release,
        Move,
        Click,
        AltLetter,  // which is the letter
        Key         // which is the key
    };
    // On a title, or with a row on that title's menu.
    struct Gesture
    {
        Act act;
        int which;
        int row = -1;
    };
    struct Case
    {
        const char* what;
        std::vector<Gesture> gestures;
        std::vector<UINT> expected;
    };
    const Case cases[] = {
        {"passing onto Edit opens it", {{Act::Click, 0}, {Act::Move, 1}, {Act::Click, 1, 0}}, {kUndo}},
        {"a click on Edit opens it at once", {{Act::Click, 0}, {Act::Click, 1}, {Act::Click, 1, 0}}, {kUndo}},
        {"a click on the open title closes it", {{Act::Click, 0}, {Act::Click, 0}, {Act::Click, 0, 0}}, {}},
        {"a click on a title the pointer passed onto keeps its menu",
         {{Act::Click, 0}, {Act::Move, 1}, {Act::Click, 1}, {Act::Click, 1, 0}},
         {kUndo}},
        {"a second click there closes it",
         {{Act::Click, 0}, {Act::Move, 1}, {Act::Click, 1}, {Act::Click, 1}, {Act::Click, 1, 0}},
         {}},
        {"a click on a title dragged onto closes its menu",
         {{Act::Press, 0}, {Act::Move, 1}, {Act::Release, 1}, {Act::Click, 1}, {Act::Click, 1, 0}},
         {}},
        {"a drag from File picks in Edit's menu",
         {{Act::Press, 0}, {Act::Move, 1}, {Act::Move, 1, 0}, {Act::Release, 1, 0}},
         {kUndo}},
        {"a drag released on Edit leaves its menu open",
         {{Act::Press, 0}, {Act::Move, 1}, {Act::Release, 1}, {Act::Click, 1, 0}},
         {kUndo}},
        {"passing over a title without a menu keeps File open",
         {{Act::Click, 0}, {Act::Move, 2}, {Act::Click, 0, 1}},
         {kOpen}},
        {"a menu opened from the keys follows the pointer too",
         {{Act::AltLetter, 'F'}, {Act::Move, 1}, {Act::Click, 1, 0}},
         {kUndo}},
        {"a pointer resting on Edit as File opens from the keys leaves File open",
         {{Act::Move, 1}, {Act::AltLetter, 'F'}, {Act::Move, 1}, {Act::Key, VK_RETURN}},
         {kNew}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Gesture& g : c.gestures) {
            POINT at{};
            if (g.act != Act::AltLetter && g.act != Act::Key) {
                const RECT title = Title(g.which);
                at = g.row < 0 ? POINT{(title.left + title.right) / 2, (title.top + title.bottom) / 2}
                               : POINT{title.left + 20, title.bottom + kPadding + g.row * kRowHeight + kRowHeight / 2};
            }
            switch (g.act) {
            case Act::Press: platform::testing::PressMouse(MouseButton::Left, at.x, at.y); break;
            case Act::Release: platform::testing::ReleaseMouse(MouseButton::Left, at.x, at.y); break;
            case Act::Move: platform::testing::MoveMouse(at.x, at.y); break;
            case Act::Click: Click(MouseButton::Left, at.x, at.y); break;
            case Act::AltLetter: TypeKey(UINT(g.which), {VK_MENU}); break;
            case Act::Key: TypeKey(UINT(g.which)); break;
            }
        }
        // A menu left open ends for the next case.
        TypeKey(VK_ESCAPE);
        TypeKey(VK_ESCAPE);
        Pump();
        EXPECT_EQ(Commands(), c.expected);
    }
}

TEST_F(MenuBar, AltHeldWithAnotherKeyDoesNotEnterTheBar)
{
    TypeKey('Z', {VK_MENU});  // no title has Z
    TypeKey(VK_RETURN);
    Pump();
    EXPECT_EQ(LoggedOf(WM_KEYDOWN).size(), 1u) << "Enter reaches the window";
    EXPECT_TRUE(Commands().empty());
}

// Alt used with the mouse is a modifier of the gesture, not a call for the
// bar: pressed while a button is held (as where the desktop keeps Alt with
// a press for itself), or held over a click or a wheel turn. Enter typed
// after it then reaches the window, where after a lone Alt it opens File.
TEST_F(MenuBar, AnAltUsedWithTheMouseLeavesTheBarAlone)
{
    enum class Step
    {
        AltDown,
        AltUp,
        ButtonDown,
        ButtonUp,
        Wheel
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        bool entersBar;
    };
    using enum Step;
    const Case cases[] = {
        {"a lone Alt", {AltDown, AltUp}, true},
        {"Alt pressed and let go while the button is held", {ButtonDown, AltDown, AltUp, ButtonUp}, false},
        {"Alt pressed while the button is held, let go after it", {ButtonDown, AltDown, ButtonUp, AltUp}, false},
        {"a click while Alt is held", {AltDown, ButtonDown, ButtonUp, AltUp}, false},
        {"Alt held over a press", {AltDown, ButtonDown, AltUp, ButtonUp}, false},
        {"the wheel turned while Alt is held", {AltDown, Wheel, AltUp}, false},
        {"the wheel turned before Alt", {Wheel, AltDown, AltUp}, true},
    };
    const POINT inside{220, 250};  // the frame's client area
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued at once: a bar entered takes the keys that follow.
        for (Step step : c.steps) {
            switch (step) {
            case AltDown: platform::testing::PressKey(VK_MENU); break;
            case AltUp: platform::testing::ReleaseKey(VK_MENU); break;
            case ButtonDown: platform::testing::PressMouse(MouseButton::Left, inside.x, inside.y); break;
            case ButtonUp: platform::testing::ReleaseMouse(MouseButton::Left, inside.x, inside.y); break;
            case Wheel: platform::testing::TurnWheel(-WHEEL_DELTA, inside.x, inside.y); break;
            }
        }
        EXPECT_EQ(EnterReachesTheWindow(), !c.entersBar);
        EXPECT_TRUE(Commands().empty());
        Log().clear();
    }
}

// Alt pressed here and released after a switch to another program and
// back (Alt+Tab) is no lone Alt: Enter then reaches the window.
TEST_F(MenuBar, AnAltReleasedAfterASwitchToAnotherProgramLeavesTheBarAlone)
{
    platform::testing::PressKey(VK_MENU);
    Pump();
    platform::testing::SwitchToOtherProgram();
    SetActiveWindow(frame);
    platform::testing::ReleaseKey(VK_MENU);
    EXPECT_TRUE(EnterReachesTheWindow()) << "Enter went to the menu bar";
    EXPECT_TRUE(Commands().empty());
}

// The user switches to another program while File is open, or the bar is
// entered with Alt: the menu closes, and back here Down and Enter pick
// nothing.
TEST_F(MenuBar, AMenuClosesWhenAnotherProgramTakesTheKeyboard)
{
    static HWND switching = nullptr;
    switching = frame;
    const KeyCase cases[] = {
        {"File open", {{'F', VK_MENU}}, {}},
        {"the bar entered with Alt", {{VK_MENU}}, {}},
        {"the menu of a title clicked", {}, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Once the menu waits for input: the switch, the way back, then keys.
        SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR timer, DWORD) {
            KillTimer(nullptr, timer);
            platform::testing::SwitchToOtherProgram();
            SetActiveWindow(switching);
            TypeKey(VK_DOWN);
            TypeKey(VK_RETURN);
        });
        if (c.keys.empty())
            ClickTitle(0);
        for (const auto& key : c.keys)
            TypeKey(key[0], std::vector<UINT>(key.begin() + 1, key.end()));
        Pump();
        EXPECT_TRUE(Commands().empty()) << "the menu stayed open";
        // A menu still open ends for the next case.
        TypeKey(VK_ESCAPE);
        TypeKey(VK_ESCAPE);
        Pump();
        Log().clear();
    }
}

}  // namespace
}  // namespace display_test
