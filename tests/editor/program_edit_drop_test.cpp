// Whole program parts dropped on the program page: what each drop area
// takes, the exchange of the two timbres, and the program sent once a
// part was pasted.
#include "program_edit_fixture.h"

#include "app/BlockDropEffect.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcModifiers.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <gmock/gmock.h>
#include <platform/testing.h>

namespace editor_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Indices of the page's drop-area controls, as passed to Control().
constexpr int kTimbre1Area = 59;
constexpr int kTimbre2Area = 60;
constexpr int kArpeggiatorArea = 61;
constexpr int kVocoderArea = 62;
constexpr int kEffectsArea = 63;
constexpr int kRibbonArea = 64;
// The paste modes handed to PasteBlock: a copy or move made within the page, and a drop from
// elsewhere.
constexpr int kCopy = CEditLayerBase::kDropCopy;
constexpr int kMove = CEditLayerBase::kDropMove;
constexpr int kOutside = CEditLayerBase::kDropFromOutside;
// The colour of the drag picture; the mouse test below reads it from the screen.
constexpr COLORREF kWhite = RGB(255, 255, 255);

class ProgramEditDropTest : public ProgramEditTest
{
protected:
    void SetUp() override
    {
        ProgramEditTest::SetUp();
        // Voice mode 1, in which timbre 2 is in use; with mode 0 timbre 2 refuses drags.
        SetValue(0, 35, 1);
        // Another program whose parts are told apart by their values.
        for (std::uint32_t timbre : {0u, 1u})
            CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[7], ParameterAddress{2, 36, timbre}, 11);
        // The window opens only after the data is set.
        OpenWindow();
    }

    // The block of a part of a program, as a drag carries it.
    CBlockData Block(std::uint32_t kind, int program, std::uint32_t part = 0)
    {
        CBlockData block;
        // Copies one part of the given program out of the library. EXPECT rather than ASSERT, so a
        // failed copy is reported and the empty block is still returned.
        EXPECT_TRUE(CBlockAccessor::CopyBlock(static_cast<std::uint32_t>(program), block, library, kind, part, 0));
        return block;
    }
    static void Carry(CHfcDragData& data, const CBlockData& block)
    {
        // The item is added in its kind's block format; that format is what the drop areas check
        // first.
        data.AddItem(CBlockAccessor::GetBlockFormat(block.GetKind()), block.GetData(),
                     static_cast<std::uint32_t>(block.GetSize()), -1);
    }
    // A drag begun on this page, as a press on an area arms it.
    void PressOnPage(int area)
    {
        // The move comes first, then the press arms the page's drag source; the assert shows the
        // arming really took place.
        Page().OnControlMouseMove(&Control(area), 5, 5, 0);
        Page().OnControlMouseDown(&Control(area), 5, 5, 0);
        ASSERT_NE(Page().GetDragSource(), -1);
    }
    // The drops' traces: modified marks and the broadcasts.
    std::vector<std::string> Traces()
    {
        std::vector<std::string> traces;
        for (const std::string& line : Log())
            if (line == "library:SetModified 1")
                traces.push_back("modified");
        for (const std::string& event : TakeEvents())
            traces.push_back(event);
        return traces;
    }
};

