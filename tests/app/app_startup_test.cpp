// The application's start-up and shut-down as a user meets them: the main
// window, the first library window, the command line, the tool windows
// and the settings written at the end.
#include "app_main_fixture.h"

#include "app/CustomMenu.h"
#include "app/LogManager.h"
#include "app/SkinTable.h"
#include "framework/ui/HfcKnobMode.h"
#include "framework/ui/HfcMenu.h"
#include "model/AllDataFile.h"

#include <platform/testing.h>

#include <algorithm>
#include <fstream>

namespace app_test {
namespace {

namespace fs = std::filesystem;

TEST_F(AppMainTest, StartUpOpensTheFrameWithTheEmptyMenuBarAndQueuesTheFirstLibraryWindow)
{
    // 0 differs from the default 2, so the knob mode checked below can only have come from the
    // store.
    Preset("KnobMode", 0);
    ASSERT_TRUE(Start());
    CMdiFrameWindow* frame = app->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app->GetMainWindow(), frame);
    char title[64]{};
    GetWindowTextA(frame->GetHandle(), title, sizeof title);
    EXPECT_STREQ(title, "VQ-700Z Sound Editor");
    EXPECT_EQ(HfcGetKnobMode(), 0) << "the saved knob mode reaches the knobs";
    // While the application runs it is the editor shell; after exit the shell is gone, as the exit
    // test checks.
    EXPECT_EQ(GetEditorShell(), app.get());
    // The first library window waited for the loop; without the receive at
    // start it is ready at once.
    EXPECT_EQ(Log(), (std::vector<std::string>{"library1:made", "library1:NewAllData", "library1:Show"}));
    EXPECT_TRUE(app->IsFirstLibraryWindowReady());
    EXPECT_EQ(frame->GetLibraryWindowCount(), 1);
}

TEST_F(AppMainTest, TheFirstLibraryWindowIsNotMadeBeforeTheLoopRuns)
{
    // A store written by hand with device auto-scan off; every other preference takes its default.
    fs::create_directories(registry / "Software/Vesk/VQ-700Z Sound Editor");
    std::ofstream(registry / "Software/Vesk/VQ-700Z Sound Editor/values") << "dword \"MidiDeviceAutoScan\" = 0\n";
    app = std::make_unique<CAppMain>();
    ASSERT_TRUE(app->Init());
    EXPECT_TRUE(libraries.windows.empty()) << "channel 28 is queued, never called at once";
    // Counted right after Init, before any queued work runs.
    EXPECT_EQ(GetMenuItemCount(GetMenu(app->GetFrame()->GetHandle())), 4)
        << "the frame's own menu is the empty bar: File, Options, Window, Help";
    // Runs the queued message that makes the first library window.
    Pump();
    ASSERT_EQ(libraries.windows.size(), 1u);
    // The window keeps the callback it was handed for the end of the receive at start, so a stored
    // one shows the receive was asked for.
    EXPECT_EQ(Library(0)->receiveEnded != nullptr, true) << "the receive at start is on by default";
    EXPECT_TRUE(app->IsFirstLibraryWindowBegun());
    EXPECT_FALSE(app->IsFirstLibraryWindowReady()) << "drops and Close Window wait for the receive";
    // Calling the stored callback stands for the receive ending, after which the window counts as
    // ready.
    Library(0)->receiveEnded();
    EXPECT_TRUE(app->IsFirstLibraryWindowReady());
}

// Every file goes to a library window of its own, as File > Open sends it,
// so that the window's loader reports one that does not load; its window
// closes again.
TEST_F(AppMainTest, CommandLineFilesOpenInWindowsOfTheirOwnAndOptionsAreSkipped)
{
    const fs::path folder = registry / "files";
    fs::create_directories(folder);
    // Writes the bytes in binary so nothing is translated, and returns the full path for the
    // command line.
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    };
    // one.all and two.all start with the same eight bytes, short.all has only seven of them, and
    // other.all starts differently; the log shows which windows stay and which close.
    const std::string good1 = write("one.all", "47300AlD and more");
    const std::string good2 = write("two.all", "47300AlD");
    const std::string shortFile = write("short.all", "47300Al");
    const std::string other = write("other.all", "3918AllD........");
    // "-x" is an option and is skipped; missing.all does not exist.
    ASSERT_TRUE(Start({"-x", good1, shortFile, other, (folder / "missing.all").string(), good2}));
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"library1:made", "library1:OpenAllDataFile one.all", "library1:Show",
                                        "library2:made", "library2:OpenAllDataFile short.all", "library2:CloseWindow",
                                        "library3:made", "library3:OpenAllDataFile other.all", "library3:CloseWindow",
                                        "library4:made", "library4:OpenAllDataFile missing.all", "library4:CloseWindow",
                                        "library5:made", "library5:OpenAllDataFile two.all", "library5:Show"}))
        << "two files open two windows and no Untitled window follows";
    EXPECT_TRUE(app->IsFirstLibraryWindowReady());
}

