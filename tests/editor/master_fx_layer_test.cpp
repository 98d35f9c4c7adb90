// The master effect layer: its controls and where the rows of each type go,
// the long ribbon's assignment by menu position, the popups, and whole
// effects dragged between the panels, each change checked on the wire.
#include "part_edit_fixture.h"

#include "app/BlockDropEffect.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomStaticText.h"
#include "editor/MasterFxEditLayer.h"
#include "editor/MasterFxEditWindow.h"
#include "editor/MasterFxKnobAssignTable.h"
#include "framework/ui/HfcDragData.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <functional>
#include <gmock/gmock.h>
#include <platform/testing.h>

namespace editor_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace input = platform::testing;
using L = CMasterFxEditLayer;

// Type values as the effect type popup lists them: that menu's item index equals the type value,
// so items[kDelay] is Delay's entry and items[0] is "Effect Off".
constexpr int kDelay = 6;
constexpr int kChorus = 11;
constexpr int kEffectOff = 0;

// The second effect's block starts 23 addresses after the first's. Row k of effect e is at 23 * e
// + 3 + k, so effect 1 row 0 is address 3 and effect 2 row 0 is address 26.
const ParameterAddress kType1 = GetMasterFxAddress(0);
const ParameterAddress kType2 = GetMasterFxAddress(23);
// The first effect's long ribbon assignment (address 1) and polarity (address 2) sit between its
// type and its first parameter row.
const ParameterAddress kAssign1 = GetMasterFxAddress(1);
const ParameterAddress kPolarity1 = GetMasterFxAddress(2);

// Starts every test from Delay on effect 1 and Chorus on effect 2, set before any window opens, so
// layouts and assign tables are built from a known pair.
class MasterFxLayerTest : public PartEditTest
{
protected:
    void SetUp() override
    {
        PartEditTest::SetUp();
        SetValue(kType1, kDelay);
        SetValue(kType2, kChorus);
    }
    // Opens the editor on the fixture's program and keeps the window in `window` so tests can
    // close it. The main layer is cast to the master effect layer type.
    L* Open()
    {
        window = OpenWindow<CMasterFxEditWindow>();
        return static_cast<L*>(window->GetMainLayer());
    }
    // The zeroed buffer makes a control with no text come back as an empty string rather than
    // garbage.
    static std::string Text(CCustomControl* control)
    {
        char text[256] = {};
        control->GetText(text, sizeof text);
        return text;
    }
    // Dereferences the accessor singleton without a check, so it relies on the fixture having
    // created it.
    static const CQ3917ProgramAccessor& Accessor() { return *CQ3917ProgramAccessor::PeekInstance(); }
    // The program the window edits, taken from the fixture's bank at kProgram; every Value and
    // SetValue without a program number acts on it.
    CProgram* Program() { return &(*bank)[kProgram]; }
    // The visible parameter rows of an effect as "k:label@x,y field@x,y".
    std::vector<std::string> Rows(L& layer, int effect)
    {
        // Walks all 20 slots but skips slots with hidden labels, so a returned row can still
        // report its field as "none". For example, slot 3 of effect 1 with a field reads
        // "3:name@39,142 field@179,142".
        std::vector<std::string> rows;
        for (int k = 0; k < 20; ++k) {
            CCustomStaticText* label = layer.GetLabel(L::LabelId(effect, k));
            CCustomEditText* field = layer.GetField(L::FieldId(effect, k));
            if (!label->IsVisible())
                continue;
            rows.push_back(std::to_string(k) + ":" + Text(label) + "@" + std::to_string(label->GetRect().left) + "," +
                           std::to_string(label->GetRect().top) + " " + (field->IsVisible() ? "field" : "none") + "@" +
                           std::to_string(field->GetRect().left) + "," + std::to_string(field->GetRect().top));
        }
        return rows;
    }

    // Null until Open runs; the drag tests close it between iterations.
    CMasterFxEditWindow* window = nullptr;
};

TEST_F(MasterFxLayerTest, TheAssignTableListsTheAvailableParametersAndMapsPositions)
{
    // A table built for effect 0 reads that effect's type, Delay here; effect 1's table is checked
    // at the end.
    const CMasterFxKnobAssignTable table(Program(), 0);
    ASSERT_EQ(table.GetType(), kDelay);
    ASSERT_GT(table.GetCount(), 0);
    int previous = -1;
    // Positions run from 1 to GetCount. Each maps to a row index whose address is 3 + parameter,
    // in ascending order, and PositionOf must invert ParameterAt exactly.
    for (int position = 1; position <= table.GetCount(); ++position) {
        const std::int32_t parameter = table.ParameterAt(position);
        EXPECT_GT(parameter, previous) << "ascending";
        EXPECT_TRUE(Accessor().IsAvailable(Program(), GetMasterFxAddress(3 + parameter)));
        EXPECT_EQ(table.PositionOf(parameter), position);
        EXPECT_EQ(table.GetItemText(position), Accessor().GetName(Program(), GetMasterFxAddress(3 + parameter)));
        previous = parameter;
    }
    // Position 0 is the Assign Off entry, stored as parameter 31. Positions past the count and
    // negative positions both give -1, which callers treat as "no parameter".
    EXPECT_EQ(table.ParameterAt(0), 31);
    EXPECT_EQ(table.ParameterAt(table.GetCount() + 1), -1);
    EXPECT_EQ(table.ParameterAt(-1), -1);
    EXPECT_EQ(table.PositionOf(31), 0);
    EXPECT_EQ(table.GetAssignText(31), "\"Assign Off\"");
    EXPECT_EQ(table.GetItemText(0), "\"Assign Off\"");
    // 20 lies past the last row (0 to 19), and count + 1 past the last item. Both texts come back
    // as "(null)".
    EXPECT_EQ(table.GetAssignText(20), "(null)");
    EXPECT_EQ(table.GetItemText(table.GetCount() + 1), "(null)");

    // A parameter the type has but does not offer now: unsynchronised
    // times while the delay follows the tempo.
    for (int k = 0; k < 20; ++k) {
        const ParameterAddress address = GetMasterFxAddress(3 + k);
        if (Accessor().IsSupported(Program(), address) && !Accessor().IsAvailable(Program(), address)) {
            EXPECT_EQ(table.PositionOf(k), 0) << k;
            EXPECT_EQ(table.GetAssignText(k), "\"Assign Off\"") << k;
        }
    }
    EXPECT_EQ(CMasterFxKnobAssignTable(Program(), 1).GetType(), kChorus);
}