TEST_F(ProgramEditDropTest, EachAreaOffersToTakeItsOwnKindAndTimbresMayMoveWithinThePage)
{
    struct Case
    {
        int area;
        std::uint32_t kind;
        bool fromPage;
        int voiceMode;
        int answer;
    };
    // From outside, a timbre is offered 1; within the page, 3. In voice mode 0, timbre 2's area
    // takes nothing, while timbre 1's area still answers 3. Each other area takes only its own
    // kind (the effects area wants a whole set, not a single effect), and area 19 takes nothing.
    const Case cases[] = {
        {kTimbre1Area, kBlockTimbre, false, 1, 1},
        {kTimbre1Area, kBlockTimbre, true, 1, 3},
        {kTimbre2Area, kBlockTimbre, true, 1, 3},
        {kTimbre2Area, kBlockTimbre, true, 0, 0},
        {kTimbre2Area, kBlockTimbre, false, 0, 0},
        {kTimbre1Area, kBlockTimbre, true, 0, 3},
        {kArpeggiatorArea, kBlockArp, true, 1, 1},
        {kArpeggiatorArea, kBlockTimbre, false, 1, 0},
        {kVocoderArea, kBlockVocoder, false, 1, 1},
        {kEffectsArea, kBlockMfxSet, false, 1, 1},
        {kEffectsArea, kBlockMfx, false, 1, 0},
        {kRibbonArea, kBlockRibbon, true, 1, 1},
        {19, kBlockTimbre, false, 1, 0},
    };
    for (const Case& c : cases) {
        SetValue(0, 35, c.voiceMode);
        // Pressing on timbre 1 arms a drag from this page; deactivating the window stands for a
        // drag from elsewhere.
        if (c.fromPage)
            PressOnPage(kTimbre1Area);
        else
            Page().OnWindowDeactivate();
        CHfcDragData data;
        Carry(data, Block(c.kind, 7));
        EXPECT_EQ(Page().QueryBlockDrop(&Control(c.area), &data), c.answer)
            << c.area << " kind " << c.kind << (c.fromPage ? " from the page" : "");
    }
}

TEST_F(ProgramEditDropTest, ATimbreMovedOntoTheOtherExchangesThemAndTheProgramIsSentOnce)
{
    // The two timbres get different values, 10 and 90, so an exchange can be seen.
    SetValue(2, 36, 10, 0);
    SetValue(2, 36, 90, 1);
    PressOnPage(kTimbre1Area);
    CHfcDragData data;
    const CBlockData timbre1 = Block(kBlockTimbre, kProgram, 0);
    Carry(data, timbre1);
    // Log and events are cleared, and the dump count noted, so only this test's paste is measured.
    Log().clear();
    TakeEvents();
    const int dumps = CurrentProgramDumps();

    // Onto itself: nothing.
    EXPECT_FALSE(Page().PasteBlock(&Control(kTimbre1Area), &data, timbre1, kMove));
    EXPECT_THAT(Traces(), IsEmpty());

    EXPECT_TRUE(Page().PasteBlock(&Control(kTimbre2Area), &data, timbre1, kMove));
    EXPECT_EQ(Value(2, 36, 0), 90);
    EXPECT_EQ(Value(2, 36, 1), 10);
    // One modified mark, then two events: "7 3 -1 5 -1" and "21 5 3 0 0".
    EXPECT_THAT(Traces(), ElementsAre("modified", "7 3 -1 5 -1", "21 5 3 0 0"));
    // Only once the one posted event is delivered does the program go out to the device.
    Received(1);
    EXPECT_EQ(CurrentProgramDumps(), dumps + 1) << "event 21 came back: the program went to the device";
    // The device now holds the page's program image.
    EXPECT_EQ(shell->device->CurrentProgram()[0], Program().GetRegion().image[0]);

    // A copy within the page, or from elsewhere, overwrites the target only.
    EXPECT_TRUE(Page().PasteBlock(&Control(kTimbre2Area), &data, timbre1, kCopy));
    EXPECT_EQ(Value(2, 36, 1), 10);
    EXPECT_EQ(Value(2, 36, 0), 90);
    const CBlockData other = Block(kBlockTimbre, 7, 1);
    // Part 1 of program 7 holds 11 from SetUp, and a drop from outside puts it into timbre 1.
    EXPECT_TRUE(Page().PasteBlock(&Control(kTimbre1Area), &data, other, kOutside));
    EXPECT_EQ(Value(2, 36, 0), 11);
}

