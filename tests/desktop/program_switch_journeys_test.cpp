// The editor beside another program under a window manager: Alt+Tab there
// and back leaves the menu bar alone, as does an Alt used with the mouse,
// and a menu left open closes as the other program takes the keyboard,
// under each window manager, or as the user clicks outside the editor; an
// open menu's bar follows the pointer.
#include "desktop_editor_fixture.h"
#include "support/WaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

class ProgramSwitchJourney : public JourneyInFolder
{
protected:
    explicit ProgramSwitchJourney(xvfb_test::WindowManager manager = xvfb_test::WindowManager::Openbox)
        : JourneyInFolder("program_switch_journey", "1024x768x24", manager)
    {}

    // The editor with its untitled library window, and another program's
    // window beside it; the editor has the keyboard.
    void StartBesideAnotherProgram(const std::string& name)
    {
        other_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 700, 450, 300, 200, 0, 0, 0xFFFFFF);
        XStoreName(x_, other_, "Another program");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(x_, other_, &hints);
        XMapWindow(x_, other_);
        XFlush(x_);
        editor_ = StartEditor(MakeRegistry(name, 0, 0, 900, 650), fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"));
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, 600).has_value())
            << "no library window is shown";
        Tool({"windowactivate", "--sync", std::to_string(frame_)});
        ASSERT_TRUE(WaitUntilActive(frame_)) << "the editor did not get the keyboard";
    }

    Window ActiveWindow()
    {
        // xfwm4 writes a second item, None, after the window.
        const std::vector<long> active = PropertyLongs(x_, DefaultRootWindow(x_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return !active.empty() ? static_cast<Window>(active[0]) : 0;
    }

    bool WaitUntilActive(Window window)
    {
        return test_support::WaitUntil([&] { return ActiveWindow() == window; }, kPatience, 50ms);
    }

    // Alt+Tab as the user types it, to the window the manager then activates.
    void AltTabTo(Window window)
    {
        Tool({"key", "alt+Tab"});
        ASSERT_TRUE(WaitUntilActive(window)) << "Alt+Tab did not switch";
    }

    // Where the editor's menus show: its unmanaged windows on the screen.
    std::vector<Area> ShownMenus()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Area> shown;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) != 0)
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes attributes{};
                XClassHint kind{};
                if (XGetWindowAttributes(x_, children[i], &attributes) == 0 || !attributes.override_redirect ||
                    attributes.map_state != IsViewable || XGetClassHint(x_, children[i], &kind) == 0)
                    continue;
                if (kind.res_name != nullptr && std::string(kind.res_name) == "vq700z-editor")
                    shown.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
                XFree(kind.res_name);
                XFree(kind.res_class);
            }
        if (children != nullptr)
            XFree(children);
        return shown;
    }

    bool MenuShown() { return !ShownMenus().empty(); }

    bool WaitForMenu(bool shown, std::chrono::milliseconds timeout = kPatience)
    {
        return test_support::WaitUntil([&] { return MenuShown() == shown; }, timeout, 50ms);
    }

    // Down, as the user presses it back in the editor: it moves the
    // library's selection and opens no menu.
    void ExpectDownOpensNoMenu(const std::string& shot)
    {
        const RgbImage before = CaptureScreen(x_);
        Tool({"key", "Down"});
        WaitForChange(before);
        Shot(shot);
        EXPECT_FALSE(MenuShown()) << "Down opened a menu";
        // Whatever it opened goes, for the next case.
        for (int i = 0; i < 3 && MenuShown(); ++i) {
            Tool({"key", "Escape"});
            WaitForMenu(false, 5s);
        }
    }

    Window other_ = 0;
};

