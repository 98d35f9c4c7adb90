// What the master effect layer makes of presses, drags and reported values
// of its fields.
#include "editor/MasterFxEditLayer.h"

#include "app/PopupMenu.h"
#include "app/ValuePopup.h"
#include "app/ValueSteps.h"
#include "app/controls/CustomEditText.h"
#include "editor/MasterFxKnobAssignTable.h"
#include "framework/ui/HfcControl.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <cstdlib>

namespace {

// Control kinds, as the accessor reports them, whose press opens the value popup instead of
// leaving the field to handle it.
constexpr std::int32_t kListKind = 3;
constexpr std::int32_t kSwitchKind = 4;

// True for the assignment field (ribbon 0) or the polarity field (ribbon 1) of either effect. For
// example, polarity of effect 1 is 84 + 4 + 2 = 90.
bool IsRibbonField(int id, int ribbon)
{
    return id == CMasterFxEditLayer::RibbonFieldId(0, ribbon) || id == CMasterFxEditLayer::RibbonFieldId(1, ribbon);
}

// Works for either ribbon field: 84 and 86 give 0, 88 and 90 give 1.
int EffectOfRibbonField(int id)
{
    return (id - CMasterFxEditLayer::kFirstRibbon) / 4;
}

// The type fields and the parameter fields.
bool IsField(int id)
{
    // Ids 0 and 1 are the type fields. Ids 44 to 83 are the parameter fields of both effects, 44 +
    // 20 × effect + parameter.
    return id == CMasterFxEditLayer::kTypeField || id == CMasterFxEditLayer::kTypeField + 1 ||
           (id >= CMasterFxEditLayer::kFirstField && id < CMasterFxEditLayer::kFirstRibbon);
}

// Every field whose reported value is written to the program. The ribbon labels (85, 87, 89, 91)
// are left out.
bool IsValueField(int id)
{
    return IsField(id) || IsRibbonField(id, 0) || IsRibbonField(id, 1);
}

}  // namespace

void CMasterFxEditLayer::ApplyValue(const ParameterAddress& address, std::int32_t value)
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    CProgram* program = GetProgramRecord();
    if (accessor == nullptr || program == nullptr)
        return;
    // The accessor stores without a range check.
    value = std::max(accessor->GetMinimum(program, address), std::min(value, accessor->GetMaximum(program, address)));
    // Clamping comes before the comparison. With a range of 0 to 100, held value 100 and a report
    // of 130, the clamped 100 equals what is held, so nothing is written, marked or sent.
    if (accessor->GetValue(program, address) == value)
        return;
    accessor->SetValue(program, address, value);
    SetWindowModified();
    PostDataChanged(false);
    SendParameterToDevice(address, value);
}

// The table is built from the program's current type each time. Position 0 writes the
// no-assignment value, and position p writes the p-th assignable parameter. For example, with
// assignable parameters 2, 5 and 7, position 2 writes 5, and position 4 is ignored.
void CMasterFxEditLayer::ApplyAssignmentPosition(int effect, int position)
{
    const CMasterFxKnobAssignTable table(GetProgramRecord(), effect);
    if (position < 0 || position > table.GetCount())
        return;
    const std::int32_t parameter = table.ParameterAt(position);
    if (parameter != -1)
        ApplyValue(GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kRibbonAssignRow)), parameter);
}

// The bound control turns the raw report into a position and then into a value. For the assignment
// field that value is a menu position, turned into a parameter number through the table. Every
// other field writes to the address its event code names.
void CMasterFxEditLayer::OnControlValueChanged(CHfcControl* control, int value)
{
    if (control == nullptr)
        return;
    const int id = static_cast<int>(control->GetId());
    CCustomControl* binding = GetBoundControl(id);
    if (binding == nullptr || !IsValueField(id))
        return;
    const int position = binding->PositionToValue(value_steps::PositionOfReport(value));
    if (IsRibbonField(id, 0))
        ApplyAssignmentPosition(EffectOfRibbonField(id), position);
    else
        ApplyValue(GetMasterFxAddress(static_cast<int>(control->GetEventCode())), position);
}

bool CMasterFxEditLayer::OnControlMouseDown(CHfcControl* control, int x, int y, int /*modifiers*/)
{
    if (control == nullptr)
        return false;
    const int id = static_cast<int>(control->GetId());
    // A press is recorded for a later drag only when a control has been hovered since the last
    // layer-level move. The press point is kept in layer coordinates.
    if (m_hoveredControl != -1) {
        m_pressControl = id;
        m_pressed = true;
        m_pressPoint = {control->GetRect().left + x, control->GetRect().top + y};
    }
    const ParameterAddress address = GetMasterFxAddress(static_cast<int>(control->GetEventCode()));
    if (IsRibbonField(id, 1)) {
        OpenValuePopup(*control, address);
    } else if (IsRibbonField(id, 0)) {
        OpenAssignmentPopup(*control, EffectOfRibbonField(id));
    } else if (IsField(id)) {
        const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
        // Without an accessor the kind is one below kListKind, which is neither list nor switch.
        // So the press returns false and stays recorded.
        const std::int32_t kind =
            accessor != nullptr ? accessor->GetControlKind(GetProgramRecord(), address) : kListKind - 1;
        // Other parameter kinds leave the press to the field itself, and a drag may still follow.
        if (kind != kListKind && kind != kSwitchKind)
            return false;
        OpenValuePopup(*control, address);
    } else {
        return false;
    }
    // The popup took the button's release: no drag follows this press.
    ForgetPress();
    TakeKeyFocus();
    return true;
}

