/*
 * Drives the editor on an Xvfb desktop for tests: it starts editor processes with a settings
 * folder and an error log of their own, sends keys and clicks through xdotool, and reads the
 * screen back to find windows by title, skin pictures and dialogs. The waiting helpers go through
 * Await, which on every poll also checks each started editor for an exit or a sanitizer report
 * and, once one is found, fails the test and ends the waits of the test at once. SetUp has to run
 * first, because it opens the display connection x_ and finds xdotool. StartEditor records every
 * process so that later waits can watch it. Screen images hold three bytes per pixel, red first,
 * row by row, and skin pictures are matched against them within a small tolerance.
 */
#include "desktop_editor_fixture.h"

#include "platform/src/display/x11_handle.h"
#include "support/WaitUntil.h"

#include <platform/painting.h>
#include <platform/resources.h>
#include <platform/testing/locale.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <png.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <thread>

namespace desktop_test {

using namespace std::chrono_literals;
using xvfb_test::ChildProcess;

namespace {

// Screen and skin may differ by rounding in the drawing.
constexpr int kTolerance = 6;

// Compares the three colour bytes; for example, 100 against 106 passes and 100 against 107 fails.
bool Near(const std::uint8_t* a, const std::uint8_t* b)
{
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > kTolerance)
            return false;
    return true;
}

// How an xdotool command ended: its exit code (-1 when it did not end in
// time) and the first line it printed.
struct ToolRun
{
    // RunTool also returns this default when the tool could not be started.
    int status = -1;
    std::string line;
};

// The tool's path is put in front of the arguments to form the command, and DISPLAY is the only
// variable it adds to the environment. The first line of output is read before waiting for the
// tool to end, so output such as a window id from a search is kept.
ToolRun RunTool(const std::string& tool, const std::string& display, std::vector<std::string> args)
{
    args.insert(args.begin(), tool);
    ChildProcess process(std::move(args), {"DISPLAY=" + display}, true);
    if (!process.Started())
        return {};
    std::string line = process.ReadLine(kPatience);
    return {process.Wait(kPatience), std::move(line)};
}

// For failure messages only: the arguments are joined with single spaces and are not quoted, and
// the line always begins with xdotool, whatever path the tool was found at.
std::string CommandLine(const std::vector<std::string>& args)
{
    std::string line = "xdotool";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}

// Where the line that begins a sanitizer's report is in what a program
// wrote, or npos.
std::size_t SanitizerReportStart(const std::string& log)
{
    constexpr auto npos = std::string_view::npos;
    // A line counts when it contains "runtime error:", or contains "Sanitizer" together with
    // "ERROR: " or "WARNING: "; the result is the offset of that line's first character.
    for (std::size_t line = 0; line < log.size();) {
        // With no final line break, the last line ends at the text's end; line then passes size()
        // and the loop stops.
        const std::size_t end = std::min(log.find('\n', line), log.size());
        const std::string_view text(log.data() + line, end - line);
        if (text.find("runtime error:") != npos ||
            (text.find("Sanitizer") != npos && (text.find("ERROR: ") != npos || text.find("WARNING: ") != npos)))
            return line;
        line = end + 1;
    }
    return std::string::npos;
}

// Up to `count` lines of the text from `from` on, each indented.
std::string Lines(const std::string& text, std::size_t from, int count)
{
    // Both callers pass a start within the text, which substr requires; each line is put on its
    // own row after four spaces, so it reads as a block under the message.
    std::istringstream in(text.substr(from));
    std::string quoted;
    std::string line;
    for (int n = 0; n < count && std::getline(in, line); ++n)
        quoted += "\n    " + line;
    return quoted;
}

// Where the last `count` lines of the text begin; a final line break ends
// the last line rather than starting one.
std::size_t LastLinesStart(const std::string& text, int count)
{
    // For "a\nb\nc\n" and a count of 2: the final break moves from to 5; walking back, a break is
    // met at index 3 (one line) and at index 1 (two lines), so the result is 2, the start of
    // "b\nc\n". A text with fewer lines gives 0.
    std::size_t from = text.size();
    if (from > 0 && text[from - 1] == '\n')
        --from;
    for (int lines = 0; from > 0; --from)
        if (text[from - 1] == '\n' && ++lines == count)
            break;
    return from;
}

// A retry shows in the test's output, so that a fault that comes only
// some of the time is seen even when the retry hides it.
void SayRetry(const std::string& what)
{
    // std::endl flushes, so the line appears even if the test later dies.
    std::cout << "[  RETRY   ] " << what << std::endl;
}

}  // namespace