TEST_F(AppMainTest, ACommandLineFileThatCannotBeOpenedIsNamedWithTheReasonAndAnyNameOpens)
{
    const fs::path folder = registry / "files";
    fs::create_directories(folder);
    // A name whose bytes are not valid UTF-8.
    const std::string odd = (folder / "\xFF\xFE.all").string();
    std::ofstream(odd, std::ios::binary) << "47300AlD";
    std::ofstream(folder / "other.all", std::ios::binary) << "3918AllD";
    testing::internal::CaptureStderr();
    // A missing file, a folder, a file of another kind and the odd name, in that order, so the odd
    // name's window is the fourth.
    ASSERT_TRUE(Start({(folder / "missing.all").string(), folder.string(), (folder / "other.all").string(), odd}));
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_GE(Log().size(), 3u);
    // Only the last three entries are checked; they fix the exact bytes the window is handed as
    // the file's name.
    EXPECT_EQ(std::vector<std::string>(Log().end() - 3, Log().end()),
              (std::vector<std::string>{"library4:made", "library4:OpenAllDataFile \xEF\x9F\xBF\xEF\x9F\xBE.all",
                                        "library4:Show"}))
        << "a name that is not UTF-8 opens";

    // Standard error names the full path and the system's reason.
    const std::string shown = folder.string();
    EXPECT_NE(errors.find("\"" + shown + "/missing.all\" was not opened: No such file or directory\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("\"" + shown + "\" was not opened: Is a directory\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"" + shown + "/other.all\" was not opened: Not a VQ-700Z library file\n"),
              std::string::npos)
        << errors;
    const auto* log = dynamic_cast<CLogManager*>(GetStatusLog());
    ASSERT_NE(log, nullptr);
    std::string lines;
    for (const std::string& line : log->GetNewestLines(CLogManager::kLineCount))
        lines += line + "\n";
    // The status log names only the last part of the path: the file's name, or the folder's.
    EXPECT_NE(lines.find("\"missing.all\" was not opened: No such file or directory"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"files\" was not opened: Is a directory"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"other.all\" was not opened: Not a VQ-700Z library file"), std::string::npos) << lines;
}

// In Japanese the whole line is in Japanese: our words around the file's
// name, then the reason its box gave, or ours for a file of another kind.
TEST_F(AppMainTest, TheJapaneseEditorNamesARefusedFileInJapanese)
{
    // With the Japanese locale both the words around the name and the reasons of this editor come
    // out in Japanese.
    platform::testing::SetUserLocale("ja_JP.UTF-8");
    // The windows read their files through the file manager, which shows the box for the file that
    // does not load.
    libraries.readsData = true;
    const fs::path folder = registry / "files";
    fs::create_directories(folder);
    const fs::path truncated = folder / "trunc.vq700z_all";
    std::ofstream(truncated, std::ios::binary) << "47300AlD";  // the header's first bytes only
    const fs::path other = folder / "other.all";
    std::ofstream(other, std::ios::binary) << "3918AllD";
    // One OK answers the one box expected.
    platform::testing::QueueMessageBoxAnswers({IDOK});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Start({truncated.string(), other.string()}));
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(platform::testing::TakeShownMessageBoxes().size(), 1u) << "the box of File > Open";

    // The reason shared by the line on standard error and the line in the status log.
    const std::string why = "を開けませんでした: データの読み込みに失敗しました。";
    // On standard error the program's name and the full path; in the log below the file's name
    // only.
    EXPECT_NE(errors.find("vq700z-editor: 「" + truncated.string() + "」" + why + "\n"), std::string::npos) << errors;
    const auto* log = dynamic_cast<CLogManager*>(GetStatusLog());
    ASSERT_NE(log, nullptr);
    const auto lines = log->GetNewestLines(CLogManager::kLineCount);
    // Each line is matched by its end, since log lines carry a prefix before the message.
    for (const std::string& said :
         {"「trunc.vq700z_all」" + why,
          std::string("「other.all」を開けませんでした: VQ-700Z ライブラリー・ファイルではありません")}) {
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(said); });
        EXPECT_NE(line, lines.end()) << "no English words in the line\n"
                                     << said << "\n"
                                     << testing::PrintToString(lines);
    }
}