TEST_F(MasterFxLayerTest, NinetyTwoControlsAndEachPanelsRowsInTwoColumnsOfTen)
{
    L* layer = Open();
    // Every control the layer declares must be bound. The 92 includes both panels' rows, the type
    // fields, the ribbon fields and the two drop areas.
    ASSERT_EQ(layer->GetBoundControlCount(), L::kControlCount);
    EXPECT_EQ(layer->GetControls().size(), 92u);
    for (int effect = 0; effect < 2; ++effect) {
        // The panels' first rows are at y 103 and y 326, 223 pixels apart. That is the shift the
        // type-change test applies.
        const int top = effect == 0 ? 103 : 326;
        int shown = 0;
        for (int k = 0; k < 20; ++k) {
            CHfcControl* label = layer->GetControl(L::LabelId(effect, k));
            CHfcControl* field = layer->GetControl(L::FieldId(effect, k));
            // Unsupported slots are skipped, so their placement is not checked. A supported slot
            // keeps its fixed cell whether or not it is shown.
            if (!Accessor().IsSupported(Program(), GetMasterFxAddress(23 * effect + 3 + k)))
                continue;
            // Ten rows per column, 275 pixels apart and 13 pixels per row. Slot 13 of effect 2
            // gives a label at (314, 365) and a field 140 to the right at (454, 365).
            EXPECT_EQ(label->GetRect().left, 39 + 275 * (k / 10)) << effect << " " << k;
            EXPECT_EQ(label->GetRect().top, top + 13 * (k % 10)) << effect << " " << k;
            EXPECT_EQ(field->GetRect().left, label->GetRect().left + 140);
            EXPECT_EQ(field->GetRect().top, label->GetRect().top);
            shown += label->IsVisible() ? 1 : 0;
            if (label->IsVisible()) {
                EXPECT_EQ(Text(layer->GetLabel(L::LabelId(effect, k))),
                          Accessor().GetName(Program(), GetMasterFxAddress(23 * effect + 3 + k)));
            }
        }
        EXPECT_GT(shown, 0) << effect;
    }
    EXPECT_EQ(Text(layer->GetField(L::kTypeField)), "Delay");
    EXPECT_EQ(Text(layer->GetField(L::kTypeField + 1)), "Chorus");
    // Each ribbon label's id is its field's id plus one; the same pairing is used in the ribbon
    // visibility test.
    EXPECT_EQ(Text(layer->GetLabel(L::RibbonFieldId(0, 0) + 1)), "Long Ribbon (Filter)");
    EXPECT_EQ(Text(layer->GetLabel(L::RibbonFieldId(0, 1) + 1)), "Long Ribbon Polarity");
}

// The layer finds what a report changes by the control's event code.
TEST_F(MasterFxLayerTest, EveryFieldAndLabelReportsTheRowItIsBoundTo)
{
    L* layer = Open();
    // The event code stored on each control is the row address the layer binds it to. Drop areas
    // are skipped because they edit no parameter.
    for (int id = 0; id < L::kControlCount; ++id) {
        if (id == L::kDropArea || id == L::kDropArea + 1)
            continue;
        const auto row = static_cast<int>(layer->GetControl(id)->GetEventCode());
        EXPECT_EQ(GetMasterFxAddress(row), layer->GetControlParameter(layer->GetBoundControl(id))) << id;
    }
}

