// The desktop display: one SDL window per top-level window, showing its
// framebuffer; SDL events become input.
#include "../clock.h"
#include "activation.h"
#include "backend.h"
#include "event_times.h"
#include "geometry.h"
#include "input_source.h"
#include "key_state.h"
#include "sdl_cursors.h"
#include "sdl_keys.h"
#include "sdl_video.h"
#include "sdl_windows.h"
#include "text.h"
#include "x11_button_grab.h"
#include "x11_clipboard.h"
#include "x11_desktop_grabs.h"
#include "x11_frame_extents.h"
#include "x11_input_times.h"
#include "x11_mapping.h"
#include "x11_owned_windows.h"
#include "x11_pending_events.h"
#include "x11_raw_pointer.h"
#include "x11_titles.h"

#include <platform/display.h>
#include <platform/file_names.h>
#include <platform/input.h>
#include <platform/kernel.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <map>
#include <optional>
#include <utility>

namespace platform::detail {
namespace {

class SdlWaiter final : public EventWaiter
{
public:
    explicit SdlWaiter(Uint32 wakeEvent) : wakeEvent_(wakeEvent) {}
    void Wait(DWORD timeoutMs) override
    {
        if (timeoutMs == INFINITE)
            SDL_WaitEvent(nullptr);
        else
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<DWORD>(timeoutMs, INT_MAX)));
        pending_ = false;
    }
    // One wake-up event at a time is enough.
    void Wake() override
    {
        if (pending_.exchange(true))
            return;
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }
    void Drained() { pending_ = false; }

private:
    Uint32 wakeEvent_;
    std::atomic<bool> pending_{false};
};

// How long a window manager may take to map a window before the program
// goes on without waiting: far longer than any takes on a busy machine.
constexpr std::chrono::seconds kMapPatience{2};

struct Opened
{
    SDL_Window* window = nullptr;
    DesktopFrame frame = DesktopFrame::Fixed;
    DesktopState state = DesktopState::Normal;
    // Until first shown: the frame the window manager will give the window,
    // and where its inside is to be.
    std::optional<FrameExtents> unshownFrame;
    POINT unshownAt{0, 0};
    bool mapPending = false;  // shown, but not yet mapped by the window manager
    // Made before the window manager said what frame it gives (it started
    // late, or was too busy to answer): where the inside is to be once the
    // frame comes.
    std::optional<POINT> frameLate;
    // Placed while the work area the program was told left the frame out.
    bool placedForGuessedArea = false;
};

// The top-level window that owns a top-level one (a dialog's, a message
// box's), or null.
HWND OwnerOf(HWND handle)
{
    auto window = FindWindowRecord(handle);
    auto owner = window && window->parent ? TopLevelOf(FindWindowRecord(window->parent)) : nullptr;
    return owner ? owner->handle : nullptr;
}

// The window that takes the input when the desktop focuses this one: a
// disabled owner hands it to the topmost window it owns that takes input,
// whether or not the window manager knows the dialog is modal.
HWND InputTargetOf(HWND handle)
{
    auto window = FindWindowRecord(handle);
    if (!window || !(window->style & WS_DISABLED))
        return handle;
    const std::vector<HWND> order = TopLevelWindows();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto owned = FindWindowRecord(*it);
        if (owned && IsShown(*owned) && !(owned->style & WS_DISABLED) && IsOwnedBy(*it, handle))
            return *it;
    }
    return handle;
}

// The X server's clipboard where SDL shows windows through one (also
// under Wayland, whose X server shares it); none on SDL's unseen drivers.
std::unique_ptr<SharedClipboard> OpenDesktopClipboard()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool seen = driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
    return seen && SDL_getenv("DISPLAY") ? OpenX11Clipboard() : nullptr;
}

