/*
 * Supplies one step and one dispatch for capture loops: a loop takes messages until
 * NextCapturedMessage returns false, and sends all but mouse input on.
 */
#include "capture_loop.h"

#include <platform/input.h>

namespace platform::detail {

bool NextCapturedMessage(HWND window, MSG& msg, Follow follow)
{
    if (GetCapture() != window)
        return false;
    // GetKeyState is negative while the button is down, so zero or more means released.
    if (follow == Follow::WhileHeld && GetKeyState(VK_LBUTTON) >= 0)
        return false;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    return true;
}

void DispatchUnlessMouse(MSG& msg)
{
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

}  // namespace platform::detail
