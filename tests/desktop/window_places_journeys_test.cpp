// Where the editor's windows come back under a window manager, and which
// window the user works in once another one closes.
#include "desktop_editor_fixture.h"

#include <X11/Xatom.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <thread>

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

// The 32-bit items of a window's property; empty when it has none.
std::vector<long> Longs(Display* x, Window window, const char* property, Atom type)
{
    std::vector<long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, 1024, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

bool IsMaximized(Display* x, Window window)
{
    const std::vector<long> states = Longs(x, window, "_NET_WM_STATE", XA_ATOM);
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

class WindowPlacesJourney : public JourneyInFolder
{
protected:
    WindowPlacesJourney() : JourneyInFolder("window_places_journey") {}

    // The editor up, with its first library window painted.
    void Start(const fs::path& registry, const std::string& name)
    {
        editor_ = StartEditor(registry, fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"));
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

    // The main window with the frame the window manager draws around it.
    Area FramedArea()
    {
        const Point inside = WindowOrigin(frame_);
        XWindowAttributes size{};
        XGetWindowAttributes(x_, frame_, &size);
        std::vector<long> sides = Longs(x_, frame_, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        sides.resize(4, 0);
        return {inside.x - static_cast<int>(sides[0]), inside.y - static_cast<int>(sides[2]),
                size.width + static_cast<int>(sides[0] + sides[1]),
                size.height + static_cast<int>(sides[2] + sides[3])};
    }

    void ExpectOnTheScreen(const Area& framed)
    {
        EXPECT_GE(framed.x, 0);
        EXPECT_GE(framed.y, 0);
        EXPECT_LE(framed.x + framed.width, kScreenWidth) << "the main window reaches past the screen's right";
        EXPECT_LE(framed.y + framed.height, kScreenHeight) << "the main window hangs below the screen";
    }

    // The window manager's own way to maximise: a double click on the title bar.
    void Maximize()
    {
        const Area framed = FramedArea();
        const Point inside = WindowOrigin(frame_);
        Click({framed.x + framed.width / 2, (framed.y + inside.y) / 2}, 2);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!IsMaximized(x_, frame_) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(100ms);
        ASSERT_TRUE(IsMaximized(x_, frame_)) << "the main window was not maximised";
        WaitForScreen([&](const RgbImage&) { return WindowOrigin(frame_).y < inside.y; });
    }
};

// Twice started and left without moving anything, the main window and the
// tool windows come back where they were: from a place the user left, from
// a maximised main window and from a main window as large as the screen.
TEST_F(WindowPlacesJourney, WindowsComeBackWhereTheyWereLeft)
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
            ExpectOnTheScreen(FramedArea());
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
TEST_F(WindowPlacesJourney, ClosingALibraryWindowLeavesTheOtherOneActiveNotTheLog)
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

}  // namespace
}  // namespace desktop_test
