// MDI frames, clients and children: activation order, the menu swap, the
// window menu and its commands, closing and the keyboard shortcuts.
#include "display_mdi_fixture.h"

namespace display_test {
namespace {

namespace input = platform::testing;

// The texts of a window menu's child entries, in menu order.
std::vector<std::u16string> MenuTexts(HMENU menu)
{
    std::vector<std::u16string> texts;
    for (const auto& item : input::WindowMenuItems(menu))
        texts.push_back(item.text);
    return texts;
}

TEST_F(DisplayMdiTest, TheClientFillsTheFrameAndAChildGetsItsCreationParameter)
{
    RECT frameClient, clientRect;
    GetClientRect(frame, &frameClient);
    GetClientRect(client, &clientRect);
    // The client covers the frame's whole client area.
    EXPECT_EQ(clientRect.right, frameClient.right);
    EXPECT_EQ(clientRect.bottom, frameClient.bottom);

    LPARAM seen = 0;
    // At WM_NCCREATE, lpCreateParams points to the MDICREATESTRUCTA, whose lParam carries the
    // value given to MakeMdiChild. Every message goes on to DefMDIChildProcA.
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
            seen = static_cast<MDICREATESTRUCTA*>(create->lpCreateParams)->lParam;
        }
        return DefMDIChildProcA(window, message, wParam, lParam);
    };
    HWND child = MakeMdiChild("A", true, 4242);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(seen, 4242);
    // The first child takes the first id, kFirstChild.
    EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), static_cast<LONG_PTR>(kFirstChild));
    EXPECT_EQ(GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_MDICHILD, static_cast<LONG_PTR>(WS_EX_MDICHILD));
}

// The window under a point is the top child where two overlap, a
// disabled one gives none, and outside every window there is none.
TEST_F(DisplayMdiTest, TheWindowUnderAPointIsTheTopChildThere)
{
    HWND lower = MakeMdiChildAt("Lower", {0, 0, 200, 150});
    HWND upper = MakeMdiChildAt("Upper", {100, 100, 300, 250});
    ASSERT_EQ(Active(), upper);
    // Finds the window under a point given in the client coordinates of the window passed in,
    // after turning it into a screen point.
    const auto under = [](HWND window, POINT at) {
        ClientToScreen(window, &at);
        return WindowFromPoint(at);
    };
    EXPECT_EQ(under(lower, {10, 10}), lower);
    EXPECT_EQ(under(upper, {10, 10}), upper) << "over both, the upper one";
    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(lower), 0);
    // Once lower is raised, the point inside upper that also lies on lower finds lower.
    EXPECT_EQ(under(upper, {10, 10}), lower) << "raised over the other";
    EnableWindow(frame, FALSE);
    EXPECT_EQ(under(lower, {10, 10}), nullptr) << "behind a modal dialog";
    EnableWindow(frame, TRUE);
    RECT outer{};
    GetWindowRect(frame, &outer);
    // A point 5 pixels beyond the frame's bottom-right corner.
    EXPECT_EQ(WindowFromPoint({outer.right + 5, outer.bottom + 5}), nullptr);
}

TEST_F(DisplayMdiTest, ActivationTellsTheOldChildFirstThenRaisesAndFocusesTheNewOne)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    ASSERT_EQ(Active(), b);
    // A control inside b holds the focus, so the switch has a focus to take away.
    HWND editing = MakeChild(b, {0, -40, 20, -20});
    SetFocus(editing);
    Log().clear();

    SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    auto wa = reinterpret_cast<WPARAM>(a), wb = reinterpret_cast<WPARAM>(b);
    auto la = reinterpret_cast<LPARAM>(a), lb = reinterpret_cast<LPARAM>(b);
    // Only activation and focus messages, in the order they arrived.
    std::vector<Received> sequence;
    for (const Received& r : Log())
        if (r.message == WM_MDIACTIVATE || r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS)
            sequence.push_back(r);
    (void)lb;
    // b is told first that it loses activation, with wParam the losing child and lParam the
    // gaining one, then a with the same pair. Then the control in b loses focus to a, and a gets
    // it.
    EXPECT_EQ(sequence, (std::vector<Received>{{b, WM_MDIACTIVATE, wb, la},
                                               {a, WM_MDIACTIVATE, wb, la},
                                               {editing, WM_KILLFOCUS, wa, 0},
                                               {a, WM_SETFOCUS, reinterpret_cast<WPARAM>(editing), 0}}));
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(GetTopWindow(client), a);
    EXPECT_EQ(GetFocus(), a);

    Log().clear();
    SendMessageA(client, WM_MDIACTIVATE, wa, 0);
    EXPECT_TRUE(ActivationsLogged().empty()) << "activating the active child again changes nothing";
}