TEST_F(MasterFxLayerTest, ATypeChangeLaysOutOnlyItsPanelAndTheShownValuesFollow)
{
    L* layer = Open();
    const auto before2 = Rows(*layer, 1);
    // Clicking the type field offers the 18 types; choosing Chorus writes it.
    input::QueuePopupMenuAnswers({kChorus + 1});
    // A press and release on the type field opens its menu. The queued answer is consumed inside
    // it, so exactly one menu shows.
    Press(*layer->GetControl(L::kTypeField), 3, 3);
    Release(*layer->GetControl(L::kTypeField), 3, 3);
    const auto menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 18u);
    EXPECT_EQ(menus[0].items[0].text, "Effect Off");
    EXPECT_TRUE(menus[0].items[kDelay].checked);
    // The write happens at once, and exactly one change goes out carrying the new type.
    EXPECT_EQ(Value(kType1), kChorus);
    EXPECT_THAT(ReceivedChanges(1), ElementsAre(ChangeBytes(kType1, kChorus)));
    // Queued window events run here, before the type text and the rows are read back.
    Pump();
    EXPECT_EQ(Text(layer->GetField(L::kTypeField)), "Chorus");
    // Unless effect 2 shows no rows, effect 1 must now match effect 2's old rows moved up 223
    // pixels (326 − 103).
    EXPECT_EQ(
        Rows(*layer, 0), Rows(*layer, 1).empty() ? Rows(*layer, 0) : [&] {
            // Effect 1 now shows effect 2's rows, 223 pixels higher.
            std::vector<std::string> moved;
            for (std::string row : before2) {
                // Each of the four column x values (label and field of both columns) marks a
                // coordinate. The y after its comma, up to the next space or the end, is lowered
                // by 223, so "@39,365" becomes "@39,142".
                for (const char* from : {"@39,", "@314,", "@179,", "@454,"}) {
                    const auto at = row.find(from);
                    if (at == std::string::npos)
                        continue;
                    const auto comma = row.find(',', at);
                    const auto end = row.find(' ', comma) == std::string::npos ? row.size() : row.find(' ', comma);
                    const int y = std::stoi(row.substr(comma + 1, end - comma - 1)) - 223;
                    row.replace(comma + 1, end - comma - 1, std::to_string(y));
                }
                moved.push_back(row);
            }
            return moved;
        }());
    EXPECT_EQ(Rows(*layer, 1), before2) << "effect 2 untouched";
    // The shown values must be the accessor's text for the new type's values. This proves the
    // fields were refilled, not just moved.
    for (int k = 0; k < 20; ++k) {
        CCustomEditText* field = layer->GetField(L::FieldId(0, k));
        if (!field->IsVisible())
            continue;
        char text[256] = {};
        Accessor().GetValueText(Program(), GetMasterFxAddress(3 + k), text, sizeof text);
        EXPECT_EQ(Text(field), text) << k;
    }
}

TEST_F(MasterFxLayerTest, APanelIsLaidOutAgainOnlyWhenItsTypeTextChanges)
{
    L* layer = Open();
    // Moved by hand: a rebuild for another reason leaves it where it is.
    CHfcControl* label = layer->GetControl(L::LabelId(0, 0));
    // Moves the first label off its cell by hand. The layout code is the only thing that can put
    // it back.
    label->Move(5, 5, false);
    // Changing a row value and rebuilding keeps the hand-placed position, so a rebuild alone does
    // not re-lay the panel.
    SetValue(GetMasterFxAddress(3), 10);
    layer->RebuildParameterControls();
    EXPECT_EQ(label->GetRect().left, 5);
    // A new type changes the type text, and the rebuild puts the label back in slot 0's cell at
    // (39, 103).
    SetValue(kType1, kChorus);
    layer->RebuildParameterControls();
    EXPECT_EQ(label->GetRect().left, 39);
    EXPECT_EQ(label->GetRect().top, 103);
}

TEST_F(MasterFxLayerTest, TheRibbonRowsGoWithEffectOffAndComeBackWithAType)
{
    L* layer = Open();
    // Both ribbon fields of effect 1 and their labels (field id + 1) start visible while effect 1
    // has a type.
    for (int id :
         {L::RibbonFieldId(0, 0), L::RibbonFieldId(0, 0) + 1, L::RibbonFieldId(0, 1), L::RibbonFieldId(0, 1) + 1})
        EXPECT_TRUE(layer->GetControl(id)->IsVisible()) << id;
    // Effect Off hides all four ribbon controls of effect 1 only. Choosing a type again brings
    // them back with their label text.
    SetValue(kType1, kEffectOff);
    layer->RebuildParameterControls();
    for (int id :
         {L::RibbonFieldId(0, 0), L::RibbonFieldId(0, 0) + 1, L::RibbonFieldId(0, 1), L::RibbonFieldId(0, 1) + 1})
        EXPECT_FALSE(layer->GetControl(id)->IsVisible()) << id;
    EXPECT_TRUE(layer->GetControl(L::RibbonFieldId(1, 0))->IsVisible()) << "effect 2 keeps its rows";
    SetValue(kType1, kChorus);
    layer->RebuildParameterControls();
    EXPECT_TRUE(layer->GetControl(L::RibbonFieldId(0, 0))->IsVisible());
    EXPECT_EQ(Text(layer->GetLabel(L::RibbonFieldId(0, 0) + 1)), "Long Ribbon (Filter)");
}

