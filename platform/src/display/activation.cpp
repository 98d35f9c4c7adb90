// The active window, the keyboard focus and the mouse capture. One of each
// for the process; messages are sent outside the lock.
#include "activation.h"

#include "backend.h"
#include "geometry.h"
#include "paint_state.h"

#include <platform/input.h>
#include <platform/kernel.h>
#include <platform/messaging.h>

#include <atomic>
#include <mutex>

namespace platform::detail {
namespace {

// State shared by the whole process. Exchange and Read lock the mutex only for the read or swap
// itself, so no window message is ever sent while it is held.
struct Holders
{
    std::mutex mutex;
    HWND focus = nullptr;
    // Recorded as the focus but not yet told so with WM_SETFOCUS.
    HWND focusAnnounced = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
};

// These counters only go up. A caller compares a count it read earlier with the current one to see
// whether the desktop took the keyboard or the pointer in between.
std::atomic<unsigned> gDesktopKeyboardTakes{0};
std::atomic<unsigned> gDesktopPointerTakes{0};

Holders& Current()
{
    // It is allocated once and never deleted, so it stays valid however static destruction is
    // ordered.
    static Holders* holders = new Holders;
    return *holders;
}

// Reads the old value and stores the new one in one locked step, so two racing callers cannot both
// get the same previous holder.
HWND Exchange(HWND Holders::*field, HWND value)
{
    auto& holders = Current();
    std::lock_guard lock(holders.mutex);
    HWND previous = holders.*field;
    holders.*field = value;
    return previous;
}

HWND Read(HWND Holders::*field)
{
    auto& holders = Current();
    std::lock_guard lock(holders.mutex);
    return holders.*field;
}

// The next visible top-level window below the given one, for activation.
HWND NextTopLevel(HWND leaving)
{
    // Searches from the end of TopLevelWindows' order. It skips the window being left, unknown
    // records, hidden windows and WS_DISABLED windows, and gives null when none is left.
    auto order = TopLevelWindows();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (*it == leaving)
            continue;
        auto window = FindWindowRecord(*it);
        if (window && IsShown(*window) && !(window->style & WS_DISABLED))
            return *it;
    }
    return nullptr;
}

}  // namespace

// Climbs parent links from handle. Equality is tested before the top-level check, so a top-level
// ancestor still matches its own children. An unknown record, a null handle, or reaching a
// different top-level window gives false.
bool IsSameOrInside(HWND ancestor, HWND handle)
{
    while (handle) {
        if (handle == ancestor)
            return true;
        auto window = FindWindowRecord(handle);
        if (!window || IsTopLevel(*window))
            return false;
        handle = window->parent;
    }
    return false;
}

unsigned DesktopKeyboardTakes()
{
    return gDesktopKeyboardTakes.load();
}

void NoteDesktopKeyboardGrab()
{
    ++gDesktopKeyboardTakes;
}

unsigned DesktopPointerTakes()
{
    return gDesktopPointerTakes.load();
}

void NoteDesktopPointerGrab()
{
    ++gDesktopPointerTakes;
}

HWND CurrentFocus()
{
    return Read(&Holders::focus);
}
HWND CurrentCapture()
{
    return Read(&Holders::capture);
}
HWND CurrentActive()
{
    return Read(&Holders::active);
}

HWND ActivateTopLevel(HWND handle)
{
    HWND previous = Read(&Holders::active);
    if (handle == previous)
        return previous;
    // The field changes before any message goes out, so GetActiveWindow inside WM_ACTIVATE already
    // answers the new window. The old window is told it is inactive before the new one is raised.
    Exchange(&Holders::active, handle);
    if (previous && IsWindow(previous)) {
        CallWindow(previous, WM_NCACTIVATE, FALSE, 0);
        CallWindow(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(handle));
    }
    if (!handle) {
        // Deactivating everything also drops a focus held inside the window that was active. A
        // focus held elsewhere stays.
        if (HWND focus = CurrentFocus(); focus && IsSameOrInside(previous, focus))
            SetFocus(nullptr);
        return previous;
    }
    // The new window is raised, and exposed if shown, before it hears WM_NCACTIVATE and
    // WM_ACTIVATE.
    if (auto window = FindWindowRecord(handle)) {
        Raise(*window);
        if (IsShown(*window))
            ExposeWindow(*window);
    }
    CallWindow(handle, WM_NCACTIVATE, TRUE, 0);
    CallWindow(handle, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    return previous;
}

void DeactivateForDesktop()
{
    // ActivateTopLevel(nullptr) returns the window that was active, and that window's thread gets
    // a WM_NULL.
    ++gDesktopKeyboardTakes;
    ReleaseCapture();
    // A modal loop waiting for input there (an open menu) wakes to see the switch.
    if (auto left = FindWindowRecord(ActivateTopLevel(nullptr)))
        PostThreadMessageA(left->threadId, WM_NULL, 0, 0);
}

// Capture goes first, then focus, then activation. A hidden child hands the focus to its parent,
// while a destroyed or top-level window leaves no one focused. An active window passes activation
// to NextTopLevel, which may be null.
void LeaveWindow(Window& window, bool destroying)
{
    HWND handle = window.handle;
    if (HWND capture = CurrentCapture(); capture && IsSameOrInside(handle, capture))
        ReleaseCapture();
    if (HWND focus = CurrentFocus(); focus && IsSameOrInside(handle, focus)) {
        if (destroying || !window.parent || IsTopLevel(window))
            SetFocus(nullptr);
        else
            SetFocus(window.parent);
    }
    if (CurrentActive() == handle)
        ActivateTopLevel(NextTopLevel(handle));
}

}  // namespace platform::detail

