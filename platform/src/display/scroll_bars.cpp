/*
 * Lays out, draws and tracks a window's standard scroll bars. ScrollBarPartsOf splits a bar into
 * two arrow buttons, a thumb and the two page areas, using the bar's range, page and position;
 * drawing and hit testing both work from that one layout. After a press on a bar, TrackScrollBar
 * takes the mouse capture and runs a loop that sends WM_HSCROLL or WM_VSCROLL codes to the window:
 * timer-driven line or page repeats, or thumb tracking from pointer moves. A thumb drag ends with
 * SB_THUMBPOSITION, and every press that reached a part ends with SB_ENDSCROLL.
 */
#include "scroll_bars.h"

#include "../gdi/window_paint.h"
#include "capture_loop.h"
#include "frame.h"
#include "geometry.h"
#include "surface_cairo.h"

#include <platform/input.h>
#include <platform/painting.h>
#include <platform/timer.h>

#include <cstdint>

namespace platform::detail {
namespace {

// The thumb is never drawn shorter than this, and a track shorter than this gets no thumb at all.
inline constexpr LONG kMinimumThumb = 8;
// While the button stays down: the first repeat after a pause, then steadily.
inline constexpr UINT kRepeatDelayMs = 400;
// The timer is re-armed at this interval after the first 400 ms delay.
inline constexpr UINT kRepeatMs = 50;
// Timer id set on the tracked window and killed when tracking ends.
inline constexpr UINT_PTR kRepeatTimer = 0xFFF0;

// A stretch along the bar, across its whole thickness.
RECT Stretch(const RECT& bar, bool vertical, LONG from, LONG to)
{
    return vertical ? RECT{bar.left, from, bar.right, to} : RECT{from, bar.top, to, bar.bottom};
}

void DrawButtonFace(Surface& surface, const Region& clip, const RECT& r)
{
    // Three nested fills (highlight, then shadow offset one pixel, then face inset on every side)
    // leave a one-pixel light top-left edge and a dark bottom-right edge.
    Fill(surface, clip, r, GetSysColor(COLOR_BTNHIGHLIGHT));
    Fill(surface, clip, {r.left + 1, r.top + 1, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW));
    Fill(surface, clip, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNFACE));
}

// A filled triangle pointing back (up or left) or forward (down or right).
void DrawArrow(Surface& surface, const Region& clip, const RECT& r, bool vertical, bool forward)
{
    DrawOnSurface(surface, clip, r, [&](cairo_t* cr) {
        double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        // reach is a quarter of the shorter side, and the tip sits half of reach from the centre,
        // so the triangle is reach tall and 2 * reach wide at its base.
        double reach = std::min(r.right - r.left, r.bottom - r.top) / 4.0;
        double tip = forward ? reach / 2 : -reach / 2;
        if (vertical) {
            cairo_move_to(cr, cx, cy + tip);
            cairo_line_to(cr, cx - reach, cy - tip);
            cairo_line_to(cr, cx + reach, cy - tip);
        } else {
            cairo_move_to(cr, cx + tip, cy);
            cairo_line_to(cr, cx - tip, cy - reach);
            cairo_line_to(cr, cx - tip, cy + reach);
        }
        cairo_close_path(cr);
        gdi::SetColor(cr, GetSysColor(COLOR_BTNTEXT));
        cairo_fill(cr);
    });
}

WORD CodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineBack: return SB_LINEUP;
    case ScrollPart::LineForward: return SB_LINEDOWN;
    case ScrollPart::PageBack: return SB_PAGEUP;
    // Any part not matched above, Thumb and None included, maps to SB_PAGEDOWN.
    default: return SB_PAGEDOWN;
    }
}

struct BarNow
{
    RECT bar;  // window coordinates
    ScrollBarState state;
    ScrollBarParts parts;
};

BarNow BarOf(Window& window, bool vertical)
{
    FrameLayout layout = LayoutOf(window);
    // Index 1 holds the vertical bar's state and index 0 the horizontal one.
    BarNow now{vertical ? layout.vscroll : layout.hscroll, StateOf(window).scrollBars[vertical ? 1 : 0], {}};
    now.parts = ScrollBarPartsOf(now.bar, vertical, now.state);
    return now;
}

POINT InWindow(const Window& window, POINT screen)
{
    POINT origin = WindowOriginOnScreen(window);
    return {screen.x - origin.x, screen.y - origin.y};
}

}  // namespace

int LastScrollPosition(const ScrollBarState& state)
{
    // The highest reachable position is maximum - page + 1, with page taken as at least 1 and the
    // result never below minimum: range 0 to 99 with page 10 gives 90.
    return std::max(state.minimum, state.maximum - std::max(state.page, 1) + 1);
}

