#pragma once
// The loops that follow the mouse while a window holds the capture (moving,
// sizing, scroll bars): what they take and what they let through.
#include <platform/messaging.h>

namespace platform::detail {

// What a loop follows the mouse for: until a click ends it (a move or size
// asked for by a command), or while the left button a press put down is
// held. Held is as far as the input retrieved says, so a press posted back
// after its release ends its loop at once.
enum class Follow
{
    UntilClick,
    WhileHeld
};

// The next message while the window still holds the capture; false once it
// lost it, once the button is up for a loop that follows it while held, or
// at WM_QUIT, which is posted again for the outer loop.
bool NextCapturedMessage(HWND window, MSG& msg, Follow follow);
// Everything but mouse input goes on as usual while such a loop runs.
void DispatchUnlessMouse(MSG& msg);

}  // namespace platform::detail
