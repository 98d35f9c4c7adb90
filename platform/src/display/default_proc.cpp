// What DefWindowProc does for visible windows.
#include "../gdi/gdi_objects.h"
#include "../menus/menu_bar.h"
#include "../utf16.h"
#include "activation.h"
#include "backend.h"
#include "cursors.h"
#include "desktop_icon.h"
#include "frame.h"
#include "geometry.h"
#include "input_source.h"
#include "mdi_internal.h"
#include "paint_state.h"
#include "scroll_bars.h"
#include "size_move_loop.h"
#include "text.h"
#include "window_dc.h"
#include "window_hooks.h"

#include <platform/input.h>
#include <platform/painting.h>

#include <cstring>
#include <optional>

namespace platform::detail {
namespace {

// The title is always stored as UTF-16. lParam is read as UTF-16 for a unicode window and as UTF-8
// otherwise, and the desktop title is updated only while the window has a surface.
LRESULT SetText(Window& window, LPARAM lParam)
{
    DisplayState& state = StateOf(window);
    if (window.unicode)
        state.text = lParam ? std::u16string(reinterpret_cast<LPCWSTR>(lParam)) : std::u16string();
    else
        state.text = Utf8ToUtf16(reinterpret_cast<LPCSTR>(lParam));
    if (state.surface)
        Display().SetTitle(window.handle, Utf16ToUtf8(state.text.c_str()));
    InvalidateFrame(window);
    if (MdiClientOf(window))
        MdiChildRetitled(window);
    return TRUE;
}

// size counts the terminator, so at most size - 1 units are copied and a zero follows. For
// example, "Hello" with size 4 gives "Hel" and returns 3. A narrow window gets UTF-8 bytes, and a
// null buffer or zero size returns 0.
LRESULT GetText(Window& window, WPARAM size, LPARAM buffer)
{
    if (!buffer || size == 0)
        return 0;
    const std::u16string& text = StateOf(window).text;
    if (window.unicode) {
        size_t count = std::min<size_t>(text.size(), size - 1);
        auto* out = reinterpret_cast<LPWSTR>(buffer);
        std::copy_n(text.begin(), count, out);
        out[count] = 0;
        return static_cast<LRESULT>(count);
    }
    std::string narrow = Utf16ToUtf8(text.c_str());
    size_t count = std::min<size_t>(narrow.size(), size - 1);
    auto* out = reinterpret_cast<LPSTR>(buffer);
    std::memcpy(out, narrow.data(), count);
    out[count] = 0;
    return static_cast<LRESULT>(count);
}

// Counted in the units GetText copies, without the terminator: UTF-16 units for a unicode window,
// UTF-8 bytes otherwise.
LRESULT TextLength(Window& window)
{
    const std::u16string& text = StateOf(window).text;
    return static_cast<LRESULT>(window.unicode ? text.size() : Utf16ToUtf8(text.c_str()).size());
}

// A class background given as a system colour index plus one, or a brush.
std::optional<COLORREF> BackgroundColor(HBRUSH background)
{
    // Values 1 through COLOR_BTNHIGHLIGHT + 1 are colour indexes plus one, so COLOR_WINDOW + 1
    // fills with GetSysColor(COLOR_WINDOW). Zero and larger values are looked up as brushes.
    auto index = reinterpret_cast<ULONG_PTR>(background);
    if (index > 0 && index <= COLOR_BTNHIGHLIGHT + 1)
        return GetSysColor(static_cast<int>(index - 1));
    return platform::gdi::BrushColor(background);
}

LRESULT EraseBackground(Window& window, HDC dc)
{
    WindowDc* target = FindWindowDc(dc);
    std::optional<COLORREF> color = BackgroundColor(window.windowClass->background);
    // Returning 0 tells the caller nothing was erased; success fills the whole client area and
    // returns 1.
    if (!target || !color)
        return 0;
    RECT client;
    GetClientRect(window.handle, &client);
    FillClient(*target, client, *color);
    return 1;
}

WORD CursorForHit(LRESULT hit)
{
    // Opposite edges share a cursor, and so do opposite corners. Any other hit falls back to
    // 32512, the arrow.
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: return 32644;
    case HTTOP:
    case HTBOTTOM: return 32645;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return 32642;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return 32643;
    }
    return 32512;
}

LRESULT ChooseCursor(Window& window, WPARAM wParam, LPARAM lParam)
{
    // A child first offers the choice to its parent and stops if the parent returns nonzero.
    if (!IsTopLevel(window) && window.parent && CallWindow(window.parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    auto hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        // A class without a cursor returns FALSE and leaves the current cursor as it is.
        if (!window.windowClass->cursor)
            return FALSE;
        SetCursor(window.windowClass->cursor);
        return TRUE;
    }
    SetCursor(StandardCursor(CursorForHit(hit)));
    return TRUE;
}

LRESULT SystemCommand(HWND handle, WPARAM command)
{
    // Only the bits above the low four choose the command, so SC_CLOSE with any low bits set still
    // closes.
    switch (command & 0xFFF0) {
    case SC_CLOSE: CallWindow(handle, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(handle, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(handle, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(handle, SW_RESTORE); break;
    // Moves and sizes asked for by a command follow the pointer until a click, since no button is
    // held. Size always starts from the bottom-right corner.
    case SC_MOVE: RunSizeMoveLoop(handle, HTCAPTION, PointerPosition(), Follow::UntilClick); break;
    case SC_SIZE: RunSizeMoveLoop(handle, HTBOTTOMRIGHT, PointerPosition(), Follow::UntilClick); break;
    }
    return 0;
}

// Caption buttons act on the press itself, and a maximized window's caption cannot be dragged. The
// edge and corner codes from HTLEFT to HTBOTTOMRIGHT resize for as long as the button is held;
// other codes do nothing.
LRESULT NonClientPress(HWND handle, LRESULT hit, POINT at)
{
    switch (hit) {
    case HTCLOSE: return CallWindow(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    case HTMINBUTTON: return CallWindow(handle, WM_SYSCOMMAND, IsIconic(handle) ? SC_RESTORE : SC_MINIMIZE, 0);
    case HTMAXBUTTON: return CallWindow(handle, WM_SYSCOMMAND, IsZoomed(handle) ? SC_RESTORE : SC_MAXIMIZE, 0);
    case HTCAPTION:
        if (!IsZoomed(handle))
            RunSizeMoveLoop(handle, hit, at, Follow::WhileHeld);
        return 0;
    case HTMENU: platform::menus::MenuBarClick(handle, at); return 0;
    case HTHSCROLL:
    case HTVSCROLL: TrackScrollBar(handle, hit == HTVSCROLL, at); return 0;
    }
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
        RunSizeMoveLoop(handle, hit, at, Follow::WhileHeld);
    return 0;
}

}  // namespace

LRESULT DisplayDefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An unknown handle, like any message not listed below, gets 0.
    auto window = FindWindowRecord(handle);
    if (!window)
        return 0;
    switch (message) {
    case WM_SETTEXT: return SetText(*window, lParam);
    case WM_GETTEXT: return GetText(*window, wParam, lParam);
    case WM_GETTEXTLENGTH: return TextLength(*window);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return EraseBackground(*window, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT: DrawFrame(*window); return 0;
    case WM_NCHITTEST: {
        // lParam is a screen point, and subtracting the window's screen origin gives the
        // window-relative point HitTest takes.
        POINT origin = WindowOriginOnScreen(*window);
        return HitTest(*window, {GET_X_LPARAM(lParam) - origin.x, GET_Y_LPARAM(lParam) - origin.y});
    }
    case WM_NCACTIVATE:
        // Only the recorded caption state changes here; the frame is invalidated so it redraws in
        // that state.
        StateOf(*window).captionActive = wParam != FALSE;
        InvalidateFrame(*window);
        return TRUE;
    case WM_ACTIVATE:
        // Activation focuses the window itself unless it is minimized or the focus is already
        // inside it. A null focus counts as outside.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(handle) && !IsSameOrInside(handle, GetFocus()))
            SetFocus(handle);
        return 0;
    case WM_SETCURSOR: return ChooseCursor(*window, wParam, lParam);
    case WM_MOUSEWHEEL:
        // Wheel input bubbles from a child up to its parent; a top-level window drops it.
        return !IsTopLevel(*window) && window->parent ? SendMessageA(window->parent, message, wParam, lParam) : 0;
    case WM_NCLBUTTONDOWN:
        return NonClientPress(handle, static_cast<LRESULT>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDBLCLK:
        // A double click on the caption toggles maximize only with WS_MAXIMIZEBOX. Without it, the
        // click does nothing.
        if (wParam == HTCAPTION && (window->style & WS_MAXIMIZEBOX))
            return CallWindow(handle, WM_SYSCOMMAND, IsZoomed(handle) ? SC_RESTORE : SC_MAXIMIZE, 0);
        // A second press on a button counts as a press.
        if (wParam != HTCAPTION)
            return NonClientPress(handle, static_cast<LRESULT>(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SYSCOMMAND: return SystemCommand(handle, wParam);
    case WM_SETICON: {
        // ICON_BIG fills slot 1 and any other wParam fills slot 0. The icon replaced is returned.
        HICON& slot = StateOf(*window).icons[wParam == ICON_BIG ? 1 : 0];
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        ShowDesktopIcon(*window);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_MOUSEACTIVATE: return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    // Key messages go to the menu bar's key handling and always return 0.
    case WM_SYSCHAR: platform::menus::MenuBarKey(handle, message, wParam, lParam); return 0;
    }
    return 0;
}

}  // namespace platform::detail
