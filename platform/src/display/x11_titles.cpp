#include "x11_titles.h"

#include "x11_handle.h"

#include <X11/Xutil.h>

namespace platform::detail {

void SetLegacyWindowName(SDL_Window* window, const char* utf8Title)
{
    const std::optional<X11Handle> x = X11HandleOf(window);
    if (!x)
        return;
    char* titles[] = {const_cast<char*>(utf8Title)};
    XTextProperty name{};
    // Latin-1 as a string, anything else as compound text; what this
    // locale cannot encode so goes as UTF-8, which Xlib's readers decode.
    int status = Xutf8TextListToTextProperty(x->display, titles, 1, XStdICCTextStyle, &name);
    if (status != Success) {
        if (status > 0)
            XFree(name.value);
        status = Xutf8TextListToTextProperty(x->display, titles, 1, XUTF8StringStyle, &name);
    }
    if (status != Success)
        return;
    XSetWMName(x->display, x->window, &name);
    XFree(name.value);
}

}  // namespace platform::detail
