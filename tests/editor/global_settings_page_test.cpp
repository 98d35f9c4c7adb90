// The global settings sheet: one control per cell of its 77-row table at
// the table's places, the drag ratio of its fields, what a press on a
// field does (a drag, or a popup of the parameter's values), and which
// broadcasts bring the fields up to date.
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomStaticText.h"
#include "editor/layout/GlobalPageTable.h"
#include "global_page_fixture.h"
#include "model/Q3917GlobalAccessor.h"
#include "model/WindowEvents.h"

#include <platform/testing.h>

#include <set>
#include <vector>

namespace library_test {
namespace {

namespace input = platform::testing;
namespace table = layout::global_page;

// A signed parameter whose field shows its sign, so 0 reads +0 and 9 reads +9.
constexpr ParameterAddress kTranspose{0, 1, 0};
// A switch, offered in its popup as Off and On.
constexpr ParameterAddress kLocalControl{1, 1, 0};
// A favourite stored from 0 and shown from 001, so 41 reads 042 and 199 reads 200.
constexpr ParameterAddress kFavourite{6, 5, 0};

// Reads one parameter of the window's data through the accessor instance.
std::int32_t PageRead(CGlobal& global, const ParameterAddress& address)
{
    return CQ3917GlobalAccessor::PeekInstance()->GetValue(&global, address);
}

void PageWrite(CGlobal& global, const ParameterAddress& address, std::int32_t value)
{
    CQ3917GlobalAccessor::PeekInstance()->SetValue(&global, address, value);
}

class GlobalSettingsPageTest : public GlobalPageTest
{
protected:
    // Reads at most 63 characters of the field's text. The zeroed buffer ends a short text with
    // its terminator.
    static std::string Text(CCustomEditText& field)
    {
        char text[64] = {};
        field.GetText(text, sizeof text);
        return text;
    }
};

TEST_F(GlobalSettingsPageTest, EveryTableRowBecomesItsControlsAtTheTablesPlaces)
{
    CLibraryWindow& window = OpenGlobalPage();
    CGlobalEditGlobalPageLayer& page = Settings(window);
    EXPECT_EQ(page.GetRect(), (RECT{28, 170, 578, 660}));
    // 135 controls in all: 7 headings, 12 keyboard keys, 58 labels and 58 value fields, each
    // counted below.
    ASSERT_EQ(page.GetControlCount(), 135);
    int headings = 0, keys = 0, labels = 0, fields = 0;
    for (int id = 0; id < page.GetControlCount(); ++id) {
        CHfcControl& control = *page.GetControl(id);
        // Every control must be a CCustomControl, and its index picks its row of the table.
        auto& binding = dynamic_cast<CCustomControl&>(control);
        EXPECT_EQ(static_cast<int>(control.GetId()), id);
        EXPECT_EQ(page.GetBoundControl(id), &binding);
        const table::Row& row = table::kRows[binding.GetIndex()];
        SCOPED_TRACE(std::string("control ") + std::to_string(id) + " " + row.label);
        const RECT& rect = control.GetRect();
        if (auto* text = dynamic_cast<CCustomStaticText*>(&control)) {
            // Headings and labels are both static texts. The event code tells them apart and must
            // agree with the row's header flag.
            const bool heading = control.GetEventCode() == CGlobalEditGlobalPageLayer::kEventHeading;
            (heading ? headings : labels)++;
            EXPECT_EQ(heading, row.header);
            // Texts sit on a grid of 251 pixels a column and 13 a row and are 24 cells of 6 pixels
            // wide, so column 1, row 3 starts at 251, 39 and ends at 395.
            EXPECT_EQ(rect.left, row.x * 251);
            EXPECT_EQ(rect.top, row.y * 13);
            EXPECT_EQ(rect.right - rect.left, 24 * 6);
            // The background is read from 28 pixels right of and 133 below the control's own
            // place.
            EXPECT_EQ(text->GetWord(kHfcStaticTextBackX), rect.left + 28);
            EXPECT_EQ(text->GetWord(kHfcStaticTextBackY), rect.top + 133);
            char shown[32] = {};
            text->GetText(shown, sizeof shown);
            EXPECT_STREQ(shown, row.label) << "the table's name is the accessor's";
            continue;
        }
        auto& field = dynamic_cast<CCustomEditText&>(control);
        EXPECT_EQ(control.GetEventCode(), CGlobalEditGlobalPageLayer::kEventValue);
        EXPECT_FALSE(row.header);
        // A key is placed at the row's numbers taken as pixels, 130 lower, and is 3 cells wide.
        // Other fields sit 150 pixels right of their column and are 14 cells wide.
        if (row.kind == table::kKey) {
            ++keys;
            EXPECT_EQ(rect.left, row.x);
            EXPECT_EQ(rect.top, row.y + 130);
            EXPECT_EQ(rect.right - rect.left, 3 * 6);
        } else {
            ++fields;
            EXPECT_EQ(rect.left, row.x * 251 + 150);
            EXPECT_EQ(rect.top, row.y * 13);
            EXPECT_EQ(rect.right - rect.left, 14 * 6);
        }
        EXPECT_EQ(field.GetDescriptor().backgroundX, rect.left + 28);
        EXPECT_EQ(field.GetDescriptor().backgroundY, rect.top + 133);
        ParameterReference reference{};
        field.GetParameter(reference);
        // The field's parameter must be the row's group and index, and its range must be the
        // accessor's.
        EXPECT_EQ(reference.address.group, static_cast<std::uint32_t>(row.group));
        EXPECT_EQ(reference.address.index, static_cast<std::uint32_t>(row.index));
        const auto* accessor = CQ3917GlobalAccessor::PeekInstance();
        const int minimum = accessor->GetMinimum(&Global(window), reference.address);
        const int maximum = accessor->GetMaximum(&Global(window), reference.address);
        EXPECT_EQ(field.GetMin(), minimum);
        EXPECT_EQ(field.GetMax(), maximum);
        // The field's drag ratio is twice RatioOf its own range.
        EXPECT_EQ(field.GetRatio(), 2 * CGlobalEditGlobalPageLayer::RatioOf(minimum, maximum));
    }
    EXPECT_EQ(headings, 7);
    EXPECT_EQ(keys, 12);
    EXPECT_EQ(labels, 58);
    EXPECT_EQ(fields, 58);
}

TEST_F(GlobalSettingsPageTest, RatioIs127OverTheRangeKeptWithinOneToTwelve)
{
    const struct
    {
        int minimum, maximum, ratio;
    } cases[] = {
        {5, 5, 1},       // a single value
        {0, 1, 12},      // a switch: 127, held at 12
        {0, 15, 8},      // MIDI channel
        {-12, 12, 5},    // Transpose
        {-63, 63, 1},    // a scale step: exactly 1
        {-100, 100, 1},  // Master Tune: 0, raised to 1
        {0, 199, 1},     // a favourite
    };
    // RatioOf is 127 divided by max minus min in whole numbers, held within 1..12: 127/15 gives 8,
    // 127/24 gives 5, and 127/200 gives 0, which is raised to 1.
    for (const auto& c : cases)
        EXPECT_EQ(CGlobalEditGlobalPageLayer::RatioOf(c.minimum, c.maximum), c.ratio) << c.minimum << ".." << c.maximum;
}

TEST_F(GlobalSettingsPageTest, FieldsShowTheDataWithDisabledSettingsDimmed)
{
    CLibraryWindow& window = OpenGlobalPage();
    PageWrite(Global(window), kTranspose, -7);
    PageWrite(Global(window), kFavourite, 41);
    PageWrite(Global(window), ParameterAddress{3, 1, 0}, -63);
    // A library replacement posted for this window makes the page read every field from the data
    // again.
    shell->windowManager.PostMessageToAll(kEventLibraryReplaced, window.GetWindowNumber(), -1, 0, 0, nullptr);
    Pump();
    EXPECT_EQ(Text(Field(window, kTranspose)), "-7");
    EXPECT_EQ(Field(window, kTranspose).GetValue(), -7);
    EXPECT_EQ(Text(Field(window, kFavourite)), "042");
    EXPECT_EQ(Text(Field(window, ParameterAddress{3, 1, 0})), "-63");
    EXPECT_FALSE(Field(window, ParameterAddress{1, 0, 0}).IsEnabled()) << "the global channel is the device's";
    EXPECT_TRUE(Field(window, kLocalControl).IsEnabled());
}

TEST_F(GlobalSettingsPageTest, AListOrSwitchFieldOffersItsValuesInAPopup)
{
    CLibraryWindow& window = OpenGlobalPage();
    PageWrite(Global(window), kFavourite, 17);

    // Choosing the value it has changes nothing.
    input::QueuePopupMenuAnswers({17 + 1});
    Press(Field(window, kFavourite), 2, 2);
    auto menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    // 200 items cover the values 0..199, shown as 001..200, and only the current value is checked.
    ASSERT_EQ(menus[0].items.size(), 200u);
    EXPECT_EQ(menus[0].items[0].text, "001");
    EXPECT_EQ(menus[0].items[199].text, "200");
    for (std::size_t i = 0; i < menus[0].items.size(); ++i)
        EXPECT_EQ(menus[0].items[i].checked, i == 17) << i;
    Release(Field(window, kFavourite), 2, 2);
    // Picking the current value writes nothing, so there is no mark and no posted change.
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(TakePosts(kEventGlobalChanged).empty());

    // Another value is written, marks the window and tells the windows.
    // Away from the first press, which a second would otherwise double.
    input::QueuePopupMenuAnswers({199 + 1});
    Press(Field(window, kFavourite), 12, 5);
    Release(Field(window, kFavourite), 12, 5);
    // One popup shows, and picking item 199 writes 199, which the field shows as 200.
    EXPECT_EQ(input::TakeShownPopupMenus().size(), 1u);
    EXPECT_EQ(PageRead(Global(window), kFavourite), 199);
    EXPECT_EQ(Text(Field(window, kFavourite)), "200");
    EXPECT_TRUE(window.IsModified());
    ExpectGlobalChangedOnce(window);

    // A switch: its two values.
    input::QueuePopupMenuAnswers({0});
    // The switch's menu is answered with 0. Only its two items are checked here.
    Click(Field(window, kLocalControl));
    menus = input::TakeShownPopupMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].items.size(), 2u);
    EXPECT_EQ(menus[0].items[0].text, "Off");
    EXPECT_EQ(menus[0].items[1].text, "On");
}

