/*
 * Works out where windows sit and what they cover. Frame sizes give each window's client
 * rectangle, and positions summed up the parent chain give top-level or screen coordinates.
 * Stacking lives in two vectors, both kept bottom first: the mutex-guarded list of top-level
 * windows and each parent's children, so walks toward the top run in reverse. VisibleRegion and
 * WindowFromScreenPoint read both orders together with the rectangles, to clip painting and to
 * find the window under a point. Raise, Lower, AddTopLevel and RemoveTopLevel are the only code
 * that changes the top-level list.
 */
#include "geometry.h"

#include <platform/display.h>

#include <algorithm>
#include <mutex>

namespace platform::detail {
namespace {

struct TopLevels
{
    std::mutex mutex;
    std::vector<HWND> order;  // bottom first
};

TopLevels& TopLevelList()
{
    // Allocated once and never destroyed, so the list stays usable while other static objects are
    // torn down at exit.
    static TopLevels* list = new TopLevels;
    return *list;
}

// Only top-level windows stay top-most; a child asked for it was brought
// forward once and then stacks as its siblings do.
bool IsTopMost(HWND handle)
{
    auto window = FindWindowRecord(handle);
    // A handle with no record counts as not top-most.
    return window && window->display && window->display->topMost && IsTopLevel(*window);
}

// Keeps top-most windows above the others, each group in its own order.
void PlaceInOrder(std::vector<HWND>& order, HWND handle, bool toTop)
{
    // Erasing first turns the call into a move, so placing a handle that is already present leaves
    // a single copy.
    std::erase(order, handle);
    bool topMost = IsTopMost(handle);
    if (toTop) {
        // Example: with order [A, B, T] and only T top-most, raising A erases it to get [B, T],
        // then inserts it before T to give [B, A, T].
        auto firstTopMost = topMost ? order.end() : std::find_if(order.begin(), order.end(), IsTopMost);
        order.insert(firstTopMost, handle);
    } else {
        // Lowering puts a top-most window at the bottom of the top-most group and a plain one at
        // the very bottom; with no top-most window, find_if gives end.
        auto firstPlain = topMost ? std::find_if(order.begin(), order.end(), IsTopMost) : order.begin();
        order.insert(firstPlain, handle);
    }
}

}  // namespace

bool IsOwnedBy(HWND handle, HWND owner)
{
    auto window = FindWindowRecord(handle);
    // Climbs from owner to owner through each window's top-level ancestor; a chain longer than 64
    // steps, or one that loops, ends with false.
    for (int depth = 0; window && window->parent && depth < 64; ++depth) {
        auto next = TopLevelOf(FindWindowRecord(window->parent));
        // A parent handle that has no record ends the chain.
        if (!next)
            return false;
        if (next->handle == owner)
            return true;
        window = next;
    }
    return false;
}

namespace {

void Reorder(Window& window, bool toTop)
{
    // A child moves only among its siblings, in its parent's children vector.
    if (!IsTopLevel(window)) {
        if (auto parent = FindWindowRecord(window.parent))
            PlaceInOrder(parent->children, window.handle, toTop);
        return;
    }
    // A top-level window moves among the top-level windows, its owner or not;
    // the windows it owns stay above it.
    auto& list = TopLevelList();
    std::lock_guard lock(list.mutex);
    // A top-level window that is not in the list, not yet added or already removed, is left where
    // it is.
    if (std::find(list.order.begin(), list.order.end(), window.handle) == list.order.end())
        return;
    PlaceInOrder(list.order, window.handle, toTop);
    // Iterates over a copy because PlaceInOrder edits list.order; every window owned directly or
    // indirectly is raised again, in its current relative order, so it stays above its owner.
    for (HWND other : std::vector<HWND>(list.order))
        if (IsOwnedBy(other, window.handle))
            PlaceInOrder(list.order, other, true);
}

bool Accepts(const Window& window)
{
    // A minimised top-level window takes no pointer input.
    return (window.style & WS_VISIBLE) && !(window.style & WS_DISABLED) &&
           !(window.display && window.display->minimized && IsTopLevel(window));
}

// The deepest enabled child under a point given in the window's own coordinates.
HWND DeepestAt(const Window& window, POINT inWindow)
{
    RECT client = ClientRectInWindow(window);
    // A point on the frame or on a scroll bar belongs to the window itself.
    if (!Contains(client, inWindow))
        return window.handle;
    POINT inClient{inWindow.x - client.left, inWindow.y - client.top};
    // The reverse walk visits the topmost child first, so the first child that contains the point
    // wins.
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        auto child = FindWindowRecord(*it);
        // An owned window lies on the desktop, found there when it is under the pointer.
        if (!child || !(child->style & WS_VISIBLE) || IsTopLevel(*child))
            continue;
        RECT rect = WindowRectInParent(*child);
        if (!Contains(rect, inClient))
            continue;
        // A disabled child lets the click through to its parent.
        if (child->style & WS_DISABLED)
            return window.handle;
        // inClient is in this window's client coordinates, which are the child's parent
        // coordinates, so subtracting the child's top-left gives the child's own window
        // coordinates.
        return DeepestAt(*child, {inClient.x - rect.left, inClient.y - rect.top});
    }
    return window.handle;
}

}  // namespace

