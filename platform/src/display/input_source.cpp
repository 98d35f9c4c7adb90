/*
 * Queues raw desktop input and turns each event into a window message only when a thread reads it.
 * QueueInput stamps each event with a serial, the pointer and mouse-button state and a time,
 * appends it under a mutex and wakes each thread that owns a top-level window. InputSource::Next
 * peeks at the front event, finds a receiver from focus, capture or the window under the point,
 * and routes the event into a message. Only when removing does it pop the event by serial and run
 * Commit, which updates key state, double-click pairing, activation and the cursor. The front
 * event holds up the queue until its receiver's thread reads it, and thread-local values record
 * what the reading thread last took.
 */
#include "input_source.h"

#include "../clock.h"
#include "../message_sources.h"
#include "activation.h"
#include "backend.h"
#include "geometry.h"
#include "key_state.h"
#include "mdi_internal.h"

#include <platform/input.h>
#include <platform/kernel.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace platform::detail {
namespace {

struct Queued
{
    // Identifies the event, so a reader pops only the event it peeked at, even though it drops the
    // lock in between.
    std::uint64_t serial;
    RawInput input;
    WPARAM mouseKeys;  // taken when the input came, not when it is read
    // Milliseconds, from the desktop's stamp or from NowMs at queue time; comparisons rely on
    // unsigned wrap-around.
    DWORD time;
};

struct InputQueue
{
    std::mutex mutex;
    std::deque<Queued> events;
    std::uint64_t nextSerial = 1;
    POINT pointer{0, 0};
    bool pointerOff = false;  // on a window not ours since the last mouse input
};

InputQueue& Input()
{
    // Allocated once and never destroyed, so the queue outlives other static objects at exit.
    static InputQueue* queue = new InputQueue;
    return *queue;
}

// Atomic because SetFileDropReceiver may store it on any thread while Next reads it.
std::atomic<FileDropReceiver> gDropReceiver{nullptr};

struct LastClick
{
    HWND window = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT at{0, 0};
};
LastClick gLastClick;  // retrieving thread only
// Screen point of the last mouse input this thread committed.
thread_local POINT gRetrievedPointer{0, 0};
thread_local unsigned gRetrievedKeyboardTakes = 0;
thread_local unsigned gRetrievedPointerTakes = 0;
// Counts wheel turns and button presses this thread committed; it is never reset.
thread_local unsigned gRetrievedPointerUses = 0;

// GetDoubleClickTime also reports this value.
inline constexpr UINT kDoubleClickMs = 500;
// In screen pixels, on each axis.
inline constexpr LONG kDoubleClickDistance = 2;

// What an input becomes, decided when it is read.
struct Routed
{
    // Null means nobody receives the input, and Next discards it.
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Stays HTCLIENT for keys, wheel turns, drops and captured mouse input.
    LRESULT hit = HTCLIENT;
};

UINT ButtonMessage(int button, bool down, bool client)
{
    static constexpr UINT kClient[3][2] = {
        {WM_LBUTTONUP, WM_LBUTTONDOWN}, {WM_RBUTTONUP, WM_RBUTTONDOWN}, {WM_MBUTTONUP, WM_MBUTTONDOWN}};
    // Buttons 0, 1 and 2 are left, right and middle; index 1 holds the down message.
    UINT message = kClient[button][down ? 1 : 0];
    // In Win32 numbering each non-client button message lies the same distance below its client
    // message, so one subtraction maps any of them, for example WM_RBUTTONUP to WM_NCRBUTTONUP.
    return client ? message : message - (WM_LBUTTONDOWN - WM_NCLBUTTONDOWN);
}

bool IsDoubleClick(HWND window, UINT message, DWORD time, POINT at)
{
    // The gap is computed in DWORD, so a press across the clock's wrap still gives a small gap,
    // while an earlier time gives a huge one and fails; a different button, or client against
    // non-client, breaks the pair.
    return gLastClick.window == window && gLastClick.message == message && time - gLastClick.time <= kDoubleClickMs &&
           std::abs(at.x - gLastClick.at.x) <= kDoubleClickDistance &&
           std::abs(at.y - gLastClick.at.y) <= kDoubleClickDistance;
}

bool WantsDoubleClicks(HWND handle)
{
    auto window = FindWindowRecord(handle);
    return window && (window->windowClass->style & CS_DBLCLKS);
}

Routed RouteMouse(const Queued& queued, HWND receiver)
{
    const RawInput& input = queued.input;
    Routed routed;
    HWND capture = CurrentCapture();
    routed.window = receiver;
    // Wheel input keeps screen coordinates and skips the hit test; the high word holds the signed
    // delta and the low word the mouse keys.
    if (input.kind == RawInput::Kind::Wheel) {
        routed.message = WM_MOUSEWHEEL;
        routed.wParam = MAKEWPARAM(queued.mouseKeys, static_cast<short>(input.delta));
        routed.lParam = MAKELPARAM(input.screen.x, input.screen.y);
        return routed;
    }
    // Under capture there is no hit test and the captured window gets everything as client input.
    // Otherwise WM_NCHITTEST is sent even when only peeking, which is why Next checks the
    // receiver's thread first.
    if (!capture)
        routed.hit = CallWindow(routed.window, WM_NCHITTEST, 0, MAKELPARAM(input.screen.x, input.screen.y));
    bool client = capture || routed.hit == HTCLIENT;
    // Leave is delivered as an ordinary move.
    if (input.kind == RawInput::Kind::Move || input.kind == RawInput::Kind::Leave)
        routed.message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    else
        routed.message = ButtonMessage(input.button, input.down, client);
    if (client) {
        POINT point = input.screen;
        ScreenToClient(routed.window, &point);
        routed.wParam = queued.mouseKeys;
        routed.lParam = MAKELPARAM(point.x, point.y);
    } else {
        routed.wParam = static_cast<WPARAM>(routed.hit);
        routed.lParam = MAKELPARAM(input.screen.x, input.screen.y);
    }
    bool down = input.kind == RawInput::Kind::Button && input.down;
    // A non-client press can always pair; a client press pairs only when the window's class has
    // CS_DBLCLKS.
    if (down && (!client || WantsDoubleClicks(routed.window)) &&
        IsDoubleClick(routed.window, routed.message, queued.time, input.screen))
        routed.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    return routed;
}

Routed RouteKey(const Queued& queued, HWND receiver)
{
    const RawInput& input = queued.input;
    Routed routed;
    routed.window = receiver;
    if (input.kind == RawInput::Kind::Char) {
        routed.message = WM_CHAR;
        routed.wParam = input.ch;
        // A repeat count of 1 and no other flags.
        routed.lParam = 1;
        return routed;
    }
    // As of the input retrieved before this one: later input may already be queued.
    bool alt = GetKeyState(VK_MENU) < 0 && GetKeyState(VK_CONTROL) >= 0;
    // F10 is the menu bar's key, a system key like Alt.
    bool system = alt || MessageKey(input.key) == VK_MENU || input.key == VK_F10;
    routed.message = input.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    routed.wParam = MessageKey(input.key);
    DWORD flags = 1;  // repeat count
    // Bit 29 is set only when Alt is held and Control is not.
    if (alt)
        flags |= 1u << 29;
    if (!input.down)
        flags |= (1u << 30) | (1u << 31);
    if (input.down && input.repeat)
        flags |= 1u << 30;  // was down before
    routed.lParam = static_cast<LPARAM>(flags);
    return routed;
}

// The window an input goes to, found without asking any window.
HWND Receiver(const Queued& queued)
{
    switch (queued.input.kind) {
    case RawInput::Kind::Key:
    // If neither focus nor an active window exists, the key has no receiver and is discarded.
    case RawInput::Kind::Char: return CurrentFocus() ? CurrentFocus() : CurrentActive();
    case RawInput::Kind::Drop: return WindowFromScreenPoint(queued.input.screen);
    // Leave reaches only a capturing window; without capture it is discarded.
    case RawInput::Kind::Leave: return CurrentCapture();
    // Moves, button presses and releases, and wheel turns.
    default: return CurrentCapture() ? CurrentCapture() : WindowFromScreenPoint(queued.input.screen);
    }
}

Routed Route(const Queued& queued, HWND receiver)
{
    switch (queued.input.kind) {
    case RawInput::Kind::Key:
    case RawInput::Kind::Char: return RouteKey(queued, receiver);
    // Message 0: Next hands drops to the drop receiver and never returns them as messages.
    case RawInput::Kind::Drop: return {receiver, 0, 0, 0, HTCLIENT};
    default: return RouteMouse(queued, receiver);
    }
}

// A press activates the top-level window and the MDI child under it.
void ActivateForPress(HWND window)
{
    auto top = TopLevelOf(FindWindowRecord(window));
    // Activates the top-level window only when it is not already active.
    if (top && top->handle != CurrentActive())
        ActivateTopLevel(top->handle);
    // When MdiChildAround finds a child for the pressed window, that child is activated through
    // its MDI client.
    if (HWND child = MdiChildAround(window)) {
        auto record = FindWindowRecord(child);
        if (record)
            MdiActivate(MdiClientOf(*record), child);
    }
}

UINT ButtonKey(int button)
{
    static constexpr UINT kButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    // Uses the same button index as ButtonMessage.
    return kButtonKeys[button];
}

// The key state follows every key and button taken from the queue, also
// those no window receives: a release must not leave the key held.
void NoteRetrieved(const RawInput& input)
{
    if (input.kind == RawInput::Kind::Key)
        NoteRetrievedKey(input.key, input.down);
    if (input.kind == RawInput::Kind::Button)
        NoteRetrievedKey(ButtonKey(input.button), input.down);
}

// What happens once the message is really taken.
void Commit(const Queued& queued, const Routed& routed)
{
    const RawInput& input = queued.input;
    NoteRetrieved(input);
    // The desktop counters recorded at queue time become this thread's retrieved values.
    gRetrievedKeyboardTakes = input.keyboardTakes;
    gRetrievedPointerTakes = input.pointerTakes;
    switch (input.kind) {
    // Wheel turns count as pointer uses; releases do not.
    case RawInput::Kind::Wheel: ++gRetrievedPointerUses; break;
    case RawInput::Kind::Button: {
        if (!input.down)
            break;
        ++gRetrievedPointerUses;
        bool doubled = routed.message == WM_LBUTTONDBLCLK || routed.message == WM_RBUTTONDBLCLK ||
                       routed.message == WM_MBUTTONDBLCLK || routed.message == WM_NCLBUTTONDBLCLK ||
                       routed.message == WM_NCRBUTTONDBLCLK || routed.message == WM_NCMBUTTONDBLCLK;
        // A third press starts a new pair.
        gLastClick = doubled ? LastClick{} : LastClick{routed.window, routed.message, queued.time, input.screen};
        // Activation follows the taken press, after the double-click pairing is updated.
        ActivateForPress(routed.window);
        break;
    }
    default: break;
    }
    bool mouse = input.kind == RawInput::Kind::Move || input.kind == RawInput::Kind::Button ||
                 input.kind == RawInput::Kind::Leave;
    if (mouse)
        gRetrievedPointer = input.screen;
    // WM_SETCURSOR is sent only without capture and only if the window still exists after
    // activation; the low word of lParam holds the hit code and the high word the mouse message.
    if (mouse && !CurrentCapture() && IsWindow(routed.window))
        CallWindow(routed.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(routed.window),
                   MAKELPARAM(routed.hit, routed.message));
}

bool PopIf(std::uint64_t serial)
{
    auto& queue = Input();
    std::lock_guard lock(queue.mutex);
    // If the front event is no longer the one peeked at, nothing is popped.
    if (queue.events.empty() || queue.events.front().serial != serial)
        return false;
    queue.events.pop_front();
    return true;
}

class InputSource final : public MessageSource
{
public:
    bool Next(const MessageFilter& filter, bool remove, MSG* msg) override
    {
        // On the display thread, pumping first moves pending desktop input into the queue before
        // the peek.
        if (OnDisplayThread())
            Display().Pump();
        for (;;) {
            Queued queued;
            {
                auto& queue = Input();
                std::lock_guard lock(queue.mutex);
                if (queue.events.empty())
                    return false;
                // Copied so routing runs without the lock, and QueueInput can append meanwhile.
                queued = queue.events.front();
            }
            // Only the receiver's own thread may ask it anything.
            auto receiver = FindWindowRecord(Receiver(queued));
            // Input for another thread's window stops this reader and stays at the front, so later
            // input waits behind it.
            if (receiver && receiver->threadId != filter.threadId)
                return false;
            Routed routed = receiver ? Route(queued, receiver->handle) : Routed{};
            // Input with no receiver is popped so it cannot block the queue, and the key state
            // still records it.
            if (!routed.window) {
                if (PopIf(queued.serial))
                    NoteRetrieved(queued.input);  // nobody to receive it
                continue;
            }
            if (queued.input.kind == RawInput::Kind::Drop) {
                // A drop is delivered only when removing; a peek reports no message.
                if (!remove)
                    return false;
                if (PopIf(queued.serial))
                    if (auto receiver = gDropReceiver.load())
                        receiver(routed.window, queued.input.screen, queued.input.files);
                continue;
            }
            // A message the filter rejects stays queued.
            if (!filter.Accepts(routed.window, routed.message))
                return false;
            *msg = MSG{routed.window, routed.message, routed.wParam, routed.lParam, queued.time, queued.input.screen};
            // Commit runs only when this call did the pop.
            if (remove && PopIf(queued.serial))
                Commit(queued, routed);
            return true;
        }
    }
};

}  // namespace

