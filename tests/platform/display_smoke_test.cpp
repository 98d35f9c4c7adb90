// The demo program on a real X server: Xvfb, SDL and clicks from xdotool.
#include "xvfb_fixture.h"

#include <platform/painting.h>

#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xvfb_test::ChildProcess;
using xvfb_test::FindProgram;
using xvfb_test::XvfbServer;

// Runs a tool with DISPLAY pointing at the test server and waits up to 10 s. It returns the tool's
// exit status, or -1 if the process could not be started.
int RunTool(std::vector<std::string> args, const std::string& display)
{
    ChildProcess process(std::move(args), {"DISPLAY=" + display}, false);
    return process.Started() ? process.Wait(10s) : -1;
}

// A decoded PNG kept as tightly packed RGB rows of width pixels. At indexes it directly, so
// callers must pass coordinates inside the image.
struct Image
{
    png_uint_32 width = 0;
    std::vector<png_byte> rgb;
    COLORREF At(long x, long y) const
    {
        const png_byte* p = &rgb[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 3];
        return RGB(p[0], p[1], p[2]);
    }
};

// Returns false if the header cannot be read or the decoding fails. The width is stored before
// decoding, and the buffer is sized by PNG_IMAGE_SIZE for the RGB format set just before.
bool ReadPng(const fs::path& path, Image& image)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return false;
    png.format = PNG_FORMAT_RGB;
    image.width = png.width;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

TEST(DisplaySmoke, AClickFromTheXServerBringsTheCoveredChildToTheFront)
{
    // FindProgram returns an empty string when the tool cannot be found.
    std::string xdotool = FindProgram("xdotool");
    if (xdotool.empty())
        GTEST_FAIL() << "xdotool is not installed (scripts/install-deps.sh installs it)";
    // The one desktop test without a window manager: bare X must keep working.
    auto server = XvfbServer::Start("800x600x24", xvfb_test::WindowManager::Bare);
    if (!server)
        GTEST_FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    // Stops here if starting the server recorded any failure of its own.
    if (HasFailure())
        return;
    const std::string& display = server->Display();

    // The process id in the name keeps concurrent runs from overwriting each other's screenshots.
    fs::path shot = fs::temp_directory_path() / ("display_smoke_" + std::to_string(getpid()) + ".png");
    // The demo gets the screenshot path as its argument. It runs on the X11 SDL driver with the
    // desktop display, and leak detection is turned off for it.
    ChildProcess demo(
        {VQ_DISPLAY_DEMO, shot.string()},
        {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "VQ_DISPLAY=desktop", "ASAN_OPTIONS=detect_leaks=0"}, true);
    ASSERT_TRUE(demo.Started());
    // The demo's first line gives three label-and-point pairs: where to click, a point where the
    // children overlap, and a point of the first child beside the overlap. The labels are read
    // into word and ignored. An empty or truncated line leaves frontY at -1.
    std::istringstream layout(demo.ReadLine(20s));
    std::string word;
    long clickX = -1, clickY = -1, overlapX = -1, overlapY = -1, frontX = -1, frontY = -1;
    layout >> word >> clickX >> clickY >> word >> overlapX >> overlapY >> word >> frontX >> frontY;
    ASSERT_GE(frontY, 0) << "the demo did not come up";

    // Let the window reach the server before clicking into it.
    std::this_thread::sleep_for(500ms);
    // The pointer is moved with one xdotool call and the button clicked with another. A short
    // pause separates the two calls.
    ASSERT_EQ(RunTool({xdotool, "mousemove", std::to_string(clickX), std::to_string(clickY)}, display), 0);
    std::this_thread::sleep_for(100ms);
    ASSERT_EQ(RunTool({xdotool, "click", "1"}, display), 0);

    // After the click the demo reports the newly active child, then exits with 0 once it has
    // written the screenshot to shot.
    EXPECT_EQ(demo.ReadLine(15s), "active Second");
    EXPECT_EQ(demo.Wait(10s), 0);
    Image image;
    ASSERT_TRUE(ReadPng(shot, image));
    fs::remove(shot);
    // The overlap point must now show the raised second child's colour, and the side point must
    // show the first child's.
    EXPECT_EQ(image.At(overlapX, overlapY), GetSysColor(COLOR_HIGHLIGHT)) << "the second child lies on top";
    EXPECT_EQ(image.At(frontX, frontY), GetSysColor(COLOR_WINDOW)) << "the first child shows beside it";
}

}  // namespace
