/*
 * Builds one sub-page of the global page from the row table. Each line row gets a label showing
 * either the heading text or the parameter name, and each non-heading row gets an editable value
 * field bound to the parameter at (group, index). Controls are kept in m_controls in creation
 * order, so the id given to each control matches its position there. Values reach the fields
 * through UpdateValueField, on creation, on focus and on the global-changed or library-replaced
 * events of this window. Edits go back through ApplyValue, from the field or from a popup of
 * values for list and on/off parameters.
 */
#include "editor/GlobalPageLayer.h"

#include "app/ControlBinding.h"
#include "app/EditorShellServices.h"
#include "app/PopupMenu.h"
#include "app/SemaphoreHold.h"
#include "app/SkinTable.h"
#include "app/ValuePopup.h"
#include "app/ValueSteps.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomStaticText.h"
#include "editor/layout/GlobalPageTable.h"
#include "framework/services/EfSemaphore.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcOffscreenContext.h"

#include <algorithm>

namespace {

namespace table = layout::global_page;

constexpr const char* kGlobalPageBackground = "BG_GlobalEditFav";
constexpr const char* kKeyboard = "ScaleKeyboard";

// The index must lie inside the table. Callers pass either a loop index below kRowCount or the row
// that Attach stored in the control.
const table::Row& RowOf(int index)
{
    return table::kRows[static_cast<std::size_t>(index)];
}

}  // namespace

CGlobalEditGlobalPageLayer::CGlobalEditGlobalPageLayer() = default;

// A layer still created when it is deleted destroys its controls first.
CGlobalEditGlobalPageLayer::~CGlobalEditGlobalPageLayer()
{
    if (IsCreated())
        Destroy();
}

// Steps of the field per unit of value: kSteps divided by the range, clamped to 1 through
// kMaximumRatio. Equal limits return 1 before the division, so a zero divisor cannot occur. A
// range wider than kSteps, or a maximum below the minimum, comes out at 1 after the clamp.
int CGlobalEditGlobalPageLayer::RatioOf(int minimum, int maximum)
{
    if (maximum == minimum)
        return 1;
    return std::clamp(kSteps / (maximum - minimum), 1, kMaximumRatio);
}

// The row index is stored in the control, and later handlers find their table row from it. The
// layer keeps the control only when binding succeeds; on failure the moved-in pointer frees it on
// return.
bool CGlobalEditGlobalPageLayer::Attach(std::unique_ptr<CHfcControl> control, CCustomControl& binding, int row,
                                        const ParameterAddress& address)
{
    binding.SetIndex(row);
    if (!AttachBoundControl(*this, *control, binding, ParameterReference{address, 0, 0}))
        return false;
    m_controls.push_back(std::move(control));
    return true;
}