std::string EndingOf(pid_t pid, const fs::path& log)
{
    siginfo_t info{};
    // WNOWAIT leaves the child waitable, so its ChildProcess can still collect it later. WNOHANG
    // returns at once while it runs, and si_pid then stays 0, which the check catches.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid)
        return {};
    const std::string text = ReadText(log);
    const std::size_t report = SanitizerReportStart(text);
    // A zero exit still counts as an ending when the log holds a report, for example a sanitizer
    // warning that did not end the program.
    const bool clean = info.si_code == CLD_EXITED && info.si_status == 0;
    if (clean && report == std::string::npos)
        return {};
    std::string ending = "the editor (process " + std::to_string(pid) + ") ";
    if (info.si_code == CLD_EXITED)
        ending += "ended with exit status " + std::to_string(info.si_status);
    else
        ending += "was ended by signal " + std::to_string(info.si_status) + " (" + strsignal(info.si_status) + ")";
    // Twelve lines from the start of the report; without a report, the log's last twelve lines.
    if (report != std::string::npos)
        return ending + " after a sanitizer's report, in " + log.string() + "; it begins:" + Lines(text, report, 12);
    // Without a report, its last words say most.
    return ending + "; its standard error, " + log.string() + ", ends:" + Lines(text, LastLinesStart(text, 12), 12);
}

std::string TitleOf(Display* x, Window window)
{
    std::string title;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The EWMH UTF-8 title is tried first; the length of 1024 counts 32-bit units, so titles up to
    // 4096 bytes are read.
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(x, "UTF8_STRING", False), &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    // Xlib may hand back data even when the format check fails, so it is freed either way.
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    // Falls back to the older WM_NAME only when no UTF-8 title was read; the result is empty when
    // a window has neither.
    if (title.empty() && XFetchName(x, window, &name) != 0 && name != nullptr)
        title = name;
    if (name != nullptr)
        XFree(name);
    return title;
}

namespace {

// The programs' top-level windows from the bottom of the stack up: as the
// window manager lists them, inside its frames; on bare X, the root's children.
std::vector<Window> TopLevelWindows(Display* x)
{
    std::vector<Window> windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The window manager's list, bottom of the stack first. Xlib returns 32-bit property items as
    // longs, which is why they are read as unsigned long.
    if (XGetWindowProperty(x, DefaultRootWindow(x), XInternAtom(x, "_NET_CLIENT_LIST_STACKING", False), 0, 65536, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* listed = reinterpret_cast<const unsigned long*>(data);
        windows.assign(listed, listed + count);
        XFree(data);
        return windows;
    }
    if (data != nullptr)
        XFree(data);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned childCount = 0;
    // Without that list, the root's children, which XQueryTree returns bottom to top as well.
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &childCount) != 0)
        windows.assign(children, children + childCount);
    if (children != nullptr)
        XFree(children);
    return windows;
}

}  // namespace

// The 32-bit items of a window's property; empty when it has none.
std::vector<long> PropertyLongs(Display* x, Window window, const char* property, Atom type)
{
    // Interns the property name on each call and leaves the reading to the platform's helper.
    return platform::detail::PropertyLongs(x, window, XInternAtom(x, property, False), type);
}

