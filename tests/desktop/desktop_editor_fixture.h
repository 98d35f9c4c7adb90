#pragma once
// The editor program on a virtual X server, driven from outside as a user
// and a window manager would: its settings written fresh, keys and mouse
// clicks through xdotool, and the screen read back as pixels.
#include "editor/layout/WindowLayout.h"
#include "support/RegistryDwords.h"
#include "xvfb_fixture.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop_test {

namespace fs = std::filesystem;

inline constexpr const char* kTitle = "VQ-700Z Sound Editor";
// How long what the editor should show, or its end, may take on a busy
// machine; only a test that fails waits this long.
inline constexpr std::chrono::seconds kPatience{120};
// The library window's page strip, at the top left of its inside: its
// height, and its columns that neither the tabs nor the logo cover.
inline constexpr int kStripHeight = 37;
inline constexpr int kStripFreeFrom = 176;
inline constexpr int kStripFreeTo = 806;
// The page strip's skin bitmap in each colour theme.
inline constexpr int kThemes = 3;
inline constexpr const char* kStripBitmaps[kThemes] = {"BG_PageSelect", "BG_PageSelectBlack", "BG_PageSelectWhite"};
// What a themed skin bitmap's name ends with in each colour theme.
inline constexpr const char* kThemeWords[kThemes] = {"", "Black", "White"};

// A fresh registry holding the main window's placement, with the device
// left alone (no port scan and no receive at start), and any other words
// and texts.
fs::path MakeRegistry(const std::string& name, int x, int y, int width, int height,
                      const std::map<std::string, long>& more = {},
                      const std::map<std::string, std::string>& texts = {});

// A file's whole text, as what the editor wrote on its standard error.
std::string ReadText(const fs::path& path);

// How an editor that has ended went, when that was not a clean exit or
// left a sanitizer's report: the report's start, or else the last lines of
// its standard error's log. Empty while it runs, once it has been waited
// for, and after a clean exit. The process is left for its owner to wait for.
std::string EndingOf(pid_t pid, const fs::path& log);

struct Point
{
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// A window's place and size on the screen.
struct Area
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The 32-bit items of a window's property; empty when it has none.
std::vector<long> PropertyLongs(Display* x, Window window, const char* property, Atom type);
// The window's inside with the frame the window manager draws round it.
Area FramedArea(Display* x, Window window, const Area& inside);

// Pixels as 8-bit RGB, row by row.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// The window's title as the desktop shows it: the UTF-8 name, else the
// older one.
std::string TitleOf(Display* x, Window window);

// Whether the pixel is exactly the colour, given as 0x00BBGGRR.
bool IsColour(const std::uint8_t* pixel, std::uint32_t colour);

RgbImage CaptureScreen(Display* x);
bool SavePng(const RgbImage& image, const fs::path& path);
// One of the program's own PNG resources (a skin bitmap), alpha dropped;
// empty when there is none.
RgbImage LoadSkinBitmap(const char* name);
// A skin bitmap with its alpha, a byte a pixel beside its colours.
struct SkinBitmap
{
    RgbImage colours;
    std::vector<std::uint8_t> alpha;
};
SkinBitmap LoadSkinBitmapWithAlpha(const char* name);
// The part of the bitmap as the editor draws it over `under`, a picture of
// the part's size: each pixel covers what is under it as far as its alpha
// says.
RgbImage DrawnOver(const SkinBitmap& bitmap, const Area& part, const RgbImage& under);
// The user-interface text of the key in the language of the POSIX locale,
// as the editor's string table holds it; empty when there is none.
std::string InterfaceText(const char* locale, const char* key);
// A window-title pattern that matches exactly that text.
std::string ExactTitle(const std::string& text);
// Where the picture's columns [from, to) show on the screen, all rows
// matching within a small tolerance per channel.
std::optional<Point> FindOnScreen(const RgbImage& screen, const RgbImage& picture, int from, int to);
// Whether the picture's columns [from, to) show at that place.
bool ShowsAt(const RgbImage& screen, const RgbImage& picture, Point place, int from, int to);
// The part of the screen the area covers.
RgbImage Crop(const RgbImage& screen, const Area& area);

// The two dialogs a device transfer shows, under one title: its progress,
// a bar across the dialog, and its last word, a message box, as is the
// question before it.
enum class DialogKind
{
    Progress,
    MessageBox
};
// Which of them the picture of a dialog's window shows; none while the
// dialog has not been painted yet.
std::optional<DialogKind> KindOfDialog(const RgbImage& dialog);

class EditorOnDesktop : public ::testing::Test
{
protected:
    explicit EditorOnDesktop(const char* screen = "800x600x24",
                             xvfb_test::WindowManager manager = xvfb_test::WindowManager::Openbox)
        : screen_(screen), manager_(manager)
    {}
    void SetUp() override;
    void TearDown() override;

