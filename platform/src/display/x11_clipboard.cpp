#include "x11_clipboard.h"

#include "x11_latin1.h"
#include "x11_selection_owner.h"
#include "x11_selection_reader.h"
#include "x11_selection_window.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace platform::detail {
namespace {

// How long the clipboard manager may take to keep what is offered at exit.
constexpr std::chrono::seconds kHandOverPatience{5};

// The text targets other programs offer, the most faithful first.
constexpr const char* kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT"};

class X11Clipboard final : public SharedClipboard
{
public:
    X11Clipboard(std::unique_ptr<SelectionWindow> window, int wakeRead, int wakeWrite)
        : clipboard_(window->Atom("CLIPBOARD")), wakeRead_(wakeRead), wakeWrite_(wakeWrite)
    {
        Use(std::move(window));
        thread_ = std::thread([this] { Serve(); });
    }

    ~X11Clipboard() override
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        Wake();
        thread_.join();
        close(wakeRead_);
        close(wakeWrite_);
    }

    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    Holder Held() override
    {
        return Ask<Holder>(Holder::Nobody, [this] {
            const xcb_window_t owner = window_->SelectionOwner(clipboard_);
            return owner == window_->Window() ? Holder::ThisProcess
                   : owner == XCB_NONE        ? Holder::Nobody
                                              : Holder::Another;
        });
    }

    bool Offer(ClipboardOffer offer) override
    {
        return Ask<bool>(false, [this, &offer] {
            const std::optional<xcb_timestamp_t> time =
                window_->ServerTime(std::chrono::steady_clock::now() + kAnswerPatience);
            if (!time || !owner_->Take(offer, *time))
                return false;
            offered_ = std::move(offer);
            return true;
        });
    }

    bool Offers(const std::string& name) override
    {
        return Ask<bool>(false, [this, &name] {
            const std::vector<xcb_atom_t> targets = Targets();
            return std::find(targets.begin(), targets.end(), window_->Atom(name)) != targets.end();
        });
    }

    bool OffersText() override
    {
        return Ask<bool>(false, [this] { return TextTarget(Targets()) != XCB_NONE; });
    }

    std::optional<std::string> Read(const std::string& name) override
    {
        return Ask<std::optional<std::string>>(std::nullopt, [this, &name]() -> std::optional<std::string> {
            std::optional<PropertyValue> value = ReadSelection(*window_, clipboard_, window_->Atom(name));
            if (!value || value->format != 8)
                return std::nullopt;
            return std::move(value->bytes);
        });
    }

    std::optional<std::string> ReadText() override
    {
        return Ask<std::optional<std::string>>(std::nullopt, [this]() -> std::optional<std::string> {
            const xcb_atom_t target = TextTarget(Targets());
            std::optional<PropertyValue> value =
                target != XCB_NONE ? ReadSelection(*window_, clipboard_, target) : std::nullopt;
            if (!value || value->format != 8)
                return std::nullopt;
            // Text ends at a zero, which some programs send along.
            std::string& text = value->bytes;
            text.erase(std::min(text.find('\0'), text.size()));
            return value->type == XCB_ATOM_STRING ? Utf8FromLatin1(text) : std::move(text);
        });
    }

private:
    // Serves the clipboard on this window's connection from now on.
    void Use(std::unique_ptr<SelectionWindow> window)
    {
        owner_.reset();
        window_ = std::move(window);
        owner_ = std::make_unique<SelectionOwner>(*window_);
        window_->SetOtherEvents([this](const xcb_generic_event_t& event) { owner_->Handle(event); });
    }

    // A connection that broke (the server closed it, or a request it could
    // not take) answers nobody any more: a new one takes its place, and
    // offers again what this process held.
    void Reconnect()
    {
        std::unique_ptr<SelectionWindow> fresh = SelectionWindow::Open();
        if (!fresh)
            return;
        const xcb_window_t gone = window_->Window();
        const bool held = owner_->Owns();
        // Closing the old connection ends its ownership.
        Use(std::move(fresh));
        const xcb_window_t owner = window_->SelectionOwner(clipboard_);
        if (!held || (owner != XCB_NONE && owner != gone))
            return;
        const std::optional<xcb_timestamp_t> time =
            window_->ServerTime(std::chrono::steady_clock::now() + kAnswerPatience);
        if (time)
            owner_->Take(offered_, *time);
    }