// A "/" starts a path here, not an option: a missing one gets its box.
TEST_F(AppMainTest, OnlyOptionsOnTheCommandLineLeadToTheUntitledWindow)
{
    // Both arguments begin with "-", so both are skipped as options; with no file named, the
    // Untitled window is made.
    ASSERT_TRUE(Start({"-open", "--nonexistent-option"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"library1:made", "library1:NewAllData", "library1:Show"}));
}

TEST_F(AppMainTest, ACommandLineFileThatDoesNotLoadClosesItsWindow)
{
    const fs::path file = registry / "bad.all";
    fs::create_directories(registry);
    std::ofstream(file, std::ios::binary) << "47300AlD";
    // Every window made from here on answers false, so the file's OpenAllDataFile fails.
    libraries.result = false;
    ASSERT_TRUE(Start({file.string()}));
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[1], "library1:OpenAllDataFile bad.all");
    EXPECT_EQ(Log()[2], "library1:CloseWindow");
    EXPECT_EQ(Log()[3], "library2:made") << "nothing opened, so the Untitled window follows";
}

TEST_F(AppMainTest, TheSavedMainWindowIsKeptInsideTheWorkArea)
{
    // RECT's four fields are reused as x, y, width and height. The work area is 1280 by 800; with
    // the frame's 4 across, 900 + 800 + 4 passes 1280, so x becomes 1280 - 4 - 800 = 476, and a
    // saved y of 99999 becomes 800 - 24 - 480 = 296.
    struct Case
    {
        RECT saved;  // x, y, width, height
        RECT expected;
    };
    // The client sizes; the frame adds 4 across and 24 down (its edge and menu bar).
    const Case cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},
        {{900, 100, 800, 600}, {476, 100, 800, 600}},     // moved left
        {{100, 100, 1500, 600}, {0, 100, 1276, 600}},     // wider: x 0, narrowed
        {{-50, -20, 500, 300}, {0, 0, 500, 300}},         // never above or left
        {{100, 700, 800, 900}, {100, 0, 800, 776}},       // taller
        {{100, 100, -1, 0}, {100, 100, 440, 200}},        // no size: the smallest usable one
        {{-30000, 99999, 640, 480}, {0, 296, 640, 480}},  // far off: back on the work area
        {{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, {0, 0, 1276, 776}},
    };
    // Each case starts a fresh application from its own preset values.
    for (const Case& c : cases) {
        Preset("MainWindowX", c.saved.left);
        Preset("MainWindowY", c.saved.top);
        Preset("MainWindowWidth", c.saved.right);
        Preset("MainWindowHeight", c.saved.bottom);
        ASSERT_TRUE(Start());
        const auto placement = app->GetFrame()->GetPlacement();
        EXPECT_EQ(placement,
                  (CMdiFrameWindow::Placement{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "saved " << c.saved.left << "," << c.saved.top << " " << c.saved.right << "x" << c.saved.bottom;
        RECT client{};
        GetClientRect(app->GetFrame()->GetHandle(), &client);
        // The client width equals the expected width, so the kept size is that of the client area,
        // not the frame.
        EXPECT_EQ(client.right, c.expected.right) << "the client area has the saved size";
        RECT outer{};
        GetWindowRect(app->GetFrame()->GetHandle(), &outer);
        EXPECT_TRUE(outer.left >= 0 && outer.top >= 0 && outer.right <= 1280 && outer.bottom <= 800)
            << "the frame lies on the work area: " << outer.left << "," << outer.top << " " << outer.right << ","
            << outer.bottom;
        // Closed, exited and dropped with its library windows, so the next case starts with
        // nothing left from this one.
        CloseAndExit();
        libraries.windows.clear();
        app.reset();
    }
}

TEST_F(AppMainTest, AWorkAreaOffTheScreensCornerKeepsTheFrameOnIt)
{
    // A work area from (200, 40) to (1000, 640): 800 across, so the saved width of 2000 becomes
    // 800 - 4 = 796 at x 200, and the height of 300 fits below y 40.
    platform::testing::SetWorkArea({200, 40, 1000, 640});
    Preset("MainWindowX", 0);
    Preset("MainWindowY", 0);
    Preset("MainWindowWidth", 2000);
    Preset("MainWindowHeight", 300);
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->GetFrame()->GetPlacement(), (CMdiFrameWindow::Placement{200, 40, 796, 300}));
}

TEST_F(AppMainTest, AKnobModeOrThemeSetByHandOutsideTheChoicesIsTakenAsTheNearestChoice)
{
    // Both values lie above the highest choice, 2, and are taken as 2; the loader itself keeps
    // such a value as stored, so the change happens during start-up.
    Preset("KnobMode", 9);
    Preset("BackgroundColour", 7);
    ASSERT_TRUE(Start());
    EXPECT_EQ(HfcGetKnobMode(), 2);
    EXPECT_EQ(GetColourTheme(), 2) << "the theme the preferences show";
}

TEST_F(AppMainTest, ToolWindowsOpenAtTheirSavedPlaceKeptInsideTheClientArea)
{
    // A client area of 1000 by 700.
    Preset("MainWindowWidth", 1000);
    Preset("MainWindowHeight", 700);
    Preset("MidiMonitorWindowShow", 1);
    Preset("StatusLogWindowShow", 1);
    // -1 means never placed, which opens the window at the top right.
    Preset("MidiMonitorWindowX", -1);
    Preset("MidiMonitorWindowY", -1);
    // Too far right and too far down for the window; each is pulled back to 608 from the client's
    // right edge and 203 from its bottom.
    Preset("StatusLogWindowX", 900);
    Preset("StatusLogWindowY", 650);
    ASSERT_TRUE(Start());
    RECT client{};
    app->GetFrame()->GetClientRect(client);
    ASSERT_EQ(tools.places.size(), 2u);
    EXPECT_EQ(tools.windows[0]->name, "MIDI Monitor") << "the monitor opens first";
    EXPECT_EQ(tools.places[0], std::make_pair(static_cast<int>(client.right) - 608, 0)) << "never placed: top right";
    EXPECT_EQ(tools.places[1],
              std::make_pair(static_cast<int>(client.right) - 608, static_cast<int>(client.bottom) - 203));
    // The place the window actually opened at replaces the saved 900.
    EXPECT_EQ(app->Settings().statusLogWindowX, client.right - 608) << "the place is written back";
    EXPECT_EQ(app->Settings().midiMonitorWindowY, 0);

    // Open again: only brought forward.
    app->OpenStatusLogWindow();
    // No new window is made by the second open.
    EXPECT_EQ(tools.windows.size(), 2u);

    // Closing the program with both open opens them again next time, where they were.
    CloseAndExit();
    // Read after exit, so these are the values written at the end.
    const auto saved = SavedDwords();
    EXPECT_EQ(saved.at("StatusLogWindowShow"), 1);
    EXPECT_EQ(saved.at("MidiMonitorWindowShow"), 1);
    EXPECT_EQ(saved.at("StatusLogWindowX"), client.right - 608);
    EXPECT_EQ(saved.at("StatusLogWindowY"), client.bottom - 203);
}

TEST_F(AppMainTest, ANegativeSavedToolWindowPlaceBecomesZero)
{
    Preset("StatusLogWindowShow", 1);
    // Negative places are raised to 0 on both axes.
    Preset("StatusLogWindowX", -5);
    Preset("StatusLogWindowY", -7);
    ASSERT_TRUE(Start());
    ASSERT_EQ(tools.places.size(), 1u);
    EXPECT_EQ(tools.places[0], std::make_pair(0, 0));
}

TEST_F(AppMainTest, AClosedToolWindowIsForgottenAndItsShowSettingCleared)
{
    ASSERT_TRUE(Start());
    app->OpenStatusLogWindow();
    ASSERT_NE(app->GetStatusLogWindow(), nullptr);
    EXPECT_EQ(app->Settings().statusLogWindowShow, 1);
    // Closing the window itself, not the program, forgets it and clears its show setting in the
    // live settings.
    app->GetStatusLogWindow()->CloseWindow(false);
    EXPECT_EQ(app->GetStatusLogWindow(), nullptr);
    EXPECT_EQ(app->Settings().statusLogWindowShow, 0);
    CloseAndExit();
    EXPECT_EQ(SavedDwords().at("StatusLogWindowShow"), 0);
}

TEST_F(AppMainTest, TheVersionWindowIsCentredInTheClientArea)
{
    struct Case
    {
        int width, height, x, y;
    };
    // x = w/2 - 171 at most w - 350, y = h/2 - 139 at most h - 304, never below 0;
    // the frame is no narrower than 440.
    const Case cases[] = {{800, 600, 229, 161}, {500, 400, 79, 61}, {440, 200, 49, 0}, {441, 305, 49, 1}};
    for (const Case& c : cases) {
        Preset("MainWindowWidth", c.width);
        Preset("MainWindowHeight", c.height);
        ASSERT_TRUE(Start());
        // Cleared after start, so only the version window's place is counted.
        tools.places.clear();
        app->OpenVersionWindow();
        app->OpenVersionWindow();
        ASSERT_EQ(tools.places.size(), 1u) << "a second open only brings it forward";
        EXPECT_EQ(tools.places[0], std::make_pair(c.x, c.y)) << c.width << "x" << c.height;
        CloseAndExit();
        // Exit leaves no version window behind.
        EXPECT_EQ(app->GetVersionWindow(), nullptr);
        libraries.windows.clear();
        tools.windows.clear();
        app.reset();
    }
}

TEST_F(AppMainTest, ExitWritesTheSettingsAndLeavesNoServiceBehind)
{
    Preset("BackgroundColour", 2);
    // Set by hand before start; the exit's save must leave it as it is.
    Preset("ReceiveParameterChange", 1);
    ASSERT_TRUE(Start());
    // Changed after start, so the value saved at exit can only come from the live settings.
    app->Settings().backgroundColour = 1;
    CloseAndExit();
    EXPECT_EQ(GetEditorShell(), nullptr);
    const auto saved = SavedDwords();
    EXPECT_EQ(saved.at("BackgroundColour"), 1);
    EXPECT_EQ(saved.at("PreferencesVersion"), 1);
    EXPECT_EQ(saved.at("ReceiveParameterChange"), 1) << "read, never written: it stays as set by hand";
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // Searching again one past each match also counts matches that overlap.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A settings store that cannot be read: the editor starts on the defaults,
// says once at the start that nothing will be kept and once at the end that
// nothing was saved, in the user's language, on standard error and in the
// status log.
class SettingsProblemTest : public AppMainTest
{
protected:
    void ExpectSaidOnceInTheLanguageOf(const char* locale, const std::string& kept, const std::string& notSaved)
    {
        platform::testing::SetUserLocale(locale);
        // The registry root becomes a plain file, so the store can be neither read nor written.
        std::ofstream(registry) << "not a folder";
        // Answers for the boxes of a start-up failure, were any shown.
        platform::testing::QueueMessageBoxAnswers({IDOK, IDOK});
        testing::internal::CaptureStderr();
        app = std::make_unique<CAppMain>();
        const bool started = app->Init();
        // A failed Init counts as having exited already.
        exited = !started;
        ASSERT_TRUE(started);
        Pump();
        const std::string atStart = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(platform::testing::TakeShownMessageBoxes().empty()) << "no start-up failure";
        ASSERT_NE(app->GetFrame(), nullptr);
        EXPECT_EQ(app->Settings(), AppSettings{});
        // The message followed by a line break, exactly once at the start.
        EXPECT_EQ(Count(atStart, kept + "\n"), 1u) << atStart;
        const auto* log = dynamic_cast<CLogManager*>(GetStatusLog());
        ASSERT_NE(log, nullptr);
        const auto lines = log->GetNewestLines(CLogManager::kLineCount);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.ends_with(" " + kept); }),
                  1)
            << "in the status log too";

        // A changed setting, so there is something to save at exit.
        app->Settings().backgroundColour = 1;
        testing::internal::CaptureStderr();
        CloseAndExit();
        const std::string atExit = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(exited);
        EXPECT_EQ(Count(atExit, notSaved + "\n"), 1u) << atExit;
        // The start's message is not repeated at exit.
        EXPECT_EQ(Count(atExit, kept), 0u) << "said once";
        // fs::remove deletes only a file or an empty folder, so had the save put a folder of keys
        // in the file's place, Software would still be there.
        fs::remove(registry);
        EXPECT_FALSE(fs::exists(registry / "Software")) << "nothing was written over the store";
    }
};

