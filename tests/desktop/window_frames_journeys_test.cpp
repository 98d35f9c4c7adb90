// The editor's windows as a window manager frames them: where they come
// back, which one the user works in once another one closes, and whether
// a message box's caption shows whole in its title bar.
// The device's headers come before X11's, whose macros clash with their names.
#include "support/SimulatorProcess.h"
#include "support/WaitUntil.h"

#include "desktop_editor_fixture.h"
#include "platform/src/gdi/text_layout.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace desktop_test {

// Where a window is, as a failure says it.
void PrintTo(const Point& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

bool IsMaximized(Display* x, Window window)
{
    const std::vector<long> states = PropertyLongs(x, window, "_NET_WM_STATE", XA_ATOM);
    const long vertical = static_cast<long>(XInternAtom(x, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    return std::find(states.begin(), states.end(), vertical) != states.end();
}

// What the user left and the editor keeps: the main window's place and
// inside size, and the tool windows' places inside it.
using Kept = std::map<std::string, long>;
Kept KeptPlaces(const fs::path& registry)
{
    const auto saved = ReadSettingsDwords(registry);
    Kept kept;
    for (const char* name : {"MainWindowX", "MainWindowY", "MainWindowWidth", "MainWindowHeight", "StatusLogWindowX",
                             "StatusLogWindowY", "MidiMonitorWindowX", "MidiMonitorWindowY"})
        kept[name] = saved.at(name);
    return kept;
}

class WindowFramesJourney : public JourneyInFolder
{
protected:
    WindowFramesJourney() : JourneyInFolder("window_frames_journey") {}

    // The editor up, with its first library window painted.
    void Start(const fs::path& registry, const std::string& name, const std::vector<std::string>& environment = {})
    {
        editor_ = StartEditor(registry, fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"), environment);
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        ASSERT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, 600).has_value())
            << "no library window is shown";
    }

    void Exit()
    {
        ChooseMenuItem(frame_, {"alt+f", "x"});
        EXPECT_EQ(editor_->Wait(kPatience), 0);
    }

    // The window with the frame the window manager draws around it.
    Area FramedArea(Window window)
    {
        const Point inside = WindowOrigin(window);
        XWindowAttributes size{};
        XGetWindowAttributes(x_, window, &size);
        return desktop_test::FramedArea(x_, window, {inside.x, inside.y, size.width, size.height});
    }

    void ExpectOnTheScreen(const Area& framed)
    {
        EXPECT_GE(framed.x, 0);
        EXPECT_GE(framed.y, 0);
        EXPECT_LE(framed.x + framed.width, kScreenWidth) << "the main window reaches past the screen's right";
        EXPECT_LE(framed.y + framed.height, kScreenHeight) << "the main window hangs below the screen";
    }

    // A box other than the one before, once it shows and holds still.
    Window WaitForBox(Window before)
    {
        Window box = 0;
        const auto other = [&] {
            for (const Window window : ShownWindows(""))
                if (window != frame_ && window != before) {
                    box = window;
                    return true;
                }
            return false;
        };
        if (!test_support::WaitUntil(other, kPatience))
            return 0;
        WaitForScreen([](const RgbImage&) { return true; });
        return box;
    }

    // The window manager's own way to maximise: a double click on the title bar.
    void Maximize()
    {
        const Area framed = FramedArea(frame_);
        const Point inside = WindowOrigin(frame_);
        Click({framed.x + framed.width / 2, (framed.y + inside.y) / 2}, 2);
        ASSERT_TRUE(test_support::WaitUntil([&] { return IsMaximized(x_, frame_); }, kPatience))
            << "the main window was not maximised";
        WaitForScreen([&](const RgbImage&) { return WindowOrigin(frame_).y < inside.y; });
    }
};

// Twice started and left without moving anything, the main window and the
// tool windows come back where they were: from a place the user left, from
// a maximised main window and from a main window as large as the screen.
TEST_F(WindowFramesJourney, WindowsComeBackWhereTheyWereLeft)
{
    struct Case
    {
        const char* name;
        int x, y, width, height;
        bool maximized;  // by the user in the first run
    };
    const Case cases[] = {
        {"placed", 100, 100, 800, 560, false},
        {"maximized", 60, 80, 760, 520, true},
        {"screen_sized", 0, 0, kScreenWidth, kScreenHeight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Log at the bottom of the main window, the MIDI monitor at its top.
        const fs::path registry = MakeRegistry(std::string("window_places_") + c.name, c.x, c.y, c.width, c.height,
                                               {{"StatusLogWindowShow", 1},
                                                {"StatusLogWindowX", 150},
                                                {"StatusLogWindowY", c.height - 203},
                                                {"MidiMonitorWindowShow", 1},
                                                {"MidiMonitorWindowX", 20},
                                                {"MidiMonitorWindowY", 10}});
        std::optional<Point> firstInside;
        std::optional<Kept> firstKept;
        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE("start " + std::to_string(run));
            const std::string name = std::string("journey_window_places_") + c.name + "_" + std::to_string(run);
            Start(registry, name);
            const Point inside = WindowOrigin(frame_);
            ExpectOnTheScreen(FramedArea(frame_));
            Shot(name);
            if (firstInside)
                EXPECT_EQ(inside, *firstInside) << "the main window moved";
            else
                firstInside = inside;
            if (c.maximized && run == 1) {
                Maximize();
                Shot(name + "_maximized");
            }
            Exit();
            const Kept kept = KeptPlaces(registry);
            if (firstKept)
                EXPECT_EQ(kept, *firstKept);
            else
                firstKept = kept;
            EXPECT_EQ(kept.at("MainWindowX"), inside.x) << "kept as it showed";
            EXPECT_EQ(kept.at("MainWindowY"), inside.y);
        }
        if (c.width < kScreenWidth) {
            EXPECT_EQ(*firstInside, (Point{c.x, c.y})) << "the saved place is the main window's inside";
        }
        EXPECT_EQ(firstKept->at("StatusLogWindowY"), firstKept->at("MainWindowHeight") - 203)
            << "the Log stays at the bottom";
        fs::remove_all(registry);
    }
}

// With two library windows and the Log above them, Close Window on the
// active library window hands the work to the other one: its Transfer menu
// answers, and the next Close Window closes it, not the Log.
TEST_F(WindowFramesJourney, ClosingALibraryWindowLeavesTheOtherOneActiveNotTheLog)
{
    // The Log below the library windows' page strip.
    const fs::path registry = MakeRegistry(
        "window_close_active", 0, 0, 1000, 700,
        {{"StatusLogWindowShow", 1}, {"StatusLogWindowX", 0}, {"StatusLogWindowY", 400}, {"AutoDumpEnabled", 0}});
    Start(registry, "journey_close_window");
    // The new window opens over the first one: the first shows another
    // program chosen, so that each step shows.
    for (const char* key : {"Down", "ctrl+n", "ctrl+w"}) {
        const RgbImage before = CaptureScreen(x_);
        Keys(frame_, {key});
        WaitForChange(before);
    }
    Shot("journey_close_window_one_left");

    ChooseMenuItem(frame_, {"alt+t", "Return"});
    const Window question = WaitForWindow("^Receive All Data$", kPatience, frame_);
    EXPECT_NE(question, 0u) << "Transfer > Receive All Data did not answer: the library window is not active";
    if (question != 0) {
        Shot("journey_close_window_transfer");
        EXPECT_TRUE(Answer(question, "Escape"));
    }
    Exit();
    fs::remove_all(registry);
}

// The Log opened, then the MIDI monitor at the same place: the monitor
// shows over the Log; then a click on the library window the two cover
// brings its whole page strip above them.
TEST_F(WindowFramesJourney, TheMonitorOpensOverTheLogAndAClickedLibraryWindowComesAboveThem)
{
    const fs::path registry = MakeRegistry("tool_windows_stack", 0, 0, 1000, 700, {{"AutoDumpEnabled", 0}});
    Start(registry, "journey_tool_windows");
    const RgbImage strip = LoadSkinBitmap("BG_PageSelect");
    const std::optional<Point> stripPlace = WaitForPicture(strip, kStripFreeFrom, 300);
    ASSERT_TRUE(stripPlace.has_value());
    // The pages' titles, at the same place on both: neither text lines nor the logo reach them.
    const RgbImage logTitle = Crop(LoadSkinBitmap("BG_StatusLog"), {14, 38, 48, 22});
    const RgbImage monitorTitle = Crop(LoadSkinBitmap("BG_MidiMonitor"), {14, 38, 152, 22});

    ChooseMenuItem(frame_, {"alt+w", "l"});
    const std::optional<Point> log = WaitForPicture(logTitle, 0, logTitle.width);
    ASSERT_TRUE(log.has_value()) << "the Log did not show";
    Shot("journey_tool_windows_log");
    EXPECT_FALSE(FindOnScreen(CaptureScreen(x_), strip, kStripFreeFrom, kStripFreeTo).has_value())
        << "the Log does not cover the library window's page strip, so the click below shows nothing";

    ChooseMenuItem(frame_, {"alt+w", "m"});
    const std::optional<Point> monitor = WaitForPicture(monitorTitle, 0, monitorTitle.width);
    Shot("journey_tool_windows_monitor");
    EXPECT_TRUE(monitor.has_value()) << "the MIDI monitor opened under the Log";
    if (monitor) {
        EXPECT_EQ(*monitor, *log) << "both open at the same place";
    }
    EXPECT_FALSE(FindOnScreen(CaptureScreen(x_), logTitle, 0, logTitle.width).has_value()) << "the Log shows over it";

    // On the strip's free part, left of the tools.
    Click({stripPlace->x + kStripFreeFrom + 40, stripPlace->y + kStripHeight / 2});
    EXPECT_TRUE(WaitForPicture(strip, kStripFreeFrom, kStripFreeTo).has_value())
        << "the clicked library window stays under the tools";
    Shot("journey_tool_windows_library_clicked");
    Exit();
    fs::remove_all(registry);
}

// The user makes the main window smaller than it goes: the window manager
// stops it at the smallest size the editor gives it, the one a start opens
// it at, so it comes back at the size it was left with its whole menu bar.
TEST_F(WindowFramesJourney, TheSmallestMainWindowIsTheSameRunningAndAtAStart)
{
    struct Case
    {
        const char* name;
        const char* locale;  // the wider menu titles are Japanese
        int width, height;   // asked for by the user
    };
    const Case cases[] = {{"a_little_small", "en_US.UTF-8", 300, 200}, {"tiny", "ja_JP.UTF-8", 60, 30}};
    for (const Case& c : cases) {
        const std::string name = std::string("smallest_") + c.name;
        SCOPED_TRACE(name);
        const std::vector<std::string> locale = {std::string("LC_ALL=") + c.locale};
        const fs::path registry = MakeRegistry(name, 100, 100, 800, 560);
        Start(registry, "journey_" + name, locale);
        XSizeHints hints{};
        long given = 0;
        ASSERT_NE(XGetWMNormalHints(x_, frame_, &hints, &given), 0);
        ASSERT_TRUE(hints.flags & PMinSize) << "no smallest size for the window manager";
        Tool({"windowsize", std::to_string(frame_), std::to_string(c.width), std::to_string(c.height)});
        test_support::WaitUntil(
            [&] {
                const std::optional<Area> left = AreaOf(frame_);
                return !left || left->width <= std::max(c.width, hints.min_width);
            },
            kPatience);
        WaitForScreen([](const RgbImage&) { return true; });
        const std::optional<Area> left = AreaOf(frame_);
        ASSERT_TRUE(left.has_value());
        EXPECT_EQ(left->width, std::max(c.width, hints.min_width));
        EXPECT_EQ(left->height, std::max(c.height, hints.min_height));
        Shot("journey_" + name);
        Exit();

        // Too small to show the library's page strip: the screen once the
        // menu bar is painted and it holds still.
        editor_ = StartEditor(registry, fs::path(VQ_TEST_OUTPUT_DIR) / ("journey_" + name + "_again.log"), locale);
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        const Point inside = WindowOrigin(frame_);
        WaitForScreen([&](const RgbImage& screen) { return !IsColour(screen.At(inside.x + 4, inside.y + 4), 0); });
        const std::optional<Area> again = AreaOf(frame_);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->width, left->width) << "a start opens it at another size than it was left";
        EXPECT_EQ(again->height, left->height);
        Shot("journey_" + name + "_again");
        Exit();
        fs::remove_all(registry);
    }
}

// Each message box shows its caption whole in the title bar, beside the
// window manager's icon and buttons, in English and Japanese: the box is
// at least as wide as the caption in a bold face of the title's size and
// six times the title bar's height, for its icon, three buttons and the
// padding between them. The boxes, framed, are kept in the gallery.
TEST_F(WindowFramesJourney, MessageBoxCaptionsShowWholeInEachLanguage)
{
    struct Step
    {
        const char* name;
        std::vector<std::string> open;  // none: the box that follows the one before
        const char* dismiss;
    };
    // A receive from a device that does not answer asks first and ends
    // with a one-word box under the transfer's caption; the cleared program
    // makes closing the window ask for saving.
    const Step steps[] = {
        {"receive_question", {"alt+t", "Return"}, "Return"},
        {"receive_timeout", {}, "Return"},
        {"initialize_question", {"Delete"}, "Return"},
        {"save_question", {"ctrl+w"}, "Escape"},
    };
    const fs::path gallery = fs::path(VQ_TEST_OUTPUT_DIR) / "gallery";
    fs::create_directories(gallery);
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        SimulatorProcess device(VQ_DEVICE_SIMULATOR);
        ASSERT_TRUE(device.Start({"--fault", "silent"}));
        const fs::path registry = MakeRegistry(std::string("captions_") + language, 0, 0, 1000, 700, {},
                                               {{"MidiInDevice", "VQ-700Z In"}, {"MidiOutDevice", "VQ-700Z Out"}});
        Start(registry, std::string("captions_") + language,
              {"VQ_MIDI_BACKEND=bridge", "VQ_MIDI_BRIDGE_SOCKET=" + device.SocketPath(),
               std::string("LC_ALL=") + (language == std::string("en") ? "en_US.UTF-8" : "ja_JP.UTF-8")});
        Window box = 0;
        std::string caption;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.open.empty())  // the transfer's last word, after its progress
                box = WaitForDialog(ExactTitle(caption), DialogKind::MessageBox);
            else {
                if (step.open.front().starts_with("alt+"))
                    ChooseMenuItem(frame_, step.open);
                else
                    Keys(frame_, step.open);
                box = WaitForBox(box);
            }
            ASSERT_NE(box, 0u) << "the box did not come up";
            const Area framed = FramedArea(box);
            const int titleHeight = WindowOrigin(box).y - framed.y;
            caption = TitleOf(x_, box);
            EXPECT_FALSE(caption.empty());
            EXPECT_GE(framed.width, platform::gdi::TextWidth(platform::gdi::kCaptionFont, caption) + 6 * titleHeight)
                << caption;
            EXPECT_GE(framed.x, 0);
            EXPECT_LE(framed.x + framed.width, kScreenWidth);
            EXPECT_TRUE(SavePng(Crop(CaptureScreen(x_), framed),
                                gallery / (std::string("caption_") + step.name + "_" + language + ".png")));
            EXPECT_TRUE(Answer(box, step.dismiss));
        }
        // The library is left modified: the editor is ended as the test lets it go.
        editor_.reset();
        fs::remove_all(registry);
    }
}

}  // namespace
}  // namespace desktop_test
