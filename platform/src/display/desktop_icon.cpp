#include "desktop_icon.h"

#include "backend.h"
#include "geometry.h"
#include "icons.h"

namespace platform::detail {
namespace {

// The icon the window was given: its big one, else its small one, else its class's.
std::shared_ptr<const IconImage> OwnIcon(Window& window)
{
    DisplayState& state = StateOf(window);
    for (HICON candidate : {state.icons[1], state.icons[0], window.windowClass->icon})
        if (auto image = FindIcon(candidate))
            return image;
    return nullptr;
}

// The first icon a window of the program showed of its own: the program's.
std::shared_ptr<const IconImage>& ProgramIcon()
{
    static auto* icon = new std::shared_ptr<const IconImage>;
    return *icon;
}

}  // namespace

void ShowDesktopIcon(Window& topLevel)
{
    DisplayState& state = StateOf(topLevel);
    if (!IsTopLevel(topLevel) || !state.surface)
        return;
    auto image = OwnIcon(topLevel);
    if (image && !ProgramIcon())
        ProgramIcon() = image;
    // Dialogs and message boxes have none of their own: the desktop shows
    // their owner's in their title bars and its window list, else the
    // program's, never a blank one.
    for (auto window = TopLevelOf(FindWindowRecord(topLevel.parent)); !image && window;
         window = TopLevelOf(FindWindowRecord(window->parent)))
        image = OwnIcon(*window);
    if (!image)
        image = ProgramIcon();
    if (image)
        Display().SetIcon(topLevel.handle, *image);
}

}  // namespace platform::detail
