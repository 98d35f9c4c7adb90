// The editor beside another program under a window manager: Alt+Tab there
// and back leaves the menu bar alone, and a menu left open closes as the
// other program takes the keyboard, under each window manager.
#include "desktop_editor_fixture.h"
#include "support/WaitUntil.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <string>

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
        const std::vector<long> active = PropertyLongs(x_, DefaultRootWindow(x_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
        return active.size() == 1 ? static_cast<Window>(active[0]) : 0;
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

    // Whether one of the editor's menus shows: an unmanaged window of the
    // editor's on the screen.
    bool MenuShown()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) != 0)
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes attributes{};
                XClassHint kind{};
                if (XGetWindowAttributes(x_, children[i], &attributes) == 0 || !attributes.override_redirect ||
                    attributes.map_state != IsViewable || XGetClassHint(x_, children[i], &kind) == 0)
                    continue;
                shown = kind.res_name != nullptr && std::string(kind.res_name) == "vq700z-editor";
                XFree(kind.res_name);
                XFree(kind.res_class);
            }
        if (children != nullptr)
            XFree(children);
        return shown;
    }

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

std::string ManagerName(xvfb_test::WindowManager manager)
{
    return manager == xvfb_test::WindowManager::Icewm ? "icewm" : "openbox";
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

}  // namespace
}  // namespace desktop_test