TEST_F(GlobalSettingsPageTest, ANumberFieldIsDraggedWithoutAMenu)
{
    CLibraryWindow& window = OpenGlobalPage();
    CCustomEditText& transpose = Field(window, kTranspose);
    ASSERT_EQ(PageRead(Global(window), kTranspose), 0);
    // The pointer moves up 143 pixels from 3, 4: two full steps of 70 plus 3 pixels, short of a
    // third step, so 0 becomes +2.
    Press(transpose, 3, 4);
    POINT at{3, 4 - 2 * 70 - 3};  // 70 pixels a step: 7 x twice the ratio of 5
    transpose.ControlToScreen(at);
    input::MoveMouse(at.x, at.y);
    Pump();
    Release(transpose, 3, at.y);
    // A number field shows no popup on a press, and a drag writes, marks the window and posts a
    // change.
    EXPECT_TRUE(input::TakeShownPopupMenus().empty());
    EXPECT_EQ(PageRead(Global(window), kTranspose), 2);
    EXPECT_EQ(Text(transpose), "+2");
    EXPECT_TRUE(window.IsModified());
    EXPECT_FALSE(TakePosts(kEventGlobalChanged).empty());
}

TEST_F(GlobalSettingsPageTest, OnlyBroadcastsAboutThisWindowRefreshItsFields)
{
    CLibraryWindow& first = OpenGlobalPage();
    CLibraryWindow& second = OpenGlobalPage();
    PageWrite(Global(first), kTranspose, 9);
    // Both broadcasts name the second window, so the first window's field stays at +0 although its
    // data holds 9.
    for (int event : {kEventGlobalChanged, kEventLibraryReplaced}) {
        shell->windowManager.PostMessageToAll(event, second.GetWindowNumber(), -1, -1, 0, nullptr);
        Pump();
        EXPECT_EQ(Text(Field(first, kTranspose)), "+0") << event;
    }
    // The same change naming the first window refreshes its field to +9.
    shell->windowManager.PostMessageToAll(kEventGlobalChanged, first.GetWindowNumber(), -1, -1, 0, nullptr);
    Pump();
    EXPECT_EQ(Text(Field(first, kTranspose)), "+9");
}

