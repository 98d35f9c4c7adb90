// Opening a library file from the desktop: the editor installed into a
// prefix of its own as cmake --install puts it there, and the file opened
// with the desktop's tools in a fresh session that sees only that prefix and
// the system: xdg-open with no desktop environment named, as under a plain
// window manager, and gio open, as file managers open files. In a prefix
// with a space in its path too. What comes is the installed editor, given
// that file, showing the library as the editor started on the file does.
#include "desktop_editor_fixture.h"
#include "model/FileSave.h"
#include "model/LibraryData.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

enum class Opener
{
    XdgOpen,
    Gio
};

// The program's arguments, as the system keeps them for a running process.
std::vector<std::string> ArgumentsOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(in, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

// A running process of that program; 0 when there is none.
pid_t ProcessOf(const fs::path& program)
{
    // Processes come and go while the list is read.
    std::error_code error;
    for (fs::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            fs::read_symlink(entry->path() / "exe", error) == program)
            return std::stoi(name);
        error.clear();
    }
    return 0;
}

pid_t ParentOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // After the command's name in brackets: the state, then the parent.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// How a child that has ended did, left for its owner to wait for: its
// exit status, or -1 after a signal; none while it runs.
std::optional<int> EndOf(pid_t pid)
{
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid)
        return std::nullopt;
    return info.si_code == CLD_EXITED ? info.si_status : -1;
}

class OpenFromDesktop : public JourneyInFolder, public ::testing::WithParamInterface<Opener>
{
protected:
    OpenFromDesktop() : JourneyInFolder("open_from_desktop") {}

    void SetUp() override
    {
        JourneyInFolder::SetUp();
        if (HasFatalFailure())
            return;
        // gio starts the program apart from itself; orphaned, it comes to
        // this process, which can then tell how it ended.
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        library_ = folder_ / "first.vq700z_all";
        LibraryData library;
        SetProgramRecordName((*library.AddItem(LibraryDataItem::kProgramBank)->bank)[0], "OPENED");
        library.AddItem(LibraryDataItem::kGlobal);
        SaveAllDataFile(library, library_.c_str());
        registry_ = MakeRegistry("open_from_desktop_settings", 0, 0, 1000, 740);
    }

    void TearDown() override
    {
        if (opened_ > 0 && kill(opened_, SIGKILL) == 0 && ParentOf(opened_) == getpid())
            waitpid(opened_, nullptr, 0);
        opener_.reset();
        JourneyInFolder::TearDown();
    }

    // The screen of the editor started on the library file, once it shows
    // the library and holds still.
    RgbImage ShownByTheEditorItself()
    {
        editor_ = StartEditor(registry_, fs::path(VQ_TEST_OUTPUT_DIR) / "open_from_desktop_itself.log", {},
                              {library_.string()});
        const RgbImage screen = ShownLibrary("open_from_desktop_by_the_editor");
        RequestClose(frame_);
        EXPECT_EQ(editor_->Wait(kPatience), 0) << "the untouched library closes without a question";
        return screen;
    }

    // The screen once the library window shows and holds still, kept in
    // the build folder as shot.png.
    RgbImage ShownLibrary(const std::string& shot)
    {
        frame_ = WaitForFrame();
        EXPECT_NE(frame_, 0u) << "the main window did not come up";
        const bool shown = WaitForPicture(LoadSkinBitmap("BG_PageSelect"), kStripFreeFrom, kStripFreeTo).has_value();
        const RgbImage screen = WaitForScreen([](const RgbImage&) { return true; });
        EXPECT_TRUE(SavePng(screen, fs::path(VQ_TEST_OUTPUT_DIR) / (shot + ".png")));
        EXPECT_TRUE(shown) << "no library window is shown; see " << shot << ".png";
        return screen;
    }

    // cmake --install into the prefix. Its own component's manifest keeps
    // the build's install_manifest.txt for the install checks.
    void Install(const fs::path& prefix)
    {
        const fs::path log = folder_ / "install.log";
        xvfb_test::ChildProcess install(
            {VQ_CMAKE_COMMAND, "--install", VQ_BUILD_DIR, "--component", "Unspecified", "--prefix", prefix.string()},
            {}, false, log.string());
        ASSERT_EQ(install.Wait(kPatience), 0) << ReadText(log);
    }