bool CGlobalEditGlobalPageLayer::OnCreate()
{
    // The background is chosen by colour theme. Labels and fields below use it as their backing.
    m_background = GetBitmap(ThemedBitmapName(kGlobalPageBackground, GetColourTheme()).c_str());
    CHfcBmp* labelFont = GetBitmap("LcdCharWhite");
    CHfcBmp* labelDim = GetBitmap("LcdCharWhiteDim");
    for (int index = 0; index < table::kRowCount; ++index) {
        const table::Row& row = RowOf(index);
        const table::Place label = table::LabelPlace(row);
        // Only line rows get a label; other rows get a value field alone.
        if (row.kind == table::kLine) {
            CustomStaticTextDescriptor text;
            text.x = label.x;
            text.y = label.y;
            text.columns = table::kLabelColumns;
            text.font = row.header ? GetBitmap("LcdCharStrong") : labelFont;
            text.dimFont = row.header ? GetBitmap("LcdCharStrongDim") : labelDim;
            text.background = m_background;
            auto control = std::make_unique<CCustomStaticText>();
            CCustomStaticText& made = *control;
            // The control's background origin is its page position shifted by the layer's
            // background offset, matching the offset DrawPage uses.
            made.SetBackgroundOrigin(false, label.x + kBackgroundX, label.y + kBackgroundY);
            // A heading shows its fixed text; any other row shows the name of its parameter.
            const std::string shown = row.header ? row.label : GetGlobalName(row.group, row.index);
            // The id is the control count before the push, which keeps ids equal to positions in
            // m_controls for GetControl. Any failure ends creation with false; controls already
            // attached stay for OnDestroy.
            if (!made.Create(&text, static_cast<std::uint32_t>(GetControlCount()),
                             row.header ? kEventHeading : kEventLabel) ||
                !Attach(std::move(control), made, index, {}))
                return false;
            // The text is set only once the control is created and attached.
            made.SetData(shown.c_str(), false);
        }
        // Headings have no value, so no field is made for them.
        if (row.header)
            continue;
        const table::Place place = table::ValuePlace(row);
        const int minimum = GetGlobalMinimum(row.group, row.index);
        const int maximum = GetGlobalMaximum(row.group, row.index);
        CustomEditTextDescriptor field;
        field.x = place.x;
        field.y = place.y;
        field.characters = table::ValueColumns(row);
        field.font = GetBitmap("LcdCharWhiteBack");
        field.selectedFont = GetBitmap("LcdCharWhiteSelected");
        field.dimFont = labelDim;
        field.background = m_background;
        field.minimum = minimum;
        field.maximum = maximum;
        // The field keeps the range and step ratio the parameter has at creation. UpdateValueField
        // corrects the range later if it changes.
        field.ratio = RatioOf(minimum, maximum);
        auto control = std::make_unique<CCustomEditText>();
        CCustomEditText& made = *control;
        made.SetBackgroundOrigin(false, place.x + kBackgroundX, place.y + kBackgroundY);
        const ParameterAddress address{static_cast<std::uint32_t>(row.group), static_cast<std::uint32_t>(row.index), 0};
        if (!made.Create(&field, static_cast<std::uint32_t>(GetControlCount()), kEventValue) ||
            !Attach(std::move(control), made, index, address))
            return false;
    }
    // The background is painted before the fields are filled and drawn. The layer counts as
    // created only once every control exists.
    DrawPage();
    UpdateValueFields();
    RedrawAllControls(true);
    SetLayerCreated(true);
    return true;
}

// The created mark goes first. Controls are then detached and destroyed newest first, the reverse
// of creation, before the base layer is destroyed.
bool CGlobalEditGlobalPageLayer::OnDestroy()
{
    SetLayerCreated(false);
    for (auto control = m_controls.rbegin(); control != m_controls.rend(); ++control) {
        RemoveControl(control->get());
        (*control)->Destroy();
    }
    m_controls.clear();
    return CGlobalBaseLayer::OnDestroy();
}

// Without a context nothing is drawn. A missing background or keyboard bitmap only leaves that
// part out.
void CGlobalEditGlobalPageLayer::DrawPage()
{
    CHfcOffscreenContext* context = GetContext();
    if (context == nullptr)
        return;
    if (m_background != nullptr)
        context->DrawBitmap(0, 0, GetWidth(), GetHeight(), m_background, kBackgroundX, kBackgroundY);
    if (CHfcBmp* keyboard = GetBitmap(kKeyboard))
        context->DrawBitmap(0, table::kKeyboardY, keyboard->GetWidth(), keyboard->GetHeight(), keyboard, 0, 0);
    Update(false);
}

CHfcControl* CGlobalEditGlobalPageLayer::GetControl(int id) const
{
    // Ids outside 0 to count minus one give nullptr.
    return id >= 0 && id < GetControlCount() ? m_controls[static_cast<std::size_t>(id)].get() : nullptr;
}

// Only controls made with kEventValue are value fields; labels and null give nullptr before the
// cast.
CCustomEditText* CGlobalEditGlobalPageLayer::ValueField(CHfcControl* control) const
{
    if (control == nullptr || control->GetEventCode() != kEventValue)
        return nullptr;
    return dynamic_cast<CCustomEditText*>(control);
}

void CGlobalEditGlobalPageLayer::UpdateValueFields()
{
    for (const auto& control : m_controls) {
        if (CCustomEditText* field = ValueField(control.get()))
            UpdateValueField(*field);
    }
}