FrameParts FramePartsFor(DWORD style, DWORD exStyle, bool menu)
{
    FrameParts parts;
    // A client edge applies to top-level and child windows alike.
    if (exStyle & WS_EX_CLIENTEDGE)
        parts.edge = 2;
    if (!(style & WS_CHILD)) {
        // The desktop draws the frame of a top-level window; the menu bar is ours.
        if (menu)
            parts.menu = kMenuBarHeight;
        return parts;
    }
    // Example: WS_CHILD with WS_THICKFRAME and WS_CAPTION gives border 4 and caption 18, because
    // the thick frame is tested before WS_BORDER.
    if (style & WS_THICKFRAME)
        parts.border = 4;
    else if (style & (WS_BORDER | WS_DLGFRAME))
        parts.border = 2;
    // Both bits of WS_CAPTION, WS_BORDER and WS_DLGFRAME, are needed; WS_BORDER alone gives a
    // border but no caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        parts.caption = (exStyle & WS_EX_TOOLWINDOW) ? kToolCaptionHeight : kCaptionHeight;
    return parts;
}

bool IsTopLevel(const Window& window)
{
    // A window styled WS_CHILD but with no parent handle counts as top-level.
    return !(window.style & WS_CHILD) || !window.parent;
}

FrameParts FramePartsOf(const Window& window)
{
    // Dropping WS_CHILD frames a parentless child-styled window like a top-level one; menuOrId
    // counts as a menu bar only for top-level windows.
    return FramePartsFor(IsTopLevel(window) ? (window.style & ~WS_CHILD) : window.style, window.exStyle,
                         IsTopLevel(window) && window.menuOrId != nullptr);
}

RECT WindowRectInParent(const Window& window)
{
    return {window.x, window.y, window.x + window.width, window.y + window.height};
}

bool ShowsScrollBar(const Window& window, bool vertical)
{
    return window.display && window.display->scrollBars[vertical ? 1 : 0].shown;
}