Area FramedArea(Display* x, Window window, const Area& inside)
{
    std::vector<long> sides = PropertyLongs(x, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);  // left, right, top, bottom
    // A missing property leaves four zeros, and the area comes back unchanged.
    sides.resize(4, 0);
    // For an inside area {100, 50, 800, 600} with extents left 2, right 2, top 24, bottom 2, the
    // framed area is {98, 26, 804, 626}.
    return {inside.x - static_cast<int>(sides[0]), inside.y - static_cast<int>(sides[2]),
            inside.width + static_cast<int>(sides[0] + sides[1]),
            inside.height + static_cast<int>(sides[2] + sides[3])};
}

bool IsColour(const std::uint8_t* pixel, std::uint32_t colour)
{
    // The colour has red in its lowest byte, then green, then blue, while the pixel holds red,
    // green, blue: 0x00C0D0E0 matches bytes E0 D0 C0. The match is exact, with no tolerance.
    return pixel[0] == (colour & 0xFF) && pixel[1] == ((colour >> 8) & 0xFF) && pixel[2] == ((colour >> 16) & 0xFF);
}

fs::path MakeRegistry(const std::string& name, int x, int y, int width, int height,
                      const std::map<std::string, long>& more, const std::map<std::string, std::string>& texts)
{
    // Named after the test's process id so that parallel runs do not share a folder; removed first
    // so that nothing from an earlier run is read.
    const fs::path root = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / kEditorSettingsFolder);
    std::ofstream values(root / kEditorSettingsFolder / "values");
    // Window placement plus two switches set to 0; entries in more replace or add to these, and
    // std::map writes them in key order.
    std::map<std::string, long> dwords = {{"MainWindowX", x},         {"MainWindowY", y},
                                          {"MainWindowWidth", width}, {"MainWindowHeight", height},
                                          {"MidiDeviceAutoScan", 0},  {"ReceiveOnStartup", 0}};
    for (const auto& [key, value] : more)
        dwords[key] = value;
    for (const auto& [key, value] : dwords)
        values << "dword \"" << key << "\" = " << value << "\n";
    // Text values follow the numbers; their quotes are not escaped.
    for (const auto& [key, text] : texts)
        values << "sz \"" << key << "\" = \"" << text << "\"\n";
    // The caller passes this folder to StartEditor, which keeps it so that TearDown removes it.
    return root;
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string.
    text << in.rdbuf();
    return text.str();
}

RgbImage CaptureScreen(Display* x)
{
    const Window root = DefaultRootWindow(x);
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, root, &attributes);
    XImage* image = XGetImage(x, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // On failure the result is an empty image, which SavePng refuses.
    if (image == nullptr)
        return {};
    RgbImage screen{attributes.width, attributes.height, {}};
    screen.rgb.resize(static_cast<size_t>(screen.width) * static_cast<size_t>(screen.height) * 3);
    // The usual 32-bit pixels, blue first, are read straight from the image:
    // a pixel at a time is slow enough to hold a busy test up.
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
                       image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
    std::uint8_t* to = screen.rgb.data();
    for (int row = 0; row < screen.height; ++row) {
        const auto* line =
            reinterpret_cast<const std::uint8_t*>(image->data) + static_cast<size_t>(row) * image->bytes_per_line;
        for (int column = 0; column < screen.width; ++column, to += 3) {
            // In the plain layout each pixel's bytes are blue, green, red, spare; they are put
            // together as 0xRRGGBB, the same value XGetPixel returns for those masks.
            const unsigned long pixel = plain ? (static_cast<unsigned long>(line[column * 4 + 2]) << 16) |
                                                    (static_cast<unsigned long>(line[column * 4 + 1]) << 8) |
                                                    line[column * 4]
                                              : XGetPixel(image, column, row);
            to[0] = static_cast<std::uint8_t>((pixel >> 16) & 0xFF);
            to[1] = static_cast<std::uint8_t>((pixel >> 8) & 0xFF);
            to[2] = static_cast<std::uint8_t>(pixel & 0xFF);
        }
    }
    XDestroyImage(image);
    return screen;
}