    // The opener's command in a fresh session: no desktop named, the
    // prefix's programs not on the search path, a home of its own.
    std::vector<std::string> OpenerCommand(const fs::path& prefix, const fs::path& file) const
    {
        const fs::path home = folder_ / "home";
        std::vector<std::string> command = {"/usr/bin/env", "-i", "PATH=/usr/bin:/bin", "HOME=" + home.string(),
                                            "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                            "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                            "XDG_CACHE_HOME=" + (home / ".cache").string(),
                                            "XDG_DATA_DIRS=" + (prefix / "share").string() + ":/usr/share",
                                            // No session bus, and none started for gio.
                                            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (folder_ / "no-bus").string(),
                                            "GIO_USE_VFS=local", "DISPLAY=" + server_->Display(), "SDL_VIDEODRIVER=x11",
                                            "VQ_DISPLAY=desktop", "VQ_REGISTRY_DIR=" + registry_.string()};
        // The editor's language as when it started itself; a sanitizer's
        // report ends it with a code of its own.
        for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "UBSAN_OPTIONS"})
            if (const char* value = std::getenv(name))
                command.push_back(std::string(name) + "=" + value);
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        command.push_back(std::string("ASAN_OPTIONS=") + (sanitizer != nullptr ? sanitizer : "") + ":exitcode=23");
        if (GetParam() == Opener::XdgOpen)
            command.insert(command.end(), {"/usr/bin/xdg-open", file.string()});
        else
            command.insert(command.end(), {"/usr/bin/gio", "open", file.string()});
        return command;
    }

    // Opens the library file with the opener, the editor installed in the
    // prefix; checks that the installed editor came for the file, with
    // the screen as `expected`, and closes it.
    void OpenThroughTheDesktop(const fs::path& prefix, const RgbImage& expected, const std::string& shot)
    {
        const fs::path installed = prefix / "bin/vq700z-editor";
        const fs::path log = fs::path(VQ_TEST_OUTPUT_DIR) / (shot + ".log");
        for (const char* program : {"/usr/bin/xdg-open", "/usr/bin/gio", "/usr/bin/mimetype"})
            ASSERT_TRUE(fs::exists(program)) << program << " is not installed (scripts/install-deps.sh installs it)";
        opener_ = std::make_unique<xvfb_test::ChildProcess>(OpenerCommand(prefix, library_), std::vector<std::string>{},
                                                            false, log.string(), true);
        ASSERT_TRUE(opener_->Started());
        // xdg-open runs the editor until it ends; gio starts it and ends.
        const bool came = test_support::WaitUntil(
            [&] {
                opened_ = ProcessOf(installed);
                const std::optional<int> end = EndOf(opener_->Pid());
                return opened_ > 0 || (end && (GetParam() == Opener::XdgOpen || *end != 0));
            },
            kPatience);
        ASSERT_TRUE(came && opened_ > 0) << "the installed editor did not start\n" << ReadText(log);
        EXPECT_EQ(ArgumentsOf(opened_), (std::vector<std::string>{installed.string(), library_.string()}));

        const RgbImage shown = ShownLibrary(shot);
        EXPECT_TRUE(shown.rgb == expected.rgb)
            << "the editor shows other than the library file; see " << shot << ".png";

        // The editor's end, clean and without a sanitizer's report: its
        // own once gio has ended and left it to this process, else
        // xdg-open's, which ends as the editor does.
        if (GetParam() == Opener::Gio) {
            EXPECT_EQ(opener_->Wait(kPatience), 0) << ReadText(log);
        }
        RequestClose(frame_);
        const bool adopted = ParentOf(opened_) == getpid();
        const pid_t watched = adopted ? opened_ : opener_->Pid();
        ASSERT_TRUE(test_support::WaitUntil([&] { return EndOf(watched).has_value(); }, kPatience))
            << "the editor stayed";
        EXPECT_EQ(EndingOf(watched, log), "");
        if (adopted)
            waitpid(opened_, nullptr, 0);
        opened_ = 0;
        if (GetParam() == Opener::XdgOpen) {
            EXPECT_EQ(opener_->Wait(kPatience), 0) << ReadText(log);
        }
    }

    fs::path library_;
    std::unique_ptr<xvfb_test::ChildProcess> opener_;
    pid_t opened_ = 0;
};

TEST_P(OpenFromDesktop, TheInstalledEditorOpensTheLibraryFile)
{
    const RgbImage expected = ShownByTheEditorItself();
    ASSERT_FALSE(HasFailure());
    const std::string name = GetParam() == Opener::XdgOpen ? "xdg_open" : "gio_open";
    int shots = 0;
    for (const char* prefix : {"prefix", "a prefix"}) {
        SCOPED_TRACE(prefix);
        Install(folder_ / prefix);
        if (HasFatalFailure())
            return;
        OpenThroughTheDesktop(folder_ / prefix, expected, "open_from_desktop_" + name + std::to_string(++shots));
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Openers, OpenFromDesktop, ::testing::Values(Opener::XdgOpen, Opener::Gio),
                         [](const ::testing::TestParamInfo<Opener>& info) {
                             return info.param == Opener::XdgOpen ? "XdgOpenWithNoDesktopNamed" : "GioOpen";
                         });

}  // namespace
}  // namespace desktop_test