RECT ClientRectInWindow(const Window& window)
{
    FrameParts parts = FramePartsOf(window);
    LONG side = parts.border + parts.edge;
    // Example: a child with WS_THICKFRAME, a full caption and a client edge, 200 by 100, has side
    // 6 and top 4+18+0+2=24, giving {6,24,194,94}; a shown vertical bar then makes right 178.
    RECT client{side, parts.border + parts.caption + parts.menu + parts.edge, window.width - side,
                window.height - side};
    if (ShowsScrollBar(window, true))
        client.right -= kScrollBarSize;
    if (ShowsScrollBar(window, false))
        client.bottom -= kScrollBarSize;
    // Keeps the rectangle from inverting when the frame and bars outgrow a small window: width 10
    // with side 6 gives right 4, which is raised to left 6, a width of 0.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

POINT WindowOriginOnScreen(const Window& window)
{
    POINT origin{window.x, window.y};
    // A top-level window's x and y are already screen coordinates.
    if (IsTopLevel(window))
        return origin;
    // A missing parent record leaves the origin in parent coordinates.
    if (auto parent = FindWindowRecord(window.parent)) {
        POINT parentClient = ClientOriginOnScreen(*parent);
        origin.x += parentClient.x;
        origin.y += parentClient.y;
    }
    return origin;
}

POINT ClientOriginOnScreen(const Window& window)
{
    POINT origin = WindowOriginOnScreen(window);
    RECT client = ClientRectInWindow(window);
    return {origin.x + client.left, origin.y + client.top};
}

std::shared_ptr<Window> TopLevelOf(std::shared_ptr<Window> window)
{
    // Stops at the first top-level ancestor; if a parent record is missing, it returns the last
    // window reached, which is then not top-level.
    while (window && !IsTopLevel(*window)) {
        auto parent = FindWindowRecord(window->parent);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

POINT OriginInTopLevel(const Window& window)
{
    if (IsTopLevel(window))
        return {0, 0};
    POINT origin{window.x, window.y};
    if (auto parent = FindWindowRecord(window.parent)) {
        // Recursion adds each ancestor's position and its client offset. Example: a child at (5,5)
        // whose parent's client area starts at (6,24) and which is itself at (0,0) in a top-level
        // window gives (11,29).
        POINT parentOrigin = OriginInTopLevel(*parent);
        RECT client = ClientRectInWindow(*parent);
        origin.x += parentOrigin.x + client.left;
        origin.y += parentOrigin.y + client.top;
    }
    return origin;
}

bool IsShown(const Window& window)
{
    if (!(window.style & WS_VISIBLE))
        return false;
    // A top-level window ends the recursion, and only its minimised flag is checked.
    if (IsTopLevel(window))
        return !(window.display && window.display->minimized);
    auto parent = FindWindowRecord(window.parent);
    return parent && IsShown(*parent);
}

Region VisibleRegion(const Window& window, bool clientOnly)
{
    POINT origin = OriginInTopLevel(window);
    RECT own = clientOnly ? ClientRectInWindow(window) : RECT{0, 0, window.width, window.height};
    Region region(Offset(own, origin.x, origin.y));
    // The shown test comes after the region is built; a hidden window still gives an empty region.
    if (!IsShown(window))
        return Region();

    // Children cover their parent's client area, never its frame or scroll
    // bars; the windows it owns lie on the desktop, each on its own surface.
    RECT client = ClientRectInWindow(window);
    // Child rectangles are in client coordinates, so clipping them to inClient stops a child's
    // overhang from removing frame or scroll-bar area.
    RECT inClient{0, 0, client.right - client.left, client.bottom - client.top};
    for (HWND handle : window.children) {
        auto child = FindWindowRecord(handle);
        if (!child || !(child->style & WS_VISIBLE) || IsTopLevel(*child))
            continue;
        RECT covered = Intersect(WindowRectInParent(*child), inClient);
        region.Subtract(Offset(covered, origin.x + client.left, origin.y + client.top));
    }
    // Every ancestor's client area clips, and siblings above cover at every level.
    const Window* current = &window;
    while (!IsTopLevel(*current)) {
        auto parent = FindWindowRecord(current->parent);
        if (!parent)
            break;
        POINT parentOrigin = OriginInTopLevel(*parent);
        RECT parentClient = ClientRectInWindow(*parent);
        LONG dx = parentOrigin.x + parentClient.left, dy = parentOrigin.y + parentClient.top;
        // parentClient is relative to the parent's top-left, so parentOrigin alone moves it into
        // top-level coordinates, while sibling rectangles need dx and dy, which add the client
        // offset.
        region.Intersect(Offset(parentClient, parentOrigin.x, parentOrigin.y));
        auto self = std::find(parent->children.begin(), parent->children.end(), current->handle);
        // Later entries stack higher; if the current window is missing from its parent's children,
        // no siblings are subtracted.
        for (auto above = self == parent->children.end() ? self : self + 1; above != parent->children.end(); ++above) {
            auto sibling = FindWindowRecord(*above);
            if (sibling && (sibling->style & WS_VISIBLE) && !IsTopLevel(*sibling))
                region.Subtract(Offset(WindowRectInParent(*sibling), dx, dy));
        }
        current = parent.get();
        // Once nothing is left, the higher ancestors cannot add anything back.
        if (region.IsEmpty())
            break;
    }
    return region;
}

std::vector<HWND> TopLevelWindows()
{
    auto& list = TopLevelList();
    std::lock_guard lock(list.mutex);
    // Returns a copy, so callers iterate without holding the mutex.
    return list.order;
}

void AddTopLevel(HWND handle)
{
    auto& list = TopLevelList();
    std::lock_guard lock(list.mutex);
    // A new window goes on top of its group; adding a handle that is already listed moves it
    // there.
    PlaceInOrder(list.order, handle, true);
}

void RemoveTopLevel(HWND handle)
{
    auto& list = TopLevelList();
    std::lock_guard lock(list.mutex);
    std::erase(list.order, handle);
}

void Raise(Window& window)
{
    Reorder(window, true);
}
void Lower(Window& window)
{
    Reorder(window, false);
}

HWND WindowFromScreenPoint(POINT screen)
{
    auto order = TopLevelWindows();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto window = FindWindowRecord(*it);
        if (!window || !(window->style & WS_VISIBLE) || (window->display && window->display->minimized))
            continue;
        if (!Contains(WindowRectInParent(*window), screen))
            continue;
        // A disabled window on top takes the point; null is returned and windows beneath are not
        // tried.
        if (!Accepts(*window))
            return nullptr;
        // Subtracting x and y gives window coordinates because a top-level window's position is in
        // screen coordinates.
        return DeepestAt(*window, {screen.x - window->x, screen.y - window->y});
    }
    return nullptr;
}

}  // namespace platform::detail