TEST_F(MasterFxLayerTest, TheAssignmentFieldCountsMenuPositionsAndPositionZeroIsAssignOff)
{
    L* layer = Open();
    CCustomEditText* field = layer->GetField(L::RibbonFieldId(0, 0));
    const CMasterFxKnobAssignTable table(Program(), 0);
    ASSERT_GE(table.GetCount(), 2);
    // The field's range counts menu positions, 0 (Assign Off) through GetCount, not raw parameter
    // numbers.
    EXPECT_EQ(field->GetMax(), table.GetCount());

    // A stored 31 shows as position 0 with the Assign Off text.
    SetValue(kAssign1, 31);
    layer->RebuildParameterControls();
    EXPECT_EQ(field->GetValue(), 0);
    EXPECT_EQ(Text(field), "\"Assign Off\"");

    // A drag reports positions: position 2 is the second assignable parameter.
    layer->OnControlValueChanged(field, field->ValueToPosition(2));
    EXPECT_EQ(Value(kAssign1), table.ParameterAt(2));
    Pump();
    EXPECT_EQ(field->GetValue(), 2);
    EXPECT_EQ(Text(field), table.GetAssignText(table.ParameterAt(2)));
    // Past the table's end nothing is written; back to 0 stores 31.
    layer->OnControlValueChanged(field, field->ValueToPosition(table.GetCount() + 1));
    EXPECT_EQ(Value(kAssign1), table.ParameterAt(2));
    layer->OnControlValueChanged(field, field->ValueToPosition(0));
    EXPECT_EQ(Value(kAssign1), 31);
    // Only the two real writes appear on the wire; the refused position adds nothing.
    EXPECT_THAT(ReceivedChanges(2),
                ElementsAre(ChangeBytes(kAssign1, table.ParameterAt(2)), ChangeBytes(kAssign1, 31)));

    // An assignment the type does not offer shows Assign Off at position 0.
    for (int k = 0; k < 20; ++k) {
        const ParameterAddress address = GetMasterFxAddress(3 + k);
        if (Accessor().IsSupported(Program(), address) && !Accessor().IsAvailable(Program(), address)) {
            SetValue(kAssign1, k);
            layer->RebuildParameterControls();
            EXPECT_EQ(field->GetValue(), 0) << k;
            EXPECT_EQ(Text(field), "\"Assign Off\"") << k;
            break;
        }
    }
}

TEST_F(MasterFxLayerTest, TheAssignmentAndPolarityPopupsOfferTheirChoicesAndSendTheOneChosen)
{
    L* layer = Open();
    const CMasterFxKnobAssignTable table(Program(), 0);
    // With position 1 stored, menu item 1 is checked. Item index equals menu position, and item 0
    // is Assign Off.
    SetValue(kAssign1, table.ParameterAt(1));
    layer->RebuildParameterControls();
    // Answer 1 is item 0, so choosing it stores 31.
    input::QueuePopupMenuAnswers({1});
    Press(*layer->GetControl(L::RibbonFieldId(0, 0)), 2, 2);
    Release(*layer->GetControl(L::RibbonFieldId(0, 0)), 2, 2);
    auto menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), static_cast<std::size_t>(table.GetCount() + 1));
    EXPECT_EQ(menus[0].items[0].text, "\"Assign Off\"");
    EXPECT_TRUE(menus[0].items[1].checked);
    EXPECT_EQ(menus[0].items[1].text, table.GetItemText(1));
    EXPECT_EQ(Value(kAssign1), 31) << "item 1 is position 0";

    // Answer 2 is the polarity menu's second item, Reverse, stored as 1.
    input::QueuePopupMenuAnswers({2});
    Press(*layer->GetControl(L::RibbonFieldId(0, 1)), 2, 2);
    Release(*layer->GetControl(L::RibbonFieldId(0, 1)), 2, 2);
    menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 2u);
    EXPECT_EQ(menus[0].items[0].text, "Forward");
    EXPECT_EQ(menus[0].items[1].text, "Reverse");
    EXPECT_EQ(Value(kPolarity1), 1);
    EXPECT_THAT(ReceivedChanges(2), ElementsAre(ChangeBytes(kAssign1, 31), ChangeBytes(kPolarity1, 1)));

    // Choosing the current value again sends nothing.
    input::QueuePopupMenuAnswers({2});
    Press(*layer->GetControl(L::RibbonFieldId(0, 1)), 2, 2);
    Release(*layer->GetControl(L::RibbonFieldId(0, 1)), 2, 2);
    EXPECT_EQ(ReceivedChanges(2).size(), 2u);
}

TEST_F(MasterFxLayerTest, ANumericFieldIsDraggedNotPoppedUpAndItsValueIsSent)
{
    L* layer = Open();
    int k = 0;
    // Finds the first shown row of kind 1 in effect 1. The loop has no upper bound, so the Delay
    // type must have such a row.
    while (Accessor().GetControlKind(Program(), GetMasterFxAddress(3 + k)) != 1 ||
           !layer->GetControl(L::FieldId(0, k))->IsVisible())
        ++k;
    const ParameterAddress address = GetMasterFxAddress(3 + k);
    CCustomEditText* field = layer->GetField(L::FieldId(0, k));
    input::QueuePopupMenuAnswers({1});
    // A mouse down on a numeric field returns false and opens no menu, even with an answer queued.
    // The value then changes by dragging.
    EXPECT_FALSE(layer->OnControlMouseDown(field, 1, 1, 0));
    EXPECT_THAT(input::TakeShownPopupMenus(), IsEmpty());
    // Steps down when the value is at its maximum, so the new value always stays in range.
    const std::int32_t next =
        Value(address) == Accessor().GetMaximum(Program(), address) ? Value(address) - 1 : Value(address) + 1;
    layer->OnControlValueChanged(field, field->ValueToPosition(next));
    EXPECT_EQ(Value(address), next);
    EXPECT_THAT(ReceivedChanges(1), ElementsAre(ChangeBytes(address, next)));
    // Besides the wire change, a drag marks the opener modified.
    EXPECT_THAT(Log(), ::testing::Contains("opener:SetModified 1"));
}

