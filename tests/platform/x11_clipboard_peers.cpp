/*
 * Plays the other X clients that clipboard tests need, each on a SelectionWindow connection of its
 * own. PeerThread polls that connection and hands each event to a handler until its destructor
 * stops it; the manager and the one-lump owner each run on one. TestClipboardManager sends
 * SAVE_TARGETS requests to Handle, which reads the owner's target list, reads each target back
 * from the clipboard and lets its SelectionOwner take the clipboard with what it got; every other
 * event goes straight to that SelectionOwner. PutInRequests splits a property value into requests
 * the server accepts, and the xclip helpers drive that program through a pipe.
 */
#include "x11_clipboard_peers.h"

#include "platform/src/display/x11_selection_owner.h"
#include "platform/src/display/x11_selection_reader.h"
#include "platform/src/display/x11_selection_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace clipboard_test {
namespace {

using namespace platform::detail;
using namespace std::chrono_literals;

// Empty when no reply comes; free takes null as well, so a missing reply needs no branch.
std::string NameOf(xcb_connection_t* connection, xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)) : "";
    std::free(reply);
    return name;
}

}  // namespace

PeerThread::PeerThread(SelectionWindow& window, std::function<void(const xcb_generic_event_t&)> handler)
{
    // Each wait ends at a deadline 50 ms on, so stopping_ is checked again even when no event
    // comes.
    thread_ = std::thread([this, &window, handler = std::move(handler)] {
        while (!stopping_)
            if (XcbEvent event = window.Next(std::chrono::steady_clock::now() + 50ms))
                handler(*event);
    });
}

PeerThread::~PeerThread()
{
    // Set before the join: the loop ends at its next check of the flag, after any handler call in
    // progress returns.
    stopping_ = true;
    thread_.join();
}

std::unique_ptr<TestClipboardManager> TestClipboardManager::Start(Saying saying)
{
    std::unique_ptr<SelectionWindow> window = SelectionWindow::Open();
    if (!window)
        return nullptr;
    xcb_set_selection_owner(window->Connection(), window->Window(), window->Atom("CLIPBOARD_MANAGER"),
                            XCB_CURRENT_TIME);
    // Asking for the owner confirms the take; if the window is not the owner, Start gives null.
    if (window->SelectionOwner(window->Atom("CLIPBOARD_MANAGER")) != window->Window())
        return nullptr;
    return std::unique_ptr<TestClipboardManager>(new TestClipboardManager(std::move(window), saying));
}

TestClipboardManager::TestClipboardManager(std::unique_ptr<SelectionWindow> window, Saying saying)
    : window_(std::move(window)), keeper_(std::make_unique<SelectionOwner>(*window_)), saying_(saying)
{
    window_->SetOtherEvents([this](const xcb_generic_event_t& event) { keeper_->Handle(event); });
    // Started last, after window_ and keeper_, which its handler uses; being the last member
    // declared, it is also destroyed first.
    thread_ = std::make_unique<PeerThread>(*window_, [this](const xcb_generic_event_t& event) { Handle(event); });
}

TestClipboardManager::~TestClipboardManager() = default;

// Asked to keep the clipboard, the manager reads every target the owner
// names, then owns the clipboard with them and says it is done, or not.
void TestClipboardManager::Handle(const xcb_generic_event_t& event)
{
    SelectionWindow& window = *window_;
    const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
    // Anything but a SAVE_TARGETS request, including requests for a clipboard the manager already
    // keeps, is answered by keeper_.
    if (KindOf(event) != XCB_SELECTION_REQUEST || request.target != window.Atom("SAVE_TARGETS")) {
        keeper_->Handle(event);
        return;
    }
    // Before the take, so that the owner's going cannot pass unseen.
    const std::uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(window.Connection(), request.requestor, XCB_CW_EVENT_MASK, &structure);
    // Up to 64 KiB of the owner's list, left in place on its window.
    std::optional<PropertyValue> listed = window.ReadProperty(request.requestor, request.property, false, 64 * 1024);
    ClipboardOffer kept;
    if (listed && listed->format == 32) {
        // Whole 32-bit atoms only: a 12-byte list gives three targets.
        std::vector<xcb_atom_t> targets(listed->bytes.size() / sizeof(xcb_atom_t));
        std::memcpy(targets.data(), listed->bytes.data(), targets.size() * sizeof(xcb_atom_t));
        // A target that cannot be read is left out, so kept may hold fewer blocks than the owner
        // named.
        for (xcb_atom_t target : targets)
            if (auto value = ReadSelection(window, window.Atom("CLIPBOARD"), target))
                kept.blocks.emplace_back(NameOf(window.Connection(), target), value->bytes);
    }
    // kept_ counts only the takes that succeeded.
    const bool took = keeper_->Take(kept, request.time);
    kept_ += took ? 1 : 0;
    // Saying::Nothing never sends the owner a SelectionNotify; it probes the owner instead.
    if (saying_ == Saying::Nothing)
        AskAfterTheTake(request.requestor);
    else
        window.Notify(request, took ? request.property : XCB_NONE);
}