bool SavePng(const RgbImage& image, const fs::path& path)
{
    // An empty image, such as a failed capture, writes no file and returns false.
    if (image.rgb.empty())
        return false;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng to use width times three.
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

std::string InterfaceText(const char* locale, const char* key)
{
    // The locale is set only for the lookup: the resource for that locale is copied into a string,
    // and the locale is then cleared again with nullptr.
    platform::testing::SetUserLocale(locale);
    HRSRC found = FindResourceA(nullptr, "LocalizableStrings", "xml");
    const std::string table = found == nullptr
                                  ? std::string()
                                  : std::string(static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
                                                SizeofResource(nullptr, found));
    platform::testing::SetUserLocale(nullptr);
    // The text is what follows the first `<key Text="` up to the next double quote, with no XML
    // unescaping; a key that is not found gives an empty string, and a missing closing quote gives
    // the rest of the table.
    const std::string opening = "<" + std::string(key) + " Text=\"";
    const std::size_t start = table.find(opening);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + opening.size();
    return table.substr(from, table.find('"', from) - from);
}

std::string ExactTitle(const std::string& text)
{
    std::string pattern = "^";
    // Each regex special character gets a backslash, so "Save (1)" becomes "^Save \(1\)$".
    // ShownWindows still matches it with case ignored.
    for (const char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

namespace {

// The resource's pixels in the format, row by row; empty when there is none.
RgbImage ReadSkinPng(const char* name, png_uint_32 format)
{
    HRSRC found = FindResourceA(nullptr, name, "PNG");
    if (found == nullptr)
        return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Each failed step returns an empty image; a missing resource does the same.
    if (!png_image_begin_read_from_memory(&png, LockResource(LoadResource(nullptr, found)),
                                          SizeofResource(nullptr, found)))
        return {};
    png.format = format;
    RgbImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    // PNG_IMAGE_SIZE counts width times height times the channels of the chosen format, so an RGBA
    // read holds four bytes per pixel in an RgbImage.
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr))
        return {};
    return image;
}

}  // namespace

RgbImage LoadSkinBitmap(const char* name)
{
    return ReadSkinPng(name, PNG_FORMAT_RGB);
}

SkinBitmap LoadSkinBitmapWithAlpha(const char* name)
{
    const RgbImage rgba = ReadSkinPng(name, PNG_FORMAT_RGBA);
    SkinBitmap bitmap{{rgba.width, rgba.height, {}}, {}};
    // Splits each four-byte pixel into three colour bytes and a separate alpha plane of the same
    // width and height.
    for (std::size_t at = 0; at < rgba.rgb.size(); at += 4) {
        bitmap.colours.rgb.insert(bitmap.colours.rgb.end(), &rgba.rgb[at], &rgba.rgb[at + 3]);
        bitmap.alpha.push_back(rgba.rgb[at + 3]);
    }
    return bitmap;
}

RgbImage DrawnOver(const SkinBitmap& bitmap, const Area& part, const RgbImage& under)
{
    // The part must lie inside the bitmap and have the size of under; otherwise the result is
    // empty.
    if (part.x < 0 || part.y < 0 || part.x + part.width > bitmap.colours.width ||
        part.y + part.height > bitmap.colours.height || under.width != part.width || under.height != part.height)
        return {};
    RgbImage drawn = under;
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x) {
            const int alpha = bitmap.alpha[static_cast<std::size_t>(part.y + y) * bitmap.colours.width + part.x + x];
            const std::uint8_t* over = bitmap.colours.At(part.x + x, part.y + y);
            std::uint8_t* pixel = &drawn.rgb[(static_cast<std::size_t>(y) * drawn.width + x) * 3];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<std::uint8_t>((over[c] * alpha + pixel[c] * (255 - alpha) + 127) / 255);
        }
    return drawn;
}

bool ShowsAt(const RgbImage& screen, const RgbImage& picture, Point place, int from, int to)
{
    // Only columns from to to-1 of the picture are compared, in every row, so the bounds check
    // uses to and not the picture's width.
    if (place.x < 0 || place.y < 0 || place.x + to > screen.width || place.y + picture.height > screen.height)
        return false;
    for (int row = 0; row < picture.height; ++row)
        for (int column = from; column < to; ++column)
            if (!Near(screen.At(place.x + column, place.y + row), picture.At(column, row)))
                return false;
    return true;
}

