#pragma once
// On an X11 desktop with a window manager: the frame it draws around a
// top-level window (_NET_FRAME_EXTENTS). A window's place is that of its
// inside, as SDL moves windows; a new window is put where its inside lands
// there once framed, so a place saved and given back is the same place.
#include <platform/types.h>

#include <optional>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::detail {

// Pixels the window manager adds on each side.
struct FrameExtents
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Asks the window manager what frame it will give the window, which is not
// shown yet. False on a display without a window manager that answers
// (bare X, Wayland): nobody was asked.
bool RequestFrameExtents(SDL_Window* window);

// The answer to the question asked of the window, waited for a bounded
// time; none when it did not come by then, which the event that brings it
// later tells (FrameExtentsGiven).
std::optional<FrameExtents> AwaitFrameExtents(SDL_Window* window);

// Asks and waits as above; none where nobody answers or the answer is late.
std::optional<FrameExtents> AskFrameExtents(SDL_Window* window);

// Moves the window, not shown yet, so that its inside lies at (x, y) once
// the window manager has put the frame around it.
void PlaceInsideFrame(SDL_Window* window, int x, int y, const FrameExtents& extents);

// Where a window goes once its frame is known, when it was placed in the
// work area as told without the frame: the least move that puts the frame
// in the area, the title bar first. A window not wholly in the area was put
// beyond it on purpose and stays.
POINT FitFrameInto(const RECT& area, const RECT& placed, const FrameExtents& extents);

// The frame the window manager says the window has, when the event is its
// word on it; none for any other event.
std::optional<FrameExtents> FrameExtentsGiven(const SDL_SysWMmsg& message, SDL_Window* window);

}  // namespace platform::detail