TEST_F(SettingsProblemTest, ASettingsStoreThatCannotBeReadStartsOnTheDefaultsAndSaysOnceThatNothingIsKept)
{
    ExpectSaidOnceInTheLanguageOf("en_US.UTF-8",
                                  "Settings cannot be kept: the settings folder cannot be made or written",
                                  "Settings were not saved: the settings folder cannot be made or written");
}

TEST_F(SettingsProblemTest, TheJapaneseEditorSaysItInJapanese)
{
    ExpectSaidOnceInTheLanguageOf("ja_JP.UTF-8", "設定を保持できません: 設定フォルダーを作成または書き込みできません",
                                  "設定は保存されませんでした: 設定フォルダーを作成または書き込みできません");
}

// An application whose framework does not initialise.
class CAppWithoutFramework : public CAppMain
{
protected:
    bool InitFramework() override
    {
        // The base runs first so whatever it set up is there for the shut-down; false then reports
        // the failure.
        CAppMain::InitFramework();
        return false;
    }
};

TEST_F(AppMainTest, AFrameworkThatDoesNotInitialiseEndsStartUpAsAFailureAfterAnOrderlyShutDown)
{
    app = std::make_unique<CAppWithoutFramework>();
    EXPECT_FALSE(app->Init());
    exited = true;
    EXPECT_TRUE(app->HasFailed()) << "the process ends with a failure code";
    EXPECT_EQ(app->GetFrame(), nullptr);
    EXPECT_EQ(GetEditorShell(), nullptr) << "the shell was shut down";
    // The version is written at each save, so its presence shows the settings were saved at this
    // failed start.
    EXPECT_EQ(SavedDwords().count("PreferencesVersion"), 1u) << "the settings were written as at every exit";
    // After the failure no queued message makes a library window later.
    Pump();
    EXPECT_TRUE(libraries.windows.empty());
}

