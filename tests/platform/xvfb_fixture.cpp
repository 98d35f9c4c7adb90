#include "xvfb_fixture.h"

#include "platform/src/display/sdl_windows.h"
#include "platform/src/display/x11_handle.h"
#include "support/WaitUntil.h"

#include <platform/display.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace xvfb_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The state letter of /proc/<pid>/stat: 'T' once a stop has taken hold.
char ProcessState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in brackets may hold spaces: the state follows its end.
    const auto end = line.rfind(") ");
    return end == std::string::npos || end + 2 >= line.size() ? '\0' : line[end + 2];
}

// How long Xvfb may take to name its display and its window manager to
// take the screen on a busy machine; past that the suite's set-up fails.
constexpr std::chrono::seconds kServerPatience{120};

std::unique_ptr<XvfbServer>& Server()
{
    static std::unique_ptr<XvfbServer> server;
    return server;
}

// The window a property of the given one names, or None.
Window WindowProperty(::Display* x, Window window, Atom property)
{
    const std::vector<long> named = platform::detail::PropertyLongs(x, window, property, XA_WINDOW);
    return named.size() == 1 ? static_cast<Window>(named[0]) : None;
}

// Whether a window manager has taken the screen within the time: it names
// its check window on the root window, the check window names itself, and
// it lists among what it supports the frame questions that the display
// asks before a window shows (a manager just started sets that list last).
// A compositing manager also owns the screen's compositor selection.
bool WaitForWindowManager(const std::string& display, bool compositing, std::chrono::milliseconds timeout)
{
    ::Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr)
        return false;
    // The check window may go between the two questions.
    XErrorHandler previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(x, "_NET_SUPPORTED", False);
    const long frameQuestion = static_cast<long>(XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False));
    const Atom compositor = XInternAtom(x, ("_NET_WM_CM_S" + std::to_string(DefaultScreen(x))).c_str(), False);
    const bool managed = test_support::WaitUntil(
        [&] {
            const Window named = WindowProperty(x, DefaultRootWindow(x), check);
            const std::vector<long> listed =
                platform::detail::PropertyLongs(x, DefaultRootWindow(x), supported, XA_ATOM);
            return named != None && WindowProperty(x, named, check) == named &&
                   std::find(listed.begin(), listed.end(), frameQuestion) != listed.end() &&
                   (!compositing || XGetSelectionOwner(x, compositor) != None);
        },
        timeout, 50ms);
    XSync(x, False);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return managed;
}

}  // namespace