TEST_F(MasterFxLayerTest, ASwitchParameterOpensItsValuesAndEveryListOrSwitchSlotStartsAtZero)
{
    // The popups list values from the minimum up; every list and switch
    // slot of every type starts at 0, so its items are its values.
    for (int type = 0; type < 18; ++type) {
        SetValue(kType1, type);
        for (int k = 0; k < 20; ++k) {
            const ParameterAddress address = GetMasterFxAddress(3 + k);
            const std::int32_t kind = Accessor().GetControlKind(Program(), address);
            if (Accessor().IsSupported(Program(), address) && (kind == 3 || kind == 4)) {
                EXPECT_EQ(Accessor().GetMinimum(Program(), address), 0) << type << " " << k;
            }
        }
    }
    SetValue(kType1, kDelay);
    L* layer = Open();
    int k = 0;
    while (k < 20 && (Accessor().GetControlKind(Program(), GetMasterFxAddress(3 + k)) != 4 ||
                      !layer->GetControl(L::FieldId(0, k))->IsVisible()))
        ++k;
    ASSERT_LT(k, 20) << "the delay has a tempo sync switch";
    const ParameterAddress address = GetMasterFxAddress(3 + k);
    const std::int32_t was = Value(address);
    // The popup toggles the switch: was 0 gives answer 2 (item 1, value 1), and was 1 gives answer
    // 1 (item 0, value 0).
    input::QueuePopupMenuAnswers({static_cast<UINT>(2 - was)});
    Press(*layer->GetControl(L::FieldId(0, k)), 2, 2);
    Release(*layer->GetControl(L::FieldId(0, k)), 2, 2);
    const auto menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 2u);
    // Because the minimum is 0, the checked item's index equals the current value, and item 0 is
    // the text for value 0.
    EXPECT_TRUE(menus[0].items[static_cast<std::size_t>(was)].checked);
    char off[256] = {};
    Accessor().ValueToText(Program(), address, 0, off, sizeof off);
    EXPECT_EQ(menus[0].items[0].text, off);
    EXPECT_EQ(Value(address), 1 - was);
    EXPECT_THAT(ReceivedChanges(1), ElementsAre(ChangeBytes(address, 1 - was)));
    // The rows that follow the switch come and go with it.
    Pump();
    const auto shown = Rows(*layer, 0);
    for (const std::string& row : shown)
        EXPECT_EQ(row.find("none"), std::string::npos) << row;
}

class MasterFxDragTest : public MasterFxLayerTest
{
protected:
    // The bytes of an effect of a program.
    std::vector<std::uint8_t> Effect(int effect, int program = kProgram)
    {
        CBlockData block;
        CBlockAccessor::CopyBlock(static_cast<std::uint32_t>(program), block, library, kBlockMfx,
                                  static_cast<std::uint32_t>(effect), 0);
        const auto* end = static_cast<const std::uint8_t*>(block.GetData()) + block.GetSize();
        return {block.GetPayload(), end};
    }
    // Presses panel `from` of layer at x and lets go over panel `to` of
    // target at dropX.
    void DragPanel(L& layer, int from, L& target, int to, bool ctrl, int x = 300, int dropX = 300)
    {
        // The drop point is given in the target drop area's coordinates and converted to the
        // screen. This lets the target be another window.
        CHfcControl& source = *layer.GetControl(L::kDropArea + from);
        POINT drop{dropX, 5};
        target.GetControl(L::kDropArea + to)->ControlToScreen(drop);
        // The queued script plays once the drag starts. It holds Ctrl across the release when
        // asked, so a copy can be requested mid-drag.
        input::QueueDragScript([drop, ctrl] {
            if (ctrl)
                input::PressKey(VK_CONTROL);
            input::MoveMouse(drop.x, drop.y);
            input::ReleaseMouse(input::MouseButton::Left, drop.x, drop.y);
            if (ctrl)
                input::ReleaseKey(VK_CONTROL);
        });
        MoveTo(source, x, 5);
        Press(source, x, 5);
        // A move of (3, 2) from the press leaves the press pending on the drop area. The next
        // move, of (4, 2), starts the drag.
        MoveTo(source, x + 3, 7);
        EXPECT_EQ(layer.GetPressedControl(), L::kDropArea + from) << "5 pixels start nothing";
        MoveTo(source, x + 4, 7);
        Pump();
    }
};

TEST_F(MasterFxDragTest, APanelMovedOntoTheOtherSwapsTheEffectsAndTransmitsTheProgram)
{
    L* layer = Open();
    const auto first = Effect(0);
    const auto second = Effect(1);
    // The panel's white picture hangs from the pointer at the press point:
    // pressed and dropped at (300, 5), it covers the target panel's corner.
    CHfcControl& target = *layer->GetControl(L::kDropArea + 1);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    // The target corner must not already be white, or the check at the drop would prove nothing.
    ASSERT_NE(ShownAt(target, 1, 1), kWhite);
    COLORREF underPicture = 0;
    // Samples the corner at the moment the opener is marked modified, while the dragged picture is
    // still drawn under the pointer.
    opener->onModified = [&] { underPicture = ShownAt(target, 1, 1); };
    DragPanel(*layer, 0, *layer, 1, false);
    EXPECT_EQ(underPicture, kWhite) << "the picture's corner is not at the pointer less the press point";
    EXPECT_EQ(Effect(0), second);
    EXPECT_EQ(Effect(1), first);
    EXPECT_EQ(layer->GetPressedControl(), -1);
    // One drop notice is posted, carrying 5 and the program number.
    const auto pastes = TakePosts(kEventPartDropped);
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].p1, 5);
    EXPECT_EQ(pastes[0].p2, kProgram);
    // Effect 1's panel now shows Chorus, and the press has ended (pressed control -1).
    EXPECT_EQ(Text(layer->GetField(L::kTypeField)), "Chorus");
    EXPECT_THAT(Log(), ::testing::Contains("opener:SetModified 1"));
    // The whole program went to the device's edit buffer.
    EXPECT_FALSE(shell->device->Received().empty());
}