using namespace platform::detail;

HWND SetFocus(HWND handle)
{
    // A handle that names no window changes nothing and returns null.
    if (handle && !IsWindow(handle))
        return nullptr;
    HWND previous = CurrentFocus();
    if (handle == previous)
        return previous;
    if (handle) {
        // Focusing into an inactive top-level window activates that window first. Default
        // WM_ACTIVATE handling may move the focus, so previous is read again.
        auto top = TopLevelOf(FindWindowRecord(handle));
        if (top && top->handle != CurrentActive()) {
            ActivateTopLevel(top->handle);
            // Activation may have focused the window already.
            previous = CurrentFocus();
            if (previous == handle)
                return previous;
        }
    }
    // The new holder is recorded before the old one hears of the loss, so
    // that GetFocus inside WM_KILLFOCUS answers it, and a loser that
    // destroys itself there cannot take the focus away from it.
    Exchange(&Holders::focus, handle);
    // focusAnnounced holds handle from here until just before WM_SETFOCUS is sent; pending is the
    // window that was in that state before.
    HWND pending = Exchange(&Holders::focusAnnounced, handle);
    // A window whose gain was still pending never heard WM_SETFOCUS, so it is not told of a loss
    // either. Example: A's WM_KILLFOCUS for B calls SetFocus(C); there previous and pending are
    // both B, so B gets nothing, C gets WM_SETFOCUS, and the outer call returns A.
    if (previous && previous != pending && IsWindow(previous)) {
        CallWindow(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
        // The loser moved the focus on itself; that change has told the windows.
        if (CurrentFocus() != handle || Read(&Holders::focusAnnounced) != handle)
            return previous;
    }
    // This is cleared before WM_SETFOCUS, so a SetFocus made inside that handler treats handle as
    // told and sends it WM_KILLFOCUS.
    Exchange(&Holders::focusAnnounced, nullptr);
    if (handle && IsWindow(handle))
        CallWindow(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus()
{
    return CurrentFocus();
}

HWND SetCapture(HWND handle)
{
    if (handle && !IsWindow(handle))
        return nullptr;
    // The loser hears WM_CAPTURECHANGED, with the new holder in lParam. Setting the same holder
    // again sends nothing but still tells the display; a null handle releases the display's
    // capture.
    HWND previous = Exchange(&Holders::capture, handle);
    if (previous && previous != handle && IsWindow(previous))
        CallWindow(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(handle));
    Display().CaptureMouse(handle != nullptr);
    return previous;
}

BOOL ReleaseCapture()
{
    // With no holder nothing happens. Otherwise the display lets go before the old holder hears
    // WM_CAPTURECHANGED with a null lParam. TRUE is returned either way.
    HWND previous = Exchange(&Holders::capture, nullptr);
    if (previous) {
        Display().CaptureMouse(false);
        if (IsWindow(previous))
            CallWindow(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture()
{
    return CurrentCapture();
}

HWND SetActiveWindow(HWND handle)
{
    // Any window in a tree activates its top-level window. A handle without a top-level record
    // returns null and changes nothing, and null deactivates.
    if (handle) {
        auto top = TopLevelOf(FindWindowRecord(handle));
        if (!top)
            return nullptr;
        handle = top->handle;
    }
    return ActivateTopLevel(handle);
}

HWND GetActiveWindow()
{
    return CurrentActive();
}

BOOL SetForegroundWindow(HWND handle)
{
    if (!IsWindow(handle))
        return FALSE;
    // The foreground here is simply the active window; TRUE only says the handle was a window.
    SetActiveWindow(handle);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return CurrentActive();
}