// Brings one field in line with its parameter: range, enabled state, value, then text.
void CGlobalEditGlobalPageLayer::UpdateValueField(CCustomEditText& field)
{
    const table::Row& row = RowOf(field.GetIndex());
    const int minimum = GetGlobalMinimum(row.group, row.index);
    const int maximum = GetGlobalMaximum(row.group, row.index);
    // The range is set only when it differs, so an unchanged range is not reset.
    if (field.GetMin() != minimum || field.GetMax() != maximum) {
        field.SetMin(minimum);
        field.SetMax(maximum);
    }
    const bool enabled = IsGlobalEnabled(row.group, row.index);
    if (field.IsEnabled() != enabled)
        field.SetEnabled(enabled);
    field.SetValue(GetGlobalValue(row.group, row.index));
    // The field shows what fits of the text.
    const std::string text = GetGlobalValueText(row.group, row.index).substr(0, table::ValueColumns(row));
    // The zero-filled buffer keeps the text terminated. The text is sent again only when it
    // differs from what the field holds.
    char shown[kTextLimit + 1] = {};
    field.GetText(shown, sizeof shown);
    if (text != shown)
        field.SetData(text.c_str(), true);
}

// The layer takes the keyboard, refreshes every field and redraws all controls.
void CGlobalEditGlobalPageLayer::TakeFocus()
{
    TakeKeyFocus();
    UpdateValueFields();
    RedrawAllControls(false);
}

void CGlobalEditGlobalPageLayer::OnTimerTick()
{
    // The drawing semaphore is held for the whole tick and released when the hold leaves scope.
    CSemaphoreHold drawing(editor_shell::DrawingSemaphore());
    TickControls();
}

void CGlobalEditGlobalPageLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR, LONG_PTR,
                                                        LONG_PTR, CWindowManagerListener*)
{
    // Only events about this window's own data refresh the fields; other windows' events are
    // ignored.
    if ((event == kEventGlobalChanged || event == kEventLibraryReplaced) && IsOwnWindowEvent(p1)) {
        UpdateValueFields();
        RedrawAllControls(false);
    }
}

// The value is written first, then the window is marked modified and the change is posted to other
// listeners. The field is refreshed last, so it shows the text the data now gives.
void CGlobalEditGlobalPageLayer::ApplyValue(CCustomEditText& field, std::int32_t value)
{
    const table::Row& row = RowOf(field.GetIndex());
    SetGlobalValue(row.group, row.index, value);
    SetWindowModified();
    PostGlobalChanged();
    UpdateValueField(field);
}

void CGlobalEditGlobalPageLayer::OnControlValueChanged(CHfcControl* control, int value)
{
    // The control's report is turned into a position and then into a value in the field's range.
    if (CCustomEditText* field = ValueField(control))
        ApplyValue(*field, field->PositionToValue(value_steps::PositionOfReport(value)));
}

// Returns true, consuming the click, only for a value field whose parameter is a list or an on/off
// switch while global data exists. Other clicks return false.
bool CGlobalEditGlobalPageLayer::OnControlMouseDown(CHfcControl* control, int, int, int)
{
    CCustomEditText* field = ValueField(control);
    if (field == nullptr || GetGlobalData() == nullptr)
        return false;
    const table::Row& row = RowOf(field->GetIndex());
    const int kind = GetGlobalControlKind(row.group, row.index);
    if (kind != kKindList && kind != kKindOnOff)
        return false;
    OpenValuePopup(*field);
    TakeKeyFocus();
    return true;
}

// Item ids are offsets from the minimum. With a minimum of -2 and a maximum of 2, the five items
// get ids 0 to 4, a current value of 1 checks id 3, and choosing id 0 applies -2.
void CGlobalEditGlobalPageLayer::OpenValuePopup(CCustomEditText& field)
{
    const table::Row& row = RowOf(field.GetIndex());
    CPopupMenu menu;
    // No owner, or a menu that cannot be made, means no popup.
    if (GetOwner() == nullptr || !menu.Create())
        return;
    // Only the values the parameter can take, from its minimum up.
    const std::int32_t minimum = GetGlobalMinimum(row.group, row.index);
    const std::int32_t maximum = GetGlobalMaximum(row.group, row.index);
    for (std::int32_t value = minimum; value <= maximum; ++value)
        menu.AppendIndexedItem(GetGlobalValueText(row.group, row.index, value), value - minimum);
    const std::int32_t current = GetGlobalValue(row.group, row.index);
    menu.CheckItem(current - minimum, true);
    const int chosen = TrackPopupAtControl(menu, *this, field);
    // A negative result, or the value already set, applies nothing.
    if (chosen >= 0 && minimum + chosen != current)
        ApplyValue(field, minimum + chosen);
}