// An application whose menu bars do not load.
class CAppWithoutMenus : public CAppMain
{
protected:
    void LoadMenuBars() override
    {
        CAppMain::LoadMenuBars();
        // The base loads the bars first, then the main bar is destroyed, leaving the custom menu
        // without a menu.
        GetMainMenuBar()->Destroy();
    }
};

TEST_F(AppMainTest, WithoutItsMenuTheProgramStillStartsAndTheMenuOperationsDoNothing)
{
    fs::create_directories(registry / "Software/Vesk/VQ-700Z Sound Editor");
    // Device auto-scan is turned off by hand; every other preference takes its default.
    std::ofstream(registry / "Software/Vesk/VQ-700Z Sound Editor/values") << "dword \"MidiDeviceAutoScan\" = 0\n";
    app = std::make_unique<CAppWithoutMenus>();
    ASSERT_TRUE(app->Init());
    EXPECT_NE(app->GetFrame(), nullptr);
    ASSERT_NE(app->GetCustomMenu(), nullptr);
    EXPECT_EQ(app->GetCustomMenu()->GetMenu(), nullptr);
    // Both calls must do nothing to a missing menu, yet the kind is still recorded as 2.
    app->ApplyMenuKind(2);
    app->CheckShowValues(true);
    EXPECT_EQ(app->GetCustomMenu()->GetKind(), 2);
}

}  // namespace
}  // namespace app_test
