/*
 * Builds and refreshes a page that edits the master effects of the current program. Each control
 * is made from a static layout into m_controls, indexed by its layout id; drop areas are built
 * apart as drag receivers. After creation, and on program-data or program-switch events from the
 * window manager, RebuildParameterControls reads each effect's type and parameters through the
 * program accessor. It lays out an effect's panel again only when the type text changed, shows the
 * rows the accessor reports enabled, and fills their names and values; an effect's ribbon rows
 * appear only when its row 0 value is nonzero. The layer listens to the window manager from Create
 * until OnDestroy or destruction.
 */
#include "editor/MasterFxEditLayer.h"

#include "app/BaseWindow.h"
#include "app/ControlBinding.h"
#include "app/EditorShellServices.h"
#include "app/ValueSteps.h"
#include "app/controls/CustomDragReceiver.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomStaticText.h"
#include "editor/LayoutControls.h"
#include "editor/MasterFxKnobAssignTable.h"
#include "editor/SkinnedPage.h"
#include "editor/layout/Layouts.h"
#include "model/BlockData.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <platform/painting.h>

#include <cstring>

using editor_shell::WindowManager;

namespace {

// Size of every text buffer used below, terminator included.
constexpr int kValueTextSize = 256;
// The drop areas stand for no row.
constexpr int kNoRow = master_fx::kRows;
// Indexes of the two ribbon rows within an effect, in the order of kRibbonLabels.
constexpr int kAssignment = 0;
constexpr int kPolarity = 1;
constexpr int kRibbonRows = 2;
// The ranges the fields are made with, until a rebuild gives them their
// parameter's.
constexpr int kTypeMaximum = 17;
constexpr int kRibbonMaximum = 19;
constexpr int kCreationRatio = 5;
constexpr const char* kRibbonLabels[kRibbonRows] = {"Long Ribbon (Filter)", "Long Ribbon Polarity"};

const layout::Window& Layout()
{
    // Built once, on the first call, and shared by all instances.
    static const layout::Window window = layout::MasterFxLayout();
    return window;
}

const CQ3917ProgramAccessor* Accessor()
{
    // May be null; RebuildParameterControls checks it, while the helpers it calls rely on that
    // check.
    return CQ3917ProgramAccessor::PeekInstance();
}

// The range of the type, parameter and ribbon fields.
ValueRange CreationRange(int id)
{
    // Depends on the order of the ids: types and parameters come before kDropArea, drop areas next
    // with an empty range, ribbons from kFirstRibbon. For example, kDropArea itself gets {0, 0,
    // 0}.
    if (id < CMasterFxEditLayer::kDropArea)
        return {0, kTypeMaximum, kCreationRatio};
    if (id < CMasterFxEditLayer::kFirstRibbon)
        return {0, 0, 0};
    return {0, kRibbonMaximum, kCreationRatio};
}

std::string TextOf(CCustomControl& control)
{
    // Zeroed so the result ends at the buffer even if GetText writes nothing.
    char text[kValueTextSize] = {};
    control.GetText(text, sizeof text);
    return text;
}

template <class Control>
void SetText(Control& control, const std::string& text)
{
    // Unchanged text is not written again.
    if (TextOf(control) != text)
        control.SetData(text.c_str(), true);
}

void SetShown(CHfcControl& control, bool shown)
{
    // Show or Hide is called only when the state actually changes.
    if (control.IsVisible() == shown)
        return;
    if (shown)
        control.Show(true);
    else
        control.Hide(true);
}

// A shown control leaves its old place clean.
void MoveControl(CHfcControl& control, int x, int y)
{
    // An unmoved control is left untouched; a hidden one is just moved and stays hidden.
    if (control.GetRect().left == x && control.GetRect().top == y)
        return;
    const bool shown = control.IsVisible();
    if (shown) {
        control.Hide(false);
        // Redrawn while hidden, so the old place is cleared before the move.
        control.Redraw(false, false);
    }
    control.Move(x, y, false);
    if (shown)
        control.Show(true);
}

void SetRange(CCustomEditText& field, std::int32_t minimum, std::int32_t maximum)
{
    if (field.GetMin() == minimum && field.GetMax() == maximum)
        return;
    field.SetMin(minimum);
    field.SetMax(maximum);
    // The step ratio is worked out again from each new range; an unchanged range keeps the old
    // ratio.
    field.SetRatio(value_steps::RatioForRange(minimum, maximum));
}

}  // namespace

