// The program page's selection: plain clicks reduce only on release,
// Shift takes a range from the lowest selected program, Ctrl toggles on
// release; the arrow keys stay within the bank and step between
// highlighted programs; the header follows a single selection; the info
// columns per mode; which broadcasts the page follows; and automatic dump
// sends exactly the selected program.
#include "program_list_fixture.h"

#include "app/AppSettings.h"
#include "editor/ProgramListDragHandler.h"
#include "editor/ProgramListInfo.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/SysExProtocol.h"
#include "model/WindowEvents.h"

#include <platform/input.h>
#include <platform/testing.h>

#include <gmock/gmock.h>

namespace program_list_test {
namespace {

using editor_test::CRecordingWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The Shift bit of the modifier word, next to kCtrl in the header.
constexpr int kShift = 1;

const CQ3917ProgramAccessor& Accessor()
{
    // The instance is dereferenced unchecked, so it must already exist when a test calls this.
    return *CQ3917ProgramAccessor::PeekInstance();
}

TEST_F(ProgramListTest, StartsWithTheFirstProgramAndSlotSelectedAndTheStoredView)
{
    EXPECT_THAT(Selected(), ElementsAre(0));
    EXPECT_NE(list->GetFavouriteFlags(0) & CProgramListLayer::kSelected, 0u);
    EXPECT_EQ(list->GetListMode(), 0);
    EXPECT_EQ(list->GetInfoMask(), 127u) << "the library's mode-0 mask";
    // Program 0 shows as "001", so numbers are one-based and padded to three digits.
    EXPECT_EQ(FieldText(list->GetNameField()), "001:" + Name(0));
    EXPECT_FALSE(window->IsModified()) << "building the page marks nothing";
}

TEST_F(ProgramListTest, PlainClicksSelectAtPressAndReduceAtRelease)
{
    Click(5);
    EXPECT_THAT(Selected(), ElementsAre(5));
    // The range runs from the lowest selected program, 5, up to the click, 9.
    Click(9, kShift);
    EXPECT_THAT(Selected(), ElementsAre(5, 6, 7, 8, 9));

    // A press on a selected row keeps the selection, so that it can be dragged.
    Press(7);
    EXPECT_THAT(Selected(), ElementsAre(5, 6, 7, 8, 9));
    Release(7);
    EXPECT_THAT(Selected(), ElementsAre(7));
    // A press index of -1 means no press is pending once the release has been handled.
    EXPECT_EQ(list->GetPressIndex(), -1);

    // Released over another row: the selection goes to the row under the pointer.
    Press(7);
    Release(12);
    EXPECT_THAT(Selected(), ElementsAre(12));
    // Released beside the list: nothing is reduced, nothing read out of range.
    Click(3, kShift);
    Press(4);
    // This point lies outside the rows, so the release finds no row to reduce to.
    list->OnHfcMouseLButtonUp(nullptr, 980, 620, 0);
    EXPECT_THAT(Selected(), ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
}

TEST_F(ProgramListTest, ShiftTakesTheRangeFromTheLowestSelectedProgramInEitherDirection)
{
    Click(20);
    Click(14, kShift);
    EXPECT_THAT(Selected(), ElementsAre(14, 15, 16, 17, 18, 19, 20)) << "from the click up to it";
    // Ctrl removes 16, and the Shift click on 18 brings it back with the range from 14 to 18,
    // while 19 and 20 outside that range stay selected.
    Click(16, kCtrl);
    Click(18, kShift);
    EXPECT_THAT(Selected(), ElementsAre(14, 15, 16, 17, 18, 19, 20)) << "others stay";

    // With nothing selected the range starts at program 0.
    list->ClearSelection();
    // With an empty selection the range starts at 0, giving 0 to 3.
    Click(3, kShift);
    EXPECT_THAT(Selected(), ElementsAre(0, 1, 2, 3));
}

TEST_F(ProgramListTest, CtrlTogglesARowOnRelease)
{
    Click(2);
    Press(6, kCtrl);
    EXPECT_THAT(Selected(), ElementsAre(2)) << "nothing yet";
    Release(6);
    EXPECT_THAT(Selected(), ElementsAre(2, 6));
    // A second Ctrl click on a selected row removes it.
    Click(2, kCtrl);
    EXPECT_THAT(Selected(), ElementsAre(6));
}

TEST_F(ProgramListTest, AHeldPressPastTheThresholdIsHandedToTheDrag)
{
    class RecordingDrag : public CProgramListDragHandler
    {
    public:
        explicit RecordingDrag(std::vector<std::string>& log) : log(log) {}
        void StartDrag(int x, int y, int) override
        {
            log.push_back("start " + std::to_string(x) + "," + std::to_string(y));
        }
        bool DragEnter(CHfcDragData*, int, int, int, int*) override { return false; }
        bool DragOver(CHfcDragData*, int, int, int, int*) override { return false; }
        bool DragLeave() override { return false; }
        bool Drop(CHfcDragData*, int, int, int, int*) override { return false; }
        void OnTick(int) override {}
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    // The list owns the handler; only StartDrag records, so the log shows exactly when the drag is
    // handed over.
    list->SetDragHandler(std::make_unique<RecordingDrag>(log));
    Click(4);
    Click(6, kShift);
    const POINT at = RowPoint(5);
    Press(5);
    // An offset of (2, 1) from the press point does not start a drag, while (2, 2) does.
    list->OnHfcMouseMove(nullptr, at.x + 2, at.y + 1, 0);
    EXPECT_THAT(log, IsEmpty()) << "three pixels";
    list->OnHfcMouseMove(nullptr, at.x + 2, at.y + 2, 0);
    EXPECT_THAT(log, ElementsAre("start " + std::to_string(at.x + 2) + "," + std::to_string(at.y + 2)));
    // Starting the drag clears the pending press, which is why the release then reduces nothing.
    EXPECT_EQ(list->GetPressIndex(), -1);
    Release(5);
    EXPECT_THAT(Selected(), ElementsAre(4, 5, 6)) << "the release after a drag reduces nothing";
}

TEST_F(ProgramListTest, FavouriteSlotsSelectAloneAndPageTabsSwitchPages)
{
    const POINT slot = FavouritePoint(11);
    // The slot is pressed and released at the same point, so its selection replaces slot 0's
    // without touching the programs.
    list->OnHfcMouseLButtonDown(nullptr, slot.x, slot.y, 0);
    list->OnHfcMouseLButtonUp(nullptr, slot.x, slot.y, 0);
    EXPECT_NE(list->GetFavouriteFlags(11) & CProgramListLayer::kSelected, 0u);
    EXPECT_EQ(list->GetFavouriteFlags(0) & CProgramListLayer::kSelected, 0u);
    EXPECT_THAT(Selected(), ElementsAre(0)) << "the programs keep theirs";

    // 580 + 76 * 3 + 10 = 818 is a point the test expects on the tab of page 3, whose programs
    // include 125.
    list->OnHfcMouseLButtonDown(nullptr, 580 + 76 * 3 + 10, 115, 0);
    EXPECT_EQ(list->GetPage(), 3);
    Click(125);
    EXPECT_THAT(Selected(), ElementsAre(125));
}

TEST_F(ProgramListTest, ArrowKeysStayWithinTheBankAndSwitchPages)
{
    const struct
    {
        int from, key, to;
    } cases[] = {
        {0, VK_UP, 0},        {199, VK_DOWN, 199},  {10, VK_DOWN, 11}, {10, VK_UP, 9},
        {39, VK_LEFT, 39},    {0, VK_LEFT, 0},      {45, VK_LEFT, 5},  {160, VK_RIGHT, 160},
        {199, VK_RIGHT, 199}, {150, VK_RIGHT, 190}, {39, VK_DOWN, 40},
    };
    // The cases imply 40 programs to a page and a bank ending at 199: up and down move by one,
    // left and right by 40, and a move past either end leaves the selection where it is, as with
    // 160 right.
    for (const auto& c : cases) {
        list->SelectProgram(c.from);
        Key(c.key);
        EXPECT_THAT(Selected(), ElementsAre(c.to)) << c.from << " key " << c.key;
        // For example 190 is on page 190 / 40 = 4.
        EXPECT_EQ(list->GetPage(), c.to / 40) << "the page follows the selection";
    }
}

TEST_F(ProgramListTest, HighlightModesStepOnlyBetweenProgramsOfTheSameKey)
{
    for (int program : {3, 8, 30})
        std::copy_n("SOMEONE", 7, Program(program).GetRegion().programmerName);
    list->SelectProgram(8);
    list->SetHighlightMode(CProgramListLayer::kHighlightProgrammer);
    EXPECT_THAT(Highlighted(), ElementsAre(3, 8, 30));
    // The highlight mode is stored in the library's view words, here as 3.
    EXPECT_EQ(window->GetLibraryData()->GetViewWord(CProgramListLayer::kViewHighlightMode), 3);

    // Down from 8 skips to the next highlighted program, 30.
    Key(VK_DOWN);
    EXPECT_THAT(Selected(), ElementsAre(30));
    Key(VK_DOWN);
    EXPECT_THAT(Selected(), ElementsAre(30)) << "none further: the key does nothing";
    // Left from 30 finds no highlighted program and does nothing.
    Key(VK_LEFT);
    EXPECT_THAT(Selected(), ElementsAre(30));
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_THAT(Selected(), ElementsAre(3));

    // Shift and Ctrl take only highlighted programs.
    Click(10, kShift);
    EXPECT_THAT(Selected(), ElementsAre(3, 8));
    Click(12, kCtrl);
    EXPECT_THAT(Selected(), ElementsAre(3, 8));

    // Another kind selected alone moves the highlight.
    list->SelectProgram(50);
    // Program 50's empty programmer now sets the key: 200 minus the three named programs gives
    // 197.
    EXPECT_EQ(Highlighted().size(), 197u) << "every program with an empty programmer";
    list->SetHighlightMode(CProgramListLayer::kHighlightOff);
    EXPECT_THAT(Highlighted(), IsEmpty());
}

TEST_F(ProgramListTest, TheHeaderShowsOneSelectedProgramAndDashesOtherwise)
{
    SetProgramRecordName(Program(41), "BRIGHT");
    // Writing 5 to parameter {0, 53, 0} is what the expectations show as the category "Bass".
    Accessor().SetValue(&Program(41), {0, 53, 0}, 5);
    list->SelectProgram(41);
    EXPECT_EQ(FieldText(list->GetNameField()), "042:BRIGHT");
    EXPECT_EQ(FieldText(list->GetCategoryField()), "Bass");
    Click(42, kCtrl);
    // With two programs selected, the category shows six dashes and the name twelve.
    EXPECT_EQ(FieldText(list->GetCategoryField()), "------");
    EXPECT_EQ(FieldText(list->GetNameField()), "------------");
}

TEST_F(ProgramListTest, InfoColumnsToggleAsEachModeAllowsAndAreStored)
{
    // Mode 0: up to eight columns; a ninth drops the highest of those shown.
    EXPECT_THAT(program_list::ShownInfoColumns(127, 0), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    // Bit 7 is the programmer column, so 127 becomes 255.
    list->ToggleInfoColumn(program_list::kInfoProgrammer);
    EXPECT_EQ(list->GetInfoMask(), 255u);
    list->ToggleInfoColumn(program_list::kInfoComment);
    // Adding the comment as bit 8 drops bit 7, the highest shown: 127 | 256 = 383.
    EXPECT_EQ(list->GetInfoMask(), 127u | 256u) << "the programmer column made room";
    list->ToggleInfoColumn(program_list::kInfoCategory);
    // Turning off the category, bit 1, gives 383 - 2 = 381, stored in the view word and in both
    // settings entries.
    EXPECT_EQ(list->GetInfoMask(), 127u - 2u + 256u) << "a shown column hides";
    EXPECT_EQ(window->GetLibraryData()->GetViewWord(CProgramListLayer::kViewMaskMode0), 127 - 2 + 256);
    EXPECT_EQ(shell->settings.programListShowInfo2Lines, 127 - 2 + 256);
    EXPECT_EQ(shell->settings.programListShowInfo, 127 - 2 + 256);

    // Mode 1: one column, chosen alone.
    list->SetListMode(1);
    EXPECT_EQ(list->GetInfoMask(), 1u) << "the library's mode-1 mask";
    EXPECT_EQ(shell->settings.programListMode, 1);
    EXPECT_EQ(window->GetLibraryData()->GetViewWord(CProgramListLayer::kViewListMode), 1);
    list->ToggleInfoColumn(program_list::kInfoScaleRange);
    // In mode 1 the scale range, bit 4, replaces the single column instead of adding to it;
    // toggling it again leaves 0.
    EXPECT_EQ(list->GetInfoMask(), 16u);
    EXPECT_EQ(shell->settings.programListShowInfo4Lines, 16);
    list->ToggleInfoColumn(program_list::kInfoScaleRange);
    EXPECT_EQ(list->GetInfoMask(), 0u);
    list->SetListMode(0);
    // Returning to mode 0 brings back its own mask, 381.
    EXPECT_EQ(list->GetInfoMask(), 127u - 2u + 256u) << "each mode keeps its own";
    EXPECT_FALSE(window->IsModified()) << "the view is no change of the data";

    // The priority column is never shown.
    EXPECT_THAT(program_list::ShownInfoColumns(512 | 1, 0), ElementsAre(0));
}

TEST_F(ProgramListTest, InfoColumnTextsFollowTheirParameters)
{
    CProgram& program = Program(0);
    Accessor().SetValue(&program, {0, 46, 0}, -2);
    Accessor().SetValue(&program, {0, 47, 0}, 3);
    Accessor().SetValue(&program, {2, 110, 0}, 0);
    Accessor().SetValue(&program, {7, 1, 0}, 1);
    Accessor().SetValue(&program, {0, 53, 0}, 5);
    // Twenty-four characters, without a terminator, go into the programmer field.
    std::copy_n("A PROGRAMMER WITH A LONG NAME", 24, program.GetRegion().programmerName);
    using namespace program_list;
    const struct
    {
        int column, storedMode, listMode;
        std::string text;
    } cases[] = {
        {kInfoScaleRange, 0, 0, "Scale: 2 Oct(Rev)"},
        {kInfoPitchRange, 0, 0, "Pitch: 3 Oct"},
        {kInfoFilterIntensity, 0, 0, "\"FILTER\"Int: +0"},
        {kInfoFilterIntensity, 1, 1, "FILTER: +0"},
        {kInfoArpeggiator, 0, 0, "ARP ON"},
        {kInfoCategory, 0, 0, "Bass"},
        {kInfoProgrammer, 0, 0, "A PROGRAMMER WIT"},
        {kInfoComment, 0, 0, ""},
        {kInfoProgrammer, 1, 1, "A PROGRAMMER"},
        {kInfoScaleRange, 1, 1, "Scale: 2 Oct"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoColumnText(c.column, program, c.storedMode, c.listMode), c.text) << c.column;
    Accessor().SetValue(&program, {2, 110, 0}, -7);
    // A negative intensity keeps its sign, just as zero shows as "+0".
    EXPECT_EQ(InfoColumnText(kInfoFilterIntensity, program, 1, 1), "FILTER: -7");
    Accessor().SetValue(&program, {7, 1, 0}, 0);
    // With the arpeggiator parameter at 0 the column text is empty.
    EXPECT_EQ(InfoColumnText(kInfoArpeggiator, program, 0, 0), "");
}

TEST_F(ProgramListTest, BroadcastsMarkRowsOnlyWhenTheyConcernThisPage)
{
    // Program 46 lies on page B while page A shows: its mark stays until it is drawn.
    const LONG_PTR id = window->GetWindowNumber();
    // The page shows programs 0 to 39, so program 46 is not drawn and its mark shows whether the
    // event concerned it.
    const struct
    {
        int event;
        LONG_PTR p1, p2, p3;
        bool fromList;
        bool marks;
    } cases[] = {
        {kEventProgramDataChanged, 46, -1, id, false, true},
        {kEventProgramDataChanged, 46, -1, id + 1, false, false},  // another library's program
        {kEventProgramDataChanged, 46, -1, id, true, false},       // the page's own
        {kEventProgramReplaced, 46, -1, 0, false, true},
        {kEventNameChanged, 46, -1, 0, false, true},
        {kEventDataModified, 46, 0x60, 1, false, true},
        {kEventDataModified, 46, 0x40, 0, false, true},
        {kEventDataModified, 46, 0, 25, false, true},
        {kEventDataModified, 46, 0, 24, false, false},
        {kEventProgramReplaced, 250, -1, 0, false, false},  // no such program: nothing
        {kEventListRefresh, 46, 0, 0, false, true},
        {kEventLibraryReplaced, id, -1, 0, false, true},
        {kEventLibraryReplaced, id + 1, -1, 0, false, false},
    };
    for (const auto& c : cases) {
        ClearRedrawMarks();
        list->OnWindowManagerMessage(nullptr, c.event, c.p1, c.p2, c.p3, 0,
                                     c.fromList ? static_cast<CWindowManagerListener*>(list) : &recorder);
        EXPECT_EQ((list->GetProgramFlags(46) & CProgramListLayer::kNeedsRedraw) != 0, c.marks)
            << "event " << c.event << " p1 " << c.p1 << " p2 " << c.p2 << " p3 " << c.p3;
    }
    // A shown row is drawn at once and loses its mark.
    ClearRedrawMarks();
    // Row 6 is on the shown page, so it is redrawn at once and its mark is cleared.
    list->OnWindowManagerMessage(nullptr, kEventProgramReplaced, 6, -1, 0, 0, &recorder);
    EXPECT_EQ(list->GetProgramFlags(6) & CProgramListLayer::kNeedsRedraw, 0u);
}

TEST_F(ProgramListTest, ReplacedDataClosesEditWindowsAndSwitchesMoveThem)
{
    CRecordingWindow six("six");
    CRecordingWindow seven("seven");
    ASSERT_TRUE(Open(six, 10, 10, 100, 80));
    ASSERT_TRUE(Open(seven, 20, 20, 100, 80));
    window->SetProgramEditWindow(6, &six);
    window->SetProgramEditWindow(7, &seven);
    const LONG_PTR id = window->GetWindowNumber();

    // Program 6's window passes to 7; 7's own window closes first.
    list->OnWindowManagerMessage(nullptr, kEventProgramSwitch, id, 1, 6, 7, &recorder);
    EXPECT_EQ(window->GetProgramEditWindow(6), nullptr);
    EXPECT_EQ(window->GetProgramEditWindow(7), &six);
    EXPECT_EQ(seven.GetHandle(), nullptr) << "closed";
    EXPECT_NE(six.GetHandle(), nullptr);
    // A switch carrying another window's number leaves the assignments alone.
    list->OnWindowManagerMessage(nullptr, kEventProgramSwitch, id + 1, 1, 7, 8, &recorder);
    EXPECT_EQ(window->GetProgramEditWindow(7), &six) << "another library's switch";

    list->OnWindowManagerMessage(nullptr, kEventLibraryReplaced, id + 1, -1, 0, 0, &recorder);
    EXPECT_EQ(window->GetProgramEditWindow(7), &six);
    // Replacing this library closes the remaining edit window and clears its slot.
    list->OnWindowManagerMessage(nullptr, kEventLibraryReplaced, id, -1, 0, 0, &recorder);
    EXPECT_EQ(window->GetProgramEditWindow(7), nullptr);
    EXPECT_EQ(six.GetHandle(), nullptr);
}

TEST_F(ProgramListTest, AutomaticDumpSendsTheNewlySelectedProgramToTheCurrentProgram)
{
    ASSERT_EQ(list->GetControl(CProgramListLayer::kAutoDumpSwitch)->GetValue(), 1) << "from the preference";
    // Without the ports nothing is sent and the selection stays as the click made it.
    Click(3);
    EXPECT_THAT(Selected(), ElementsAre(3));

    shell->Connect();
    // A marker byte in program 4's image shows afterwards in the device's current program that the
    // dump carried it.
    Program(4).GetRegion().image[30] = 0x33;
    Click(4);
    ASSERT_FALSE(shell->device->Received().empty());
    // The expected message is a current-program dump of the program's first 352 bytes.
    const auto expected =
        BuildSysExMessage(CurrentProgramDump, 0, 0, std::span<const std::uint8_t>(Program(4).GetData(), 352));
    EXPECT_EQ(shell->device->Received().back(), expected) << "the program's whole image, nothing more";
    EXPECT_EQ(shell->device->CurrentProgram()[30], 0x33);

    // A click on the one selected program sends nothing again.
    const std::size_t heard = shell->device->Received().size();
    // Clicking the only selected program is no new selection, so nothing more is sent.
    Click(4);
    EXPECT_EQ(shell->device->Received().size(), heard);
    // Reducing a selection of several sends the one left.
    Click(6, kShift);
    // Reducing 4 to 6 down to 5 on release sends program 5.
    Click(5);
    EXPECT_EQ(shell->device->Received().back(),
              BuildSysExMessage(CurrentProgramDump, 0, 0, std::span<const std::uint8_t>(Program(5).GetData(), 352)));
    // A key move sends the target.
    Key(VK_DOWN);
    EXPECT_EQ(shell->device->Received().back(),
              BuildSysExMessage(CurrentProgramDump, 0, 0, std::span<const std::uint8_t>(Program(6).GetData(), 352)));

    // Switched off (and stored), nothing goes out.
    CHfcControl* toggle = list->GetControl(CProgramListLayer::kAutoDumpSwitch);
    // A report with the pressed bit followed by the plain value, as a click would give, turns the
    // switch off and stores the setting.
    list->OnControlValueChanged(toggle, toggle->GetValue() | kHfcValuePressed);
    list->OnControlValueChanged(toggle, toggle->GetValue());
    EXPECT_EQ(toggle->GetValue(), 0);
    EXPECT_FALSE(shell->settings.autoDumpEnabled);
    const std::size_t before = shell->device->Received().size();
    Click(9);
    Key(VK_DOWN);
    EXPECT_EQ(shell->device->Received().size(), before);
}

TEST_F(ProgramListTest, InputIsDroppedWhileATransferHoldsTheProgressSemaphore)
{
    // The test holds the semaphore itself, standing where a transfer would.
    ASSERT_EQ(services.progressSemaphore.Wait(), true);
    Click(5);
    Key(VK_DOWN);
    // Both the click and the key were dropped, leaving the initial selection.
    EXPECT_THAT(Selected(), ElementsAre(0));
    services.progressSemaphore.Release();
    // Once released, input is handled again.
    Click(5);
    EXPECT_THAT(Selected(), ElementsAre(5));
}

}  // namespace
}  // namespace program_list_test