TEST_F(ProgramEditDropTest, OtherPartsArePastedOnlyFromOutsideThePageIntoTheirOwnArea)
{
    struct Case
    {
        int area;
        std::uint32_t kind;
        std::uint32_t group, index;
    };
    // The parameter (group, index) that tells each kind's part apart.
    const Case cases[] = {
        {kArpeggiatorArea, kBlockArp, 8, 1},
        {kVocoderArea, kBlockVocoder, 5, 6},
        {kEffectsArea, kBlockMfxSet, 6, 1},
        {kRibbonArea, kBlockRibbon, 0, 45},
    };
    for (const Case& c : cases) {
        // Program 7 gets 1 and the current program 0, so any paste shows as a change from 0 to 1.
        CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[7], ParameterAddress{c.group, c.index, 0}, 1);
        SetValue(c.group, c.index, 0);
        const CBlockData block = Block(c.kind, 7);
        CHfcDragData data;
        Carry(data, block);
        PressOnPage(c.area);
        Log().clear();
        TakeEvents();
        // While the press on the area keeps the drag source armed, both copy and move are refused.
        for (int mode : {kCopy, kMove})
            EXPECT_FALSE(Page().PasteBlock(&Control(c.area), &data, block, mode)) << c.kind << " mode " << mode;
        EXPECT_EQ(Value(c.group, c.index), 0);
        EXPECT_THAT(Traces(), IsEmpty()) << "a drop that pasted nothing is no change";

        Page().OnWindowDeactivate();
        // After deactivation, the same block pasted as coming from outside is taken and leaves the
        // same traces as an exchange of timbres.
        EXPECT_TRUE(Page().PasteBlock(&Control(c.area), &data, block, kOutside)) << c.kind;
        EXPECT_EQ(Value(c.group, c.index), 1) << c.kind;
        EXPECT_THAT(Traces(), ElementsAre("modified", "7 3 -1 5 -1", "21 5 3 0 0"));
    }
}

// The popup of a list parameter takes the release of the press that opened
// it: the parts dropped next from another program's window are copies.
TEST_F(ProgramEditDropTest, AfterAListPopupPartsFromAnotherWindowAreCopied)
{
    SetValue(2, 36, 10, 0);
    SetValue(2, 36, 90, 1);
    SetValue(8, 1, 0);
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[7], ParameterAddress{8, 1, 0}, 3);
    const CQ3917ProgramAccessor& accessor = *CQ3917ProgramAccessor::PeekInstance();
    int list = 0;
    // Looks for a visible bound control with position events whose parameter has control kind 3, a
    // list.
    while (list < Page().GetBoundControlCount() &&
           (Control(list).GetEventCode() != CCustomControl::kEventPosition || !Control(list).IsVisible() ||
            accessor.GetControlKind(&Program(), Page().GetControlParameter(&Binding(list))) != 3))
        ++list;
    ASSERT_LT(list, Page().GetBoundControlCount()) << "the page has a list parameter";
    const ParameterAddress listed = Page().GetControlParameter(&Binding(list));
    const std::int32_t listValue = Value(listed.group, listed.index, listed.timbre);
    MoveTo(Control(list), 3, 3);
    // The press opens the popup; Escape closes it without choosing a value.
    PressIntoPopup(Control(list), 3, 3, {VK_ESCAPE});
    EXPECT_EQ(Value(listed.group, listed.index, listed.timbre), listValue) << "Escape chose a value";
    // The popup took the release, and the armed drag source still went back to -1.
    EXPECT_EQ(Page().GetDragSource(), -1) << "the press outlived its popup";

    const struct
    {
        int area;
        CBlockData block;
    } drops[] = {{kTimbre2Area, Block(kBlockTimbre, 7, 0)}, {kArpeggiatorArea, Block(kBlockArp, 7)}};
    for (const auto& drop : drops) {
        CHfcDragData data;
        Carry(data, drop.block);
        int effect = -1;
        // Each drop goes through OnControlDrop with no press on the page, so it counts as coming
        // from another window.
        Page().OnControlDrop(&Control(drop.area), &data, 5, 5, 0, &effect);
        EXPECT_EQ(effect, kBlockEffectNone) << drop.area << ": the source keeps its part";
    }
    // Timbre 2 took program 7's 11 and timbre 1 kept its 10.
    EXPECT_EQ(Value(2, 36, 0), 10) << "timbre 1 was given away";
    EXPECT_EQ(Value(2, 36, 1), 11);
    // 0 became 3: the arpeggiator from program 7 was pasted.
    EXPECT_EQ(Value(8, 1), 3) << "the arpeggiator was refused";
}