RgbImage Crop(const RgbImage& screen, const Area& area)
{
    // Clipped to the screen: an area {-10, 0, 50, 20} on a screen 100 wide keeps columns 0 to 39;
    // an area wholly outside gives an empty image.
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, screen.width);
    const int bottom = std::min(area.y + area.height, screen.height);
    if (right <= left || bottom <= top)
        return {};
    RgbImage part{right - left, bottom - top, {}};
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* from = screen.At(left, row);
        part.rgb.insert(part.rgb.end(), from, from + static_cast<size_t>(part.width) * 3);
    }
    return part;
}

std::optional<DialogKind> KindOfDialog(const RgbImage& dialog)
{
    // A dialog smaller than 3 by 3 is not judged.
    if (dialog.width < 3 || dialog.height < 3)
        return std::nullopt;
    // Painted, the dialog's face runs all round its edge; before that its
    // window shows whatever was under it.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int x = 0; x < dialog.width; ++x)
        if (!IsColour(dialog.At(x, 0), face) || !IsColour(dialog.At(x, dialog.height - 1), face))
            return std::nullopt;
    for (int y = 0; y < dialog.height; ++y)
        if (!IsColour(dialog.At(0, y), face) || !IsColour(dialog.At(dialog.width - 1, y), face))
            return std::nullopt;
    // The progress bar's sunken top edge reaches across all the dialog but
    // its margins; no row of buttons has an edge that long.
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    for (int y = 0; y < dialog.height; ++y) {
        int run = 0;
        for (int x = 0; x < dialog.width; ++x) {
            run = IsColour(dialog.At(x, y), shadow) ? run + 1 : 0;
            // With the integer test run * 10 >= width * 9, a dialog 300 wide needs a run of 270
            // shadow pixels.
            if (run * 10 >= dialog.width * 9)
                return DialogKind::Progress;
        }
    }
    return DialogKind::MessageBox;
}

std::optional<Point> FindOnScreen(const RgbImage& screen, const RgbImage& picture, int from, int to)
{
    if (picture.rgb.empty())
        return std::nullopt;
    // Scans top to bottom and left to right and returns the first match; the column limit uses to,
    // as ShowsAt does.
    for (int y = 0; y + picture.height <= screen.height; ++y)
        for (int x = 0; x + to <= screen.width; ++x)
            if (ShowsAt(screen, picture, {x, y}, from, to))
                return Point{x, y};
    return std::nullopt;
}

void EditorOnDesktop::SetUp()
{
    // xdotool is looked up before Xvfb starts; GTEST_FAIL returns from SetUp, leaving server_ or
    // x_ unset for TearDown to check.
    xdotool_ = xvfb_test::FindProgram("xdotool");
    if (xdotool_.empty())
        GTEST_FAIL() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    server_ = xvfb_test::XvfbServer::Start(screen_, manager_);
    if (!server_)
        GTEST_FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    x_ = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(x_, nullptr);
    // The editor's windows come and go while the test looks at them: a
    // question about one that just went fails, and the caller sees so.
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        if (error->error_code != BadWindow && error->error_code != BadDrawable)
            ADD_FAILURE() << "X error " << static_cast<int>(error->error_code) << " on request "
                          << static_cast<int>(error->request_code);
        return 0;
    });
}

void EditorOnDesktop::TearDown()
{
    // Null when SetUp stopped before the display was opened.
    if (x_ != nullptr)
        XCloseDisplay(x_);
    // The settings folder most recently passed to StartEditor.
    if (!registry_.empty())
        fs::remove_all(registry_);
}