ScrollBarParts ScrollBarPartsOf(const RECT& bar, bool vertical, const ScrollBarState& state)
{
    ScrollBarParts parts;
    LONG start = vertical ? bar.top : bar.left, end = vertical ? bar.bottom : bar.right;
    // Arrow buttons are kScrollBarSize long, shrunk to half the bar when it is too short to hold
    // both.
    LONG arrow = std::min<LONG>(kScrollBarSize, (end - start) / 2);
    parts.lineBack = Stretch(bar, vertical, start, start + arrow);
    parts.lineForward = Stretch(bar, vertical, end - arrow, end);
    LONG trackFrom = start + arrow, track = end - arrow - trackFrom;
    std::int64_t total = static_cast<std::int64_t>(state.maximum) - state.minimum + 1;
    // With no page, a page covering the whole range, or too short a track, the thumb and page
    // areas stay at their defaults.
    if (state.page <= 0 || total <= state.page || track < kMinimumThumb)
        return parts;
    // Length is in proportion to page over total: track 200, page 10 and total 100 give 20.
    LONG thumb = std::clamp<LONG>(static_cast<LONG>(track * state.page / total), kMinimumThumb, track);
    parts.thumbTravel = track - thumb;
    std::int64_t travel = total - state.page;
    std::int64_t along = std::clamp<std::int64_t>(state.position - state.minimum, 0, travel);
    // Position maps linearly onto the thumb's travel: with thumbTravel 180 (track 200 minus thumb
    // 20), travel 90 and along 45, the thumb starts 90 pixels into the track.
    LONG at = trackFrom + static_cast<LONG>(parts.thumbTravel * along / travel);
    parts.thumb = Stretch(bar, vertical, at, at + thumb);
    parts.pageBack = Stretch(bar, vertical, trackFrom, at);
    parts.pageForward = Stretch(bar, vertical, at + thumb, trackFrom + track);
    return parts;
}

ScrollPart ScrollPartAt(const ScrollBarParts& parts, POINT p)
{
    if (Contains(parts.lineBack, p))
        return ScrollPart::LineBack;
    if (Contains(parts.lineForward, p))
        return ScrollPart::LineForward;
    if (Contains(parts.thumb, p))
        return ScrollPart::Thumb;
    if (Contains(parts.pageBack, p))
        return ScrollPart::PageBack;
    if (Contains(parts.pageForward, p))
        return ScrollPart::PageForward;
    return ScrollPart::None;
}

void DrawScrollBar(Surface& surface, const Region& clip, const RECT& bar, bool vertical, const ScrollBarState& state)
{
    ScrollBarParts parts = ScrollBarPartsOf(bar, vertical, state);
    Fill(surface, clip, bar, GetSysColor(COLOR_SCROLLBAR));
    DrawButtonFace(surface, clip, parts.lineBack);
    DrawArrow(surface, clip, parts.lineBack, vertical, false);
    DrawButtonFace(surface, clip, parts.lineForward);
    DrawArrow(surface, clip, parts.lineForward, vertical, true);
    // No thumb is drawn when the layout left it empty.
    if (!IsEmpty(parts.thumb))
        DrawButtonFace(surface, clip, parts.thumb);
}

void TrackScrollBar(HWND handle, bool vertical, POINT screen)
{
    auto window = FindWindowRecord(handle);
    if (!window)
        return;
    BarNow start = BarOf(*window, vertical);
    ScrollPart part = ScrollPartAt(start.parts, InWindow(*window, screen));
    // A press outside every part, such as on the track of a bar with no thumb, does nothing.
    if (part == ScrollPart::None)
        return;
    UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
    auto send = [&](WORD code, int position) {
        // The position goes in the high word, cut to 16 bits.
        CallWindow(handle, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
    };
    bool dragging = part == ScrollPart::Thumb;
    int dragged = start.state.position;
    POINT pointer = screen;
    if (!dragging)
        send(CodeOf(part), 0);
    if (!IsWindow(handle))
        return;
    SetCapture(handle);
    if (!dragging)
        SetTimer(handle, kRepeatTimer, kRepeatDelayMs, nullptr);
    MSG msg;
    // Ends when NextCapturedMessage stops or on WM_LBUTTONUP.
    while (NextCapturedMessage(handle, msg, Follow::WhileHeld)) {
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == handle) {
            pointer = msg.pt;
            // Only thumb drags react to pointer moves, and a thumb with no travel cannot move.
            if (!dragging || start.parts.thumbTravel <= 0)
                continue;
            LONG moved = vertical ? pointer.y - screen.y : pointer.x - screen.x;
            std::int64_t travel = static_cast<std::int64_t>(LastScrollPosition(start.state)) - start.state.minimum;
            // Scales the pointer's distance from the press by positions per pixel, always from the
            // state at the press: with travel 90 over thumbTravel 180, moving 40 pixels adds 20.
            int position = std::clamp(start.state.position + static_cast<int>(moved * travel / start.parts.thumbTravel),
                                      start.state.minimum, LastScrollPosition(start.state));
            // An unchanged position is not sent again.
            if (position == dragged)
                continue;
            dragged = position;
            send(SB_THUMBTRACK, position);
        } else if (msg.message == WM_TIMER && msg.hwnd == handle && msg.wParam == kRepeatTimer) {
            // Only while the pointer stays on the part pressed; a page step
            // stops once the thumb has come under the pointer.
            auto now = FindWindowRecord(handle);
            // The layout is rebuilt from the current state on each tick, since earlier steps have
            // moved the thumb.
            if (now && ScrollPartAt(BarOf(*now, vertical).parts, InWindow(*now, pointer)) == part)
                send(CodeOf(part), 0);
            if (IsWindow(handle))
                SetTimer(handle, kRepeatTimer, kRepeatMs, nullptr);
        } else if (msg.message == WM_LBUTTONUP) {
            break;
        } else {
            DispatchUnlessMouse(msg);
        }
    }
    // If the window went away while tracking, nothing more is sent.
    if (!IsWindow(handle))
        return;
    KillTimer(handle, kRepeatTimer);
    if (GetCapture() == handle)
        ReleaseCapture();
    if (dragging)
        send(SB_THUMBPOSITION, dragged);
    if (IsWindow(handle))
        send(SB_ENDSCROLL, 0);
}

}  // namespace platform::detail
