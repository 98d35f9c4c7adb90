/*
 * Per-window display bookkeeping for each stage of a window's life. PrepareWindow stores the title
 * and a start position and size, and takes WS_VISIBLE off so the window is created hidden.
 * WindowCreated then adds a top-level window to the top-level list and shows the window if it
 * asked to be visible. WindowDestroying leaves the window and hides it while it still exists, and
 * WindowRemoved drops its input, paint and top-level entries and closes its surface. StateOf
 * creates the display state on first use, and EnsureDisplayModule installs the sources and control
 * classes only once.
 */
#include "window_hooks.h"

#include "activation.h"
#include "backend.h"
#include "geometry.h"
#include "input_source.h"
#include "mdi_internal.h"
#include "paint_state.h"
#include "text.h"
#include "window_ops.h"

#include "platform/src/dialogs/combo_box.h"

#include "platform/src/dialogs/basic_controls.h"
#include "platform/src/dialogs/edit_control.h"

#include <platform/display.h>
#include <platform/kernel.h>

#include <atomic>
#include <mutex>

namespace platform::detail {
namespace {

// Shared by all windows placed by default; modulo 8 below repeats the cascade every eight windows.
std::atomic<int> gDefaultPlacements{0};

void Prepare(Window& window, int x, int y, int width, int height, std::u16string title)
{
    DisplayState& state = StateOf(window);
    state.text = std::move(title);
    // WS_VISIBLE is remembered here and removed, and WindowCreated shows the window once it
    // exists.
    state.showWhenCreated = (window.style & WS_VISIBLE) != 0;
    window.style &= ~WS_VISIBLE;
    state.topMost = (window.exStyle & WS_EX_TOPMOST) != 0;
    bool child = (window.style & WS_CHILD) && window.parent;
    if (!child && (x == CW_USEDEFAULT || width == CW_USEDEFAULT)) {
        // Cascade new top-level windows over the work area.
        RECT area = Display().WorkAreaInsideFrames();
        // The tenth default window gets step 9 % 8 = 1, so it sits 32 pixels right of and below
        // the work area's corner. A default size is three quarters of the work area, so 1200 for a
        // 1600-wide area.
        int step = gDefaultPlacements++ % 8;
        if (x == CW_USEDEFAULT) {
            x = area.left + 32 * step;
            y = area.top + 32 * step;
        }
        if (width == CW_USEDEFAULT) {
            width = (area.right - area.left) * 3 / 4;
            height = (area.bottom - area.top) * 3 / 4;
        }
    }
    // A child window given CW_USEDEFAULT ends at 0, and negative sizes become 0.
    auto placed = [](int value) { return value == CW_USEDEFAULT ? 0 : value; };
    window.x = placed(x);
    window.y = placed(y);
    window.width = std::max(placed(width), 0);
    window.height = std::max(placed(height), 0);
}

}  // namespace

DisplayState& StateOf(Window& window)
{
    if (!window.display)
        window.display = std::make_shared<DisplayState>();
    return *window.display;
}

// An unknown handle returns null without setting an error. A window of another thread gives
// ERROR_ACCESS_DENIED.
std::shared_ptr<Window> OwnedWindow(HWND handle)
{
    auto window = FindWindowRecord(handle);
    if (window && window->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return window;
}

void EnsureDisplayModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        InstallPaintSource();
        InstallInputSource();
        RegisterMdiClientClass();
        platform::dialogs::RegisterComboBox();
        platform::dialogs::RegisterBasicControls();
        platform::dialogs::RegisterEditControl();
    });
}

void PrepareWindow(Window& window, int x, int y, int width, int height, LPCSTR title)
{
    Prepare(window, x, y, width, height, Utf8ToUtf16(title));
}

void PrepareWindow(Window& window, int x, int y, int width, int height, LPCWSTR title)
{
    Prepare(window, x, y, width, height, title ? std::u16string(title) : std::u16string());
}

LPARAM ClientSizeParam(const Window& window)
{
    RECT client = ClientRectInWindow(window);
    return MAKELPARAM(client.right - client.left, client.bottom - client.top);
}

LPARAM ClientOriginParam(const Window& window)
{
    RECT client = ClientRectInWindow(window);
    // The client origin in parent coordinates is the window position plus the client offset.
    return MAKELPARAM(window.x + client.left, window.y + client.top);
}

void WindowCreated(HWND handle)
{
    auto window = FindWindowRecord(handle);
    if (!window)
        return;
    if (IsTopLevel(*window))
        AddTopLevel(handle);
    if (StateOf(*window).showWhenCreated)
        SetShown(*window, true, IsTopLevel(*window));
}

void WindowDestroying(HWND handle)
{
    auto window = FindWindowRecord(handle);
    if (!window)
        return;
    LeaveWindow(*window, true);
    // LeaveWindow can run other code that destroys the window, so each later step checks that the
    // handle still exists.
    if (IsWindow(handle) && MdiClientOf(*window))
        MdiChildGoing(*window);
    if (IsWindow(handle) && (window->style & WS_VISIBLE))
        SetShown(*window, false, false);
}

void WindowRemoved(Window& window)
{
    ForgetInput(window.handle);
    ForgetPaint(window.handle);
    RemoveTopLevel(window.handle);
    // Only a window that got a surface is closed on the display.
    if (window.display && window.display->surface) {
        Display().Close(window.handle);
        window.display->surface.reset();
    }
}

}  // namespace platform::detail