void JourneyInFolder::SetUp()
{
    EditorOnDesktop::SetUp();
    // Nothing more is made when the desktop could not be set up.
    if (HasFatalFailure())
        return;
    folder_ = fs::temp_directory_path() / (name_ + "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
}

void JourneyInFolder::TearDown()
{
    // An editor that went wrong after the journey's last wait.
    Await([] { return true; }, 0ms);
    // The editor is released before its folder is removed.
    editor_.reset();
    if (!folder_.empty())
        fs::remove_all(folder_);
    EditorOnDesktop::TearDown();
}

void JourneyInFolder::Shot(const std::string& name)
{
    // A failed capture gives an empty image, which SavePng refuses, so the expectation fails.
    EXPECT_TRUE(SavePng(CaptureScreen(x_), fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".png")));
}

std::string EditorOnDesktop::Tool(std::vector<std::string> args)
{
    ToolRun run = RunTool(xdotool_, server_->Display(), args);
    // A failure is recorded but the test goes on; the result is the tool's first line of output,
    // such as a window id.
    if (run.status != 0)
        ADD_FAILURE() << CommandLine(args) << " failed (exit status " << run.status << ")";
    return std::move(run.line);
}

std::vector<Window> EditorOnDesktop::ShownWindows(const std::string& title)
{
    // The title is searched anywhere in a window's title, with case ignored; ExactTitle anchors it
    // at both ends.
    const std::regex pattern(title, std::regex::icase);
    std::vector<Window> shown;
    for (const Window window : TopLevelWindows(x_)) {
        XWindowAttributes attributes{};
        // Only viewable windows that the window manager frames are kept, in the stacking order
        // they were listed in.
        if (XGetWindowAttributes(x_, window, &attributes) != 0 && attributes.map_state == IsViewable &&
            !attributes.override_redirect && std::regex_search(TitleOf(x_, window), pattern))
            shown.push_back(window);
    }
    return shown;
}