void CMasterFxEditLayer::OpenValuePopup(CHfcControl& control, const ParameterAddress& address)
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    if (accessor == nullptr)
        return;
    // Only a chosen value is applied, and it goes through ApplyValue, so it is clamped and skipped
    // when unchanged.
    if (const auto chosen = ChooseParameterValue(*this, control, *accessor, GetProgramRecord(), address))
        ApplyValue(address, *chosen);
}

// The menu has GetCount() + 1 items, position 0 being no assignment. The check mark goes on the
// held assignment's position. A held parameter the list lacks checks position 0. A negative
// choice, or the one already checked, changes nothing.
void CMasterFxEditLayer::OpenAssignmentPopup(CHfcControl& control, int effect)
{
    const CMasterFxKnobAssignTable table(GetProgramRecord(), effect);
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    CPopupMenu menu;
    if (accessor == nullptr || GetProgramRecord() == nullptr || !menu.Create())
        return;
    for (int position = 0; position <= table.GetCount(); ++position)
        menu.AppendIndexedItem(table.GetItemText(position), position);
    const std::int32_t assigned = accessor->GetValue(
        GetProgramRecord(), GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kRibbonAssignRow)));
    const int current = table.PositionOf(assigned);
    menu.CheckItem(current, true);
    const int chosen = TrackPopupAtControl(menu, *this, control);
    if (chosen >= 0 && chosen != current)
        ApplyAssignmentPosition(effect, chosen);
}

bool CMasterFxEditLayer::OnControlMouseUp(CHfcControl* /*control*/, int /*x*/, int /*y*/, int /*modifiers*/)
{
    // Any release ends the press, so a later move cannot start a drag.
    ForgetPress();
    return false;
}

bool CMasterFxEditLayer::OnHfcMouseLButtonUp(CHfcMouse* mouse, int x, int y, int modifiers)
{
    ForgetPress();
    return CBaseLayer::OnHfcMouseLButtonUp(mouse, x, y, modifiers);
}

bool CMasterFxEditLayer::OnHfcMouseMove(CHfcMouse* mouse, int x, int y, int modifiers)
{
    // A move over the layer outside every control clears the hover. OnControlMouseMove sets it
    // again while the pointer is over a control.
    m_hoveredControl = -1;
    return CBaseLayer::OnHfcMouseMove(mouse, x, y, modifiers);
}

// Travel is measured in layer coordinates, as |dx| + |dy|. For example, a press at (100, 50) moved
// to (103, 53) gives 6 > 5 and drags, while (104, 51) gives 5 and does not. The press point is
// turned back into the pressed panel's coordinates for StartEffectDrag.
bool CMasterFxEditLayer::OnControlMouseMove(CHfcControl* control, int x, int y, int modifiers)
{
    if (control == nullptr)
        return false;
    m_hoveredControl = static_cast<int>(control->GetId());
    if (!m_pressed)
        return false;
    const int layerX = control->GetRect().left + x;
    const int layerY = control->GetRect().top + y;
    if (std::abs(layerX - m_pressPoint.x) + std::abs(layerY - m_pressPoint.y) <= kDragThreshold)
        return false;
    CHfcControl* pressed = GetControl(m_pressControl);
    bool started = false;
    if (pressed != nullptr) {
        started =
            StartEffectDrag(pressed, m_pressPoint.x - pressed->GetRect().left, m_pressPoint.y - pressed->GetRect().top);
        // The pressed control ends its own press.
        if (started)
            pressed->OnHfcMouseLButtonUp(CHfcMouse::GetInstance(), layerX - pressed->GetRect().left,
                                         layerY - pressed->GetRect().top, modifiers);
    }
    // The press is forgotten whether the drag started or not. A press on a control that is not a
    // panel is forgotten here without a drag.
    ForgetPress();
    return started;
}

void CMasterFxEditLayer::OnWindowDeactivate()
{
    // A release that went elsewhere leaves no press behind.
    ForgetPress();
}

void CMasterFxEditLayer::ForgetPress()
{
    m_pressControl = -1;
    m_pressed = false;
    m_pressPoint = {};
}