class SdlBackend final : public DisplayBackend
{
public:
    // Characters come from SDL's text input, in the user's keyboard layout.
    // The X events come too, for the time the server gave each input.
    SdlBackend() : waiter_(SDL_RegisterEvents(1)), clipboard_(OpenDesktopClipboard())
    {
        SDL_StartTextInput();
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    ~SdlBackend() override
    {
        SDL_StopTextInput();
        for (auto& [id, cursor] : cursors_)
            SDL_FreeCursor(cursor);
        for (auto& [handle, opened] : windows_)
            SDL_DestroyWindow(opened.window);
        if (frameAsker_)
            SDL_DestroyWindow(frameAsker_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* WindowOf(HWND handle)
    {
        auto found = windows_.find(handle);
        return found == windows_.end() ? nullptr : found->second.window;
    }

    RECT WorkArea() override
    {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            return {0, 0, 1024, 768};
        return {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    }

    RECT WorkAreaInsideFrames() override
    {
        const RECT area = WorkArea();
        const std::optional<FrameExtents> known = SizableFrame();
        // Windows placed in it are put right once their frame comes.
        areaGuessed_ = !known;
        const FrameExtents frame = known.value_or(FrameExtents{});
        return {area.left + frame.left, area.top + frame.top, area.right - frame.right, area.bottom - frame.bottom};
    }

    void Open(HWND handle, const RECT& rect, const std::string& title, DesktopFrame frame) override
    {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (frame == DesktopFrame::Sizable)
            flags |= SDL_WINDOW_RESIZABLE;
        if (frame == DesktopFrame::None)
            flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
        SDL_Window* window =
            SDL_CreateWindow(title.c_str(), rect.left, rect.top, std::max<LONG>(rect.right - rect.left, 1),
                             std::max<LONG>(rect.bottom - rect.top, 1), flags);
        if (!window)
            return;
        SetLegacyWindowName(window, title.c_str());
        if (SDL_Window* owner = WindowOf(OwnerOf(handle)); owner && frame != DesktopFrame::None)
            MarkAsDialogOf(window, owner, frame == DesktopFrame::Sizable);
        Opened& opened = windows_[handle];
        opened.window = window;
        opened.frame = frame;
        opened.unshownAt = {rect.left, rect.top};
        opened.placedForGuessedArea = areaGuessed_ && frame != DesktopFrame::None;
        // Asked once the window says what kind it is: a dialog's frame differs.
        if (frame != DesktopFrame::None) {
            opened.unshownFrame = AskFrameExtents(window);
            if (!opened.unshownFrame)
                opened.frameLate = opened.unshownAt;
        }
        handles_[SDL_GetWindowID(window)] = handle;
    }

    void Close(HWND handle) override
    {
        auto found = windows_.find(handle);
        if (found == windows_.end())
            return;
        // Keys typed ahead while a dialog closes were sent to its window; SDL
        // drops what comes for a window it no longer knows, so what the server
        // has sent is taken into SDL's queue first and goes to the focus later.
        TakeEventsAlreadySent(found->second.window);
        handles_.erase(SDL_GetWindowID(found->second.window));
        SDL_DestroyWindow(found->second.window);
        windows_.erase(found);
    }

    void Show(HWND handle, bool shown) override
    {
        Opened* opened = OpenedOf(handle);
        if (!opened)
            return;
        SDL_Window* window = opened->window;
        if (!shown) {
            if (std::exchange(opened->mapPending, false))
                Withdraw(window);
            SDL_HideWindow(window);
            return;
        }
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)
            return;
        if (opened->unshownFrame) {
            const FrameExtents frame = *opened->unshownFrame;
            opened->unshownFrame.reset();
            if (opened->frame == DesktopFrame::Sizable)
                LearnSizableFrame(frame);
            const POINT at = PlaceForFrame(handle, opened->unshownAt, frame);
            opened = OpenedOf(handle);
            if (!opened)
                return;
            // Last before it shows: SDL moves a window as it takes a minimum size.
            PlaceInsideFrame(window, at.x, at.y, frame);
        }
        // A dialog shown while its owner is disabled blocks the owner: the
        // window manager gives it what the owner is clicked for.
        if (HWND owner = OwnerOf(handle); owner && opened->frame != DesktopFrame::None) {
            auto record = FindWindowRecord(owner);
            MarkModal(window, record && (record->style & WS_DISABLED));
        }
        opened->mapPending = MapWithin(window, kMapPatience) == Mapping::Pending;
        if (!opened->mapPending)
            SDL_ShowWindow(window);
    }

    void Place(HWND handle, const RECT& rect) override
    {
        Opened* opened = OpenedOf(handle);
        if (!opened || opened->state != DesktopState::Normal || following_)
            return;
        SDL_Window* window = opened->window;
        opened->unshownAt = {rect.left, rect.top};
        // What the desktop did is not told back to it: it may have moved the
        // window on since, and the window would go back to where it was.
        if (followingPlace_)
            return;
        if (opened->frameLate)
            opened->frameLate = opened->unshownAt;
        int x, y, w, h;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        if (x != rect.left || y != rect.top)
            SDL_SetWindowPosition(window, rect.left, rect.top);
        if (w != rect.right - rect.left || h != rect.bottom - rect.top)
            SDL_SetWindowSize(window, std::max<LONG>(rect.right - rect.left, 1),
                              std::max<LONG>(rect.bottom - rect.top, 1));
    }

    void SetState(HWND handle, DesktopState state) override
    {
        Opened* opened = OpenedOf(handle);
        if (!opened)
            return;
        opened->state = state;
        if (following_)
            return;
        Uint32 flags = SDL_GetWindowFlags(opened->window);
        bool minimized = flags & SDL_WINDOW_MINIMIZED, maximized = flags & SDL_WINDOW_MAXIMIZED;
        switch (state) {
        case DesktopState::Minimized:
            if (!minimized)
                SDL_MinimizeWindow(opened->window);
            break;
        case DesktopState::Maximized:
            if (minimized || !maximized)
                SDL_MaximizeWindow(opened->window);
            break;
        case DesktopState::Normal:
            // Restoring maps a minimised window again: bounded as showing is.
            if (minimized && MapWithin(opened->window, kMapPatience) == Mapping::Pending)
                break;
            if (minimized || maximized)
                SDL_RestoreWindow(opened->window);
            break;
        }
    }

    void SetMinimumSize(HWND handle, int width, int height) override
    {
        if (SDL_Window* window = WindowOf(handle))
            SDL_SetWindowMinimumSize(window, std::max(width, 1), std::max(height, 1));
    }

    void SetTitle(HWND handle, const std::string& title) override
    {
        if (SDL_Window* window = WindowOf(handle)) {
            const std::string shown = ReadableFileName(title);
            SDL_SetWindowTitle(window, shown.c_str());
            SetLegacyWindowName(window, shown.c_str());
        }
    }

    void SetIcon(HWND handle, const IconImage& icon) override
    {
        SDL_Window* window = WindowOf(handle);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height,
                                               32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (window && picture)
            SDL_SetWindowIcon(window, picture);
        SDL_FreeSurface(picture);
    }

    void Present(HWND handle, const Surface& surface, const RECT& area) override
    {
        SDL_Window* window = WindowOf(handle);
        SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!screen)
            return;
        RECT part = Intersect(area, {0, 0, std::min(surface.width, screen->w), std::min(surface.height, screen->h)});
        if (IsEmpty(part))
            return;
        const std::uint32_t* from = surface.Row(part.top) + part.left;
        auto* to =
            static_cast<Uint8*>(screen->pixels) + part.top * screen->pitch + part.left * screen->format->BytesPerPixel;
        SDL_ConvertPixels(part.right - part.left, part.bottom - part.top, SDL_PIXELFORMAT_ARGB8888, from,
                          surface.width * 4, screen->format->format, to, screen->pitch);
        SDL_Rect changed{part.left, part.top, part.right - part.left, part.bottom - part.top};
        SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    }

    void SetCursorShape(WORD id) override
    {
        SDL_Cursor*& cursor = cursors_[id];
        if (!cursor)
            cursor = MakeSdlCursor(id);
        if (cursor)
            SDL_SetCursor(cursor);
    }

    // On X the capture grabs the buttons on the root window, not the
    // pointer; SDL's own capture, a pointer grab, where that cannot be.
    void CaptureMouse(bool captured) override
    {
        if (!captured)
            rootButtons_.Drop();
        else if (!windows_.empty())
            rootButtons_.Take(windows_.begin()->second.window);
        SDL_CaptureMouse(captured && !rootButtons_.Held() ? SDL_TRUE : SDL_FALSE);
    }

    void Pump() override
    {
        waiter_.Drained();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
        stamp_.reset();
    }

    EventWaiter* Waiter() override { return &waiter_; }
    bool TypesText() const override { return true; }

    SharedClipboard* Clipboard() override { return clipboard_.get(); }

private:
    // The frame of a sizable window, learnt from the last one shown, or from
    // a window made only to ask before the first one shows. None while no
    // window manager has said: a question it has not answered in time is not
    // asked again, its answer comes as an event.
    std::optional<FrameExtents> SizableFrame()
    {
        if (sizableFrame_ || frameAsked_)
            return sizableFrame_;
        if (!frameAsker_)
            frameAsker_ = SDL_CreateWindow("", 0, 0, 100, 100, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        frameAsked_ = frameAsker_ && RequestFrameExtents(frameAsker_);
        if (frameAsked_)
            if (const std::optional<FrameExtents> given = AwaitFrameExtents(frameAsker_))
                LearnSizableFrame(*given);
        return sizableFrame_;
    }

    void LearnSizableFrame(const FrameExtents& frame)
    {
        sizableFrame_ = frame;
        frameAsked_ = false;
        if (frameAsker_)
            SDL_DestroyWindow(std::exchange(frameAsker_, nullptr));
    }

    // Where a window whose frame is now known goes: where it was put, unless
    // it was placed in a work area told without the frame, which may leave
    // the title bar off the screen. The program is told of a move.
    POINT PlaceForFrame(HWND handle, POINT at, const FrameExtents& frame)
    {
        Opened* opened = OpenedOf(handle);
        if (!opened || !std::exchange(opened->placedForGuessedArea, false))
            return at;
        int width = 0, height = 0;
        SDL_GetWindowSize(opened->window, &width, &height);
        const POINT fitted = FitFrameInto(WorkArea(), {at.x, at.y, at.x + width, at.y + height}, frame);
        if (fitted.x != at.x || fitted.y != at.y)
            SetWindowPos(handle, nullptr, fitted.x, fitted.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return fitted;
    }

    Opened* OpenedOf(HWND handle)
    {
        auto found = windows_.find(handle);
        return found == windows_.end() ? nullptr : &found->second;
    }

    HWND HandleOf(Uint32 windowId)
    {
        auto found = handles_.find(windowId);
        return found == handles_.end() ? nullptr : found->second;
    }

    // An event may still come for a window already gone (a popup just
    // closed): its place in that window says nothing of the screen, so the
    // pointer is asked where it is.
    POINT OnScreen(Uint32 windowId, int x, int y)
    {
        if (HWND handle = HandleOf(windowId)) {
            int left = 0, top = 0;
            SDL_GetWindowPosition(WindowOf(handle), &left, &top);
            pointer_ = {left + x, top + y};
        } else {
            SDL_GetGlobalMouseState(&pointer_.x, &pointer_.y);
        }
        return pointer_;
    }

    // SDL puts the X event before the events it makes of it: those of the
    // kind the X event is take its time. Events SDL makes up have none.
    void Stamp(const SDL_SysWMmsg& message)
    {
        stamp_.reset();
        if (auto stamped = X11InputTimeOf(message))
            stamp_ = {stamped->sdlType, clock_.MessageTime(stamped->serverMs, static_cast<DWORD>(NowMs()))};
    }

    std::optional<DWORD> StampFor(Uint32 sdlType) const
    {
        return stamp_ && stamp_->sdlType == sdlType ? std::optional<DWORD>(stamp_->time) : std::nullopt;
    }

    void Button(const SDL_MouseButtonEvent& button, bool down)
    {
        RawInput input;
        input.kind = RawInput::Kind::Button;
        input.time = StampFor(button.type);
        input.down = down;
        input.button = button.button == SDL_BUTTON_RIGHT ? 1 : button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
        if (button.button > SDL_BUTTON_RIGHT)
            return;
        input.screen = OnScreen(button.windowID, button.x, button.y);
        QueueInput(std::move(input));
    }

    // What the capture's grab of the buttons brought.
    void RootPointer(const RootPointerEvent& root)
    {
        using Kind = RootPointerEvent::Kind;
        RawInput input;
        const bool button = root.kind != Kind::Motion;
        input.kind = button ? RawInput::Kind::Button : RawInput::Kind::Move;
        input.down = root.kind == Kind::Press;
        input.time = StampFor(!button ? SDL_MOUSEMOTION : input.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
        input.button = root.button;
        input.screen = pointer_ = root.screen;
        QueueInput(std::move(input));
    }

    void Key(const SDL_KeyboardEvent& key, bool down)
    {
        keyModifiers_ = key.keysym.mod;
        RawInput input;
        input.kind = RawInput::Kind::Key;
        input.key = VirtualKeyOf(key.keysym.sym);
        input.down = down;
        input.time = StampFor(key.type);
        input.pressedElsewhere = down && keysHeldTold_;
        if (input.key)
            QueueInput(std::move(input));
    }

    // What the user typed, in the keyboard layout the desktop has. A key
    // pressed with Ctrl or Alt is a shortcut: its character comes from the key.
    void Text(const char* text)
    {
        if (keyModifiers_ & (KMOD_CTRL | KMOD_ALT))
            return;
        for (char16_t unit : Utf8ToUtf16(text)) {
            RawInput input;
            input.kind = RawInput::Kind::Char;
            input.ch = unit;
            input.time = StampFor(SDL_KEYDOWN);
            QueueInput(std::move(input));
        }
    }

    // The desktop minimised, maximised or restored the window: the window
    // takes that state as from ShowWindow, without asking the desktop again.
    void Follow(HWND handle, int command)
    {
        bool minimized = IsIconic(handle), maximized = IsZoomed(handle) && !minimized;
        bool already = command == SW_MINIMIZE   ? minimized
                       : command == SW_MAXIMIZE ? maximized
                                                : !minimized && !maximized;
        if (already)
            return;
        following_ = true;
        ShowWindow(handle, command);
        following_ = false;
    }

    // The window takes the place or size the desktop gave it.
    void FollowPlace(HWND handle, int x, int y, int width, int height, UINT keep)
    {
        followingPlace_ = true;
        SetWindowPos(handle, nullptr, x, y, width, height, keep | SWP_NOZORDER | SWP_NOACTIVATE);
        followingPlace_ = false;
    }

    // A window shown before its frame was known is framed now: the window
    // manager put the frame's corner where the inside was to be, so the
    // window goes back to where the program put it. A late answer to the
    // question about a sizable frame comes the same way.
    void FrameCameLate(const SDL_SysWMmsg& message)
    {
        if (frameAsker_) {
            if (const std::optional<FrameExtents> given = FrameExtentsGiven(message, frameAsker_)) {
                LearnSizableFrame(*given);
                return;
            }
        }
        for (auto& [handle, opened] : windows_) {
            if (!opened.frameLate)
                continue;
            const std::optional<FrameExtents> given = FrameExtentsGiven(message, opened.window);
            if (!given)
                continue;
            if (opened.frame == DesktopFrame::Sizable)
                LearnSizableFrame(*given);
            const HWND framed = handle;
            const POINT at = PlaceForFrame(framed, *opened.frameLate, *given);
            // One window has the property; telling the program of a move may change the windows.
            if (Opened* still = OpenedOf(framed)) {
                PlaceInsideFrame(still->window, at.x, at.y, *given);
                still->frameLate.reset();
            }
            return;
        }
    }

    // The desktop may tell the new size of a window it maximised before it
    // tells that it did; the normal place must not become that size.
    void FollowMaximizedFirst(HWND handle, SDL_Window* window)
    {
        Uint32 flags = SDL_GetWindowFlags(window);
        if ((flags & SDL_WINDOW_MAXIMIZED) && !(flags & SDL_WINDOW_MINIMIZED))
            Follow(handle, SW_MAXIMIZE);
    }

    // Keys held as the keyboard comes to us were pressed where it was before
    // (Alt of the switch to us, say): they read as keys held, not as new
    // presses. SDL may already have taken later events when this is read; on
    // X the presses it reports for them are marked by the event that told.
    static void NoteKeysHeldOnArrival()
    {
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        for (int code = 0; code < count; ++code)
            if (state[code] != 0)
                if (UINT key = VirtualKeyOf(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code))))
                    NoteAsyncKey(key, true);
    }

    // Another program took the keyboard, not one of our own windows.
    bool KeyboardLeftUs(SDL_Window* losing)
    {
        SDL_Window* now = SDL_GetKeyboardFocus();
        return !now || now == losing || !HandleOf(SDL_GetWindowID(now));
    }

    // SDL holds the last place inside the window the pointer left, and no
    // motion comes while it is on another program's window or the bare
    // desktop: the place it went to is asked once, unless one of ours has it.
    void PointerLeft()
    {
        if (SDL_Window* now = SDL_GetMouseFocus(); now && HandleOf(SDL_GetWindowID(now)))
            return;
        RawInput input;
        input.kind = RawInput::Kind::Leave;
        SDL_GetGlobalMouseState(&input.screen.x, &input.screen.y);
        pointer_ = input.screen;
        QueueInput(std::move(input));
    }

    void WindowEvent(const SDL_WindowEvent& event)
    {
        HWND handle = HandleOf(event.windowID);
        auto window = FindWindowRecord(handle);
        Opened* opened = OpenedOf(handle);
        if (!window || !opened)
            return;
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowMaximizedFirst(handle, opened->window);
            if (event.data1 != window->width || event.data2 != window->height)
                FollowPlace(handle, 0, 0, event.data1, event.data2, SWP_NOMOVE);
            break;
        case SDL_WINDOWEVENT_MOVED: {
            FollowMaximizedFirst(handle, opened->window);
            // The event may be older than a move SDL has made or heard of
            // since: the window is where SDL last knew it to be.
            int x = 0, y = 0;
            SDL_GetWindowPosition(opened->window, &x, &y);
            if (x != window->x || y != window->y)
                FollowPlace(handle, x, y, 0, 0, SWP_NOSIZE);
            break;
        }
        case SDL_WINDOWEVENT_SHOWN: opened->mapPending = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: Follow(handle, SW_MINIMIZE); break;
        case SDL_WINDOWEVENT_MAXIMIZED: Follow(handle, SW_MAXIMIZE); break;
        case SDL_WINDOWEVENT_RESTORED: Follow(handle, SW_RESTORE); break;
        case SDL_WINDOWEVENT_EXPOSED:
            if (window->display && window->display->surface) {
                auto& surface = *window->display->surface;
                surface.MarkPainted({0, 0, surface.width, surface.height});
                WakeThread(window->threadId);
            }
            break;
        // Popup menus and lists are never active, whatever the desktop does with them.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            NoteKeysHeldOnArrival();
            if (opened->frame != DesktopFrame::None) {
                HWND target = InputTargetOf(handle);
                ActivateTopLevel(target);
                if (target != handle)
                    SDL_RaiseWindow(WindowOf(target));
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (handle == CurrentActive() && KeyboardLeftUs(opened->window))
                DeactivateForDesktop();
            break;
        case SDL_WINDOWEVENT_LEAVE: PointerLeft(); break;
        case SDL_WINDOWEVENT_CLOSE: PostMessageA(handle, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        }
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEMOTION: {
            RawInput input;
            input.screen = OnScreen(event.motion.windowID, event.motion.x, event.motion.y);
            input.time = StampFor(SDL_MOUSEMOTION);
            QueueInput(std::move(input));
            break;
        }
        case SDL_MOUSEBUTTONDOWN: Button(event.button, true); break;
        case SDL_MOUSEBUTTONUP: Button(event.button, false); break;
        case SDL_MOUSEWHEEL: {
            RawInput input;
            input.kind = RawInput::Kind::Wheel;
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            input.delta = notches * WHEEL_DELTA;
            input.screen = pointer_;
            input.time = StampFor(SDL_MOUSEWHEEL);
            if (input.delta)
                QueueInput(std::move(input));
            break;
        }
        case SDL_KEYDOWN: Key(event.key, true); break;
        case SDL_KEYUP: Key(event.key, false); break;
        case SDL_TEXTINPUT: Text(event.text.text); break;
        case SDL_WINDOWEVENT: WindowEvent(event.window); break;
        case SDL_SYSWMEVENT:
            Stamp(*event.syswm.msg);
            keysHeldTold_ = TellsKeysHeld(*event.syswm.msg);
            FrameCameLate(*event.syswm.msg);
            if (KeyboardGrabbedAway(*event.syswm.msg))
                NoteDesktopKeyboardGrab();
            if (PointerGrabbedAway(*event.syswm.msg) || rawPointerUses_.Reports(*event.syswm.msg))
                NoteDesktopPointerGrab();
            // Also once the capture has gone: the server may have reported
            // a press to the grab before it heard the grab end.
            if (const std::optional<RootPointerEvent> root = RootPointerEventOf(*event.syswm.msg))
                RootPointer(*root);
            break;
        case SDL_DROPBEGIN:
            dropping_ = true;
            drops_.clear();
            break;
        case SDL_DROPFILE:
            drops_.emplace_back(event.drop.file);
            SDL_free(event.drop.file);
            if (!dropping_)
                Dropped();
            break;
        case SDL_DROPCOMPLETE:
            dropping_ = false;
            Dropped();
            break;
        }
    }

    // Files arrive one by one without a place; they land together at the pointer.
    void Dropped()
    {
        if (drops_.empty())
            return;
        RawInput input;
        input.kind = RawInput::Kind::Drop;
        input.files.swap(drops_);
        int x, y;
        SDL_GetGlobalMouseState(&x, &y);
        input.screen = {x, y};
        QueueInput(std::move(input));
    }

    SdlWaiter waiter_;
    std::map<HWND, Opened> windows_;
    std::map<Uint32, HWND> handles_;
    std::map<WORD, SDL_Cursor*> cursors_;
    POINT pointer_{0, 0};
    bool dropping_ = false;
    std::vector<std::string> drops_;
    Uint16 keyModifiers_ = 0;  // as of the last key pressed or released
    // The last X event told which keys are down: the presses SDL makes of it
    // come next, made elsewhere.
    bool keysHeldTold_ = false;
    bool following_ = false;  // taking a state the desktop gave: nothing goes back to it
    // Taking a place or size the desktop gave.
    bool followingPlace_ = false;
    DesktopEventClock clock_;
    // The input event SDL passed on last, as the SDL event it becomes, and
    // when it happened.
    struct Stamped
    {
        Uint32 sdlType;
        DWORD time;
    };
    std::optional<Stamped> stamp_;
    std::optional<FrameExtents> sizableFrame_;
    // The window made only to ask the window manager about the sizable
    // frame, kept until it answers; and whether the question is out.
    SDL_Window* frameAsker_ = nullptr;
    bool frameAsked_ = false;
    bool areaGuessed_ = false;  // the work area last told left the frame out
    std::unique_ptr<SharedClipboard> clipboard_;
    RootButtonGrab rootButtons_;  // the capture's, while one is held
    RawPointerUses rawPointerUses_;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeDesktopBackend(std::string& failure)
{
    if (!StartSdlVideo(failure))
        return nullptr;
    return std::make_unique<SdlBackend>();
}

SDL_Window* SdlWindowOf(HWND window)
{
    auto* backend = dynamic_cast<SdlBackend*>(&Display());
    return backend ? backend->WindowOf(window) : nullptr;
}

}  // namespace platform::detail
