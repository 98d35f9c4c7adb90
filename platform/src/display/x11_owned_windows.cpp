/*
 * Marks an SDL window on X11 as a dialog of another, through the transient hint that SDL sets, the
 * EWMH window type and the Motif hints, and turns its EWMH modal state on or off. Both functions
 * write the properties directly and flush, so the window manager finds them when it reads them at
 * map time.
 */
#include "x11_owned_windows.h"

#include "x11_handle.h"

#include <SDL.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

namespace platform::detail {
namespace {

// The Motif hints that window managers read for a window's functions and
// decorations (flags, functions, decorations, input mode, status).
constexpr long kMotifFunctions = 1L << 0;
// The first two values are bits of the flags word, saying which of the next words count; the rest
// are bits within the functions and decorations words, so equal values in different words do not
// clash.
constexpr long kMotifDecorations = 1L << 1;
constexpr long kMotifResize = 1L << 1;
constexpr long kMotifMove = 1L << 2;
constexpr long kMotifClose = 1L << 5;
constexpr long kMotifBorder = 1L << 1;
constexpr long kMotifResizeHandles = 1L << 2;
constexpr long kMotifTitle = 1L << 3;
constexpr long kMotifMenu = 1L << 4;

Atom Intern(::Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

std::vector<Atom> Atoms(::Display* display, ::Window window, Atom property)
{
    const std::vector<long> listed = PropertyLongs(display, window, property, XA_ATOM);
    // Xlib returns atoms in longs, so each is copied into an Atom.
    return {listed.begin(), listed.end()};
}

void SetAtoms(::Display* display, ::Window window, Atom property, const std::vector<Atom>& atoms)
{
    // Replaces the whole property; an empty list leaves it present with no atoms.
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

}  // namespace

void MarkAsDialogOf(SDL_Window* window, SDL_Window* owner, bool sizable)
{
    // Stays above its owner: the transient hint, which SDL sets on X11.
    SDL_SetWindowModalFor(window, owner);
    const std::optional<X11Handle> x = X11HandleOf(window);
    if (!x)
        return;
    SetAtoms(x->display, x->window, Intern(x->display, "_NET_WM_WINDOW_TYPE"),
             {Intern(x->display, "_NET_WM_WINDOW_TYPE_DIALOG")});
    // The functions allow only moving, closing and, when sizable, resizing, so minimise and
    // maximise are not offered. The decorations are border, title and menu, with handles only when
    // sizable. Input mode and status stay zero.
    const long hints[5] = {kMotifFunctions | kMotifDecorations, kMotifMove | kMotifClose | (sizable ? kMotifResize : 0),
                           kMotifBorder | kMotifTitle | kMotifMenu | (sizable ? kMotifResizeHandles : 0), 0, 0};
    const Atom motif = Intern(x->display, "_MOTIF_WM_HINTS");
    XChangeProperty(x->display, x->window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
    XFlush(x->display);
}

void MarkModal(SDL_Window* window, bool modal)
{
    const std::optional<X11Handle> x = X11HandleOf(window);
    if (!x)
        return;
    const Atom state = Intern(x->display, "_NET_WM_STATE");
    const Atom modalState = Intern(x->display, "_NET_WM_STATE_MODAL");
    std::vector<Atom> states = Atoms(x->display, x->window, state);
    // Removing before adding keeps the modal state listed once however often this runs, and the
    // window's other states stay as they were.
    std::erase(states, modalState);
    if (modal)
        states.push_back(modalState);
    SetAtoms(x->display, x->window, state, states);
    XFlush(x->display);
}

}  // namespace platform::detail
