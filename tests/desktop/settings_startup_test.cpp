// The editor started from settings as users leave them: a line damaged by
// hand, a store that cannot be read or written (the editor runs on what it
// could read), a saved frame no screen can show, and choices outside the
// preferences' lists.
#include "desktop_editor_fixture.h"
#include "support/OrdinaryUser.h"
#include "support/WaitUntil.h"

#include <platform/painting.h>

#include <unistd.h>

#include <fstream>
#include <functional>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

// The screen size every frame in the frame test must fit inside; the width is also where the
// caption search stops on the right.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The caption search starts this far below the frame's origin, and the menu bar is looked for on
// the row half of it (10 pixels) below the origin.
constexpr int kMenuBarHeight = 20;

// The 32 bits of a negative number, as a settings file holds it.
constexpr long Bits(int value)
{
    // Going through uint32_t keeps the low 32 bits as a non-negative long: -30000 becomes
    // 4294967296 - 30000 = 4294937296, the form a dword line carries.
    return static_cast<long>(static_cast<std::uint32_t>(value));
}

// Whether a row of the window shows a run of the colour at least that long.
bool ShowsRun(const RgbImage& screen, int row, int left, int right, COLORREF colour, int length)
{
    // A row outside the image answers false instead of reading past it.
    if (row < 0 || row >= screen.height)
        return false;
    int run = 0;
    // The span is clamped to the image, and any pixel of another colour resets the run, so only
    // consecutive pixels count: with length 3, match, match, miss, match reaches a run of at most
    // 2 and answers false.
    for (int x = std::max(left, 0); x < std::min(right, screen.width); ++x) {
        run = IsColour(screen.At(x, row), colour) ? run + 1 : 0;
        if (run >= length)
            return true;
    }
    return false;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes one character after each hit, so overlapping hits each count: "aa" occurs
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(EditorOnDesktop, ADamagedSettingsLineCostsOnlyItsOwnValueAndIsSaidOnce)
{
    const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / "settings_damaged_line.log";
    const fs::path registry = MakeRegistry("settings_damaged_line", 40, 30, 640, 420, {{"BackgroundColour", 1}});
    const fs::path values = registry / kEditorSettingsFolder / "values";
    std::ofstream(values, std::ios::app) << "dword \"KnobMode\" = one\n"
                                         << "dword \"SomeoneElsesValue\" = 5\n";
    auto editor = StartEditor(registry, log);
    ASSERT_TRUE(editor->Started());
    const Window frame = WaitForFrame();
    ASSERT_NE(frame, 0u) << "the main window did not come up";
    // The damaged line must not cost the other values, so the saved place still applies.
    EXPECT_EQ(WindowOrigin(frame), (Point{40, 30})) << "the saved place is kept";

    // Leaving through File > x makes the editor write its settings back, which the checks below
    // read.
    ChooseMenuItem(frame, {"alt+f", "x"});
    ASSERT_EQ(editor->Wait(kPatience), 0) << ReadText(log);
    const std::string said = ReadText(log);
    // Exactly one skipped line, so the unknown but well-formed value is not reported as damaged.
    EXPECT_EQ(Count(said, "skipped line"), 1u) << said;
    EXPECT_EQ(Count(said, "skipped line 8 of " + values.string()), 1u) << said;

    const auto saved = ReadSettingsDwords(registry);
    EXPECT_EQ(saved.at("MainWindowX"), 40);
    EXPECT_EQ(saved.at("MainWindowWidth"), 640);
    EXPECT_EQ(saved.at("BackgroundColour"), 1);
    EXPECT_EQ(saved.at("KnobMode"), 2) << "what the editor held for the damaged value";
    EXPECT_EQ(saved.at("SomeoneElsesValue"), 5) << "a value the editor does not know stays";
    // The rewrite drops the damaged text in favour of the value the editor held.
    EXPECT_EQ(ReadText(values).find("= one"), std::string::npos);
}

TEST_F(EditorOnDesktop, SettingsThatCannotBeReadOrWrittenStillOpenTheEditorAndSayWhyOnce)
{
    struct Case
    {
        const char* name;
        // Makes the settings unusable under the root; answers the path the
        // user is told about.
        std::function<fs::path(const fs::path& root)> block;
        // The system's words that the log gives after the blocked path.
        const char* reason;
        // The sentence that must appear once when the settings are loaded and once when they are
        // saved.
        const char* problem;
    };
    const Case cases[] = {
        {"store_file",
         [](const fs::path& root) {
             // The root becomes a regular file, so any path below it runs through a non-directory.
             fs::remove_all(root);
             std::ofstream(root) << "not a folder";
             return root / kEditorSettingsFolder;
         },
         "Not a directory", "the settings folder cannot be made or written"},
        {"values_folder",
         [](const fs::path& root) {
             const fs::path values = root / kEditorSettingsFolder / "values";
             // The values file is swapped for a directory of the same name, so reading it fails.
             fs::remove(values);
             fs::create_directory(values);
             return values;
         },
         "Is a directory", "the stored settings cannot be read"},
        {"read_only_folder",
         [](const fs::path& root) {
             const fs::path folder = root / kEditorSettingsFolder;
             // Only the write bits are removed, so the folder can still be read but not written.
             // This refusal applies only to a user other than root.
             fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             return folder;
         },
         "Permission denied", "access to the settings folder is denied"},
    };
    // The editor runs as the user whose settings they are: root writes
    // into any folder.
    if (geteuid() == 0)
        launcher_ = {xvfb_test::FindProgram("setpriv"), "--reuid=" + std::to_string(test_support::kOrdinaryUser),
                     "--regid=" + std::to_string(test_support::kOrdinaryUser), "--clear-groups"};
    // Each case gets its own store and log, so one case's messages cannot satisfy another's
    // checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("settings_") + c.name;
        const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log");
        const fs::path root = MakeRegistry(name, 40, 30, 640, 420);
        const fs::path blocked = c.block(root);
        // Ownership is handed over after blocking, so the things the block created belong to the
        // user the editor runs as.
        test_support::GiveToOrdinaryUser(root);
        auto editor = StartEditor(root, log);
        ASSERT_TRUE(editor->Started());

        const Window frame = WaitForFrame();
        ASSERT_NE(frame, 0u) << "the main window did not come up: " << ReadText(log);
        // The default frame is narrower than the strip: its left part shows.
        EXPECT_TRUE(WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, 600).has_value())
            << "no library window is shown";
        EXPECT_TRUE(SavePng(CaptureScreen(x_), fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".png")));
        // A start-up failure must reach only the log; an Error box would mean the editor stopped
        // instead of running on what it could read.
        EXPECT_EQ(WaitForWindow("^Error$", 2s, frame), 0u) << "a start-up failure was shown";

        ChooseMenuItem(frame, {"alt+f", "x"});
        EXPECT_EQ(editor->Wait(kPatience), 0);
        const std::string said = ReadText(log);
        EXPECT_NE(said.find(blocked.string() + ": " + c.reason), std::string::npos) << said;
        EXPECT_EQ(Count(said, std::string("Settings cannot be kept: ") + c.problem + "\n"), 1u) << said;
        EXPECT_EQ(Count(said, std::string("Settings were not saved: ") + c.problem + "\n"), 1u) << said;
        // The write bits are restored so that remove_all can empty the read-only folder. In the
        // store_file case the folder does not exist, and the error is swallowed.
        std::error_code ignored;
        fs::permissions(root / kEditorSettingsFolder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root);
    }
}

