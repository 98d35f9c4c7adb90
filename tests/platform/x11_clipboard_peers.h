#pragma once
// Other X clients around the clipboard, each on a connection of its own in
// the test's process: a clipboard manager that keeps what an owner offers
// when asked to (SAVE_TARGETS), an owner that never answers and one that
// answers with more than one request carries; and xclip, a program of the
// desktop, on the display DISPLAY names.
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform::detail {
class SelectionOwner;
class SelectionWindow;
}  // namespace platform::detail

namespace clipboard_test {

// Hands every event of the window's connection to the handler, on a thread
// of its own, until it goes.
class PeerThread
{
public:
    PeerThread(platform::detail::SelectionWindow& window, std::function<void(const xcb_generic_event_t&)> handler);
    ~PeerThread();
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

private:
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

class TestClipboardManager
{
public:
    // Whether the manager says it kept the clipboard, as the protocol has
    // it, or never does, as some managers: then, once it holds the
    // clipboard, it asks the owner something more, to learn whether the
    // owner still listens there or has gone.
    enum class Saying
    {
        Kept,
        Nothing
    };
    // Null when no X server answers.
    static std::unique_ptr<TestClipboardManager> Start(Saying saying = Saying::Kept);
    ~TestClipboardManager();
    TestClipboardManager(const TestClipboardManager&) = delete;
    TestClipboardManager& operator=(const TestClipboardManager&) = delete;
    // How many owners handed their clipboard over.
    int Kept() const { return kept_; }
    // Saying nothing: whether the last owner, once the clipboard was taken
    // from it, answered or went; and whether it answered.
    bool OwnerAnsweredOrWent() const { return learnt_; }
    bool OwnerAnsweredAfterTheTake() const { return answered_; }

private:
    TestClipboardManager(std::unique_ptr<platform::detail::SelectionWindow> window, Saying saying);
    void Handle(const xcb_generic_event_t& event);
    // Asks the owner's window for a target of nobody's and waits for its
    // answer, or for the window to go.
    void AskAfterTheTake(xcb_window_t owner);

    std::unique_ptr<platform::detail::SelectionWindow> window_;
    std::unique_ptr<platform::detail::SelectionOwner> keeper_;
    const Saying saying_;
    std::atomic<int> kept_{0};
    std::atomic<bool> learnt_{false};
    std::atomic<bool> answered_{false};
    // Declared last: it stops before what it serves goes.
    std::unique_ptr<PeerThread> thread_;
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

// Takes the clipboard and answers the target with the bytes in one
// property, put there in as many requests as it takes; other targets are
// refused.
class OneLumpOwner
{
public:
    OneLumpOwner(const std::string& target, std::string bytes);
    ~OneLumpOwner();
    OneLumpOwner(const OneLumpOwner&) = delete;
    OneLumpOwner& operator=(const OneLumpOwner&) = delete;

private:
    std::unique_ptr<platform::detail::SelectionWindow> window_;
    std::string bytes_;
    std::unique_ptr<PeerThread> thread_;
};

// Asks the clipboard's owner for MULTIPLE, with that many pairs of a target
// not offered and a property: the property it answered in, None when it
// refused; nothing when no answer came.
std::optional<xcb_atom_t> AskForManyTargets(std::size_t pairs);

// Replaces the property's value with bytes of the format, in requests no
// longer than the server takes.
void PutInRequests(platform::detail::SelectionWindow& window, xcb_window_t on, xcb_atom_t property, xcb_atom_t type,
                   std::uint8_t format, const std::string& bytes);

// xclip takes the clipboard with the bytes under the target, and keeps it
// in the background until another program takes it.
void XclipOffers(const std::string& target, const std::string& bytes);
// What the clipboard's owner gives xclip for the target.
std::string XclipReads(const std::string& target);

}  // namespace clipboard_test