void QueueInput(RawInput input)
{
    // Records the desktop counters as they stand when the input arrives.
    input.keyboardTakes = DesktopKeyboardTakes();
    input.pointerTakes = DesktopPointerTakes();
    switch (input.kind) {
    case RawInput::Kind::Key:
        // A key press counts as a repeat when the async state already holds the key down or the
        // key was pressed elsewhere; the async state is updated afterwards, so a first press is
        // never a repeat.
        input.repeat = input.down && (input.pressedElsewhere || IsAsyncKeyDown(input.key));
        NoteAsyncKey(input.key, input.down);
        break;
    case RawInput::Kind::Button: NoteAsyncKey(ButtonKey(input.button), input.down); break;
    default: break;
    }
    std::vector<DWORD> threads;
    {
        auto& queue = Input();
        std::lock_guard lock(queue.mutex);
        if (input.kind == RawInput::Kind::Key || input.kind == RawInput::Kind::Char) {
            // Key and character input carry the last pointer position; mouse input sets that
            // position, and pointerOff stays true only after a Leave.
            input.screen = queue.pointer;
        } else {
            queue.pointer = input.screen;
            queue.pointerOff = input.kind == RawInput::Kind::Leave;
        }
        const DWORD time = input.time.value_or(static_cast<DWORD>(NowMs()));
        // The mouse-button state is read now, so a later read still sees the buttons as they were.
        queue.events.push_back({queue.nextSerial++, std::move(input), AsyncMouseKeys(), time});
    }
    // Every thread with a window on the display may be the receiver.
    for (HWND handle : TopLevelWindows())
        if (auto window = FindWindowRecord(handle))
            threads.push_back(window->threadId);
    // Threads are collected after the queue lock is released; a thread with several top-level
    // windows is woken once for each window.
    for (DWORD thread : threads)
        WakeThread(thread);
}

