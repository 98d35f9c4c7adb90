/*
 * Fakes pointer motion and buttons on the X server named by DISPLAY through XTest, syncing after
 * each event so the server has made it before the call returns.
 */
#include "xvfb_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace xvfb_test {

ServerPointer::ServerPointer() : display_(XOpenDisplay(nullptr))
{}

ServerPointer::~ServerPointer()
{
    // A failed open leaves display_ null.
    if (display_)
        XCloseDisplay(display_);
}

void ServerPointer::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void ServerPointer::Button(int button, bool down)
{
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XSync(display_, False);
}

void ServerPointer::Click(int button)
{
    Button(button, true);
    Button(button, false);
}

}  // namespace xvfb_test