// A field taking keys blinks its caret by the page's ticks, as every text
// field of the editor does, and a typed key shows within the tick after it.
TEST_F(GlobalSettingsPageTest, AFieldTakingKeysBlinksItsCaretAndShowsAKeyWithinATick)
{
    CLibraryWindow& window = OpenGlobalPage();
    CCustomEditText& field = Field(window, kTranspose);
    // Captures the field's pixels. The corner is taken to screen coordinates and back into the
    // window's client area, where ScreenPixel reads.
    const auto picture = [&] {
        POINT corner{0, 0};
        field.ControlToScreen(corner);
        ScreenToClient(window.GetHandle(), &corner);
        const RECT area = field.GetRect();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < area.bottom - area.top; ++y)
            for (int x = 0; x < area.right - area.left; ++x)
                pixels.push_back(ScreenPixel(window, corner.x + x, corner.y + y));
        return pixels;
    };
    // BeginEdit makes the field take keys. One tick passes before sampling begins.
    ASSERT_TRUE(field.BeginEdit());
    Tick();
    // A quarter second shown, a quarter hidden: both within ten ticks.
    std::set<std::vector<std::uint32_t>> seen;
    // Ten ticks must give exactly two pictures, one with the caret shown and one with it hidden.
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
        seen.insert(picture());
    }
    EXPECT_EQ(seen.size(), 2u) << "the caret shows and hides";

    const std::vector<std::uint32_t> before = picture();
    // After the key, the field gets only one pump and one tick to show it.
    input::TypeText("7");
    Pump();
    Tick();
    EXPECT_EQ(field.GetEditText(), "7");
    EXPECT_NE(picture(), before) << "the key shows within the tick";
    // The new picture must match neither blink state of the field before the key.
    EXPECT_FALSE(seen.contains(picture()));
}

// The "CC# MAP" heading is 24 cells wide from x 502, past the page's 550
// pixels: it is drawn cut at the page's edge.
TEST_F(GlobalSettingsPageTest, TheHeadingPastThePagesEdgeIsCutThere)
{
    CLibraryWindow& window = OpenGlobalPage();
    CGlobalEditGlobalPageLayer& page = Settings(window);
    // The heading is the page's last control.
    CHfcControl& heading = *page.GetControl(page.GetControlCount() - 1);
    EXPECT_GT(heading.GetRect().right, page.GetWidth());
    heading.Redraw(true, true);
    window.UpdateRect(RECT{0, 0, CLibraryWindow::kClientWidth, CLibraryWindow::kClientHeight}, true);
    // The heading's first letter shows above the CC map.
    bool lit = false;
    // The heading's x of 502 plus the page's left of 28 puts its start at 530 in the window. Any
    // pixel there unlike the one at 575, 172 shows that it is drawn up to the cut.
    for (int x = 530; x < 536; ++x)
        for (int y = 170; y < 179; ++y)
            lit = lit || ScreenPixel(window, x, y) != ScreenPixel(window, 575, 172);
    EXPECT_TRUE(lit);
}

}  // namespace
}  // namespace library_test
