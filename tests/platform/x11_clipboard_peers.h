#pragma once
// Other X clients around the clipboard, each on a connection of its own in
// the test's process: a clipboard manager that keeps what an owner offers
// when asked to (SAVE_TARGETS), and an owner that never answers; and
// xclip, a program of the desktop, on the display DISPLAY names.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace platform::detail {
class SelectionWindow;
}

namespace clipboard_test {

class TestClipboardManager
{
public:
    // Null when no X server answers.
    static std::unique_ptr<TestClipboardManager> Start();
    ~TestClipboardManager();
    TestClipboardManager(const TestClipboardManager&) = delete;
    TestClipboardManager& operator=(const TestClipboardManager&) = delete;
    // How many owners handed their clipboard over.
    int Kept() const { return kept_; }

private:
    explicit TestClipboardManager(std::unique_ptr<platform::detail::SelectionWindow> window);
    void Serve();

    std::unique_ptr<platform::detail::SelectionWindow> window_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> kept_{0};
    std::thread thread_;
};

// Takes the clipboard and reads no request while it lives.
class SilentOwner
{
public:
    SilentOwner();
    ~SilentOwner();
    SilentOwner(const SilentOwner&) = delete;
    SilentOwner& operator=(const SilentOwner&) = delete;

private:
    std::unique_ptr<platform::detail::SelectionWindow> window_;
};

// xclip takes the clipboard with the bytes under the target, and keeps it
// in the background until another program takes it.
void XclipOffers(const std::string& target, const std::string& bytes);
// What the clipboard's owner gives xclip for the target.
std::string XclipReads(const std::string& target);

}  // namespace clipboard_test
