/*
 * Runs the program edit layer: it registers with the window manager, keeps its controls in step
 * with the program through the parameter accessor, and reacts to program changes and program
 * switches. Control i in the layer's list and binding i are updated as a pair. OnDestroy
 * unregisters first, then stops the window's timer, then tears down owned and bound controls. The
 * destructor unregisters again only when OnDestroy did not run.
 */
#include "app/EditLayerBase.h"

#include "app/BaseWindow.h"
#include "app/EditorShellServices.h"
#include "app/ValueSteps.h"
#include "framework/ui/HfcControl.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <platform/painting.h>

#include <cstring>

using editor_shell::WindowManager;

namespace {

constexpr int kValueTextSize = 256;

}  // namespace

CEditLayerBase::~CEditLayerBase()
{
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
}

bool CEditLayerBase::Create(int x, int y, int width, int height, CHfcWindow* window)
{
    // The data kind is set before the base Create builds the layer.
    SetDataKind(kProgramBankData);
    const bool made = CBaseLayer::Create(x, y, width, height, window);
    // Registration happens once. A second Create does not add the layer twice.
    if (CWindowManager* manager = WindowManager(); manager != nullptr && !m_registered)
        m_registered = manager->AddListener(this);
    // Marked created even when the base Create failed. The result is passed back to the caller.
    SetLayerCreated(true);
    return made;
}

bool CEditLayerBase::OnDestroy()
{
    // Create builds the layer on this thread before it returns, so no
    // creation can still be under way here and nothing is waited for.
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
    m_registered = false;
    // The window's ticks stop before the controls go, so OnTimerTick does not reach controls that
    // are being removed.
    if (GetWindow() != nullptr)
        GetWindow()->SetTimerEnabled(false);
    while (!m_ownedControls.empty()) {
        std::unique_ptr<CHfcControl> control = std::move(m_ownedControls.back());
        m_ownedControls.pop_back();
        // Each control is destroyed and removed from the layer's list, then deleted when the
        // unique_ptr leaves scope at the end of the iteration. The controls go from last to first.
        control->Destroy();
        RemoveControl(control.get());
    }
    // Bindings are removed from the last one down, keeping the remaining indexes in step with the
    // control list.
    while (GetBoundControlCount() > 0)
        RemoveBoundControl(GetBoundControl(GetBoundControlCount() - 1));
    m_hoveredControl = -1;
    Disarm();
    return CBaseLayer::OnDestroy();
}

void CEditLayerBase::KeepControl(std::unique_ptr<CHfcControl> control)
{
    if (control != nullptr)
        m_ownedControls.push_back(std::move(control));
}

CHfcControl* CEditLayerBase::GetControl(int index) const
{
    const auto& controls = GetControls();
    if (index < 0 || index >= static_cast<int>(controls.size()))
        return nullptr;
    return dynamic_cast<CHfcControl*>(controls[static_cast<std::size_t>(index)]);
}

void CEditLayerBase::UpdateAllControls()
{
    // Every control is updated first, then all of them are redrawn once, with false passed to the
    // redraw.
    for (int i = 0; i < static_cast<int>(GetControls().size()); ++i)
        UpdateControl(i);
    RedrawAllControls(false);
}

void CEditLayerBase::UpdateControl(int index)
{
    CHfcControl* control = GetControl(index);
    // The same index picks the control and its binding. Without either one, an accessor or a
    // program record, the control is left as it is.
    CCustomControl* binding = GetBoundControl(index);
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    CProgram* program = GetProgramRecord();
    if (control == nullptr || binding == nullptr || accessor == nullptr || program == nullptr)
        return;
    const ParameterAddress address = GetControlParameter(binding);
    const std::int32_t value = accessor->GetValue(program, address);
    const std::int32_t minimum = accessor->GetMinimum(program, address);
    const std::int32_t maximum = accessor->GetMaximum(program, address);
    const bool enabled = accessor->IsEnabled(program, address);
    // The minimum first, so that the control's range is again what its
    // creation made of the bounds.
    if (binding->GetMin() != minimum || binding->GetMax() != maximum) {
        binding->SetMin(minimum);
        binding->SetMax(maximum);
        binding->SetRatio(value_steps::RatioForRange(minimum, maximum));
    }
    if (binding->IsEnabled() != enabled)
        binding->SetEnabled(enabled);
    switch (binding->GetControlType()) {
    case CCustomControl::kLed: {
        std::int32_t fixed = 0;
        // An LED is lit when its descriptor's value matches the program's value. Example: fixed
        // value 3 and program value 3 give 1, and program value 2 gives 0. An LED with no fixed
        // value stays unlit.
        const int lit = LedValueOf(control, fixed) && value == fixed ? 1 : 0;
        if (binding->GetValue() != lit)
            binding->SetValue(lit);
        break;
    }
    case CCustomControl::kEditText: {
        if (binding->GetValue() != value)
            binding->SetValue(value);
        char shown[kValueTextSize] = {};
        char text[kValueTextSize] = {};
        accessor->GetValueText(program, address, shown, sizeof shown);
        binding->GetText(text, sizeof text);
        // The text is set only when the shown text differs from the accessor's, which avoids
        // needless updates.
        if (std::strcmp(shown, text) != 0)
            control->SetData(shown, true);
        break;
    }
    default:
        if (binding->GetValue() != value)
            binding->SetValue(value);
        break;
    }
}

void CEditLayerBase::OnTimerTick()
{
    TickControls();
}

void CEditLayerBase::OnWindowDeactivate()
{
    // Text editing ends before the layer is disarmed when the window loses activation.
    EndTextEditing();
    Disarm();
}

void CEditLayerBase::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3,
                                            LONG_PTR p4, CWindowManagerListener*)
{
    switch (event) {
    case kEventProgramDataChanged:
    case kEventDataModified:
        // Only changes that concern this layer's program index and document refresh the controls
        // and the parameter message. The owner's window is then repainted at once.
        if (ProgramEventParams::Of(p1, p2, p3, p4).Concerns(GetProgramIndex(), GetDocumentId())) {
            UpdateAllControls();
            RefreshParameterMessage();
            if (GetOwner() != nullptr)
                UpdateWindow(GetOwner()->GetHandle());
        }
        break;
    case kEventProgramSwitch:
        // When ProgramSwitchParams reports that the switch leaves this layer's program and
        // document, the layer selects the program given in p4 and refreshes.
        if (ProgramSwitchParams::Of(p1, p2, p3, p4).Leaves(GetProgramIndex(), GetDocumentId())) {
            SelectProgram(static_cast<int>(p4));
            UpdateAllControls();
            RefreshParameterMessage();
        }
        break;
    default: break;
    }
}