TEST_F(DisplayMdiTest, TheMenuFollowsTheActiveChildAndTheLastOneGivesTheFrameItsMenuBack)
{
    HWND a = MakeMdiChild("Alpha");
    // WM_MDIREFRESHMENU returns the frame's current menu, which is the child menu once a child
    // exists.
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(kChildMenu));
    EXPECT_EQ(MenuTexts(kChildWindowMenu), (std::vector<std::u16string>{u"&1 Alpha"}));
    // The entries move from the frame menu's window menu to the child menu's.
    EXPECT_TRUE(input::WindowMenuItems(kFrameWindowMenu).empty()) << "the old window menu loses its entries";
    HWND b = MakeMdiChild("Beta");
    auto items = input::WindowMenuItems(kChildWindowMenu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, kFirstChild);
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(items[1].id, kFirstChild + 1);
    EXPECT_TRUE(items[1].checked) << "the active child is checked";
    SetWindowTextA(b, "Gamma");
    // Retitling a child renames its entry; the number comes from its position.
    EXPECT_EQ(input::WindowMenuItems(kChildWindowMenu).at(1).text, u"&2 Gamma");

    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_EQ(Active(), a);
    Log().clear();
    SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsWindow(a));
    ASSERT_FALSE(ActivationsLogged().empty());
    // The last child is told it is deactivated, with itself as wParam and 0 as lParam, since no
    // child takes over.
    EXPECT_EQ(ActivationsLogged()[0], (Received{a, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0}));
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(kFrameMenu));
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(DisplayMdiTest, WindowMenuCommandsActivateTheirChild)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    ASSERT_EQ(Active(), b);
    // Window menu commands carry child ids: kFirstChild is a, the first child.
    SendMessageA(frame, WM_COMMAND, kFirstChild, 0);
    EXPECT_EQ(Active(), a);
    SendMessageA(frame, WM_COMMAND, kFirstChild + 5, 0);
    EXPECT_EQ(Active(), a) << "an id past the children is no child's";
    // CloseWindow minimises b; it does not close it.
    CloseWindow(b);
    SendMessageA(frame, WM_COMMAND, kFirstChild + 1, 0);
    EXPECT_EQ(Active(), b);
    EXPECT_FALSE(IsIconic(b)) << "a minimised child is restored";
}

TEST_F(DisplayMdiTest, ARefusedCloseKeepsTheChildAndAnAcceptedOneDestroysIt)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    bool refuse = true;
    // Returning 1 without calling the default procedure keeps WM_CLOSE from destroying the child.
    // Once refuse is false, the default handling destroys it.
    Reply() = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_CLOSE && refuse)
            return 1;
        return DefMDIChildProcA(window, message, wParam, lParam);
    };
    input::TypeKey(VK_F4, {VK_CONTROL});
    // Ctrl+F4 sends WM_CLOSE to the active child, b.
    PumpWithShortcuts();
    EXPECT_EQ(LoggedOf(WM_CLOSE).size(), 1u);
    EXPECT_TRUE(IsWindow(b));
    EXPECT_TRUE(LoggedOf(WM_KEYDOWN).empty() || LoggedOf(WM_KEYDOWN).back().wParam != VK_F4)
        << "the shortcut is used up";

    refuse = false;
    input::TypeKey(VK_F4, {VK_CONTROL});
    PumpWithShortcuts();
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(Active(), a);
}

TEST_F(DisplayMdiTest, ControlF6AndControlTabCycleThroughTheChildren)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    HWND c = MakeMdiChild("C");
    std::vector<HWND> seen;
    // c, made last, is active; the three keys step to b, then a, then round to c.
    for (UINT key : {VK_F6, VK_TAB, VK_F6}) {
        input::TypeKey(key, {VK_CONTROL});
        PumpWithShortcuts();
        seen.push_back(Active());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{b, a, c}));
    input::TypeKey(VK_F6, {VK_CONTROL, VK_SHIFT});
    PumpWithShortcuts();
    EXPECT_EQ(Active(), a) << "with shift the bottom child comes up";
    input::TypeKey(VK_F6, {VK_CONTROL});
    PumpWithShortcuts();
    EXPECT_EQ(Active(), c) << "and the next one is the child left before";

    // A plain key message, sent with no Control held.
    MSG plain{c, WM_KEYDOWN, VK_F6, 1, 0, {0, 0}};
    EXPECT_FALSE(TranslateMDISysAccel(client, &plain)) << "not without control";
}

