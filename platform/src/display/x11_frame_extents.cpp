/*
 * Finds, asks for and applies the frame that an X window manager draws around a window.
 * RequestFrameExtents checks that a live manager supports _NET_REQUEST_FRAME_EXTENTS and sends it
 * the question. AwaitFrameExtents then reads the window's _NET_FRAME_EXTENTS until it appears or
 * two seconds pass, and FrameExtentsGiven reads an answer that arrives later in SDL's event
 * stream. PlaceInsideFrame and FitFrameInto turn the extents and an inside position into where the
 * window itself goes. The only shared state is the pair of globals that the error handler in
 * ManagerAnswers writes.
 */
#include "x11_frame_extents.h"

#include "x11_handle.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform::detail {
namespace {

// The four sides of the window's _NET_FRAME_EXTENTS; none before it has one.
std::optional<FrameExtents> ReadFrameExtents(::Display* display, Window window, Atom extents)
{
    // The property lists left, right, top and bottom in that order, which is the order of
    // FrameExtents' fields; anything but exactly four items, including none, counts as no answer
    // yet.
    const std::vector<long> sides = PropertyLongs(display, window, extents, XA_CARDINAL);
    if (sides.size() != 4)
        return std::nullopt;
    return FrameExtents{static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
                        static_cast<int>(sides[3])};
}

// A window manager answers at once; a busy machine may hold it up a while.
constexpr std::chrono::milliseconds kAnswerTime{2000};
// Against the 2000 ms deadline, this bounds the wait to roughly two hundred looks when nothing
// arrives sooner.
constexpr int kLookEveryMs = 10;

// Xlib's error handler takes no user pointer, so the window under test and whether it went live in
// globals; they are set and read only while NoteGoneCheckWindow is installed.
Window g_checkedWindow = 0;
bool g_checkedWindowGone = false;

int NoteGoneCheckWindow(Display* /*display*/, XErrorEvent* error)
{
    // Errors about any other resource are swallowed while the handler is in, but they do not mark
    // the check window gone.
    if (error->resourceid == g_checkedWindow)
        g_checkedWindowGone = true;
    return 0;
}

// A running window manager that answers frame questions: the one named on
// the root window is still there and lists them among what it supports. A
// manager that ended leaves its names behind.
bool ManagerAnswers(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // The root names the manager's check window; a missing or malformed property means no manager
    // is known.
    const std::vector<long> named = PropertyLongs(display, root, check, XA_WINDOW);
    if (named.size() != 1)
        return false;
    const std::vector<long> supported =
        PropertyLongs(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (std::find(supported.begin(), supported.end(), static_cast<long>(request)) == supported.end())
        return false;
    // Syncing before the handler swap leaves errors from earlier requests to the previous handler;
    // the sync after the read makes any error about the check window arrive while
    // NoteGoneCheckWindow is in place.
    XSync(display, False);
    g_checkedWindow = static_cast<Window>(named[0]);
    g_checkedWindowGone = false;
    const XErrorHandler previous = XSetErrorHandler(NoteGoneCheckWindow);
    const std::vector<long> self = PropertyLongs(display, g_checkedWindow, check, XA_WINDOW);
    XSync(display, False);
    XSetErrorHandler(previous);
    // A live manager's check window names itself in the same property; one left behind by a
    // manager that ended is gone or no longer points back.
    return !g_checkedWindowGone && self.size() == 1 && self[0] == named[0];
}

}  // namespace

bool RequestFrameExtents(SDL_Window* window)
{
    const std::optional<X11Handle> x = X11HandleOf(window);
    if (!x || !ManagerAnswers(x->display))
        return false;
    // The zeroed event leaves the message data empty; format 32 is what EWMH asks of client
    // messages to the manager.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = x->window;
    request.xclient.message_type = XInternAtom(x->display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // A message for the window manager goes to the root with the substructure masks, where the
    // manager listens; the flush sends it now, since nothing here waits for a reply.
    XSendEvent(x->display, DefaultRootWindow(x->display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(x->display);
    return true;
}

std::optional<FrameExtents> AwaitFrameExtents(SDL_Window* window)
{
    const std::optional<X11Handle> x = X11HandleOf(window);
    if (!x)
        return std::nullopt;
    const Atom extents = XInternAtom(x->display, "_NET_FRAME_EXTENTS", False);
    // The answer is the property on the window; SDL still gets its event.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
    for (;;) {
        // Each pass reads the property in a round trip, so the answer counts as soon as the server
        // has it. The poll wakes early when the server sends anything, else after 10 ms; nothing
        // is read from the socket here.
        if (auto given = ReadFrameExtents(x->display, x->window, extents))
            return given;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        pollfd connection{ConnectionNumber(x->display), POLLIN, 0};
        poll(&connection, 1, kLookEveryMs);
    }
}

std::optional<FrameExtents> AskFrameExtents(SDL_Window* window)
{
    // When RequestFrameExtents is false, the wait is skipped, so a display with no answering
    // manager costs no two-second delay.
    return RequestFrameExtents(window) ? AwaitFrameExtents(window) : std::nullopt;
}

void PlaceInsideFrame(SDL_Window* window, int x, int y, const FrameExtents& extents)
{
    const std::optional<X11Handle> target = X11HandleOf(window);
    if (!target)
        return;
    // The window manager puts the frame's corner where the window is.
    const int frameX = x - extents.left, frameY = y - extents.top;
    // Example: an inside wanted at (100, 50) with left 4 and top 24 moves the window to (96, 26);
    // the manager sets its frame's corner there, and the inside lands at (100, 50).
    XMoveWindow(target->display, target->window, frameX, frameY);
    XSizeHints* hints = XAllocSizeHints();
    long given = 0;
    // The size hints get the same position, so a manager that places new windows from them finds
    // it there; when none could be read, nothing is written.
    if (hints != nullptr && XGetWMNormalHints(target->display, target->window, hints, &given) != 0) {
        hints->x = frameX;
        hints->y = frameY;
        XSetWMNormalHints(target->display, target->window, hints);
    }
    if (hints != nullptr)
        XFree(hints);
    XFlush(target->display);
}

POINT FitFrameInto(const RECT& area, const RECT& placed, const FrameExtents& extents)
{
    const POINT at{placed.left, placed.top};
    // Only a window wholly inside the area is moved; one already sticking out comes back where it
    // was.
    if (placed.left < area.left || placed.top < area.top || placed.right > area.right || placed.bottom > area.bottom)
        return at;
    // Too big to fit, the window keeps its title bar and left edge in reach.
    const auto fit = [](LONG from, LONG size, LONG low, LONG high) {
        // A position within [low, high - size] stays. The min pulls it back from the right or
        // bottom, then the max pushes it past the left or top edge, so when both limits cannot
        // hold, the left edge and the title bar win.
        return std::max(low, std::min(from, high - size));
    };
    // Example: an area 1920 wide from 0, extents 4 and 4, a window at 0 that is 800 wide: min(0,
    // 1116) is 0 and max(4, 0) is 4, so the window moves 4 pixels right to bring its left border
    // in.
    return {fit(placed.left, placed.right - placed.left, area.left + extents.left, area.right - extents.right),
            fit(placed.top, placed.bottom - placed.top, area.top + extents.top, area.bottom - extents.bottom)};
}

std::optional<FrameExtents> FrameExtentsGiven(const SDL_SysWMmsg& message, SDL_Window* window)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& event = message.msg.x11.event;
    const std::optional<X11Handle> x = X11HandleOf(window);
    // Only a new value on this very window counts; a deleted property or a change on another
    // window is no answer.
    if (!x || event.type != PropertyNotify || event.xproperty.window != x->window ||
        event.xproperty.state != PropertyNewValue)
        return std::nullopt;
    const Atom extents = XInternAtom(x->display, "_NET_FRAME_EXTENTS", False);
    if (event.xproperty.atom != extents)
        return std::nullopt;
    return ReadFrameExtents(x->display, x->window, extents);
}

}  // namespace platform::detail
