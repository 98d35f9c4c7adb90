// The page tabs of the library window: where the tabs are hit, how a click
// switches the page and in what order the pages' layers come and go, and a
// whole page dragged from one library window onto another's tabs.
#include "app/DialogRefCount.h"
#include "app/SkinTable.h"
#include "editor/PageSelectLayer.h"
#include "framework/ui/HfcCtrlButtons.h"
#include "framework/ui/HfcCtrlPageButton.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcOle.h"
#include "library_window_fixture.h"
#include "model/BlockAccessor.h"
#include "model/Global.h"
#include "model/WindowEvents.h"

#include <platform/testing.h>

#include <cstring>
#include <thread>

namespace library_test {
namespace {

namespace input = platform::testing;
using input::MouseButton;

// Library-window fixture plus OLE and a block accessor, both needed for drags of whole pages.
class PageSelectTest : public LibraryWindowTest
{
protected:
    void SetUp() override
    {
        LibraryWindowTest::SetUp();
        // OLE has to be up before any drag begins.
        ASSERT_TRUE(HfcOleInitialize());
        // Installs the fixture's own accessor as the global instance that the drag and drop code
        // copies blocks through.
        CBlockAccessor::SetInstance(&blocks);
    }
    void TearDown() override
    {
        // DiscardDragScripts returns how many queued scripts never ran; any leftover means a drag
        // that was expected never started.
        EXPECT_EQ(input::DiscardDragScripts(), 0u);
        LibraryWindowTest::TearDown();
        // Cleared only after the base teardown, so windows closing there can still reach the
        // accessor; OLE goes down last of all.
        CBlockAccessor::SetInstance(nullptr);
        HfcOleUninitialize();
    }

    // Converts the page strip's layer coordinates to screen coordinates for the simulated real
    // mouse.
    static POINT ScreenPoint(CLibraryWindow& window, int x, int y)
    {
        POINT point{x, y};
        window.GetPageStrip()->LayerToScreen(point);
        return point;
    }
    static void ClickTab(CLibraryWindow& window, int tab)
    {
        // Tabs repeat every 77 pixels and tab 0's hit area spans x 24..91, so 50 + 77·tab stays
        // inside; tab 1 gives x 127, within 101..168.
        const POINT point = ScreenPoint(window, 50 + 77 * tab, 20);
        input::Click(MouseButton::Left, point.x, point.y);
        Pump();
    }
    // Presses on a tab of from and drags it 5 pixels; the drag then goes
    // to the tab of to and is dropped there.
    static void DragTab(CLibraryWindow& from, int tab, CLibraryWindow& to, int targetTab)
    {
        // The press is 10 pixels left of ClickTab's point but still inside the tab; tab 0 gives x
        // 40.
        const POINT press = ScreenPoint(from, 40 + 77 * tab, 20);
        // Queued before the press, so the script is waiting once the drag begins. It activates the
        // target, then moves onto the target tab and releases there.
        input::QueueDragScript([&to, targetTab] {
            to.Activate();
            const POINT drop = ScreenPoint(to, 50 + 77 * targetTab, 20);
            input::MoveMouse(drop.x, drop.y);
            input::ReleaseMouse(MouseButton::Left, drop.x, drop.y);
        });
        input::PressMouse(MouseButton::Left, press.x, press.y);
        input::MoveMouse(press.x + 5, press.y);
        Pump();
    }
    // Keeps only the four page layers, in the order the window's layer list holds them, so tests
    // can check both which pages are present and their stacking order.
    std::vector<CHfcWindowLayer*> PageLayersOf(CLibraryWindow& window)
    {
        std::vector<CHfcWindowLayer*> layers;
        const CHfcWindowLayer* pages[] = {window.GetProgramListLayer(), window.GetGlobalEditLayer(),
                                          window.GetGlobalPageLayer(), window.GetCcMapPageLayer()};
        for (CHfcWindowLayer* layer : window.GetLayers()) {
            if (std::find(std::begin(pages), std::end(pages), layer) != std::end(pages))
                layers.push_back(layer);
        }
        return layers;
    }