std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        const fs::path program = fs::path(folders.substr(0, end)) / name;
        if (!folders.substr(0, end).empty() && access(program.c_str(), X_OK) == 0)
            return program;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return {};
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name)
{
    if (const char* old = std::getenv(name))
        saved_ = old;
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedVariable::~ScopedVariable()
{
    if (saved_)
        setenv(name_.c_str(), saved_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ChildProcess::ChildProcess(std::vector<std::string> args, std::vector<std::string> extraEnvironment, bool captureOutput,
                           const std::string& errorFile, bool ownGroup)
    : ownGroup_(ownGroup)
{
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = std::move(extraEnvironment);
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (captureOutput && pipe(pipeFds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    if (errorFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
        pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[1] >= 0)
        close(pipeFds[1]);
    output_ = pipeFds[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && (!exited_ || ownGroup_))
        kill(Target(), SIGKILL);
    if (pid_ > 0 && !exited_)
        waitpid(pid_, nullptr, 0);
    if (output_ >= 0)
        close(output_);
}

std::string ChildProcess::ReadLine(std::chrono::milliseconds timeout)
{
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{output_, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char c;
        if (read(output_, &c, 1) != 1)
            break;
        if (c == '\n')
            return line;
        line.push_back(c);
    }
    return {};
}

int ChildProcess::Wait(std::chrono::milliseconds timeout)
{
    int status = 0;
    if (!test_support::WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, timeout, 50ms))
        return -1;
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Stop(bool stopped)
{
    if (pid_ <= 0 || exited_)
        return;
    EXPECT_EQ(kill(Target(), stopped ? SIGSTOP : SIGCONT), 0);
}

bool ChildProcess::StopOutsideServerGrab(const std::string& display)
{
    if (pid_ <= 0 || exited_)
        return false;
    ::Display* other = XOpenDisplay(display.c_str());
    if (other == nullptr)
        return false;
    // Stopped where another client is served; else it runs on and is
    // stopped again once it has let the server go.
    const bool stopped = test_support::WaitUntil(
        [&] {
            if (kill(Target(), SIGSTOP) != 0 ||
                !test_support::WaitUntil([&] { return ProcessState(pid_) == 'T'; }, 5s, 10ms))
                return false;
            std::atomic<bool> served = false;
            std::thread look([&] {
                XSync(other, False);
                served = true;
            });
            const bool serves = test_support::WaitUntil([&] { return served.load(); }, 1s, 10ms);
            if (!serves)
                kill(Target(), SIGCONT);
            look.join();
            return serves;
        },
        30s, 10ms);
    XCloseDisplay(other);
    return stopped;
}

void XvfbServer::StopManager(bool stopped)
{
    if (!manager_)
        return;
    if (stopped)
        EXPECT_TRUE(manager_->StopOutsideServerGrab(display_)) << "the window manager kept the server";
    else
        manager_->Stop(false);
}

std::unique_ptr<XvfbServer> XvfbServer::Start(const char* screen, WindowManager manager)
{
    std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty())
        return nullptr;
    // The server picks a free display number itself and says which once it
    // is ready: tests running side by side never share one. Without a reset
    // when its last client leaves, a program started just then still finds
    // the display.
    auto process = std::make_unique<ChildProcess>(
        std::vector<std::string>{xvfb, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, true);
    EXPECT_TRUE(process->Started());
    std::string number = process->ReadLine(kServerPatience);
    EXPECT_FALSE(number.empty()) << "Xvfb did not name its display within " << kServerPatience.count() << " s";
    std::string display = ":" + number;
    std::unique_ptr<XvfbServer> server(new XvfbServer(display, std::move(process)));
    if (manager == WindowManager::Bare || number.empty())
        return server;
    const char* name = manager == WindowManager::Icewm   ? "icewm"
                       : manager == WindowManager::Xfwm4 ? "xfwm4"
                                                         : "openbox";
    const std::string program = FindProgram(name);
    EXPECT_FALSE(program.empty()) << name << " is not installed (scripts/install-deps.sh installs it)";
    if (program.empty())
        return server;
    // The system's own settings, whatever the user running the tests chose.
    std::vector<std::string> args{program};
    std::vector<std::string> environment{"DISPLAY=" + display};
    if (manager == WindowManager::Xfwm4) {
        // On a session bus of its own, which its settings service comes up
        // on, as its desktop starts it; settings kept in a folder of its own.
        const std::string bus = FindProgram("dbus-run-session");
        EXPECT_FALSE(bus.empty()) << "dbus-run-session is not installed (scripts/install-deps.sh installs it)";
        server->managerSettings_ = (fs::temp_directory_path() / ("xfwm4_settings_" + number)).string();
        fs::create_directories(server->managerSettings_);
        args.insert(args.begin(), bus);
        environment.push_back("XDG_CONFIG_HOME=" + server->managerSettings_);
    } else if (manager == WindowManager::Icewm) {
        // No task bar: its clock would never let the screen hold still.
        server->managerSettings_ = (fs::temp_directory_path() / ("icewm_preferences_" + number)).string();
        std::ofstream(server->managerSettings_) << "ShowTaskBar=0\n";
        args.push_back("--config=" + server->managerSettings_);
        environment.emplace_back("ICEWM_PRIVCFG=/nonexistent");
    } else {
        args.emplace_back("--sm-disable");
        if (fs::exists("/etc/xdg/openbox/rc.xml"))
            args.insert(args.end(), {"--config-file", "/etc/xdg/openbox/rc.xml"});
    }
    // The bus and the services it starts end with the manager.
    server->manager_ = std::make_unique<ChildProcess>(std::move(args), std::move(environment), false, std::string{},
                                                      manager == WindowManager::Xfwm4);
    EXPECT_TRUE(server->manager_->Started());
    EXPECT_TRUE(WaitForWindowManager(display, manager == WindowManager::Xfwm4, kServerPatience))
        << name << " did not take the screen within " << kServerPatience.count() << " s";
    return server;
}

XvfbServer::~XvfbServer()
{
    manager_.reset();
    std::error_code ignored;
    if (!managerSettings_.empty())
        fs::remove_all(managerSettings_, ignored);
}

void DesktopTest::StartServer(WindowManager manager)
{
    // SDL loads the session-bus library for input methods and unloads it
    // when it stops; kept loaded, what it holds for the whole process is
    // known to the leak checker by its name.
    dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    Server() = XvfbServer::Start("800x600x24", manager);
}

void DesktopTest::TearDownTestSuite()
{
    Server().reset();
}

void DesktopTest::SetUp()
{
    if (!Server())
        GTEST_FAIL() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    environment_.push_back(std::make_unique<ScopedVariable>("DISPLAY", Server()->Display().c_str()));
    environment_.push_back(std::make_unique<ScopedVariable>("SDL_VIDEODRIVER", "x11"));
    environment_.push_back(std::make_unique<ScopedVariable>("VQ_DISPLAY", nullptr));
    ASSERT_TRUE(platform::StartDisplay(platform::DisplayKind::Desktop)) << platform::DisplayFailure();
    DisplayTest::SetUp();
}

void DesktopTest::TearDown()
{
    DisplayTest::TearDown();
    platform::StartDisplay(platform::DisplayKind::Headless);
    environment_.clear();
}

void DesktopTest::StopWindowManager(bool stopped)
{
    if (Server())
        Server()->StopManager(stopped);
}

void DesktopTest::Settle(HWND topLevel)
{
    SDL_Window* window = platform::detail::SdlWindowOf(topLevel);
    ASSERT_NE(window, nullptr);
    test_support::WaitUntil(
        [&] {
            Pump();
            return SDL_GetKeyboardFocus() == window;
        },
        5s, 10ms);
    ASSERT_EQ(SDL_GetKeyboardFocus(), window) << "the desktop did not give the window the keyboard";
    for (int i = 0; i < 10; ++i) {
        Pump();
        std::this_thread::sleep_for(10ms);
    }
}

void DesktopTest::Deliver(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    Pump();
}

void DesktopTest::DeliverWindowEvent(HWND topLevel, SDL_WindowEventID what, int data1, int data2)
{
    SDL_Window* window = platform::detail::SdlWindowOf(topLevel);
    ASSERT_NE(window, nullptr);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window);
    event.window.event = static_cast<Uint8>(what);
    event.window.data1 = data1;
    event.window.data2 = data2;
    Deliver(event);
}

void DesktopTest::DeliverKey(SDL_Keycode key, bool down, Uint16 modifiers)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    Deliver(event);
}

void DesktopTest::DeliverText(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    Deliver(event);
}

}  // namespace xvfb_test