TEST_F(EditorOnDesktop, AFrameSavedAtNoSizeOrOffTheScreenOpensUsableOnIt)
{
    struct Case
    {
        const char* name;
        long x, y, width, height;
    };
    // 4294967295 is the 32-bit form of -1. far_off is left of and below the screen, and too_large
    // exceeds the 800x600 screen in both directions.
    const Case cases[] = {
        {"no_size", 100, 100, 4294967295, 0},
        {"far_off", Bits(-30000), 99999, 640, 480},
        {"too_large", 5000, 5000, 20000, 20000},
    };
    // Either caption colour is accepted, since the library window may or may not have the keyboard
    // when captured.
    const COLORREF captions[] = {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_INACTIVECAPTION)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("frame_") + c.name;
        const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log");
        // As 32-bit words, which the place arguments cannot carry.
        const std::map<std::string, long> saved = {
            {"MainWindowX", c.x}, {"MainWindowY", c.y}, {"MainWindowWidth", c.width}, {"MainWindowHeight", c.height}};
        auto editor = StartEditor(MakeRegistry(name, 0, 0, 0, 0, saved), log);
        ASSERT_TRUE(editor->Started());
        const Window frame = WaitForFrame();
        ASSERT_NE(frame, 0u) << "the main window did not come up";
        const Point origin = WindowOrigin(frame);

        // The library window's caption, just under the menu bar, once painted.
        const int captionFrom = origin.y + kMenuBarHeight;
        // A caption shows as a run of at least 100 pixels of one caption colour on one of the 30
        // rows under the menu bar, searched from the frame's left edge to the screen's right edge.
        const auto showsCaption = [&](const RgbImage& screen) {
            for (int row = captionFrom; row < captionFrom + 30; ++row)
                for (const COLORREF caption : captions)
                    if (ShowsRun(screen, row, origin.x, kScreenWidth, caption, 100))
                        return true;
            return false;
        };
        RgbImage screen;
        // The last capture stays in screen even when the wait times out, so the image saved and
        // checked is the final one seen.
        test_support::WaitUntil([&] { return showsCaption(screen = CaptureScreen(x_)); }, kPatience, 200ms);
        EXPECT_TRUE(SavePng(screen, fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".png")));
        EXPECT_TRUE(showsCaption(screen)) << "a library window's caption shows";
        // The frame has taken its size by the time it paints.
        XWindowAttributes size{};
        XGetWindowAttributes(x_, frame, &size);
        // The menu bar is sought on its middle row, across the frame's own width.
        EXPECT_TRUE(ShowsRun(screen, origin.y + kMenuBarHeight / 2, origin.x, origin.x + size.width,
                             GetSysColor(COLOR_MENU), 20))
            << "the menu bar shows";

        // The frame must lie wholly on the screen and still be at least 300 by 220 pixels,
        // whatever was saved.
        EXPECT_GE(origin.x, 0);
        EXPECT_GE(origin.y, 0);
        EXPECT_LE(origin.x + size.width, kScreenWidth);
        EXPECT_LE(origin.y + size.height, kScreenHeight);
        EXPECT_GE(size.width, 300);
        EXPECT_GE(size.height, kMenuBarHeight + 200);

        RequestClose(frame);
        EXPECT_EQ(editor->Wait(kPatience), 0) << ReadText(log);
        // No "skipped" in the log means even the word-sized and negative values were read as
        // numbers.
        EXPECT_EQ(ReadText(log).find("skipped"), std::string::npos) << "every saved word was read";
        const auto kept = ReadSettingsDwords(registry_);
        // What gets saved is the place the frame was shown at, not the unusable saved one.
        EXPECT_EQ(kept.at("MainWindowX"), origin.x) << "the frame's place is saved as it was shown";
        EXPECT_EQ(kept.at("MainWindowY"), origin.y);
        fs::remove_all(registry_);
    }
}