// Alt+Tab to the other program and back, quickly, three times; then Alt
// held while the window manager gives the editor the keyboard, released
// there; then Alt pressed in the editor and released in the other program;
// then Alt held while the desktop takes the keyboard a moment. Each time
// Down reaches the library, not the menu bar.
TEST_F(ProgramSwitchJourney, AnAltOfASwitchBetweenProgramsLeavesTheMenuBarAlone)
{
    StartBesideAnotherProgram("program_switch_alt");
    for (int i = 0; i < 3; ++i) {
        AltTabTo(other_);
        AltTabTo(frame_);
    }
    ExpectDownOpensNoMenu("journey_switch_alt_tab");

    Tool({"windowactivate", "--sync", std::to_string(other_)});
    ASSERT_TRUE(WaitUntilActive(other_));
    Tool({"keydown", "alt"});
    Tool({"windowactivate", "--sync", std::to_string(frame_)});
    ASSERT_TRUE(WaitUntilActive(frame_));
    Tool({"keyup", "alt"});
    ExpectDownOpensNoMenu("journey_switch_alt_held_into_editor");

    Tool({"keydown", "alt"});
    Tool({"windowactivate", "--sync", std::to_string(other_)});
    ASSERT_TRUE(WaitUntilActive(other_));
    Tool({"keyup", "alt"});
    Tool({"windowactivate", "--sync", std::to_string(frame_)});
    ASSERT_TRUE(WaitUntilActive(frame_));
    ExpectDownOpensNoMenu("journey_switch_alt_held_out_of_editor");

    // The desktop takes the keyboard for a key of its own while Alt is held
    // here, as a window manager's Alt+Tab does that switches nowhere.
    Tool({"keydown", "alt"});
    XSync(x_, False);
    ASSERT_EQ(XGrabKeyboard(x_, DefaultRootWindow(x_), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    XUngrabKeyboard(x_, CurrentTime);
    XSync(x_, False);
    Tool({"keyup", "alt"});
    ExpectDownOpensNoMenu("journey_switch_alt_with_a_desktop_key");

    // A lone Alt in the editor still reaches the menu bar.
    Tool({"key", "alt"});
    Tool({"key", "Down"});
    EXPECT_TRUE(WaitForMenu(true)) << "Alt then Down did not open File";
    Tool({"key", "Escape", "Escape"});
    EXPECT_TRUE(WaitForMenu(false));
}

// With a menu open the bar follows the pointer: File opened by a click,
// the pointer moved onto Edit and on to Transfer opens each in turn, a
// click on Options opens it (the pointer on its way there opening it does
// not make that click a closing one) and a click on it again closes it. A
// drag from File released on Window's title leaves the bar following the
// pointer; a click outside the editor closes the menu.
TEST_F(ProgramSwitchJourney, WithAMenuOpenTheMenuBarFollowsThePointer)
{
    StartBesideAnotherProgram("menu_bar_pointer");
    // Each drop-down comes up below its title's left end: opened from its
    // key, it shows where the title is.
    std::vector<Area> below;
    for (const char* key : {"alt+f", "alt+e", "alt+t", "alt+o", "alt+w"}) {
        std::vector<Area> shown;
        Tool({"key", key});
        ASSERT_TRUE(test_support::WaitUntil(
            [&] {
                shown = ShownMenus();
                return shown.size() == 1;
            },
            kPatience, 50ms))
            << key << " opened no menu";
        below.push_back(shown[0]);
        Tool({"key", "Escape"});
        ASSERT_TRUE(WaitForMenu(false)) << "Escape left the menu of " << key;
    }
    enum : std::size_t
    {
        kFile,
        kEdit,
        kTransfer,
        kOptions,
        kWindow
    };
    // Inside a title, a little above the bottom of the bar.
    const auto title = [&](std::size_t index) {
        const int right = index + 1 < below.size() ? below[index + 1].x : below[index].x + 20;
        return std::vector<std::string>{std::to_string((below[index].x + right) / 2), std::to_string(below[0].y - 6)};
    };
    const auto moveTo = [&](std::size_t index) {
        std::vector<std::string> move{"mousemove", "--sync"};
        for (const std::string& coordinate : title(index))
            move.push_back(coordinate);
        Tool(move);
    };
    const auto clickOn = [&](std::size_t index) {
        moveTo(index);
        Tool({"click", "1"});
    };
    // Only that title's menu shows.
    const auto opens = [&](std::size_t index) {
        return test_support::WaitUntil(
            [&] {
                const std::vector<Area> shown = ShownMenus();
                return shown.size() == 1 && shown[0].x == below[index].x && shown[0].y == below[index].y;
            },
            kPatience, 50ms);
    };

    clickOn(kFile);
    ASSERT_TRUE(opens(kFile)) << "a click on File did not open it";
    Shot("journey_menu_bar_file_clicked");
    moveTo(kEdit);
    EXPECT_TRUE(opens(kEdit)) << "the pointer on Edit did not open it";
    Shot("journey_menu_bar_pointer_on_edit");
    moveTo(kTransfer);
    EXPECT_TRUE(opens(kTransfer)) << "the pointer on Transfer did not open it";
    clickOn(kOptions);
    EXPECT_TRUE(opens(kOptions)) << "a click on Options did not open it";
    Shot("journey_menu_bar_options_clicked");
    clickOn(kOptions);
    EXPECT_TRUE(WaitForMenu(false)) << "a click on the open title left its menu";

    moveTo(kFile);
    Tool({"mousedown", "1"});
    ASSERT_TRUE(opens(kFile)) << "a press on File did not open it";
    moveTo(kWindow);
    EXPECT_TRUE(opens(kWindow)) << "dragging onto Window did not open it";
    Shot("journey_menu_bar_dragged_to_window");
    // Released there, the menu stays and goes on following the pointer.
    Tool({"mouseup", "1"});
    moveTo(kOptions);
    EXPECT_TRUE(opens(kOptions)) << "the release on Window's title ended the menu";

    const RgbImage open = CaptureScreen(x_);
    Tool({"mousemove", "--sync", "1010", "750"});
    Tool({"click", "1"});
    EXPECT_TRUE(WaitForMenu(false)) << "a click outside the editor left the menu";
    // Once the editor has painted where the menu was.
    WaitForScreen(
        [&](const RgbImage& screen) { return Crop(screen, below[kOptions]).rgb != Crop(open, below[kOptions]).rgb; });
    Shot("journey_menu_bar_closed_by_a_click_outside");
}

std::string ManagerName(xvfb_test::WindowManager manager)
{
    switch (manager) {
    case xvfb_test::WindowManager::Icewm: return "icewm";
    case xvfb_test::WindowManager::Xfwm4: return "xfwm4";
    default: return "openbox";
    }
}

// One window manager's switcher gives up when it cannot grab the pointer.
class MenuSwitchJourney : public ProgramSwitchJourney, public testing::WithParamInterface<xvfb_test::WindowManager>
{
protected:
    MenuSwitchJourney() : ProgramSwitchJourney(GetParam()) {}
};

// File opened, then Alt+Tab to the other program: the first one switches,
// and the menu goes with the keyboard; Alt+Tab switches back, and Down then
// moves the library's selection: the Alt of that switch, still held as the
// editor gets the keyboard, leaves the menu bar alone.
TEST_P(MenuSwitchJourney, AMenuLeftOpenClosesAsAnotherProgramTakesTheKeyboard)
{
    const std::string manager = ManagerName(GetParam());
    StartBesideAnotherProgram("program_switch_open_menu_" + manager);
    Tool({"key", "alt+f"});
    ASSERT_TRUE(WaitForMenu(true)) << "File did not open";
    AltTabTo(other_);
    EXPECT_TRUE(WaitForMenu(false)) << "the menu stayed on the screen";
    Shot("journey_switch_menu_closed_" + manager);
    AltTabTo(frame_);
    ExpectDownOpensNoMenu("journey_switch_menu_back_" + manager);
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, MenuSwitchJourney,
                         testing::Values(xvfb_test::WindowManager::Openbox, xvfb_test::WindowManager::Icewm),
                         [](const testing::TestParamInfo<xvfb_test::WindowManager>& info) {
                             return ManagerName(info.param);
                         });

// A gesture of the mouse made with Alt held, under the window manager
// whose way with it the editor met.
struct AltGesture
{
    xvfb_test::WindowManager manager;
    const char* name;
    std::vector<std::string> gesture;  // xdotool's words
};

class AltWithTheMouseJourney : public ProgramSwitchJourney, public testing::WithParamInterface<AltGesture>
{
protected:
    AltWithTheMouseJourney() : ProgramSwitchJourney(GetParam().manager) {}
};

// Alt held over the gesture on the library, then released: `o` and Down
// then reach the library, not the menu bar. A lone Alt then `o` opens
// Options.
TEST_P(AltWithTheMouseJourney, AnAltUsedWithTheMouseLeavesTheMenuBarAlone)
{
    const AltGesture& made = GetParam();
    StartBesideAnotherProgram(std::string("alt_with_the_mouse_") + made.name);
    Tool({"mousemove", "--sync", "450", "350"});
    Tool({"keydown", "alt"});
    Tool(made.gesture);
    Tool({"keyup", "alt"});
    Tool({"key", "o"});
    ExpectDownOpensNoMenu(std::string("journey_alt_with_the_mouse_") + made.name);

    Tool({"key", "alt"});
    Tool({"key", "o"});
    EXPECT_TRUE(WaitForMenu(true)) << "a lone Alt then o did not open Options";
    Tool({"key", "Escape", "Escape"});
    EXPECT_TRUE(WaitForMenu(false));
}

// openbox keeps Alt with a click for itself; icewm passes the wheel on;
// xfwm4 with its compositor keeps both, with no sign to the editor but the
// server's raw report of the press.
INSTANTIATE_TEST_SUITE_P(EachWay, AltWithTheMouseJourney,
                         testing::Values(AltGesture{xvfb_test::WindowManager::Openbox, "click", {"click", "1"}},
                                         AltGesture{xvfb_test::WindowManager::Icewm, "wheel", {"click", "5"}},
                                         AltGesture{xvfb_test::WindowManager::Xfwm4, "xfwm4_click", {"click", "1"}},
                                         AltGesture{xvfb_test::WindowManager::Xfwm4, "xfwm4_wheel", {"click", "5"}}),
                         [](const testing::TestParamInfo<AltGesture>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_test