    // The instance that SetUp installs globally.
    CBlockAccessor blocks;
};

TEST_F(PageSelectTest, TabsAreHitStrictlyInsideTheirAreas)
{
    CLibraryWindow& window = NewWindow();
    const CHfcCtrlPageButton& tabs = *window.GetPageStrip()->GetTabs();
    struct Case
    {
        int x, y, tab;
    };
    // Each tab's edges are inside: x 24 and 91, and y 7 and 34, all hit tab 0. One pixel further
    // (23, 92, 6, 35) misses. The gap 92..100 hits nothing, tab 1 spans 101..168, and x 200 hits
    // no tab at all.
    const Case cases[] = {
        {24, 7, 0},   {91, 34, 0}, {23, 20, -1}, {92, 20, -1},  {50, 6, -1},   {50, 35, -1},
        {96, 20, -1}, {101, 7, 1}, {168, 34, 1}, {100, 20, -1}, {169, 20, -1}, {200, 20, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabs.HitTestTab(c.x, c.y), c.tab) << c.x << "," << c.y;
}

TEST_F(PageSelectTest, AClickSwitchesThePageInItsOrder)
{
    CLibraryWindow& window = NewWindow();
    // Emptied so that only menu changes caused by the clicks are recorded.
    shell->menuKinds.clear();
    ClickTab(window, 1);
    EXPECT_EQ(window.GetCurrentPage(), CLibraryWindow::kGlobalPage);
    EXPECT_EQ(window.GetWindowTitle(), "Untitled - Global");
    // The frame first, its two sub-pages over it.
    EXPECT_EQ(PageLayersOf(window),
              (std::vector<CHfcWindowLayer*>{window.GetGlobalEditLayer(), window.GetGlobalPageLayer(),
                                             window.GetCcMapPageLayer()}));
    for (CHfcWindowLayer* layer : PageLayersOf(window))
        EXPECT_TRUE(layer->IsVisible());
    EXPECT_FALSE(window.GetProgramListLayer()->IsVisible());
    // Exactly one menu change, to the global menu.
    EXPECT_EQ(shell->menuKinds, std::vector<int>{CEditorShell::kLibraryGlobalMenu});
    // The tab-state control and the tab control itself both follow the switch.
    EXPECT_EQ(window.GetPageStrip()->GetTabState()->GetValue(), 1);
    EXPECT_EQ(window.GetPageStrip()->GetTabs()->GetValue(), 1);

    // The current tab again changes nothing.
    ClickTab(window, 1);
    // Still one entry: clicking the current tab does not set the menu again.
    EXPECT_EQ(shell->menuKinds.size(), 1u);

    ClickTab(window, 0);
    EXPECT_EQ(window.GetCurrentPage(), CLibraryWindow::kProgramPage);
    // Going back leaves only the program list; the three global-page layers are removed from the
    // layer list, not just hidden.
    EXPECT_EQ(PageLayersOf(window), std::vector<CHfcWindowLayer*>{window.GetProgramListLayer()});
    EXPECT_EQ(window.GetWindowTitle(), "Untitled - Program");
    EXPECT_EQ(shell->menuKinds.back(), CEditorShell::kLibraryProgramMenu);
}

TEST_F(PageSelectTest, NoSwitchWhileADialogIsOpenAndOtherThreadsGoThroughTheWindowManager)
{
    CLibraryWindow& window = NewWindow();
    CPageSelectLayer& strip = *window.GetPageStrip();
    // While the dialog count is raised, SwitchPage does nothing: both the page and the tab state
    // stay at 0.
    RaiseDialogRefCount();
    strip.SwitchPage(1);
    EXPECT_EQ(window.GetCurrentPage(), 0);
    EXPECT_EQ(strip.GetTabState()->GetValue(), 0);
    LowerDialogRefCount();

    // A request from another thread does not switch at once. It is posted, and only the Pump on
    // the message thread carries it out.
    std::thread([&] { strip.RequestPageSwitch(1); }).join();
    EXPECT_EQ(window.GetCurrentPage(), 0) << "not before the message thread runs it";
    Pump();
    EXPECT_EQ(window.GetCurrentPage(), 1);
    // A request for page 2 leaves the window on page 1.
    strip.RequestPageSwitch(2);
    Pump();
    EXPECT_EQ(window.GetCurrentPage(), 1);
}

TEST_F(PageSelectTest, APageDraggedOntoAnotherLibraryReplacesItsData)
{
    CLibraryWindow& source = NewWindow();
    CLibraryWindow& target = NewWindow();
    // Naming the first and last programs, 0 and 199, shows that the whole bank came across.
    SetProgramRecordName((*source.GetLibraryData()->GetProgramBank())[0], "DRAGGED0");
    SetProgramRecordName((*source.GetLibraryData()->GetProgramBank())[199], "DRAGGED9");
    // The source must be active for the press to reach its strip.
    source.Activate();
    Pump();

    // The program tab is dropped on the target's global tab, and the target's programs are still
    // replaced: the page being dragged decides what is pasted, not the tab it lands on.
    DragTab(source, 0, target, 1);
    EXPECT_EQ(ProgramName(*target.GetLibraryData(), 0), "DRAGGED0");
    EXPECT_EQ(ProgramName(*target.GetLibraryData(), 199), "DRAGGED9");
    EXPECT_TRUE(target.IsModified());
    EXPECT_FALSE(source.IsModified());
    const auto replaced = TakePosts(kEventLibraryReplaced);
    ASSERT_EQ(replaced.size(), 1u);
    // The one broadcast names the target's window number, with -1 in the other two parameters.
    EXPECT_EQ(replaced[0].p1, target.GetWindowNumber());
    EXPECT_EQ(replaced[0].p2, -1);
    EXPECT_EQ(replaced[0].p3, -1);
    // When the drag ends, the source strip forgets its pressed tab and its dragging state.
    EXPECT_EQ(source.GetPageStrip()->GetPressedTab(), -1);
    EXPECT_FALSE(source.GetPageStrip()->IsDraggingPage());

    // The global page carries the global data.
    std::uint8_t* image = source.GetLibraryData()->GetGlobal()->GetData();
    // Flipping bits of the first byte makes the source's global image differ from the target's.
    image[0] ^= 0x5A;
    // Cleared so that the second drop has to set the modified flag again.
    target.SetModified(false);
    source.Activate();
    Pump();
    DragTab(source, 1, target, 0);
    // The whole global image is compared byte by byte.
    EXPECT_EQ(std::memcmp(target.GetLibraryData()->GetGlobal()->GetData(), image, CQ3917GlobalData::kImageSize), 0);
    EXPECT_TRUE(target.IsModified());
}

TEST_F(PageSelectTest, AStripRefusesThePageItIsDragging)
{
    CLibraryWindow& window = NewWindow();
    SetProgramRecordName((*window.GetLibraryData()->GetProgramBank())[0], "ORIGINAL");
    // Press and drop both happen on the same strip. The strip rejects the paste, and the release
    // does not count as a click on tab 1.
    DragTab(window, 0, window, 1);
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(TakePosts(kEventLibraryReplaced).empty());
    EXPECT_EQ(window.GetCurrentPage(), 0) << "a drag is no click";
}

TEST_F(PageSelectTest, ADropThatPastesNothingChangesNothing)
{
    CLibraryWindow& window = NewWindow();
    CPageSelectLayer& strip = *window.GetPageStrip();
    CHfcControl* tabs = strip.GetTabs();
    const auto before = ProgramName(*window.GetLibraryData(), 0);

    // A program-set item whose header names another kind, one of the wrong
    // size, and an item in a format the tabs do not take.
    CBlockData wrongKind;
    // A real program set whose 4 bytes at offset 16 of the header are overwritten with kind 2.
    CBlockAccessor::CopyBlock(0, wrongKind, *window.GetLibraryData(), kBlockProgSet, 0, 0);
    std::memcpy(wrongKind.GetData() + 16, "\x02\0\0\0", 4);
    CBlockData shortBank;
    // A valid header with the program-set marker, followed by a single byte of data.
    shortBank.WriteHeader(kBlockProgSet, 0, 0, 0, GetBlockMarker(kBlockProgSet));
    shortBank.Append("x", 1);
    CBlockData program;
    CBlockAccessor::CopyBlock(0, program, *window.GetLibraryData(), kBlockProgram, 0, 0);
    struct Case
    {
        const char* name;
        const CBlockData& block;
        std::uint32_t kind;
        int effect;
    };
    // Program-set items get effect 2 on entry because only their format is checked then; their
    // contents are checked only at the drop, which then takes nothing. A single program's format
    // is refused from the start with 0.
    const Case cases[] = {
        {"wrong kind", wrongKind, kBlockProgSet, 2},
        {"short bank", shortBank, kBlockProgSet, 2},
        {"a program", program, kBlockProgram, 0},
    };
    for (const Case& c : cases) {
        CHfcDragData data;
        // Each case gets its own drag, begun and ended inside the loop.
        data.Begin(1, 1);
        data.AddItem(CBlockAccessor::GetBlockFormat(c.kind), c.block.GetData(),
                     static_cast<std::uint32_t>(c.block.GetSize()), -1);
        int effect = -1;
        strip.OnControlDragEnter(tabs, &data, 30, 10, 0, &effect);
        EXPECT_EQ(effect, c.effect) << c.name;
        strip.OnControlDrop(tabs, &data, 30, 10, 0, &effect);
        EXPECT_FALSE(window.IsModified()) << c.name;
        EXPECT_TRUE(TakePosts(kEventLibraryReplaced).empty()) << c.name;
        EXPECT_EQ(ProgramName(*window.GetLibraryData(), 0), before) << c.name;
        // Between the tabs nothing is taken.
        strip.OnControlDragOver(tabs, &data, 73, 10, 0, &effect);
        EXPECT_EQ(effect, 0) << c.name;
        data.End();
    }
}

TEST_F(PageSelectTest, TheStripInEachTheme)
{
    // Themes 0, 1 and 2. Theme 1 is drawn on the global page, so the other tab state appears in at
    // least one picture.
    for (int theme = 0; theme < 3; ++theme) {
        SetColourTheme(theme);
        CLibraryWindow& window = NewWindow();
        window.GetPageStrip()->SwitchPage(theme == 1 ? 1 : 0);
        // RefreshView and a Tick together get the strip drawn before it is cropped.
        window.GetPageStrip()->RefreshView();
        shell->Tick();
        CPageSelectLayer& strip = *window.GetPageStrip();
        SaveCrop(strip, {0, 0, 400, 37}, "page_strip_tabs_theme_" + std::to_string(theme));
        SaveCrop(strip, {780, 0, 982, 37}, "page_strip_logo_theme_" + std::to_string(theme));
        // Background everywhere, the logo's pixels over it.
        EXPECT_EQ(Pixel(strip, 2, 2) >> 24, 0xFFu);
        EXPECT_EQ(Pixel(strip, 981, 36) >> 24, 0xFFu);
        // Each window is torn down before the next theme, and the theme is reset to 0 afterwards
        // for the tests that follow.
        window.Destroy();
        Pump();
    }
    SetColourTheme(0);
}

}  // namespace
}  // namespace library_test