    // Standard error goes to errorLog when one is named, else to a log of
    // the test's own in the build folder; more variables and command-line
    // arguments go to the program as given.
    std::unique_ptr<xvfb_test::ChildProcess> StartEditor(const fs::path& registry, const fs::path& errorLog = {},
                                                         const std::vector<std::string>& environment = {},
                                                         const std::vector<std::string>& arguments = {});
    // Asks done() every `between` until it holds, as test_support::WaitUntil
    // does; but an editor started here that has ended other than by a clean
    // exit, or with a sanitizer's report, fails the test at once, naming
    // how it ended and quoting its log, and ends this wait and every later
    // one with false.
    bool Await(const std::function<bool()>& done, std::chrono::milliseconds patience,
               std::chrono::milliseconds between = std::chrono::milliseconds(100));
    // The X window of the editor's frame, once it is up.
    Window WaitForFrame();
    // Where the window's inside is on the screen.
    Point WindowOrigin(Window window);
    void Keys(Window frame, const std::vector<std::string>& keys);
    // Opens a menu with its key and walks it with the others, each sent
    // once the screen shows what the one before did: a slow editor would
    // otherwise get a letter before its menu.
    void ChooseMenuItem(Window frame, const std::vector<std::string>& keys);
    void Click(Point at, int clicks = 1);
    // Double-clicks at the point until the screen shows what that opens: a
    // busy editor takes a double click whose clicks it reads apart for two
    // single ones. The screen once it shows and has held still; as it is
    // after the last try otherwise.
    RgbImage DoubleClickUntil(Point at, const std::function<bool(const RgbImage& screen)>& opened);
    // What a window manager sends when the user closes the window.
    void RequestClose(Window frame);
    std::string Tool(std::vector<std::string> args);
    // The visible top-level windows whose title matches the pattern (case
    // ignored, as in a search), from the bottom of the stack up; menus and
    // other windows the desktop does not manage are left out.
    std::vector<Window> ShownWindows(const std::string& title);
    // Where a visible window is on the screen; none once it has gone.
    std::optional<Area> AreaOf(Window window);
    // A visible top-level window whose title matches, other than `other`;
    // 0 when none came in time.
    Window WaitForWindow(const std::string& title, std::chrono::milliseconds timeout = kPatience, Window other = 0);
    // A painted dialog of that kind whose title matches; 0 when none came
    // in time. While one of the other kind shows, whileOther gets the screen.
    Window WaitForDialog(const std::string& title, DialogKind kind, std::chrono::milliseconds timeout = kPatience,
                         const std::function<void(const RgbImage& screen)>& whileOther = {});
    bool WaitUntilGone(Window window, std::chrono::milliseconds timeout = kPatience);
    // Presses the key on the box, again while it still shows, until it
    // goes: a key that comes before the box listens is lost. Whether it went.
    bool Answer(Window box, const std::string& key);
    // Where the picture's columns [from, to) show once they have been
    // painted; none in time.
    std::optional<Point> WaitForPicture(const RgbImage& picture, int from, int to);
    // The screen once it shows what is asked and then has held still for
    // a moment; as it is when the time is up otherwise.
    RgbImage WaitForScreen(const std::function<bool(const RgbImage& screen)>& shows);
    // The screen once it has changed from before and then held still.
    RgbImage WaitForChange(const RgbImage& before);
    // A click on the middle of a layout's control, on a page that starts
    // at origin; answers the screen as it was before.
    const RgbImage& ClickControl(Point origin, const layout::Control& control, const RgbImage& before);

    const char* screen_;
    xvfb_test::WindowManager manager_;
    // Put before the editor's command: a program that starts it as another
    // user, say.
    std::vector<std::string> launcher_;
    std::string xdotool_;
    std::unique_ptr<xvfb_test::XvfbServer> server_;
    Display* x_ = nullptr;
    fs::path registry_;

private:
    struct StartedEditor
    {
        pid_t pid = -1;
        fs::path log;
    };
    std::vector<StartedEditor> started_;
    int editorsStarted_ = 0;  // names the logs of its own
    bool editorFailed_ = false;
};

// A journey, on a 1024x768 screen under openbox unless told, with a scratch
// folder of its own, named after the journey and the test's process, and
// the editor it started.
class JourneyInFolder : public EditorOnDesktop
{
protected:
    explicit JourneyInFolder(std::string name, const char* screen = "1024x768x24",
                             xvfb_test::WindowManager manager = xvfb_test::WindowManager::Openbox)
        : EditorOnDesktop(screen, manager), name_(std::move(name))
    {}
    void SetUp() override;
    // Ends the editor before its folder goes.
    void TearDown() override;
    // The whole screen, kept in the build folder as name.png.
    void Shot(const std::string& name);

    fs::path folder_;
    std::unique_ptr<xvfb_test::ChildProcess> editor_;
    Window frame_ = 0;

private:
    std::string name_;
};

}  // namespace desktop_test