    // Runs the job on the clipboard's thread and answers what it gave;
    // `failed` once the clipboard stops.
    template <class Result, class Job>
    Result Ask(Result failed, Job job)
    {
        std::packaged_task<Result()> task(std::move(job));
        std::future<Result> result = task.get_future();
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return failed;
            jobs_.emplace_back([&task] { task(); });
        }
        Wake();
        return result.get();
    }

    void Wake() const
    {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
    }

    // What the holder offers; empty when it did not say.
    std::vector<xcb_atom_t> Targets()
    {
        const std::optional<PropertyValue> value = ReadSelection(*window_, clipboard_, window_->Atom("TARGETS"));
        std::vector<xcb_atom_t> targets;
        if (value && value->format == 32) {
            targets.resize(value->bytes.size() / sizeof(xcb_atom_t));
            std::memcpy(targets.data(), value->bytes.data(), targets.size() * sizeof(xcb_atom_t));
        }
        return targets;
    }

    xcb_atom_t TextTarget(const std::vector<xcb_atom_t>& targets)
    {
        for (const char* name : kTextTargets)
            if (std::find(targets.begin(), targets.end(), window_->Atom(name)) != targets.end())
                return window_->Atom(name);
        return XCB_NONE;
    }

    void Serve()
    {
        for (;;) {
            std::deque<std::function<void()>> jobs;
            bool stopping = false;
            {
                std::lock_guard lock(mutex_);
                jobs.swap(jobs_);
                stopping = stopping_;
            }
            for (auto& job : jobs) {
                if (window_->Broken())
                    Reconnect();
                job();
            }
            if (stopping)
                break;
            if (window_->Broken())
                Reconnect();
            if (XcbEvent event = window_->Next(owner_->NextGiveUp(), wakeRead_))
                owner_->Handle(*event);
            owner_->GiveUpStalled();
        }
        HandOver();
    }

    // The freedesktop clipboard manager's protocol: asked to convert its
    // selection to SAVE_TARGETS, it takes every data target from the owner
    // and answers once it holds them. Some managers never answer, though
    // they take the clipboard once they hold it: from then on nobody can
    // fetch from here, so there is nothing left to wait for.
    void HandOver()
    {
        const std::vector<xcb_atom_t> targets = owner_->DataTargets();
        const xcb_atom_t manager = window_->Atom("CLIPBOARD_MANAGER");
        if (window_->Broken() || targets.empty() || window_->SelectionOwner(manager) == XCB_NONE ||
            window_->SelectionOwner(clipboard_) != window_->Window())
            return;
        const SteadyTime deadline = std::chrono::steady_clock::now() + kHandOverPatience;
        const std::optional<xcb_timestamp_t> time = window_->ServerTime(deadline);
        if (!time)
            return;
        const xcb_atom_t property = window_->Atom("VQ_SAVE_TARGETS");
        const xcb_atom_t save = window_->Atom("SAVE_TARGETS");
        if (!window_->ReplaceProperty(window_->Window(), property, XCB_ATOM_ATOM, 32, targets.size(), targets.data()))
            return;
        xcb_convert_selection(window_->Connection(), window_->Window(), manager, save, property, *time);
        while (XcbEvent event = window_->Next(deadline)) {
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(*event);
            if (KindOf(*event) == XCB_SELECTION_NOTIFY && notify.selection == manager && notify.target == save)
                return;
            owner_->Handle(*event);
            if (!owner_->Owns())
                return;
        }
    }

    std::unique_ptr<SelectionWindow> window_;
    std::unique_ptr<SelectionOwner> owner_;
    // What this process offered last, offered again on a new connection.
    ClipboardOffer offered_;
    const xcb_atom_t clipboard_;
    const int wakeRead_;
    const int wakeWrite_;
    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace

std::unique_ptr<SharedClipboard> OpenX11Clipboard()
{
    std::unique_ptr<SelectionWindow> window = SelectionWindow::Open();
    int wake[2];
    if (!window || pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    return std::make_unique<X11Clipboard>(std::move(window), wake[0], wake[1]);
}

}  // namespace platform::detail