CMasterFxEditLayer::CMasterFxEditLayer() = default;

CMasterFxEditLayer::~CMasterFxEditLayer()
{
    // OnDestroy clears m_registered, so the listener is removed only once.
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
}

CHfcControl* CMasterFxEditLayer::GetControl(int id) const
{
    // Null for any id outside 0 to kControlCount - 1, and for a slot not yet made or already
    // reset.
    return id >= 0 && id < kControlCount ? m_controls[static_cast<std::size_t>(id)].get() : nullptr;
}

CCustomEditText* CMasterFxEditLayer::GetField(int id) const
{
    // Null when the control is missing or not an edit field; callers below dereference it without
    // a check.
    return dynamic_cast<CCustomEditText*>(GetControl(id));
}

CCustomStaticText* CMasterFxEditLayer::GetLabel(int id) const
{
    return dynamic_cast<CCustomStaticText*>(GetControl(id));
}

bool CMasterFxEditLayer::Create(int x, int y, int width, int height, CHfcWindow* window)
{
    // Data kind and themed background are set before the base Create.
    SetDataKind(kProgramBankData);
    m_background = ThemedBackground(Layout().background);
    const bool made = CBaseLayer::Create(x, y, width, height, window);
    // Registered only once; m_registered keeps whether AddListener succeeded.
    if (CWindowManager* manager = WindowManager(); manager != nullptr && !m_registered)
        m_registered = manager->AddListener(this);
    SetLayerCreated(true);
    return made;
}

bool CMasterFxEditLayer::OnCreate()
{
    if (!CBaseLayer::OnCreate())
        return false;
    // The background is painted before the controls are made, then labels and fields are hidden
    // until the rebuild shows those the program uses.
    PaintSkinnedPage(*this, m_background);
    if (!CreateControls())
        return false;
    HideAtStart();
    RebuildParameterControls();
    if (GetWindow() != nullptr)
        GetWindow()->SetTimerEnabled(true);
    return true;
}

bool CMasterFxEditLayer::CreateControls()
{
    for (const layout::Control& row : Layout().controls) {
        const auto id = static_cast<std::size_t>(row.id);
        if (row.kind == layout::Kind::DropArea) {
            // A drop area's effect is its offset from kDropArea.
            if (!CreateDropArea(row.id, row.id - kDropArea))
                return false;
            continue;
        }
        m_controls[id] = MakeLayoutControl(*this, row, m_background, CreationRange(row.id));
        if (m_controls[id] == nullptr)
            return false;
    }
    // Succeeds only if every slot ended up bound, drop areas included.
    return GetBoundControlCount() == kControlCount;
}

bool CMasterFxEditLayer::CreateDropArea(int id, int effect)
{
    const layout::Control& place = Layout().controls[static_cast<std::size_t>(id)];
    // The area's rectangle, block, effect and a trailing 0 go to the receiver in this word order.
    const HfcWord words[kHfcDragReceiverWords] = {place.x, place.y, place.w, place.h, kBlockMfx, effect, 0};
    auto area = std::make_unique<CCustomDragReceiver>();
    if (!area->Create(words, static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(kNoRow)) ||
        !AttachBoundControl(*this, *area, ParameterReference{}))
        return false;
    // Stored only after a successful create and bind, so a failure leaves the slot null.
    m_controls[static_cast<std::size_t>(id)] = std::move(area);
    return true;
}

void CMasterFxEditLayer::HideAtStart()
{
    // Hidden without redraw, and only from kFirstLabel on; CreateControls has filled every slot by
    // now.
    for (int id = kFirstLabel; id < kControlCount; ++id)
        GetControl(id)->Hide(false);
}

