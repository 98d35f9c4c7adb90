/*
 * Turns what a control reports into a program value and writes it. OnControlValueChanged finds the
 * control's binding, ValueOfReport derives a value from the report by event code, and
 * ApplyParameterChange clamps, stores and announces it. A press on a position control whose
 * parameter is a list opens a popup instead, and the chosen value goes through the same
 * ApplyParameterChange. A press over a hovered control also arms a block drag, which the hover
 * code later starts or clears.
 */
#include "app/EditLayerBase.h"

#include "app/ValuePopup.h"
#include "app/ValueSteps.h"
#include "app/controls/CustomSwitches.h"
#include "framework/ui/HfcControl.h"
#include "framework/ui/HfcControlListener.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcWindow.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <algorithm>

namespace {

// The control kind the accessor reports for a parameter that is picked from a list of values.
constexpr std::int32_t kListControlKind = 3;
// "Long Ribbon (Filter) Intensity" acts on both timbres at once.
constexpr std::uint32_t kRibbonIntensityGroup = 2;
constexpr std::uint32_t kRibbonIntensityIndex = 110;

// A report carries flag bits besides the position; toggles and fixed values act only when the
// pressed bit is set, so their other reports write nothing.
bool IsPressed(int report)
{
    return (report & kHfcValuePressed) != 0;
}

}  // namespace

void CEditLayerBase::OnControlValueChanged(CHfcControl* control, int value)
{
    // A null control yields no binding, so its report is dropped.
    CCustomControl* binding = control != nullptr ? GetBoundControl(static_cast<int>(control->GetId())) : nullptr;
    std::int32_t newValue = 0;
    // A report of a control without a binding names no parameter.
    if (binding == nullptr || !ValueOfReport(control, binding, value, newValue))
        return;
    // True for toBothTimbres: a control moving the ribbon intensity sends it to both timbres,
    // while the popup path passes false.
    ApplyParameterChange(control, GetControlParameter(binding), newValue, true);
}

bool CEditLayerBase::ValueOfReport(CHfcControl* control, CCustomControl* binding, int report, std::int32_t& value)
{
    switch (control->GetEventCode()) {
    case CCustomControl::kEventPosition:
        // value_steps turns the report into a position, and the binding maps that position to the
        // parameter's value.
        value = binding->PositionToValue(value_steps::PositionOfReport(report));
        return true;
    case CCustomControl::kEventToggle:
        if (!IsPressed(report))
            return false;
        // Derived from the control's shown value, not the program's: a control showing 1 writes 0,
        // one showing 0 writes 1.
        value = 1 - control->GetValue();
        return true;
    case CCustomControl::kEventFixedValue: return IsPressed(report) && LedValueOf(control, value);
    default: return false;
    }
}

bool CEditLayerBase::ApplyParameterChange(CHfcControl* control, const ParameterAddress& address, std::int32_t value,
                                          bool toBothTimbres)
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    CProgram* program = GetProgramRecord();
    if (accessor == nullptr || program == nullptr)
        return false;
    // The accessor stores without a range check: out of range is refused
    // here, and a value the program has already changes nothing.
    value = std::max(accessor->GetMinimum(program, address), std::min(value, accessor->GetMaximum(program, address)));
    if (accessor->GetValue(program, address) == value)
        return false;
    accessor->SetValue(program, address, value);
    // ShowParameterMessage reads the value text back from the program, so it has to come after
    // SetValue.
    ShowParameterMessage(control);
    SetWindowModified();
    PostDataChanged(false);
    // Only group 2, index 110 is sent twice, once as timbre 0 and once as timbre 1; the program
    // itself is written once, at the given address.
    if (toBothTimbres && address.group == kRibbonIntensityGroup && address.index == kRibbonIntensityIndex) {
        ParameterAddress each = address;
        for (std::uint32_t timbre : {0u, 1u}) {
            each.timbre = timbre;
            SendParameterToDevice(each, value);
        }
    } else {
        SendParameterToDevice(address, value);
    }
    return true;
}

bool CEditLayerBase::OnControlMouseDown(CHfcControl* control, int x, int y, int /*modifiers*/)
{
    if (control == nullptr)
        return false;
    // A drag is armed only while a control is hovered; the start point is kept in layer
    // coordinates, the control's corner plus the press offset.
    if (m_hoveredControl != -1) {
        m_dragSource = static_cast<int>(control->GetId());
        m_dragArmed = 1;
        m_dragStart = {control->GetRect().left + x, control->GetRect().top + y};
    }
    // Every press that is not on a position control returns false once the drag is armed.
    if (control->GetEventCode() != CCustomControl::kEventPosition)
        return false;
    CCustomControl* binding = GetBoundControl(static_cast<int>(control->GetId()));
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    if (binding == nullptr || accessor == nullptr || GetProgramRecord() == nullptr)
        return false;
    const ParameterAddress address = GetControlParameter(binding);
    if (accessor->GetControlKind(GetProgramRecord(), address) != kListControlKind)
        return false;
    OpenListPopup(control, address);
    // The popup has returned its choice by now; the layer then takes the keys back.
    TakeKeyFocus();
    return true;
}

void CEditLayerBase::OnControlEditEnd(CHfcControl* control)
{
    CBaseLayer::OnControlEditEnd(control);
    // Posted after the base's handling; the control id, document id and program index tell the
    // value display which box goes.
    if (control != nullptr)
        PostMessageToAll(kEventValueDisplay, static_cast<LONG_PTR>(control->GetId()), -1, GetDocumentId(),
                         GetProgramIndex());
}

void CEditLayerBase::OpenListPopup(CHfcControl* control, const ParameterAddress& address)
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    if (accessor == nullptr)
        return;
    // An empty result means nothing was chosen, and the program is left as it was.
    const auto chosen = ChooseParameterValue(*this, *control, *accessor, GetProgramRecord(), address);
    // The popup took the button's release: the press that opened it drags nothing.
    Disarm();
    if (chosen)
        ApplyParameterChange(control, address, *chosen, false);
}

bool CEditLayerBase::LedValueOf(CHfcControl* control, std::int32_t& value)
{
    // Only a CCustomLed carries a pressed value; any other fixed-value control reports nothing.
    const auto* led = dynamic_cast<const CCustomLed*>(control);
    if (led == nullptr)
        return false;
    value = led->GetDescriptor().pressedValue;
    return true;
}