// A child hides itself and then asks for its own activation: the client
// passes the activation on at the hide and, asked for the hidden child,
// tells that child once more that it is not active.
TEST_F(DisplayMdiTest, HidingTheActiveChildPassesActivationOnAndTellsTheHiddenChildOnceMore)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    auto wa = reinterpret_cast<WPARAM>(a), wb = reinterpret_cast<WPARAM>(b);
    auto la = reinterpret_cast<LPARAM>(a);
    Log().clear();
    ShowWindow(b, SW_HIDE);
    // Hiding b passes activation to a at once.
    EXPECT_EQ(Active(), a);
    SendMessageA(client, WM_MDIACTIVATE, wb, 0);
    EXPECT_EQ(Active(), a) << "a hidden child is not activated";
    // b is told at the hide, then a, then b once more when its activation is asked for, each time
    // with wParam b and lParam a.
    EXPECT_EQ(
        ActivationsLogged(),
        (std::vector<Received>{{b, WM_MDIACTIVATE, wb, la}, {a, WM_MDIACTIVATE, wb, la}, {b, WM_MDIACTIVATE, wb, la}}));
    // The hidden child has no window menu entry.
    EXPECT_EQ(MenuTexts(kChildWindowMenu), (std::vector<std::u16string>{u"&1 A"}));
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(kChildMenu));

    // The last child hiding: told with no active child, it gives the frame its menu back, twice.
    Log().clear();
    ShowWindow(a, SW_HIDE);
    SendMessageA(client, WM_MDIACTIVATE, wa, 0);
    // Both messages go to a with lParam 0, one at the hide and one for the request.
    EXPECT_EQ(ActivationsLogged(), (std::vector<Received>{{a, WM_MDIACTIVATE, wa, 0}, {a, WM_MDIACTIVATE, wa, 0}}));
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(SendMessageA(client, WM_MDIREFRESHMENU, 0, 0), reinterpret_cast<LRESULT>(kFrameMenu));

    ShowWindow(b, SW_SHOWNORMAL);
    SendMessageA(client, WM_MDIACTIVATE, wb, 0);
    EXPECT_EQ(Active(), b);
}

// The child below the one that goes takes over, not a tool brought above
// them all without being activated; with none below, the top one does.
TEST_F(DisplayMdiTest, AGoingChildHandsActivationToTheOneBelowItPassingOverAToolAboveIt)
{
    struct Case
    {
        const char* name;
        bool destroy;  // else hidden
    };
    // The same steps run for a child that is destroyed and for one that is hidden, in one fixture,
    // so each round destroys whatever is left of it.
    for (const Case& c : {Case{"destroyed", true}, Case{"hidden", false}}) {
        SCOPED_TRACE(c.name);
        HWND a = MakeMdiChild("A");
        HWND tool = MakeMdiChild("Tool");
        HWND b = MakeMdiChild("B");
        // Tool goes to the top of the z-order without activation, so b stays active but is no
        // longer on top.
        SetWindowPos(tool, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        ASSERT_EQ(Active(), b);
        ASSERT_EQ(GetTopWindow(client), tool);
        c.destroy ? (void)SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0)
                  : (void)ShowWindow(b, SW_HIDE);
        EXPECT_EQ(Active(), a) << "the window that was below the one that went";

        // A at the bottom goes: nothing is below it, so the top one takes over.
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
        // a is made active and then moved to the bottom without losing activation, so no child
        // lies below it.
        SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        c.destroy ? (void)SendMessageA(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0)
                  : (void)ShowWindow(a, SW_HIDE);
        EXPECT_EQ(Active(), tool);
        for (HWND child : {a, b, tool})
            if (IsWindow(child))
                DestroyWindow(child);
    }
}

TEST_F(DisplayMdiTest, IdsStayContiguousWhenAChildGoes)
{
    HWND a = MakeMdiChild("A");
    HWND b = MakeMdiChild("B");
    HWND c = MakeMdiChild("C");
    // Destroying the first child renumbers the rest: c takes the freed first id, b keeps the
    // second, and the menu lists C first.
    DestroyWindow(a);
    EXPECT_EQ(GetWindowLongPtrA(c, GWLP_ID), static_cast<LONG_PTR>(kFirstChild));
    EXPECT_EQ(GetWindowLongPtrA(b, GWLP_ID), static_cast<LONG_PTR>(kFirstChild + 1));
    auto items = input::WindowMenuItems(kChildWindowMenu);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, u"&1 C");
    // Commands follow the new ids.
    SendMessageA(frame, WM_COMMAND, kFirstChild + 1, 0);
    EXPECT_EQ(Active(), b);
}

}  // namespace
}  // namespace display_test