TEST_F(EditorOnDesktop, PreferencesShowAKnobModeAndThemeSetByHandOutsideTheirListsAsTheNearestChoice)
{
    const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / "settings_out_of_range.log";
    // Both values lie outside their lists; each is expected to show as, and be saved as, 2.
    auto editor = StartEditor(
        MakeRegistry("settings_out_of_range", 0, 0, 780, 560, {{"KnobMode", 9}, {"BackgroundColour", 7}}), log);
    ASSERT_TRUE(editor->Started());
    const Window frame = WaitForFrame();
    ASSERT_NE(frame, 0u) << "the main window did not come up";
    // The white theme is in effect: the library window's page strip is the white one.
    const RgbImage whiteStrip = LoadSkinBitmap("BG_PageSelectWhite");
    // Finding the white strip shows that theme 7 was taken as White before the preferences were
    // ever opened.
    const std::optional<Point> strip = WaitForPicture(whiteStrip, kStripFreeFrom, 600);
    EXPECT_TRUE(strip.has_value()) << "the white theme's page strip did not show";

    const RgbImage before = CaptureScreen(x_);
    ChooseMenuItem(frame, {"alt+o", "p"});
    const Window preferences = WaitForWindow("^Preferences$", kPatience, frame);
    ASSERT_NE(preferences, 0u) << "the preferences did not come up";
    EXPECT_TRUE(SavePng(WaitForChange(before), fs::path(VQ_TEST_OUTPUT_DIR) / "settings_out_of_range.png"));
    // OK without a change. A restart notice would come before the
    // preferences go, and hold them open until answered.
    bool closed = false;
    Window notice = 0;
    // Return is sent again on each round until the preferences close, a restart notice appears or
    // the deadline passes, in case a press did not reach the dialog.
    for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
         !closed && notice == 0 && std::chrono::steady_clock::now() < deadline;) {
        Keys(preferences, {"Return"});
        closed = WaitUntilGone(preferences, 10s);
        if (!closed)
            notice = WaitForWindow("^Background Color$", 5s, frame);
    }
    EXPECT_EQ(notice, 0u) << "the restart notice came though the theme did not change";
    // A notice that came anyway is answered so the preferences can close and the rest of the test
    // can run.
    if (notice != 0) {
        Keys(notice, {"Return"});
        closed = WaitUntilGone(preferences);
    }
    ASSERT_TRUE(closed) << "the preferences stayed open";

    ChooseMenuItem(frame, {"alt+f", "x"});
    ASSERT_EQ(editor->Wait(kPatience), 0) << ReadText(log);
    const auto saved = ReadSettingsDwords(registry_);
    // Saving without a change wrote the nearest choices shown, not the raw 9 and 7.
    EXPECT_EQ(saved.at("KnobMode"), 2) << "Linear was shown and kept";
    EXPECT_EQ(saved.at("BackgroundColour"), 2) << "White was shown and kept";
}

}  // namespace
}  // namespace desktop_test