bool CMasterFxEditLayer::OnDestroy()
{
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
    m_registered = false;
    // Null slots are skipped; each control leaves the layer and the binding list before it is
    // destroyed and reset.
    for (auto& control : m_controls) {
        if (control == nullptr)
            continue;
        RemoveControl(control.get());
        RemoveBoundControl(dynamic_cast<CCustomControl*>(control.get()));
        control->Destroy();
        control.reset();
    }
    ForgetPress();
    // -1 means no control is hovered.
    m_hoveredControl = -1;
    return CBaseLayer::OnDestroy();
}

void CMasterFxEditLayer::RebuildParameterControls()
{
    const CQ3917ProgramAccessor* accessor = Accessor();
    CProgram* program = GetProgramRecord();
    // The last slot is null until CreateControls has run, so an early event does nothing.
    if (accessor == nullptr || program == nullptr || GetControl(kControlCount - 1) == nullptr)
        return;
    for (int effect = 0; effect < master_fx::kEffects; ++effect) {
        const ParameterAddress address = GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kTypeRow));
        const std::int32_t type = accessor->GetValue(program, address);
        char text[kValueTextSize] = {};
        accessor->ValueToText(program, address, type, text, sizeof text);
        CCustomEditText& field = *GetField(kTypeField + effect);
        // The value is always set, while the panel is laid out again only when the type's text
        // differs.
        field.SetValue(type);
        if (TextOf(field) != text) {
            field.SetData(text, true);
            LayOutPanel(effect);
        }
        ShowEnabledRows(effect);
        FillRows(effect);
    }
    // Ribbon rows are filled in a second pass, after every effect's panel is done; everything is
    // redrawn once at the end.
    for (int effect = 0; effect < master_fx::kEffects; ++effect)
        FillRibbonRows(effect);
    RedrawAllControls(false);
}

void CMasterFxEditLayer::LayOutPanel(int effect)
{
    const CQ3917ProgramAccessor* accessor = Accessor();
    CProgram* program = GetProgramRecord();
    for (int k = 0; k < master_fx::kParameters; ++k) {
        const ParameterAddress address = GetMasterFxAddress(master_fx::ParameterRow(effect, k));
        CCustomStaticText& label = *GetLabel(LabelId(effect, k));
        CCustomEditText& field = *GetField(FieldId(effect, k));
        // Parameters the type does not support are hidden and keep their place and range.
        if (!accessor->IsSupported(program, address)) {
            SetShown(label, false);
            SetShown(field, false);
            continue;
        }
        // Ten rows per column: k = 13 gives column 1, row 3, so x = kRowLeft + kColumnPitch and y
        // = kPanelTop[effect] + 3 * kRowPitch.
        const int x = kRowLeft + kColumnPitch * (k / 10);
        const int y = kPanelTop[static_cast<std::size_t>(effect)] + kRowPitch * (k % 10);
        MoveControl(label, x, y);
        MoveControl(field, x + kFieldOffset, y);
        SetRange(field, accessor->GetMinimum(program, address), accessor->GetMaximum(program, address));
    }
}

void CMasterFxEditLayer::ShowEnabledRows(int effect)
{
    const CQ3917ProgramAccessor* accessor = Accessor();
    CProgram* program = GetProgramRecord();
    for (int k = 0; k < master_fx::kParameters; ++k) {
        const ParameterAddress address = GetMasterFxAddress(master_fx::ParameterRow(effect, k));
        // Unsupported rows stay hidden, as LayOutPanel left them.
        if (!accessor->IsSupported(program, address))
            continue;
        const bool enabled = accessor->IsEnabled(program, address);
        SetShown(*GetControl(LabelId(effect, k)), enabled);
        SetShown(*GetControl(FieldId(effect, k)), enabled);
    }
}

