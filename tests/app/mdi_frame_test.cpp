// The main window: its placement memory, the save questions on closing, and
// files dropped on it from the desktop.
#include "app_main_fixture.h"
#include "engine_ticks.h"

#include "app/CustomMenu.h"

#include <platform/testing.h>

#include <fstream>

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Frame returns the main window's handle. QuitPosted looks for WM_QUIT without taking it, so the
// queue stays unchanged for later pumping.
class MdiFrameTest : public AppMainTest
{
protected:
    HWND Frame() { return app->GetFrame()->GetHandle(); }
    bool QuitPosted()
    {
        MSG quit{};
        return PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }
};

// The placement holds the normal window's screen position and its client size, not its outer size.
// The same values appear in Settings.
TEST_F(MdiFrameTest, OnlyTheNormalStateIsRemembered)
{
    ASSERT_TRUE(Start());
    MoveWindow(Frame(), 50, 60, 700, 500, TRUE);
    Pump();
    RECT client{};
    GetClientRect(Frame(), &client);
    // The size comes from GetClientRect, so it is smaller than the 700 by 500 given to MoveWindow
    // by the frame's borders and menu.
    const CMdiFrameWindow::Placement normal{50, 60, static_cast<int>(client.right), static_cast<int>(client.bottom)};
    EXPECT_EQ(app->GetFrame()->GetPlacement(), normal) << "screen position and client size";
    EXPECT_EQ(app->Settings().mainWindowX, 50);
    EXPECT_EQ(app->Settings().mainWindowHeight, client.bottom);

    // While maximised or minimised, moves and size changes are not recorded, so the last normal
    // placement stays.
    ShowWindow(Frame(), SW_MAXIMIZE);
    Pump();
    MoveWindow(Frame(), 5, 5, 900, 700, TRUE);
    Pump();
    EXPECT_EQ(app->GetFrame()->GetPlacement(), normal) << "moving or sizing a maximised window keeps the place";
    ShowWindow(Frame(), SW_MINIMIZE);
    Pump();
    EXPECT_EQ(app->GetFrame()->GetPlacement(), normal);
}

// Only the first and third of the three library windows are modified, so only those two are asked
// about, in list order. Answering Cancel on the third stops the close: the frame and all three
// windows stay.
TEST_F(MdiFrameTest, ClosingAsksForEachModifiedLibraryWindowAndCancelKeepsEverything)
{
    ASSERT_TRUE(Start());
    app->NewLibraryWindow(false);
    app->NewLibraryWindow(false);
    Library(0)->modified = true;
    Library(2)->modified = true;
    Log().clear();
    // Answers are used in the order the boxes appear: No for library1, then Cancel for library3.
    platform::testing::QueueMessageBoxAnswers({IDNO, IDCANCEL});
    SendMessageA(Frame(), WM_CLOSE, 0, 0);
    Pump();
    const auto boxes = platform::testing::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "the unmodified window is not asked about";
    EXPECT_NE(boxes[0].text.find("library1"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("library3"), std::string::npos);
    EXPECT_TRUE(IsWindow(Frame())) << "the program goes on";
    EXPECT_EQ(app->GetFrame()->GetLibraryWindowCount(), 3);
    EXPECT_TRUE(Log().empty()) << "nothing saved";
}

// Libraries may share a name: each is brought forward before its question,
// so the user sees which one the answer goes to.
TEST_F(MdiFrameTest, EachModifiedLibraryIsInFrontWhileItsQuestionIsAsked)
{
    ASSERT_TRUE(Start());
    app->NewLibraryWindow(false);
    app->NewLibraryWindow(false);
    Library(0)->modified = true;
    Library(1)->modified = true;
    ASSERT_EQ(app->GetFrame()->GetActiveChild(), Library(2)) << "the last one opened is in front";
    // The questions are real boxes, answered No from a tick once each shows.
    std::vector<CHfcWindow*> inFront;
    // Runs repeatedly from the dispatch engine and does nothing until the active window has a No
    // button, meaning a question box is up. It then records which library window is in front and
    // clicks No.
    const CEngineTicks answerer(*app->GetDispatchEngine(), 20, [&] {
        HWND box = GetActiveWindow();
        HWND no = GetDlgItem(box, IDNO);
        if (no == nullptr)
            return;
        inFront.push_back(app->GetFrame()->GetActiveChild());
        SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), reinterpret_cast<LPARAM>(no));
    });
    // Both questions are answered No, so nothing is saved and the frame is destroyed.
    EXPECT_EQ(Command(kCommandExit), 0);
    Pump();
    // Library 2 was in front before Exit, yet libraries 0 and 1 each come forward for their own
    // question.
    EXPECT_EQ(inFront, (std::vector<CHfcWindow*>{Library(0), Library(1)}));
    EXPECT_FALSE(IsWindow(Frame()));
}

// Answering Yes for library1 calls SaveAllData, which fails through saveResult. The walk stops
// there: library2 is never asked about, and CloseAllLibraryWindows returns false.
TEST_F(MdiFrameTest, AFailedSaveStopsTheWalk)
{
    ASSERT_TRUE(Start());
    app->NewLibraryWindow(false);
    Library(0)->modified = true;
    Library(0)->saveResult = false;
    Library(1)->modified = true;
    Log().clear();
    platform::testing::QueueMessageBoxAnswers({IDYES, IDYES});
    EXPECT_FALSE(app->GetFrame()->CloseAllLibraryWindows());
    EXPECT_EQ(platform::testing::TakeShownMessageBoxes().size(), 1u);
    EXPECT_EQ(Log(), std::vector<std::string>{"library1:SaveAllData"});
}