std::optional<Area> EditorOnDesktop::AreaOf(Window window)
{
    XWindowAttributes attributes{};
    // A window that has gone gives BadWindow, which the error handler lets pass, and it counts as
    // not shown.
    if (XGetWindowAttributes(x_, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return std::nullopt;
    const Point origin = WindowOrigin(window);
    // The position is in root coordinates, and the size leaves out the window manager's frame.
    return Area{origin.x, origin.y, attributes.width, attributes.height};
}

Window EditorOnDesktop::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout, Window other)
{
    Window found = 0;
    Await(
        [&] {
            // Skipping other lets a second editor with the same title be found while the first one
            // shows; 0 means none was found in time or an editor failed.
            for (const Window window : ShownWindows(title))
                if (window != other) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

Window EditorOnDesktop::WaitForDialog(const std::string& title, DialogKind kind, std::chrono::milliseconds timeout,
                                      const std::function<void(const RgbImage& screen)>& whileOther)
{
    Window found = 0;
    Await(
        [&] {
            const std::vector<Window> shown = ShownWindows(title);
            // The screen is captured only in polls where some window's title matches.
            const RgbImage screen = shown.empty() ? RgbImage{} : CaptureScreen(x_);
            for (const Window window : shown) {
                // Asked after the capture: a window still shown now was shown in it.
                const std::optional<Area> area = AreaOf(window);
                const std::optional<DialogKind> seen = area ? KindOfDialog(Crop(screen, *area)) : std::nullopt;
                if (seen == kind) {
                    found = window;
                    return true;
                }
                // A window that shows a painted dialog of another kind, such as a progress dialog
                // while a message box is awaited, is passed on to whileOther together with the
                // screen.
                if (seen && whileOther)
                    whileOther(screen);
            }
            return false;
        },
        timeout);
    return found;
}

bool EditorOnDesktop::WaitUntilGone(Window window, std::chrono::milliseconds timeout)
{
    return Await(
        [&] {
            XWindowAttributes attributes{};
            const Status known = XGetWindowAttributes(x_, window, &attributes);
            // Gone means the server no longer knows the window, or it is no longer viewable.
            return known == 0 || attributes.map_state != IsViewable;
        },
        timeout);
}

bool EditorOnDesktop::Answer(Window box, const std::string& key)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const std::vector<std::string> focus = {"windowfocus", "--sync", std::to_string(box)};
    // Each try focuses the box, presses the key and waits 10 s for it to go, until the box goes,
    // an editor fails, or kPatience runs out.
    for (int tries = 1; !editorFailed_ && AreaOf(box) && std::chrono::steady_clock::now() < deadline; ++tries) {
        if (tries > 1)
            SayRetry("the box " + std::to_string(box) + " still shows 10 s after " + key + ": pressed again (try " +
                     std::to_string(tries) + ")");
        // The box may go between the look and the focus on it: then the
        // focus fails, and the box had its answer.
        if (const ToolRun run = RunTool(xdotool_, server_->Display(), focus); run.status != 0) {
            if (!AreaOf(box))
                return true;
            // The focus failed while the box still shows: that is recorded, and the key is still
            // pressed.
            ADD_FAILURE() << CommandLine(focus) << " failed (exit status " << run.status << ")";
        }
        Tool({"key", key});
        if (WaitUntilGone(box, 10s))
            return true;
    }
    // The answer counts when the box is gone by the end, whatever ended the loop.
    return !AreaOf(box);
}

std::optional<Point> EditorOnDesktop::WaitForPicture(const RgbImage& picture, int from, int to)
{
    std::optional<Point> found;
    // Polls every 200 ms for up to kPatience.
    Await([&] { return (found = FindOnScreen(CaptureScreen(x_), picture, from, to)).has_value(); }, kPatience, 200ms);
    return found;
}

RgbImage EditorOnDesktop::WaitForScreen(const std::function<bool(const RgbImage& screen)>& shows)
{
    // Both phases share this one deadline, so the wait for a still screen only gets what the first
    // phase left.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    RgbImage now;
    Await([&] { return shows(now = CaptureScreen(x_)); }, kPatience, 200ms);
    // Then until two looks half a second apart see the same, in what is
    // left of the patience.
    RgbImage last;
    Await(
        [&] {
            // On the first poll, last is empty, so phase one's capture only becomes the reference;
            // from then on, two equal captures in a row end the wait.
            if (!last.rgb.empty() && (now = CaptureScreen(x_)).rgb == last.rgb)
                return true;
            last = now;
            return false;
        },
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()), 500ms);
    // The last capture; after a timeout it need not satisfy shows.
    return now;
}

RgbImage EditorOnDesktop::WaitForChange(const RgbImage& before)
{
    // Any changed byte counts as a change.
    return WaitForScreen([&](const RgbImage& now) { return now.rgb != before.rgb; });
}

const RgbImage& EditorOnDesktop::ClickControl(Point origin, const layout::Control& control, const RgbImage& before)
{
    // The control is placed relative to origin: origin {100, 50} with a control at 10, 20 of size
    // 40 by 16 gives a click at {130, 78}. The caller's own image is returned.
    Click({origin.x + control.x + control.w / 2, origin.y + control.y + control.h / 2});
    return before;
}

std::unique_ptr<ChildProcess> EditorOnDesktop::StartEditor(const fs::path& registry, const fs::path& errorLog,
                                                           const std::vector<std::string>& more,
                                                           const std::vector<std::string>& arguments)
{
    registry_ = registry;
    std::vector<std::string> environment = {"DISPLAY=" + server_->Display(), "SDL_VIDEODRIVER=x11",
                                            "VQ_DISPLAY=desktop", "VQ_REGISTRY_DIR=" + registry.string()};
    // A sanitizer's report ends the program with a code of its own, not
    // with the editor's failure code.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    // The caller's options are kept and exitcode=23 is added after them: detect_leaks=1 becomes
    // "detect_leaks=1:exitcode=23", and an unset variable gives ":exitcode=23".
    environment.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") + ":exitcode=23");
    environment.insert(environment.end(), more.begin(), more.end());
    // launcher_ comes before the editor program, followed by the editor's arguments.
    std::vector<std::string> command = launcher_;
    command.emplace_back(VQ_EDITOR_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    // Where a sanitizer's report can be read back.
    fs::path log = errorLog;
    if (log.empty()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Slashes, as in parameterised test names, would make extra folders; editors are numbered
        // per fixture, as in Suite.Test_editor1.log.
        std::replace(name.begin(), name.end(), '/', '_');
        log = fs::path(VQ_TEST_OUTPUT_DIR) / (name + "_editor" + std::to_string(++editorsStarted_) + ".log");
    }
    auto editor = std::make_unique<ChildProcess>(std::move(command), std::move(environment), false, log.string());
    // A process waited for may hand its number on.
    std::erase_if(started_, [&](const StartedEditor& old) { return old.pid == editor->Pid(); });
    if (editor->Started())
        started_.push_back({editor->Pid(), log});
    return editor;
}

bool EditorOnDesktop::Await(const std::function<bool()>& done, std::chrono::milliseconds patience,
                            std::chrono::milliseconds between)
{
    const bool held = test_support::WaitUntil(
        [&] {
            // Before each check of done, every started editor's ending is read; the first one
            // found fails the test once and sets editorFailed_, which stays set, so later waits
            // end at once.
            for (const StartedEditor& editor : started_) {
                if (editorFailed_)
                    break;
                if (const std::string ending = EndingOf(editor.pid, editor.log); !ending.empty()) {
                    ADD_FAILURE() << ending;
                    editorFailed_ = true;
                }
            }
            return editorFailed_ || done();
        },
        patience, between);
    // True only when done held and no editor failed.
    return held && !editorFailed_;
}

Window EditorOnDesktop::WaitForFrame()
{
    return WaitForWindow(ExactTitle(kTitle));
}

Point EditorOnDesktop::WindowOrigin(Window window)
{
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's own top-left corner inside any frame, in root coordinates.
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y};
}

void EditorOnDesktop::Keys(Window frame, const std::vector<std::string>& keys)
{
    Tool({"windowfocus", "--sync", std::to_string(frame)});
    for (const std::string& key : keys) {
        Tool({"key", key});
        // Gives the editor time to act on each key before the next is sent.
        std::this_thread::sleep_for(300ms);
    }
}

void EditorOnDesktop::ChooseMenuItem(Window frame, const std::vector<std::string>& keys)
{
    // The frame gets the keyboard once: a key may open a dialog that takes
    // it for the keys after.
    Tool({"windowfocus", "--sync", std::to_string(frame)});
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const RgbImage before = CaptureScreen(x_);
        Tool({"key", keys[n]});
        if (n + 1 < keys.size())
            Await([&] { return CaptureScreen(x_).rgb != before.rgb; }, kPatience);
    }
}

void EditorOnDesktop::Click(Point at, int clicks)
{
    // --sync waits until the pointer has arrived; button 1 is then clicked the given number of
    // times, 80 ms apart.
    Tool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)});
    Tool({"click", "--repeat", std::to_string(clicks), "--delay", "80", "1"});
    std::this_thread::sleep_for(300ms);
}

RgbImage EditorOnDesktop::DoubleClickUntil(Point at, const std::function<bool(const RgbImage& screen)>& opened)
{
    const RgbImage before = CaptureScreen(x_);
    RgbImage screen = before;
    // Up to three double clicks, each followed by a wait of a third of kPatience for opened to
    // hold.
    for (int tries = 0; tries < 3 && !opened(screen); ++tries) {
        if (tries > 0)
            SayRetry("the double click at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                     " opened nothing: clicked again (try " + std::to_string(tries + 1) + " of 3)");
        Click(at, 2);
        Await([&] { return opened(screen = CaptureScreen(x_)); }, kPatience / 3, 200ms);
    }
    // Once it opened, the screen is waited on until it stops changing; otherwise the last capture
    // is returned.
    return opened(screen) ? WaitForChange(before) : screen;
}

void EditorOnDesktop::RequestClose(Window frame)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = frame;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // The WM_DELETE_WINDOW request that a title bar's close button sends; with an empty event
    // mask, X delivers it to the client that created the frame, and the flush sends it at once.
    XSendEvent(x_, frame, False, NoEventMask, &event);
    XFlush(x_);
}

}  // namespace desktop_test