void TestClipboardManager::AskAfterTheTake(xcb_window_t owner)
{
    SelectionWindow& window = *window_;
    const xcb_atom_t nobodys = window.Atom("TEST_NOBODYS_TARGET");
    // Sent after the take on this connection: the owner hears of the take first.
    char wire[32] = {};
    // xcb_send_event sends exactly 32 bytes, so the request is copied into a zeroed buffer of that
    // size.
    xcb_selection_request_event_t ask{};
    ask.response_type = XCB_SELECTION_REQUEST;
    ask.time = XCB_CURRENT_TIME;
    ask.owner = owner;
    ask.requestor = window.Window();
    ask.selection = window.Atom("CLIPBOARD");
    ask.target = nobodys;
    ask.property = nobodys;
    std::memcpy(wire, &ask, sizeof ask);
    // With propagate 0 and an empty event mask, the X server delivers the event to the client that
    // created the owner window.
    xcb_send_event(window.Connection(), 0, owner, XCB_EVENT_MASK_NO_EVENT, wire);
    xcb_flush(window.Connection());
    // Waits up to 60 s for an answer to the probe, or for the owner window's destruction, which
    // the structure mask set in Handle makes visible.
    const XcbEvent learnt = window.WaitFor(
        [&](const xcb_generic_event_t& event) {
            const auto& answer = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            const auto& gone = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
            return (KindOf(event) == XCB_SELECTION_NOTIFY && answer.target == nobodys) ||
                   (KindOf(event) == XCB_DESTROY_NOTIFY && gone.window == owner);
        },
        std::chrono::steady_clock::now() + 60s);
    // A timeout leaves both flags false; a destroyed window sets only learnt_.
    answered_ = learnt && KindOf(*learnt) == XCB_SELECTION_NOTIFY;
    learnt_ = learnt != nullptr;
}

SilentOwner::SilentOwner() : window_(SelectionWindow::Open())
{
    if (window_) {
        // No thread reads this connection, so requests sent to the owner wait unanswered for as
        // long as it lives.
        xcb_set_selection_owner(window_->Connection(), window_->Window(), window_->Atom("CLIPBOARD"), XCB_CURRENT_TIME);
        // A round trip: the clipboard is its own once this returns.
        window_->SelectionOwner(window_->Atom("CLIPBOARD"));
    }
}

SilentOwner::~SilentOwner() = default;

OneLumpOwner::OneLumpOwner(const std::string& target, std::string bytes)
    : window_(SelectionWindow::Open()), bytes_(std::move(bytes))
{
    if (!window_)
        return;
    SelectionWindow& window = *window_;
    const xcb_atom_t answered = window.Atom(target);
    xcb_set_selection_owner(window.Connection(), window.Window(), window.Atom("CLIPBOARD"), XCB_CURRENT_TIME);
    window.SelectionOwner(window.Atom("CLIPBOARD"));
    thread_ = std::make_unique<PeerThread>(window, [this, &window, answered](const xcb_generic_event_t& event) {
        if (KindOf(event) != XCB_SELECTION_REQUEST)
            return;
        const auto& request = reinterpret_cast<const xcb_selection_request_event_t&>(event);
        // Only the named target gets its bytes, as one 8-bit property; every other target is
        // refused with None.
        if (request.target == answered)
            PutInRequests(window, request.requestor, request.property, answered, 8, bytes_);
        window.Notify(request, request.target == answered ? request.property : XCB_NONE);
    });
}

OneLumpOwner::~OneLumpOwner() = default;

std::optional<xcb_atom_t> AskForManyTargets(std::size_t pairs)
{
    // A connection apart from the clipboard's owner, used only for this one question.
    const std::unique_ptr<SelectionWindow> asking = SelectionWindow::Open();
    if (!asking)
        return std::nullopt;
    const xcb_atom_t pair[] = {asking->Atom("Not Offered"), asking->Atom("TEST_NONE")};
    std::string list;
    // Each pair is two atoms: two pairs make a 16-byte list.
    for (std::size_t i = 0; i < pairs; ++i)
        list.append(reinterpret_cast<const char*>(pair), sizeof pair);
    const xcb_atom_t property = asking->Atom("TEST_PAIRS");
    // The list may outgrow one request, so it is written in pieces.
    PutInRequests(*asking, asking->Window(), property, asking->Atom("ATOM_PAIR"), 32, list);
    xcb_convert_selection(asking->Connection(), asking->Window(), asking->Atom("CLIPBOARD"), asking->Atom("MULTIPLE"),
                          property, XCB_CURRENT_TIME);
    const XcbEvent answer =
        asking->WaitFor([](const xcb_generic_event_t& event) { return KindOf(event) == XCB_SELECTION_NOTIFY; },
                        std::chrono::steady_clock::now() + 10s);
    if (!answer)
        return std::nullopt;
    return reinterpret_cast<const xcb_selection_notify_event_t&>(*answer).property;
}

void PutInRequests(SelectionWindow& window, xcb_window_t on, xcb_atom_t property, xcb_atom_t type, std::uint8_t format,
                   const std::string& bytes)
{
    // Whole units of the format in each request.
    const std::size_t most = window.MaxPropertyBytes() / 4 * 4;
    std::size_t sent = 0;
    // A do-while, so that empty bytes still replace the property with an empty value.
    do {
        const std::size_t piece = std::min(bytes.size() - sent, most);
        xcb_change_property(window.Connection(), sent == 0 ? XCB_PROP_MODE_REPLACE : XCB_PROP_MODE_APPEND, on, property,
                            type, format, static_cast<std::uint32_t>(piece / (format / 8)), bytes.data() + sent);
        sent += piece;
    } while (sent < bytes.size());
    xcb_flush(window.Connection());
}

void XclipOffers(const std::string& target, const std::string& bytes)
{
    if (FILE* pipe = popen(("xclip -selection clipboard -i -t '" + target + "'").c_str(), "w")) {
        std::fwrite(bytes.data(), 1, bytes.size(), pipe);
        // pclose waits for xclip to finish reading its input and return.
        pclose(pipe);
    }
}

std::string XclipReads(const std::string& target)
{
    std::string output;
    // Error output is discarded, so a missing owner or a refused target gives an empty string.
    if (FILE* pipe = popen(("xclip -selection clipboard -o -t '" + target + "' 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        // Reads until end of file or an error, in pieces of up to 4096 bytes.
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

}  // namespace clipboard_test