TEST_F(ProgramEditDropTest, AnItemThatPastesNothingLeavesTheDropToALaterOne)
{
    SetValue(8, 1, 0);
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[7], ParameterAddress{8, 1, 0}, 3);
    // An arpeggiator block cut short, then a whole one.
    const CBlockData whole = Block(kBlockArp, 7);
    CBlockData cut;
    // Only the header and 4 bytes of the real block.
    cut.Append(whole.GetData(), kBlockHeaderSize + 4);
    CHfcDragData data;
    // The cut item comes first. It pastes nothing, and the drop goes on to the whole item behind
    // it.
    Carry(data, cut);
    Carry(data, whole);
    Page().OnWindowDeactivate();
    Log().clear();
    TakeEvents();
    int effect = -1;
    Page().OnControlDrop(&Control(kArpeggiatorArea), &data, 5, 5, 0, &effect);
    EXPECT_EQ(Value(8, 1), 3) << "the second item was taken";
    EXPECT_THAT(Traces(), ElementsAre("modified", "7 3 -1 5 -1", "21 5 3 0 0"));
}

TEST_F(ProgramEditDropTest, DraggingTimbreOneOntoTimbreTwoWithTheMouseExchangesThem)
{
    SetValue(2, 36, 10, 0);
    SetValue(2, 36, 90, 1);
    CHfcControl& from = Control(kTimbre1Area);
    // (20, 7) in timbre 2's control coordinates, converted to screen coordinates for the release.
    POINT drop{20, 7};
    Control(kTimbre2Area).ControlToScreen(drop);
    platform::testing::QueueDragScript([drop] {
        platform::testing::MoveMouse(drop.x, drop.y);
        platform::testing::ReleaseMouse(platform::testing::MouseButton::Left, drop.x, drop.y);
    });
    // The white picture of the area hangs from the pointer at the press
    // point, (10, 7) inside it: its top left corner at (10, 0) of timbre 2.
    CHfcControl& to = Control(kTimbre2Area);
    // The pixel is not white beforehand, so a white reading during the drop can only come from the
    // picture.
    ASSERT_NE(ShownAt(to, 11, 1), kWhite);
    COLORREF underPicture = 0;
    // Read at the moment the paste marks the data modified, which happens while the picture still
    // hangs from the pointer.
    owner->onModified = [&] { underPicture = ShownAt(to, 11, 1); };
    // The press is at (10, 7) and the release at (20, 7) in timbre 2. The picture's corner is at
    // the pointer less the press point, (10, 0), which puts (11, 1) one pixel inside it.
    MoveTo(from, 10, 7);
    Press(from, 10, 7);
    MoveTo(from, 20, 7);
    Release(from, 20, 7);
    EXPECT_EQ(Value(2, 36, 0), 90);
    EXPECT_EQ(Value(2, 36, 1), 10);
    EXPECT_THAT(TakeEvents(), Contains("21 5 3 0 0"));
    EXPECT_EQ(underPicture, kWhite) << "the picture's corner is not at the pointer less the press point";
}

TEST_F(ProgramEditDropTest, TimbreTwoGivesNoDragWhileTheVoiceModeLeavesItUnused)
{
    // Voice mode 0 leaves timbre 2 unused.
    SetValue(0, 35, 0);
    EXPECT_FALSE(Page().StartBlockDrag(&Control(kTimbre2Area), 5, 5));
    EXPECT_FALSE(Page().StartBlockDrag(&Control(19), 5, 5)) << "only drop areas give parts";
}

}  // namespace
}  // namespace editor_test