// Delay moved onto the other panel: the panel it left shows the other
// effect's rows, or none, as a window opened on the result shows them,
// with nothing left of Delay's labels, in each colour theme. The window
// left without an effect is kept as editor_base_crops/master_fx_left_*.png.
TEST_F(MasterFxDragTest, APanelLeftByAnEffectKeepsNothingOfItsLabels)
{
    // Runs all three colour themes with Effect Off and with Chorus left behind, reopening the
    // window each time.
    for (int theme = 0; theme < 3; ++theme) {
        for (int other : {kEffectOff, kChorus}) {
            SCOPED_TRACE("theme " + std::to_string(theme) + ", effect " + std::to_string(other));
            SetColourTheme(theme);
            SetValue(kType1, kDelay);
            SetValue(kType2, other);
            L* layer = Open();
            std::vector<RECT> labels;
            // Records where Delay's visible labels were in effect 1 before the drop. Those
            // rectangles are then read again after the drop.
            for (int k = 0; k < 20; ++k)
                if (CCustomStaticText* label = layer->GetLabel(L::LabelId(0, k)); label->IsVisible())
                    labels.push_back(label->GetRect());
            ASSERT_FALSE(labels.empty());
            // Collects every pixel inside the recorded rectangles in row order. Two layers compare
            // equal only if the whole area matches.
            const auto pixels = [&labels](L& shown) {
                std::vector<std::uint32_t> all;
                for (const RECT& rect : labels)
                    for (int y = rect.top; y < rect.bottom; ++y)
                        for (int x = rect.left; x < rect.right; ++x)
                            all.push_back(Pixel(shown, x, y));
                return all;
            };
            DragPanel(*layer, 0, *layer, 1, false);
            ASSERT_EQ(Value(kType1), other);
            // Only the Effect Off case is saved as an image, one per theme.
            if (other == kEffectOff)
                SaveCrop(*layer, {0, 0, layer->GetWidth(), layer->GetHeight()},
                         "master_fx_left_theme" + std::to_string(theme));
            const auto left = pixels(*layer);
            // A window freshly opened on the swapped program is the reference for what the left
            // panel must look like.
            CloseWindow(window);
            EXPECT_EQ(left, pixels(*Open()));
            CloseWindow(window);
        }
    }
    // Restores theme 0 so later tests do not inherit the last theme.
    SetColourTheme(0);
}

TEST_F(MasterFxDragTest, WithCtrlTheTargetBecomesACopyAndOntoItselfNothingIsMarkedOrSent)
{
    L* layer = Open();
    const auto first = Effect(0);
    // With Ctrl held, the target takes a copy and the source keeps Delay, so both panels hold the
    // same bytes.
    DragPanel(*layer, 0, *layer, 1, true);
    EXPECT_EQ(Effect(0), first);
    EXPECT_EQ(Effect(1), first);
    EXPECT_EQ(TakePosts(kEventPartDropped).size(), 1u);

    // Clears the log and notes the device count, so the self-drop can be shown to add nothing.
    Log().clear();
    const auto received = shell->device->Received().size();
    DragPanel(*layer, 1, *layer, 1, false);
    EXPECT_EQ(Effect(1), first);
    EXPECT_THAT(TakePosts(kEventPartDropped), IsEmpty());
    EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("opener:SetModified 1")));
    EXPECT_EQ(shell->device->Received().size(), received);
}

// A moved effect whose source the program has not: the exchange cannot
// finish, and the target keeps its effect.
TEST_F(MasterFxDragTest, AnExchangeThatCannotFinishLeavesTheProgramAsItWas)
{
    L* layer = Open();
    const auto first = Effect(0);
    const auto second = Effect(1);
    // A hand-built effect block with the first effect's bytes, offered as the only item of a drag.
    CBlockData stray;
    stray.WriteHeader(kBlockMfx, kProgram, 7, 0, GetBlockMarker(kBlockMfx));
    stray.Append(first.data(), static_cast<std::int32_t>(first.size()));
    CHfcDragData data;
    data.Begin(4, 4);
    data.AddItem(CBlockAccessor::GetBlockFormat(kBlockMfx), stray.GetData(),
                 static_cast<std::uint32_t>(stray.GetSize()), -1);
    CHfcControl* target = layer->GetControl(L::kDropArea + 1);
    // Pressing this layer's drop area makes the query answer kFromHere, so the drop is handled as
    // an exchange within the program.
    MoveTo(*layer->GetControl(L::kDropArea), 200, 40);
    Press(*layer->GetControl(L::kDropArea), 200, 40);
    ASSERT_EQ(layer->QueryEffectDrop(target, &data), L::kFromHere);
    int effect = -1;
    // The drop reports its effect through the last argument; kBlockEffectNone means nothing
    // happened.
    layer->OnControlDrop(target, &data, 5, 5, 0, &effect);
    EXPECT_EQ(effect, kBlockEffectNone);
    EXPECT_EQ(Effect(0), first);
    EXPECT_EQ(Effect(1), second) << "the target got its own effect back";
    EXPECT_THAT(TakePosts(kEventPartDropped), IsEmpty());
    EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("opener:SetModified 1")));
    // Releasing the press and ending the drag data leave no press or drag open for the fixture's
    // teardown.
    Release(*layer->GetControl(L::kDropArea), 200, 40);
    data.End();
}

