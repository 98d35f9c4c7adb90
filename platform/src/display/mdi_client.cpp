/*
 * Keeps the state of every MDI client in one process-wide map keyed by the client window, and runs
 * the client's window procedure together with the bookkeeping for activation, the window menu and
 * child lifetimes. CreateMdiChild gives each new child the menu id firstId plus its index and adds
 * it to the client's children list. Hiding, retitling and destruction reach the client through
 * MdiChildVisibilityChanged, MdiChildRetitled and MdiChildGoing. MdiActivate is the single place
 * where the active child changes: it notifies the old and new child, raises the new one and
 * rewrites the window menu. The mutex covers only map insertion, lookup and erasure; the returned
 * state is then used without it.
 */
#include "mdi_client.h"

#include "activation.h"
#include "geometry.h"
#include "paint_state.h"
#include "window_menu.h"
#include "window_ops.h"

#include "platform/src/class_registration.h"

#include <platform/input.h>
#include <platform/painting.h>

#include <map>
#include <mutex>
#include <string>

namespace platform::detail {
namespace {

struct Clients
{
    std::mutex mutex;
    // Map nodes keep their address when other keys are inserted or erased, so a pointer from
    // FindMdiClient stays valid until its own client is erased at WM_NCDESTROY.
    std::map<HWND, MdiClientState> states;  // nodes stay where they are
};

Clients& AllClients()
{
    // Allocated and never freed, so the map outlives static destruction at exit.
    static Clients* clients = new Clients;
    return *clients;
}

bool Visible(HWND handle)
{
    auto window = FindWindowRecord(handle);
    return window && (window->style & WS_VISIBLE);
}

// Visible children, top of the z-order first, leaving one out.
std::vector<HWND> StackedChildren(HWND client, HWND leaving)
{
    std::vector<HWND> stacked;
    auto record = FindWindowRecord(client);
    MdiClientState* state = FindMdiClient(client);
    if (!record || !state)
        return stacked;
    // The record lists children bottom first, so the reverse walk yields the top of the z-order
    // first; only children listed in the MDI state count, not other child windows of the client.
    for (auto it = record->children.rbegin(); it != record->children.rend(); ++it)
        if (*it != leaving && Visible(*it) &&
            std::find(state->children.begin(), state->children.end(), *it) != state->children.end())
            stacked.push_back(*it);
    return stacked;
}

// The child that takes over from one leaving: the next visible one below
// it, else the top one. A tool brought above them all so does not take
// over from the windows being worked in.
HWND Successor(HWND client, HWND leaving)
{
    auto record = FindWindowRecord(client);
    if (!record)
        return nullptr;
    std::vector<HWND> stacked = StackedChildren(client, leaving);
    if (stacked.empty())
        return nullptr;
    const std::vector<HWND>& order = record->children;  // bottom first
    auto at = std::find(order.begin(), order.end(), leaving);
    // Walks down the z-order from just below the leaving child. If the leaving child is not in the
    // order, at is end and the loop is skipped. Example: with order A, B, C (bottom first) and C
    // leaving, B is tried first and takes over.
    for (auto below = std::make_reverse_iterator(at); at != order.end() && below != order.rend(); ++below)
        if (std::find(stacked.begin(), stacked.end(), *below) != stacked.end())
            return *below;
    // Nothing visible lies below, so the topmost visible child takes over.
    return stacked.front();
}

void PassActivationOn(HWND client, HWND leaving)
{
    MdiClientState* state = FindMdiClient(client);
    // Only the active child's departure moves activation.
    if (!state || state->active != leaving)
        return;
    // Successor is null once no visible child remains, leaving the client with no active child.
    MdiActivate(client, Successor(client, leaving));
}

std::u16string EntryText(size_t index, const std::u16string& title)
{
    std::u16string number;
    for (char c : std::to_string(index + 1))
        number.push_back(static_cast<char16_t>(c));
    // Only the first nine entries get an ampersand mnemonic on the digit: index 0 gives "&1
    // title", index 9 gives "10 title".
    return (index < 9 ? u"&" : u"") + number + u" " + title;
}

RECT ClientArea(HWND client)
{
    RECT area{0, 0, 0, 0};
    GetClientRect(client, &area);
    return area;
}

LRESULT SetMenus(HWND client, MdiClientState& state, HMENU frameMenu, HMENU windowMenu)
{
    auto frame = FindWindowRecord(GetParent(client));
    HMENU previous = frame ? frame->menuOrId : nullptr;
    // A null or unchanged frame menu keeps the current one.
    if (frame && frameMenu && frameMenu != previous) {
        frame->menuOrId = frameMenu;
        // The menu bar's height stays; the menus module draws the new bar.
        if (previous)
            InvalidateFrame(*frame);
        else
            FrameChanged(*frame);
    }
    if (windowMenu && windowMenu != state.windowMenu) {
        // Clears the child entries from the old window menu before switching, so they do not
        // linger in it.
        WriteWindowMenu(state.windowMenu, {});
        state.windowMenu = windowMenu;
    }
    RefreshWindowMenu(client);
    // Returns the frame menu that was in place before the call.
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT CALLBACK MdiClientProc(HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    MdiClientState* state = FindMdiClient(client);
    switch (message) {
    case WM_CREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        auto* settings = static_cast<CLIENTCREATESTRUCT*>(create->lpCreateParams);
        auto& clients = AllClients();
        std::lock_guard lock(clients.mutex);
        // operator[] default-constructs the state; without a CLIENTCREATESTRUCT the window menu
        // and first id keep their defaults.
        auto& made = clients.states[client];
        if (settings) {
            made.windowMenu = settings->hWindowMenu;
            made.firstId = settings->idFirstChild;
        }
        return 0;
    }
    case WM_NCDESTROY: {
        // Removes the child entries from the window menu before the state is erased; the break
        // then falls through to DefWindowProcA.
        if (state)
            WriteWindowMenu(state->windowMenu, {});
        auto& clients = AllClients();
        std::lock_guard lock(clients.mutex);
        clients.states.erase(client);
        break;
    }
    case WM_MDICREATE:
        if (!state)
            return 0;
        // The create struct is read as wide or narrow according to whether the client window
        // itself is Unicode.
        if (auto window = FindWindowRecord(client); window && window->unicode)
            return reinterpret_cast<LRESULT>(CreateMdiChild(client, *reinterpret_cast<MDICREATESTRUCTW*>(lParam)));
        return reinterpret_cast<LRESULT>(CreateMdiChild(client, *reinterpret_cast<MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY: DestroyWindow(reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIACTIVATE: MdiActivate(client, reinterpret_cast<HWND>(wParam)); return 0;
    case WM_MDIGETACTIVE:
        if (!state)
            return 0;
        // A non-null lParam receives whether the active child is maximized.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = IsZoomed(state->active);
        return reinterpret_cast<LRESULT>(state->active);
    // A nonzero lParam steps backwards.
    case WM_MDINEXT: ActivateNextChild(client, lParam != 0); return 0;
    case WM_MDIRESTORE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE); return 0;
    case WM_MDIMAXIMIZE: ShowWindow(reinterpret_cast<HWND>(wParam), SW_MAXIMIZE); return 0;
    case WM_MDISETMENU:
        return state ? SetMenus(client, *state, reinterpret_cast<HMENU>(wParam), reinterpret_cast<HMENU>(lParam)) : 0;
    case WM_MDIREFRESHMENU: {
        RefreshWindowMenu(client);
        auto frame = FindWindowRecord(GetParent(client));
        return frame ? reinterpret_cast<LRESULT>(frame->menuOrId) : 0;
    }
    case WM_SETFOCUS:
        if (state && state->active && IsWindow(state->active))
            SetFocus(state->active);
        return 0;
    case WM_SIZE:
        if (state)
            for (HWND child : std::vector<HWND>(state->children))
                if (IsZoomed(child))
                    if (auto record = FindWindowRecord(child))
                        Place(*record, ClientArea(client));
        UpdateMdiScrollBars(client);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: MdiScroll(client, message == WM_VSCROLL, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: MdiWheel(client, wParam); return 0;
    case WM_KEYDOWN:
        // Keys that MdiScrollKey does not take go to the default procedure.
        if (MdiScrollKey(client, static_cast<UINT>(wParam), GetKeyState(VK_SHIFT) < 0))
            return 0;
        break;
    }
    return DefWindowProcA(client, message, wParam, lParam);
}

template <class Text>
HWND CreateChildWindow(DWORD exStyle, Text className, Text title, DWORD style, int x, int y, int width, int height,
                       HWND client, HMENU id, HINSTANCE instance, LPVOID param)
{
    // Chooses the wide or narrow creation call at compile time from the text type.
    if constexpr (std::is_same_v<Text, LPCWSTR>)
        return CreateWindowExW(exStyle, className, title, style, x, y, width, height, client, id, instance, param);
    else
        return CreateWindowExA(exStyle, className, title, style, x, y, width, height, client, id, instance, param);
}

}  // namespace

// Null for any window that is not an MDI client.
MdiClientState* FindMdiClient(HWND client)
{
    auto& clients = AllClients();
    std::lock_guard lock(clients.mutex);
    auto found = clients.states.find(client);
    return found == clients.states.end() ? nullptr : &found->second;
}

void RegisterMdiClientClass()
{
    RegisterOwnClass({.name = kMdiClientClass,
                      .procedure = MdiClientProc,
                      .cursor = IDC_ARROW,
                      .backgroundColor = COLOR_APPWORKSPACE});
}

// Gives the parent only when the window is a listed MDI child of it; top-level windows and other
// children of a client get null.
HWND MdiClientOf(const Window& window)
{
    if (IsTopLevel(window))
        return nullptr;
    MdiClientState* state = FindMdiClient(window.parent);
    if (!state || std::find(state->children.begin(), state->children.end(), window.handle) == state->children.end())
        return nullptr;
    return window.parent;
}

// Climbs from handle to the nearest enclosing MDI child, stopping at a top-level or unknown
// window.
HWND MdiChildAround(HWND handle)
{
    while (handle) {
        auto window = FindWindowRecord(handle);
        if (!window || IsTopLevel(*window))
            return nullptr;
        if (MdiClientOf(*window))
            return handle;
        handle = window->parent;
    }
    return nullptr;
}

void MdiActivate(HWND client, HWND child)
{
    MdiClientState* state = FindMdiClient(client);
    if (!state)
        return;
    HWND previous = state->active;
    // Activating the active child again changes nothing.
    if (child == previous)
        return;
    // A window not listed as this client's child is ignored; null is allowed and leaves no child
    // active.
    if (child && std::find(state->children.begin(), state->children.end(), child) == state->children.end())
        return;
    // A hidden child is never activated. Hiding the active child passed the
    // activation on and told it so; asked to activate it now (a child hides
    // itself and then activates itself, as the framework does), the client
    // tells it once more that it is not the active one: wParam itself,
    // lParam the active child or null, so that the last child to hide
    // installs the frame's menu again and nothing else changes.
    if (child && !Visible(child)) {
        CallWindow(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), reinterpret_cast<LPARAM>(previous));
        return;
    }
    // Set before any notice goes out, so a child asking WM_MDIGETACTIVE during them already sees
    // the new one. Both notices carry previous in wParam and the new child in lParam.
    state->active = child;
    if (previous && IsWindow(previous)) {
        CallWindow(previous, WM_NCACTIVATE, FALSE, 0);
        CallWindow(previous, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
    }
    if (child) {
        if (auto record = FindWindowRecord(child)) {
            Raise(*record);
            ExposeWindow(*record);
        }
        CallWindow(child, WM_NCACTIVATE, TRUE, 0);
        CallWindow(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(previous), reinterpret_cast<LPARAM>(child));
        // The state is looked up again because a notice may have destroyed the child or the
        // client; focus moves only while the child is still active and focus is not already inside
        // it.
        if (IsWindow(child) && FindMdiClient(client) && FindMdiClient(client)->active == child &&
            !IsSameOrInside(child, GetFocus()))
            SetFocus(child);
    }
    RefreshWindowMenu(client);
}

void ActivateNextChild(HWND client, bool backwards)
{
    MdiClientState* state = FindMdiClient(client);
    if (!state)
        return;
    auto stacked = StackedChildren(client, nullptr);
    // With fewer than two visible children there is nothing to switch to.
    if (stacked.size() < 2)
        return;
    HWND previous = state->active;
    // The stack runs top first: forward activates the one just below the top and then sinks the
    // old active child to the bottom, so repeated steps cycle through all of them; backwards
    // raises the bottom one. Example: A, B, C with A active; forward gives B, C, A, backwards
    // gives C, A, B.
    MdiActivate(client, backwards ? stacked.back() : stacked[1]);
    if (!backwards && previous)
        if (auto record = FindWindowRecord(previous)) {
            Lower(*record);
            ExposeWindow(*record);
        }
}

void RefreshWindowMenu(HWND client)
{
    MdiClientState* state = FindMdiClient(client);
    if (!state || !state->windowMenu)
        return;
    std::vector<WindowMenuEntry> entries;
    for (size_t i = 0; i < state->children.size(); ++i) {
        auto child = FindWindowRecord(state->children[i]);
        if (!child || !(child->style & WS_VISIBLE))
            continue;
        // The numbers count only visible children, while command ids keep each child's index, so
        // hidden children leave gaps in the ids but not in the numbers; the active child's entry
        // is marked.
        entries.push_back({state->firstId + static_cast<UINT>(i), EntryText(entries.size(), StateOf(*child).text),
                           child->handle == state->active});
    }
    WriteWindowMenu(state->windowMenu, entries);
}

void MdiChildVisibilityChanged(Window& child)
{
    HWND client = MdiClientOf(child);
    if (!client)
        return;
    // Hiding hands activation on; showing a child does not activate it here.
    if (!(child.style & WS_VISIBLE))
        PassActivationOn(client, child.handle);
    RefreshWindowMenu(client);
    UpdateMdiScrollBars(client);
}

void MdiChildGoing(Window& child)
{
    HWND client = MdiClientOf(child);
    if (!client)
        return;
    // Activation passes on before removal, so Successor can still find the child in the z-order.
    PassActivationOn(client, child.handle);
    MdiClientState* state = FindMdiClient(client);
    auto& children = state->children;
    auto at = std::find(children.begin(), children.end(), child.handle);
    // The last child takes the freed id, so ids stay contiguous.
    if (at != children.end() - 1) {
        *at = children.back();
        if (auto moved = FindWindowRecord(*at))
            moved->menuOrId = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(state->firstId + (at - children.begin())));
    }
    children.pop_back();
    RefreshWindowMenu(client);
    UpdateMdiScrollBars(client);
}

void MdiChildRetitled(Window& child)
{
    if (HWND client = MdiClientOf(child))
        RefreshWindowMenu(client);
}

template <class CreateStruct>
HWND CreateMdiChild(HWND client, const CreateStruct& create)
{
    MdiClientState* state = FindMdiClient(client);
    if (!state)
        return nullptr;
    RECT area = ClientArea(client);
    int x = create.x, y = create.y, width = create.cx, height = create.cy;
    if (x == CW_USEDEFAULT) {
        // Default positions cascade by caption height plus 4 on both axes and wrap after eight
        // children: with three children already, the new one sits at 3 * (kCaptionHeight + 4).
        int step = static_cast<int>(state->children.size() % 8) * (kCaptionHeight + 4);
        x = step;
        y = step;
    }
    if (width == CW_USEDEFAULT) {
        // Height is defaulted together with width, so the given cy is ignored whenever cx is
        // CW_USEDEFAULT; the default is three quarters of the client area on each axis.
        width = (area.right - area.left) * 3 / 4;
        height = (area.bottom - area.top) * 3 / 4;
    }
    DWORD style = create.style | WS_CHILD;
    // Unless the client has MDIS_ALLCHILDSTYLES, every child is made visible, overlapped-window
    // styled and clip-siblings.
    if (!(GetWindowLongPtrA(client, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style |= WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW;
    // Assigned before the push, so the id equals firstId plus the child's index once it is added.
    auto id = reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(state->firstId + state->children.size()));
    HWND child = CreateChildWindow(WS_EX_MDICHILD, create.szClass, create.szTitle, style, x, y, width, height, client,
                                   id, static_cast<HINSTANCE>(create.hOwner), const_cast<CreateStruct*>(&create));
    // Looked up again because creation runs the child's procedure, which can destroy the client.
    state = FindMdiClient(client);
    if (!child || !state)
        return nullptr;
    state->children.push_back(child);
    // Only a visible child becomes active when it is created.
    if (Visible(child))
        MdiActivate(client, child);
    RefreshWindowMenu(client);
    UpdateMdiScrollBars(client);
    return child;
}

// Instantiations for the two create-struct types that mdi_api.cpp and WM_MDICREATE pass.
template HWND CreateMdiChild(HWND, const MDICREATESTRUCTA&);
template HWND CreateMdiChild(HWND, const MDICREATESTRUCTW&);

}  // namespace platform::detail