POINT PointerPosition()
{
    auto& queue = Input();
    std::lock_guard lock(queue.mutex);
    return queue.pointer;
}

bool PointerOffOurWindowsAt(POINT screen)
{
    auto& queue = Input();
    std::lock_guard lock(queue.mutex);
    // True only when the last mouse input was a Leave and the pointer is still at that point.
    return queue.pointerOff && queue.pointer.x == screen.x && queue.pointer.y == screen.y;
}

POINT RetrievedPointerPosition()
{
    return gRetrievedPointer;
}

unsigned RetrievedKeyboardTakes()
{
    return gRetrievedKeyboardTakes;
}

unsigned RetrievedPointerTakes()
{
    return gRetrievedPointerTakes;
}

unsigned RetrievedPointerUses()
{
    return gRetrievedPointerUses;
}

void InstallInputSource()
{
    // Static, so the pointer given to SetMessageSource stays valid for the life of the program.
    static InputSource source;
    SetMessageSource(SourceSlot::Input, &source);
    InstallKeyTranslator();
}

void ForgetInput(HWND window)
{
    // Clears a pending click on the window, so it cannot pair with a later press sent to that
    // handle.
    if (gLastClick.window == window)
        gLastClick = {};
}

void SetFileDropReceiver(FileDropReceiver receiver)
{
    gDropReceiver = receiver;
}

}  // namespace platform::detail

using namespace platform::detail;

BOOL GetCursorPos(LPPOINT point)
{
    // Reports the latest queued pointer position, which may be ahead of what this thread has read.
    if (!point)
        return FALSE;
    *point = PointerPosition();
    return TRUE;
}

UINT GetDoubleClickTime()
{
    // The same limit IsDoubleClick uses.
    return kDoubleClickMs;
}
