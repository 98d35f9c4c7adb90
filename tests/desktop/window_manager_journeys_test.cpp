// The editor on a desktop with a window manager, as its users have one: the
// windows the main window owns stay above it and answer the mouse, the exit
// chain's boxes answer it one after another, keys reach the library as soon
// as a dialog goes, a window manager that never maps a window does not
// hold the editor, and one that wakes late frames it where it was put.
// The device's headers come before X11's, whose macros clash with their names.
#include "support/DeviceMemory.h"
#include "support/SimulatorProcess.h"
#include "support/WaitUntil.h"

#include "desktop_editor_fixture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <functional>
#include <string>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

class DeviceMemoryImage : public DeviceSimulatorCore
{
public:
    DeviceMemoryImage() : DeviceSimulatorCore([](const Bytes&) {}) {}
};

// The names of the atoms a window's property lists.
std::vector<std::string> AtomNames(Display* x, Window window, const char* property)
{
    std::vector<std::string> names;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, 1024, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32)
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(x, reinterpret_cast<const Atom*>(data)[i]);
            names.emplace_back(name != nullptr ? name : "");
            if (name != nullptr)
                XFree(name);
        }
    if (data != nullptr)
        XFree(data);
    return names;
}

bool Lists(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The functions the window's Motif hints allow, or all when it sets none.
long MotifFunctions(Display* x, Window window)
{
    long functions = 1;  // all
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom hints = XInternAtom(x, "_MOTIF_WM_HINTS", False);
    if (XGetWindowProperty(x, window, hints, 0, 5, False, hints, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 2 && (reinterpret_cast<const long*>(data)[0] & 1))
        functions = reinterpret_cast<const long*>(data)[1];
    if (data != nullptr)
        XFree(data);
    return functions;
}

// Where a button of a message box with `count` buttons is: one row,
// centred at the bottom, 83 pixels from one middle to the next.
Point BoxButton(const Area& box, int index, int count)
{
    return {box.x + box.width / 2 + (2 * index - (count - 1)) * 83 / 2, box.y + box.height - 25};
}

class WindowManagerJourney : public JourneyInFolder
{
protected:
    WindowManagerJourney() : JourneyInFolder("window_manager_journey") {}

    // The editor with an untitled library window, its ports the simulator's
    // when one runs.
    void StartWithLibrary(const std::string& name, bool onDevice = false)
    {
        std::map<std::string, std::string> ports;
        std::vector<std::string> environment;
        if (onDevice) {
            ports = {{"MidiInDevice", "VQ-700Z In"}, {"MidiOutDevice", "VQ-700Z Out"}};
            environment = {"VQ_MIDI_BACKEND=bridge", "VQ_MIDI_BRIDGE_SOCKET=" + device_.SocketPath()};
        }
        editor_ = StartEditor(MakeRegistry(name, 0, 0, 1000, 700, {}, ports),
                              fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"), environment);
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        strip_ = WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo);
        ASSERT_TRUE(strip_.has_value()) << "no library window is shown";
    }

    // A window the frame owns, as the window manager must know it: a dialog
    // of the frame's, modal, offering neither minimise nor maximise, with
    // the program's icon.
    void ExpectOwnedDialog(Window dialog)
    {
        const std::vector<long> icon = PropertyLongs(x_, dialog, "_NET_WM_ICON", XA_CARDINAL);
        EXPECT_EQ(icon, PropertyLongs(x_, frame_, "_NET_WM_ICON", XA_CARDINAL)) << "not the program's icon";
        EXPECT_GT(icon.size(), 2u) << "no icon";
        Window owner = 0;
        EXPECT_NE(XGetTransientForHint(x_, dialog, &owner), 0) << "no owner for the window manager";
        EXPECT_EQ(owner, frame_);
        EXPECT_EQ(AtomNames(x_, dialog, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
        EXPECT_TRUE(Lists(AtomNames(x_, dialog, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
        const long minimise = 1L << 3;
        const long maximise = 1L << 4;
        EXPECT_EQ(MotifFunctions(x_, dialog) & (1 | minimise | maximise), 0) << "minimise or maximise offered";
        const std::vector<std::string> allowed = AtomNames(x_, dialog, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_FALSE(Lists(allowed, "_NET_WM_ACTION_MAXIMIZE_HORZ") || Lists(allowed, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    }

    // A click on the main window beside the dialog, as a user's who looks
    // for something there: the dialog stays above it, painted.
    void ClickBesideAndExpectAbove(Window dialog, const std::string& shot)
    {
        const std::optional<Area> frame = AreaOf(frame_);
        ASSERT_TRUE(frame.has_value());
        Click({frame->x + 30, frame->y + frame->height - 30});
        const auto above = [&] {
            const std::vector<Window> stack = ShownWindows("");
            const auto dialogAt = std::find(stack.begin(), stack.end(), dialog);
            const auto frameAt = std::find(stack.begin(), stack.end(), frame_);
            const std::optional<Area> area = AreaOf(dialog);
            return dialogAt != stack.end() && frameAt != stack.end() && dialogAt > frameAt && area &&
                   KindOfDialog(Crop(CaptureScreen(x_), *area)).has_value();
        };
        // Held for a while: a window manager raises a clicked window at once.
        const bool stays = !test_support::WaitUntil([&] { return !above(); }, 5s, 200ms);
        Shot(shot);
        const std::optional<Area> area = AreaOf(dialog);
        ASSERT_TRUE(area.has_value()) << "the dialog went away before its button was clicked";
        EXPECT_TRUE(stays) << "the dialog went behind the main window";
        // The dialog with the window manager's frame, for the gallery.
        const fs::path gallery = fs::path(VQ_TEST_OUTPUT_DIR) / "gallery";
        fs::create_directories(gallery);
        EXPECT_TRUE(SavePng(Crop(CaptureScreen(x_), FramedArea(x_, dialog, *area)), gallery / (shot + ".png")));
    }

    // An owned window once it shows: the frame's dialog to the window
    // manager, above the frame after a click there, and gone at a click on
    // the button that `button` finds in its area.
    void CheckOwnedWindow(Window dialog, const std::string& name, const std::function<Point(const Area&)>& button)
    {
        ASSERT_NE(dialog, 0u) << "no " << name;
        ExpectOwnedDialog(dialog);
        ClickBesideAndExpectAbove(dialog, "journey_wm_" + name);
        ClickButton(dialog, button);
    }

    void ClickButton(Window window, const std::function<Point(const Area&)>& button)
    {
        const std::optional<Area> area = AreaOf(window);
        ASSERT_TRUE(area.has_value()) << "the window went before its button was clicked";
        Click(button(*area));
        EXPECT_TRUE(WaitUntilGone(window)) << "the button did not answer the click";
    }

    // The library is changed: its first program initialised, as the
    // Delete key asks and Return confirms.
    void ChangeLibrary()
    {
        Keys(frame_, {"Delete"});
        const Window question = WaitForWindow("", kPatience, frame_);
        ASSERT_NE(question, 0u) << "Delete asked nothing";
        ASSERT_TRUE(Answer(question, "Return")) << "the question stayed";
    }

    SimulatorProcess device_{VQ_DEVICE_SIMULATOR};
    std::optional<Point> strip_;
};

TEST_F(WindowManagerJourney, EachOwnedWindowStaysAboveTheMainWindowAndAnswersTheMouse)
{
    DeviceMemoryImage memory;
    FillFreshDeviceMemory(memory);
    ASSERT_TRUE(SaveDeviceMemory(device_.MemoryPath(), memory));
    // At a tenth of a cable's pace the receive shows its progress long enough.
    ASSERT_TRUE(device_.Start({"--byte-rate", "312"}));
    StartWithLibrary("window_manager_owned", true);

    // The file dialog and Preferences, each with Cancel at the bottom right.
    Keys(frame_, {"ctrl+o"});
    ASSERT_NO_FATAL_FAILURE(
        CheckOwnedWindow(WaitForWindow("^Open$", kPatience, frame_), "file_dialog", [](const Area& a) {
            return Point{a.x + a.width - 53, a.y + a.height - 25};
        }));
    ChooseMenuItem(frame_, {"alt+o", "p"});
    ASSERT_NO_FATAL_FAILURE(
        CheckOwnedWindow(WaitForWindow("^Preferences$", kPatience, frame_), "preferences", [](const Area& a) {
            return Point{a.x + a.width - 50, a.y + a.height - 21};
        }));

    // A message box, the receive's question, answered OK; then the progress
    // dialog, its one button Cancel.
    const std::string title = ExactTitle(InterfaceText("en_US.UTF-8", "TitleReceiveAll"));
    ChooseMenuItem(frame_, {"alt+t", "Return"});
    ASSERT_NO_FATAL_FAILURE(CheckOwnedWindow(WaitForDialog(title, DialogKind::MessageBox), "message_box",
                                             [](const Area& a) { return BoxButton(a, 0, 2); }));
    ASSERT_NO_FATAL_FAILURE(CheckOwnedWindow(WaitForDialog(title, DialogKind::Progress), "progress",
                                             [](const Area& a) { return BoxButton(a, 0, 1); }));
    const Window stopped = WaitForDialog(title, DialogKind::MessageBox);
    ASSERT_NE(stopped, 0u) << "the stopped receive said nothing";
    ClickButton(stopped, [](const Area& a) { return BoxButton(a, 0, 1); });
    EXPECT_EQ(editor_->Wait(1s), -1) << "the editor kept running";
}

// Two changed libraries at File > Exit: No for the first, Cancel for the
// second, both by the mouse, keep the editor running with both; leaving
// again asks about both once more.
TEST_F(WindowManagerJourney, NoForTheFirstLibraryAndCancelForTheSecondKeepTheEditorWithBoth)
{
    StartWithLibrary("window_manager_exit_chain");
    ChangeLibrary();
    ChooseMenuItem(frame_, {"ctrl+n"});
    ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value());
    ChangeLibrary();

    ChooseMenuItem(frame_, {"alt+f", "x"});
    const Window first = WaitForDialog("^Confirm$", DialogKind::MessageBox);
    ASSERT_NE(first, 0u) << "leaving did not ask about the first library";
    Shot("journey_wm_exit_first");
    ClickButton(first, [](const Area& a) { return BoxButton(a, 1, 3); });
    const Window second = WaitForDialog("^Confirm$", DialogKind::MessageBox);
    ASSERT_NE(second, 0u) << "leaving did not ask about the second library";
    Shot("journey_wm_exit_second");
    ClickButton(second, [](const Area& a) { return BoxButton(a, 2, 3); });
    EXPECT_EQ(editor_->Wait(2s), -1) << "Cancel ended the editor";

    ChooseMenuItem(frame_, {"alt+f", "x"});
    for (const char* which : {"first", "second"}) {
        const Window again = WaitForDialog("^Confirm$", DialogKind::MessageBox);
        ASSERT_NE(again, 0u) << "the " << which << " library was not asked about again";
        Keys(again, {"Tab", "Return"});
        ASSERT_TRUE(WaitUntilGone(again)) << "No did not end the question";
    }
    EXPECT_EQ(editor_->Wait(kPatience), 0);
}

// Keys typed as soon as a dialog closed by the mouse go to the library
// window that was active before it opened: Ctrl+W closes it.
TEST_F(WindowManagerJourney, KeysAfterADialogReachTheWindowActiveBeforeIt)
{
    StartWithLibrary("window_manager_keys_after");
    ChooseMenuItem(frame_, {"alt+o", "p"});
    const Window preferences = WaitForWindow("^Preferences$", kPatience, frame_);
    ASSERT_NE(preferences, 0u) << "no preferences";
    const std::optional<Area> area = AreaOf(preferences);
    ASSERT_TRUE(area.has_value());
    // The main window clicked first, as a user looking for something there.
    const std::optional<Area> frame = AreaOf(frame_);
    ASSERT_TRUE(frame.has_value());
    Click({frame->x + 30, frame->y + frame->height - 30});
    Tool({"mousemove", "--sync", std::to_string(area->x + area->width - 50),
          std::to_string(area->y + area->height - 21)});
    // The click and the keys at once, with nothing that moves the focus between.
    Tool({"click", "1", "key", "ctrl+w"});
    EXPECT_TRUE(WaitUntilGone(preferences)) << "Cancel did not answer the click";
    const RgbImage strip = LoadSkinBitmap("BG_PageSelect");
    const RgbImage after = WaitForScreen(
        [&](const RgbImage& screen) { return !ShowsAt(screen, strip, *strip_, kStripFreeFrom, kStripFreeTo); });
    Shot("journey_wm_keys_after_dialog");
    EXPECT_FALSE(ShowsAt(after, strip, *strip_, kStripFreeFrom, kStripFreeTo))
        << "Ctrl+W did not reach the library window";
    EXPECT_EQ(editor_->Wait(1s), -1) << "the editor kept running";
}

// A window manager that takes the screen and maps no window for a long
// while: the editor still starts, shows its window once it is mapped, and
// hears the desktop's request to close.
class StalledWindowManager : public EditorOnDesktop
{
protected:
    StalledWindowManager() : EditorOnDesktop("1024x768x24", xvfb_test::WindowManager::Bare) {}

    // The editor's main window, shown or not; 0 when none came in time.
    Window WaitForAnyFrame()
    {
        Window found = 0;
        test_support::WaitUntil(
            [&] {
                Window root = 0;
                Window parent = 0;
                Window* children = nullptr;
                unsigned count = 0;
                if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count) != 0)
                    for (unsigned i = 0; i < count && found == 0; ++i) {
                        char* name = nullptr;
                        if (XFetchName(x_, children[i], &name) != 0 && name != nullptr && std::string(name) == kTitle)
                            found = children[i];
                        if (name != nullptr)
                            XFree(name);
                    }
                if (children != nullptr)
                    XFree(children);
                return found != 0;
            },
            kPatience);
        return found;
    }

    // Whether the editor answers the desktop's ping, which only its running
    // event loop does, to the manager that redirects the root's events.
    bool AnswersPing(Display* manager, Window frame)
    {
        const Atom ping = XInternAtom(x_, "_NET_WM_PING", False);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = frame;
        event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(ping);
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = static_cast<long>(frame);
        XSendEvent(x_, frame, False, NoEventMask, &event);
        XFlush(x_);
        return test_support::WaitUntil(
            [&] {
                while (XPending(manager) > 0) {
                    XEvent answer{};
                    XNextEvent(manager, &answer);
                    if (answer.type == ClientMessage && answer.xclient.data.l[0] == static_cast<long>(ping))
                        return true;
                }
                return false;
            },
            kPatience);
    }
};

TEST_F(StalledWindowManager, AMainWindowLeftUnmappedDoesNotHoldTheEditor)
{
    // Its own connection redirects every map to it, and it answers none.
    Display* manager = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(manager, nullptr);
    XSelectInput(manager, DefaultRootWindow(manager), SubstructureRedirectMask);
    XSync(manager, False);

    auto editor = StartEditor(MakeRegistry("window_manager_stalled", 0, 0, 1000, 700));
    ASSERT_TRUE(editor->Started());
    const Window frame = WaitForAnyFrame();
    ASSERT_NE(frame, 0u) << "the main window was not made";
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(x_, frame, &attributes), 0);
    EXPECT_EQ(attributes.map_state, IsUnmapped) << "the stalled manager mapped it";
    EXPECT_TRUE(AnswersPing(manager, frame)) << "the editor waits for the map";
    // The manager wakes and maps it at last: the editor shows it and goes on.
    XMapWindow(manager, frame);
    XSync(manager, False);
    EXPECT_NE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo), std::nullopt)
        << "the library window did not show once mapped";
    RequestClose(frame);
    EXPECT_EQ(editor->Wait(kPatience), 0) << "the editor waited for the map";
    XCloseDisplay(manager);
}

// A window manager that is stopped while the editor starts, for longer
// than the editor waits for it, and then wakes: it frames and maps the
// main window, which comes up where it was left and is kept there.
class LateWindowManager : public StalledWindowManager
{
protected:
    // openbox on the server, stopped once it has taken the screen.
    void StartStoppedManager()
    {
        const std::string openbox = xvfb_test::FindProgram("openbox");
        ASSERT_FALSE(openbox.empty()) << "openbox is not installed (scripts/install-deps.sh installs it)";
        // The shell says the number of the process it becomes.
        manager_ = std::make_unique<xvfb_test::ChildProcess>(
            std::vector<std::string>{
                "/bin/sh", "-c", "echo $$; exec " + openbox + " --sm-disable --config-file /etc/xdg/openbox/rc.xml"},
            std::vector<std::string>{"DISPLAY=" + server_->Display()}, true);
        managerPid_ = std::stoi("0" + manager_->ReadLine(kPatience));
        ASSERT_GT(managerPid_, 0) << "openbox did not start";
        // Up and running once it frames a window: stopped while it starts,
        // it would not take the editor's window on waking.
        const Window probe = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(x_, probe);
        XFlush(x_);
        test_support::WaitUntil([&] { return PropertyLongs(x_, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4; },
                                kPatience, 50ms);
        ASSERT_EQ(PropertyLongs(x_, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).size(), 4u) << "openbox did not start";
        XDestroyWindow(x_, probe);
        XSync(x_, False);
        ASSERT_TRUE(manager_->StopOutsideServerGrab(server_->Display())) << "openbox kept the server";
    }

    void TearDown() override
    {
        if (managerPid_ > 0)
            kill(managerPid_, SIGCONT);
        manager_.reset();
        StalledWindowManager::TearDown();
    }

    std::unique_ptr<xvfb_test::ChildProcess> manager_;
    pid_t managerPid_ = 0;
};

TEST_F(LateWindowManager, AManagerThatWakesLateFramesTheMainWindowWhereItWasLeft)
{
    StartStoppedManager();
    const fs::path registry = MakeRegistry("window_manager_late", 100, 100, 800, 560);
    auto editor = StartEditor(registry);
    ASSERT_TRUE(editor->Started());
    const Window frame = WaitForAnyFrame();
    ASSERT_NE(frame, 0u) << "the main window was not made";
    // The editor runs its loop without the manager: it answers a ping.
    Display* listener = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(listener, nullptr);
    XSelectInput(listener, DefaultRootWindow(listener), SubstructureNotifyMask);
    XSync(listener, False);
    EXPECT_TRUE(AnswersPing(listener, frame)) << "the editor waits for the stopped manager";
    XCloseDisplay(listener);

    ASSERT_EQ(kill(managerPid_, SIGCONT), 0);
    EXPECT_NE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, 600), std::nullopt)
        << "the library window did not show once framed";
    test_support::WaitUntil([&] { return WindowOrigin(frame) == Point{100, 100}; }, kPatience);
    const Point inside = WindowOrigin(frame);
    EXPECT_EQ(inside.x, 100) << "the inside is not where it was left";
    EXPECT_EQ(inside.y, 100);
    EXPECT_EQ(PropertyLongs(x_, frame, "_NET_FRAME_EXTENTS", XA_CARDINAL).size(), 4u) << "not framed";
    EXPECT_TRUE(SavePng(CaptureScreen(x_), fs::path(VQ_TEST_OUTPUT_DIR) / "journey_wm_late.png"));

    RequestClose(frame);
    EXPECT_EQ(editor->Wait(kPatience), 0);
    const auto saved = ReadSettingsDwords(registry);
    EXPECT_EQ(saved.at("MainWindowX"), 100) << "kept where it was left";
    EXPECT_EQ(saved.at("MainWindowY"), 100);
}

}  // namespace
}  // namespace desktop_test
