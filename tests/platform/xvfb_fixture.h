#pragma once
// A virtual X server for tests of the desktop display: child processes,
// the server itself, and a fixture that runs the display on it in this
// process, where tests play the desktop's part with SDL events.
#include "display_fixture.h"

#include <SDL.h>

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xvfb_test {

// The program's path in the folders of PATH, or empty.
std::string FindProgram(const char* name);

// An environment variable set (or, for null, unset) until the object goes.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

// A child process that is killed when the test lets go of it.
class ChildProcess
{
public:
    // Standard output goes to ReadLine when captured, else nowhere; standard
    // error to errorFile when one is named, else nowhere.
    // In a process group of its own, the processes it starts end with it.
    ChildProcess(std::vector<std::string> args, std::vector<std::string> extraEnvironment, bool captureOutput,
                 const std::string& errorFile = {}, bool ownGroup = false);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // One line of output, or empty when none comes in time.
    std::string ReadLine(std::chrono::milliseconds timeout);
    // The exit code, or -1 when it does not end in time.
    int Wait(std::chrono::milliseconds timeout);
    // Stopped, it runs no more until continued, as on a machine too busy for it.
    void Stop(bool stopped);
    // A client of the X server stopped only where it holds no grab of the
    // server, which would freeze every other client; false when it never
    // got there.
    bool StopOutsideServerGrab(const std::string& display);

private:
    // Whom signals go to: the process, or its group.
    pid_t Target() const { return ownGroup_ ? -pid_ : pid_; }
    pid_t pid_ = -1;
    bool ownGroup_ = false;
    int output_ = -1;
    bool exited_ = false;
};

// Whether a window manager runs on the server, as on a person's desktop.
enum class WindowManager
{
    Bare,  // plain X, no window manager
    Openbox,
    Icewm,
    Xfwm4  // with its compositor on, as its desktop starts it
};

// Xvfb on a display number of its own, 800 x 600 unless told, managed by
// openbox unless told; each window manager with its system-wide settings.
class XvfbServer
{
public:
    // Null when Xvfb is not installed; a failed start, of the server or
    // of its window manager, is a test failure.
    static std::unique_ptr<XvfbServer> Start(const char* screen = "800x600x24",
                                             WindowManager manager = WindowManager::Openbox);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    const std::string& Display() const { return display_; }
    // The window manager stopped or continued; nothing without one.
    void StopManager(bool stopped);

private:
    XvfbServer(std::string display, std::unique_ptr<ChildProcess> process)
        : display_(std::move(display)), process_(std::move(process))
    {}
    std::string display_;
    std::unique_ptr<ChildProcess> process_;
    // Declared after the server: it goes first.
    std::unique_ptr<ChildProcess> manager_;
    std::string managerSettings_;  // a file or folder of the window manager's, when it has one
};

// The desktop display on one Xvfb per test program; the headless display
// and the environment come back after each test.
class DesktopTest : public display_test::DisplayTest
{
protected:
    static void SetUpTestSuite() { StartServer(WindowManager::Openbox); }
    static void StartServer(WindowManager manager);
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Pumps until the desktop has given the window the keyboard and its
    // own events about it have come in.
    static void Settle(HWND topLevel);
    // An event as the desktop would send it about a top-level window, handled at once.
    static void Deliver(SDL_Event event);
    static void DeliverWindowEvent(HWND topLevel, SDL_WindowEventID what, int data1 = 0, int data2 = 0);
    static void DeliverKey(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE);
    static void DeliverText(const char* utf8);
    // The suite's window manager stopped or continued.
    static void StopWindowManager(bool stopped);

private:
    std::vector<std::unique_ptr<ScopedVariable>> environment_;
};

// The desktop display on plain X, for tests that play the window manager's
// part themselves: a real one would answer their steps with events of its own.
class BareDesktopTest : public DesktopTest
{
protected:
    static void SetUpTestSuite() { StartServer(WindowManager::Bare); }
};

}  // namespace xvfb_test
