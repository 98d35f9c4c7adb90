#pragma once
// On an X11 desktop with a window manager: the frame it draws around a
// top-level window (_NET_FRAME_EXTENTS). A window's place is that of its
// inside, as SDL moves windows; a new window is put where its inside lands
// there once framed, so a place saved and given back is the same place.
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
// shown yet; the wait for its answer is bounded. None on a display without
// a window manager that answers (bare X, Wayland) or when it did not answer.
std::optional<FrameExtents> AskFrameExtents(SDL_Window* window);

// Moves the window, not shown yet, so that its inside lies at (x, y) once
// the window manager has put the frame around it.
void PlaceInsideFrame(SDL_Window* window, int x, int y, const FrameExtents& extents);

// The frame the window manager says the window has, when the event is its
// word on it; none for any other event.
std::optional<FrameExtents> FrameExtentsGiven(const SDL_SysWMmsg& message, SDL_Window* window);

}  // namespace platform::detail