// Yes saves library1 and No skips library2. The frame's own close does not ask again, so there are
// exactly two boxes, and then WM_QUIT is posted.
TEST_F(MdiFrameTest, FileExitAsksOnceSavesWhatTheUserSaysAndEndsTheLoop)
{
    ASSERT_TRUE(Start());
    app->NewLibraryWindow(false);
    Library(0)->modified = true;
    Library(1)->modified = true;
    Log().clear();
    platform::testing::QueueMessageBoxAnswers({IDYES, IDNO});
    EXPECT_EQ(Command(kCommandExit), 0);
    Pump();
    EXPECT_EQ(platform::testing::TakeShownMessageBoxes().size(), 2u) << "one question per window, once";
    EXPECT_EQ(Log(), std::vector<std::string>{"library1:SaveAllData"});
    EXPECT_FALSE(IsWindow(Frame()));
    EXPECT_TRUE(QuitPosted());
}

// With ReceiveOnStartup set, the first library window starts out receiving, and drops are ignored
// until receiveEnded. Afterwards only good.all opens: other.all differs from it in the eighth
// byte, and tiny.all is shorter than eight bytes.
TEST_F(MdiFrameTest, DroppedFilesOpenOnlyOnceTheFirstLibraryWindowIsReadyAndOnlyWithTheMagic)
{
    Preset("ReceiveOnStartup", 1);
    ASSERT_TRUE(Start());
    const fs::path folder = registry / "drops";
    fs::create_directories(folder);
    std::ofstream(folder / "good.all", std::ios::binary) << "47300AlD rest";
    std::ofstream(folder / "other.all", std::ios::binary) << "47300AlX rest";
    std::ofstream(folder / "tiny.all", std::ios::binary) << "4730";
    const std::vector<std::string> files = {(folder / "good.all").string(), (folder / "other.all").string(),
                                            (folder / "tiny.all").string()};
    RECT frame{};
    GetWindowRect(Frame(), &frame);
    Log().clear();
    // The drop becomes a posted message, which the next pass takes.
    platform::testing::DropFiles(files, frame.left + 100, frame.top + 100);
    Pump();
    Pump();
    EXPECT_TRUE(Log().empty()) << "the first library window is still receiving";

    // Receiving ends, so the same drop is now handled.
    Library(0)->receiveEnded();
    platform::testing::DropFiles(files, frame.left + 100, frame.top + 100);
    Pump();
    Pump();
    // The opened file gets a new window, library2, which is made, given the file name without its
    // folder, and shown.
    EXPECT_EQ(Log(), (std::vector<std::string>{"library2:made", "library2:OpenAllDataFile good.all", "library2:Show"}));
}

// A path longer than 300 characters and a name made of non-ASCII bytes both open. Each gets its
// own new window in drop order.
TEST_F(MdiFrameTest, DroppedFilesOpenWhateverTheirNameAndHoweverLongTheirPath)
{
    ASSERT_TRUE(Start());
    fs::path deep = registry / "drops";
    // Adds folders until the path exceeds 300 characters, which is longer than the 260-character
    // MAX_PATH.
    while (deep.string().size() <= 300)
        deep /= "a-folder-on-a-long-way-down";
    fs::create_directories(deep);
    std::ofstream(deep / "long.all", std::ios::binary) << "47300AlD";
    std::ofstream(registry / "drops" / "\xFF\xFE.all", std::ios::binary) << "47300AlD";
    RECT frame{};
    GetWindowRect(Frame(), &frame);
    Log().clear();
    platform::testing::DropFiles({(deep / "long.all").string(), (registry / "drops" / "\xFF\xFE.all").string()},
                                 frame.left + 100, frame.top + 100);
    Pump();
    Pump();
    EXPECT_EQ(Log(), (std::vector<std::string>{"library2:made", "library2:OpenAllDataFile long.all", "library2:Show",
                                               "library3:made", "library3:OpenAllDataFile \xEF\x9F\xBF\xEF\x9F\xBE.all",
                                               "library3:Show"}));
}

// The menu is forced to another kind, 15. Activating the frame then sets it back to the active
// library window's menu, which for page 0 is kLibraryProgramMenu.
TEST_F(MdiFrameTest, ActivatingTheFrameSetsTheActiveWindowsMenuAgain)
{
    ASSERT_TRUE(Start());
    Library(0)->SetLibraryPage(0);
    app->ApplyMenuKind(15);
    app->GetFrame()->OnActivate();
    EXPECT_EQ(app->GetCustomMenu()->GetKind(), CEditorShell::kLibraryProgramMenu);
}

// Removing the middle window shifts the later ones down. Any index outside 0 to count - 1,
// including -1, gives nullptr.
TEST_F(MdiFrameTest, TheLibraryWindowListKeepsItsOrderWhenOneLeaves)
{
    ASSERT_TRUE(Start());
    app->NewLibraryWindow(false);
    app->NewLibraryWindow(false);
    CMdiFrameWindow& frame = *app->GetFrame();
    frame.RemoveChildWindow(Library(1));
    ASSERT_EQ(frame.GetLibraryWindowCount(), 2);
    EXPECT_EQ(frame.GetLibraryWindow(0), Library(0));
    EXPECT_EQ(frame.GetLibraryWindow(1), Library(2));
    EXPECT_EQ(frame.GetLibraryWindow(2), nullptr);
    EXPECT_EQ(frame.GetLibraryWindow(-1), nullptr);
    frame.AddLibraryWindow(Library(1));
}

}  // namespace
}  // namespace app_test