TEST_F(MasterFxDragTest, AnEffectFromAnotherProgramsWindowIsAlwaysCopied)
{
    L* layer = Open();
    // Gives program 8 Delay on effect 1, so the copy can be seen as a type change to Chorus.
    SetValue(kType1, kDelay, 8);
    auto* other = OpenWindow<CMasterFxEditWindow>(8, 360, 150);
    auto* otherLayer = static_cast<L*>(other->GetMainLayer());
    const auto mine = Effect(1);
    // Drags this window's Chorus onto program 8's first panel, pressing at x 100. A cross-window
    // drop copies without Ctrl.
    DragPanel(*layer, 1, *otherLayer, 0, false, 100);
    EXPECT_EQ(Effect(1), mine) << "the source keeps its effect";
    EXPECT_EQ(Value(kType1, 8), kChorus);
}

// Program 3 holds Compressor / Delay and program 8 Chorus / Effect Off.
class MasterFxForeignDropTest : public MasterFxDragTest
{
protected:
    // The second program, and the type value of Compressor.
    static constexpr int kOther = 8;
    static constexpr int kCompressor = 1;

    void SetUp() override
    {
        MasterFxDragTest::SetUp();
        SetTypes();
    }
    // Resets both programs' types. The copy test calls it again before each iteration, because
    // each drop changes them.
    void SetTypes()
    {
        SetValue(kType1, kCompressor);
        SetValue(kType2, kDelay);
        SetValue(kType1, kChorus, kOther);
        SetValue(kType2, kEffectOff, kOther);
    }
    // This program's window, with program 8's beside it.
    void OpenBoth()
    {
        otherWindow = OpenWindow<CMasterFxEditWindow>(kOther, 700, 30);
        other = static_cast<L*>(otherWindow->GetMainLayer());
        layer = Open();
    }
    void CloseBoth()
    {
        CloseWindow(window);
        CloseWindow(otherWindow);
    }
    // The first shown parameter field of either panel whose value a
    // popup offers as a list (3) or a switch (4).
    int FieldOfKind(std::int32_t kind)
    {
        // Field ids from kFirstField up to kFirstRibbon cover both panels' rows. Each row's
        // address comes from its event code.
        for (int id = L::kFirstField; id < L::kFirstRibbon; ++id) {
            const auto row = static_cast<int>(layer->GetControl(id)->GetEventCode());
            if (layer->GetControl(id)->IsVisible() &&
                Accessor().GetControlKind(Program(), GetMasterFxAddress(row)) == kind)
                return id;
        }
        // Records a failure but returns the type field, so the loop still runs a popup and a drop.
        ADD_FAILURE() << "no shown field of kind " << kind;
        return L::kTypeField;
    }
    // A press that opens the field's popup, dismissed with Escape.
    void PopUpAndDismiss(int id)
    {
        CHfcControl& field = *layer->GetControl(id);
        MoveTo(field, 3, 3);
        // Escape closes the popup without choosing, so no value may change.
        PressIntoPopup(field, 3, 3, {VK_ESCAPE});
    }
    // Program 8's first effect dragged onto a panel of this window, left of
    // program 8's window.
    void DropOtherProgramsEffectOn(int panel) { DragPanel(*other, 0, *layer, panel, false, 300, 60); }
    // The effects of a program as their types.
    std::vector<std::int32_t> Types(int program = kProgram) { return {Value(kType1, program), Value(kType2, program)}; }

    L* layer = nullptr;
    L* other = nullptr;
    CMasterFxEditWindow* otherWindow = nullptr;
};

// Whatever popup the press opened and whichever panel the effect lands on,
// an effect from another program's window is a copy: the panel takes it and
// the other panel keeps its own effect.
TEST_F(MasterFxForeignDropTest, AfterEachPopupAnEffectFromAnotherProgramIsCopied)
{
    // The field ids are lambdas because FieldOfKind needs the layer OpenBoth creates, so they are
    // computed only after opening.
    const struct
    {
        const char* popup;
        std::function<int()> field;
    } popups[] = {
        {"effect type", [] { return L::kTypeField; }},
        {"ribbon assignment", [] { return L::RibbonFieldId(0, 0); }},
        {"ribbon polarity", [] { return L::RibbonFieldId(1, 1); }},
        {"list value", [this] { return FieldOfKind(3); }},
        {"switch value", [this] { return FieldOfKind(4); }},
    };
    // Program 8's Chorus dropped on panel 1 gives {Chorus, Delay}; dropped on panel 2 it gives
    // {Compressor, Chorus}.
    const std::vector<std::int32_t> copiedOnto[] = {{kChorus, kDelay}, {kCompressor, kChorus}};
    for (const auto& popup : popups) {
        for (int panel : {0, 1}) {
            SCOPED_TRACE(std::string(popup.popup) + " popup, drop on panel " + std::to_string(panel + 1));
            SetTypes();
            OpenBoth();
            const auto kept = Effect(1 - panel);
            const auto dragged = Effect(0, kOther);
            // Program 8's two effects as bytes, so any change to the source program can be
            // detected.
            const auto otherProgram = std::vector{Effect(0, kOther), Effect(1, kOther)};
            PopUpAndDismiss(popup.field());
            EXPECT_EQ(Types(), (std::vector<std::int32_t>{kCompressor, kDelay})) << "Escape changed a value";
            // The popup's press must be gone once it closes, or the following drag would start
            // from a stale press.
            EXPECT_EQ(layer->GetPressedControl(), -1) << "the press outlived its popup";
            DropOtherProgramsEffectOn(panel);
            EXPECT_EQ(Types(), copiedOnto[panel]);
            EXPECT_EQ(Effect(panel), dragged);
            EXPECT_EQ(Effect(1 - panel), kept) << "the other panel lost its effect";
            EXPECT_EQ(std::vector({Effect(0, kOther), Effect(1, kOther)}), otherProgram) << "the source changed";
            EXPECT_EQ(TakePosts(kEventPartDropped).size(), 1u);
            CloseBoth();
        }
    }
}

