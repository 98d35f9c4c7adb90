/*
 * Shows a popup menu of a parameter's possible values at a control and returns the one chosen.
 * TrackPopupAtControl releases mouse capture and opens the menu at the control's top-left, offset
 * by the layer's rectangle. ChooseParameterValue fills the menu with one item per value and checks
 * the current value. It then turns the chosen item index back into a value.
 */
#include "app/ValuePopup.h"

#include "app/PopupMenu.h"
#include "framework/ui/HfcControl.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcWindow.h"
#include "framework/ui/HfcWindowLayer.h"
#include "model/VpProgramAccessor.h"

namespace {

constexpr int kPopupTextSize = 256;

}  // namespace

int TrackPopupAtControl(CPopupMenu& menu, CHfcWindowLayer& layer, CHfcControl& control)
{
    // With no owner window there is nowhere to show the menu; -1 reads as nothing chosen.
    if (layer.GetOwner() == nullptr)
        return -1;
    // Capture is released so that the control does not keep the mouse while the menu is open.
    if (CHfcMouse* mouse = CHfcMouse::GetInstance())
        mouse->ReleaseCapture();
    return menu.TrackPopup(layer.GetOwner()->GetHandle(), layer.GetRect().left + control.GetRect().left,
                           layer.GetRect().top + control.GetRect().top);
}

std::optional<std::int32_t> ChooseParameterValue(CHfcWindowLayer& layer, CHfcControl& control,
                                                 const CVpProgramAccessor& accessor, const CVpProgramData* program,
                                                 const ParameterAddress& address)
{
    CPopupMenu menu;
    if (program == nullptr || !menu.Create())
        return std::nullopt;
    // Only the values the parameter can take, from its minimum up.
    const std::int32_t minimum = accessor.GetMinimum(program, address);
    const std::int32_t maximum = accessor.GetMaximum(program, address);
    for (std::int32_t value = minimum; value <= maximum; ++value) {
        char text[kPopupTextSize] = {};
        accessor.ValueToText(program, address, value, text, sizeof text);
        // The item index is the value minus the minimum: a range of -64..63 gives items 0..127,
        // and choosing item 70 returns 6.
        menu.AppendIndexedItem(text, value - minimum);
    }
    // A current value outside the range leaves no item checked.
    if (const std::int32_t current = accessor.GetValue(program, address); current >= minimum && current <= maximum)
        menu.CheckItem(current - minimum, true);
    const int chosen = TrackPopupAtControl(menu, layer, control);
    // A negative index, as from a layer with no owner, yields no value.
    if (chosen < 0)
        return std::nullopt;
    return minimum + chosen;
}