void CMasterFxEditLayer::FillRows(int effect)
{
    const CQ3917ProgramAccessor* accessor = Accessor();
    CProgram* program = GetProgramRecord();
    for (int k = 0; k < master_fx::kParameters; ++k) {
        const ParameterAddress address = GetMasterFxAddress(master_fx::ParameterRow(effect, k));
        CCustomStaticText& label = *GetLabel(LabelId(effect, k));
        CCustomEditText& field = *GetField(FieldId(effect, k));
        // Only visible rows are filled, so disabled ones keep their old text.
        if (label.IsVisible()) {
            const char* name = accessor->GetName(program, address);
            SetText(label, name != nullptr ? name : "");
        }
        if (field.IsVisible()) {
            char text[kValueTextSize] = {};
            accessor->GetValueText(program, address, text, sizeof text);
            SetFieldValue(field, accessor->GetValue(program, address), text);
        }
    }
}

void CMasterFxEditLayer::FillRibbonRows(int effect)
{
    const CQ3917ProgramAccessor* accessor = Accessor();
    CProgram* program = GetProgramRecord();
    // The ribbon rows are shown only when the effect's row 0 value is nonzero.
    const bool shown = accessor->GetValue(program, GetMasterFxAddress(master_fx::RowOf(effect, 0))) != 0;
    for (int ribbon = 0; ribbon < kRibbonRows; ++ribbon) {
        CHfcControl& field = *GetControl(RibbonFieldId(effect, ribbon));
        // Each ribbon label sits in the slot right after its field.
        CHfcControl& label = *GetControl(RibbonFieldId(effect, ribbon) + 1);
        SetShown(field, shown);
        SetShown(label, shown);
        if (shown)
            SetText(*GetLabel(RibbonFieldId(effect, ribbon) + 1), kRibbonLabels[ribbon]);
    }
    // Hidden rows keep their old value, range and text.
    if (!shown)
        return;

    const ParameterAddress polarity = GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kRibbonPolarityRow));
    CCustomEditText& polarityField = *GetField(RibbonFieldId(effect, kPolarity));
    SetRange(polarityField, accessor->GetMinimum(program, polarity), accessor->GetMaximum(program, polarity));
    char text[kValueTextSize] = {};
    accessor->GetValueText(program, polarity, text, sizeof text);
    SetFieldValue(polarityField, accessor->GetValue(program, polarity), text);

    // The assignment field counts menu positions: 0 is no assignment.
    const CMasterFxKnobAssignTable table(program, effect);
    const std::int32_t assigned =
        accessor->GetValue(program, GetMasterFxAddress(master_fx::RowOf(effect, master_fx::kRibbonAssignRow)));
    CCustomEditText& assignField = *GetField(RibbonFieldId(effect, kAssignment));
    SetRange(assignField, 0, table.GetCount());
    SetFieldValue(assignField, table.PositionOf(assigned), table.GetAssignText(assigned).c_str());
}

void CMasterFxEditLayer::SetFieldValue(CCustomEditText& field, std::int32_t value, const char* text)
{
    // The value is set before the text.
    field.SetValue(value);
    SetText(field, text);
}

void CMasterFxEditLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3,
                                                LONG_PTR p4, CWindowManagerListener* sender)
{
    switch (event) {
    case kEventProgramDataChanged:
    case kEventDataModified:
        // Rebuilt only when the event concerns this layer's program and document; the owner window
        // is then painted at once.
        if (ProgramEventParams::Of(p1, p2, p3, p4).Concerns(GetProgramIndex(), GetDocumentId())) {
            RebuildParameterControls();
            if (GetOwner() != nullptr)
                UpdateWindow(GetOwner()->GetHandle());
        }
        break;
    case kEventProgramSwitch:
        if (ProgramSwitchParams::Of(p1, p2, p3, p4).Leaves(GetProgramIndex(), GetDocumentId())) {
            // The new program index comes in p4.
            SelectProgram(static_cast<int>(p4));
            RebuildParameterControls();
        }
        break;
    case kEventPartDropped:
        // Only a drop this layer sent itself transmits the shown program.
        if (sender == this)
            TransmitShownProgram();
        break;
    default: break;
    }
}