// A press whose release another window got: the window went inactive
// meanwhile, and forgets the press.
TEST_F(MasterFxForeignDropTest, APressIsForgottenWhenItsWindowGoesInactive)
{
    OpenBoth();
    CHfcControl& panel = *layer->GetControl(L::kDropArea + 1);
    MoveTo(panel, 40, 40);
    Press(panel, 40, 40);
    ASSERT_EQ(layer->GetPressedControl(), L::kDropArea + 1);
    // Activating the other window clears this layer's press. After the events run, the pressed
    // control is -1.
    otherWindow->Activate();
    Pump();
    EXPECT_EQ(layer->GetPressedControl(), -1);
    POINT at{40, 40};
    other->GetControl(L::kDropArea)->ControlToScreen(at);
    // The release lands over program 8's window and must not start or finish a drag.
    input::ReleaseMouse(input::MouseButton::Left, at.x, at.y);
    Pump();
    const auto kept = Effect(0);
    // A later real drop still copies onto panel 2 and leaves panel 1 as it was.
    DropOtherProgramsEffectOn(1);
    EXPECT_EQ(Types(), (std::vector<std::int32_t>{kCompressor, kChorus}));
    EXPECT_EQ(Effect(0), kept);
}

TEST_F(MasterFxDragTest, APressOnAFieldInsideAPanelDragsTheFieldNotTheEffect)
{
    L* layer = Open();
    int k = 0;
    // Finds the first shown numeric row of effect 1, which lies over the panel's drop area.
    while (Accessor().GetControlKind(Program(), GetMasterFxAddress(3 + k)) != 1 ||
           !layer->GetControl(L::FieldId(0, k))->IsVisible())
        ++k;
    CHfcControl& field = *layer->GetControl(L::FieldId(0, k));
    const auto second = Effect(1);
    MoveTo(field, 5, 4);
    Press(field, 5, 4);
    EXPECT_EQ(layer->GetPressedControl(), L::FieldId(0, k)) << "the press reached the field under the panel";
    // Moving 40 pixels above the field and releasing ends the field's press with no effect dragged
    // and no drop posted.
    MoveTo(field, 5, -40);
    Release(field, 5, -40);
    EXPECT_THAT(TakePosts(kEventPartDropped), IsEmpty()) << "no effect was dragged";
    EXPECT_EQ(Effect(1), second);
    EXPECT_EQ(layer->GetPressedControl(), -1);
}

TEST_F(MasterFxDragTest, QueryAnswersThreeWhileThisLayerHasAPressAndRefusesOtherBlocks)
{
    L* layer = Open();
    CHfcControl* panel = layer->GetControl(L::kDropArea);
    CBlockData effect;
    CBlockAccessor::CopyBlock(kProgram, effect, library, kBlockMfx, 0, 0);
    CBlockData timbre;
    CBlockAccessor::CopyBlock(kProgram, timbre, library, kBlockTimbre, 0, 0);
    CHfcDragData data;
    data.Begin(4, 4);
    // A drag carrying only a timbre block is refused.
    data.AddItem(CBlockAccessor::GetBlockFormat(kBlockTimbre), timbre.GetData(),
                 static_cast<std::uint32_t>(timbre.GetSize()), -1);
    EXPECT_EQ(layer->QueryEffectDrop(panel, &data), L::kRefused);
    // Once an effect block is added, the panel accepts it as coming from elsewhere. A type field
    // never accepts a drop.
    data.AddItem(CBlockAccessor::GetBlockFormat(kBlockMfx), effect.GetData(),
                 static_cast<std::uint32_t>(effect.GetSize()), -1);
    EXPECT_EQ(layer->QueryEffectDrop(panel, &data), L::kFromElsewhere);
    EXPECT_EQ(layer->QueryEffectDrop(layer->GetControl(L::kTypeField), &data), L::kRefused);
    MoveTo(*panel, 200, 40);
    // While this layer holds a press, the same data counts as coming from here. After the release
    // it counts as from elsewhere again.
    Press(*panel, 200, 40);
    EXPECT_EQ(layer->QueryEffectDrop(panel, &data), L::kFromHere);
    Release(*panel, 200, 40);
    EXPECT_EQ(layer->QueryEffectDrop(panel, &data), L::kFromElsewhere);

    // A block that is no effect is refused, and nothing is marked or sent.
    EXPECT_FALSE(layer->DropEffectBlock(panel, &data, timbre, 3));
    CBlockData torn;
    torn.Append(effect.GetData(), 40);
    EXPECT_FALSE(layer->DropEffectBlock(panel, &data, torn, 3));
    EXPECT_THAT(TakePosts(kEventPartDropped), IsEmpty());
    EXPECT_THAT(Log(), ::testing::Not(::testing::Contains("opener:SetModified 1")));
    data.End();
}

}  // namespace
}  // namespace editor_test
