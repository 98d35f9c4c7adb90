// Message boxes: the project's style byte chooses buttons and icon, every
// box comes to the foreground and is counted open while shown, and the
// answers fold into 1 OK, 2 Yes, 3 No and 0 for anything else.
#include "app/DialogRefCount.h"
#include "app/MessageBoxes.h"
#include "dialog_fixture.h"
#include "framework/ui/HfcAppBase.h"
#include "framework/ui/HfcWindow.h"

namespace {

using platform::testing::QueueMessageBoxAnswers;
using platform::testing::TakeShownMessageBoxes;

class MessageBoxesTest : public DialogTest
{};

// The low nibble 0x3, 0xC or 0xD picks OK/Cancel, Yes/No or Yes/No/Cancel, and any other low
// nibble gives OK. The high nibble adds an icon only when it is exactly 0x2, 0x4 or 0x8, so 0x30
// and 0xF0 get none.
TEST_F(MessageBoxesTest, TheStyleByteChoosesButtonsAndIcon)
{
    struct Case
    {
        int style;
        UINT buttons;
        UINT icon;
    };
    const Case cases[] = {
        {0x03, MB_OKCANCEL, 0},
        {0x0C, MB_YESNO, 0},
        {0x0D, MB_YESNOCANCEL, 0},
        {0x00, MB_OK, 0},
        {0x01, MB_OK, 0},  // the platform's own codes mean nothing here
        {0x04, MB_OK, 0},
        {0x0F, MB_OK, 0},
        {0x20, MB_OK, MB_ICONHAND},
        {0x43, MB_OKCANCEL, MB_ICONINFORMATION},
        {0x8D, MB_YESNOCANCEL, MB_ICONEXCLAMATION},
        {0x82, MB_OK, MB_ICONEXCLAMATION},
        {0x12, MB_OK, 0},
        {0x30, MB_OK, 0},
        {0xF0, MB_OK, 0},
    };
    for (const Case& c : cases) {
        // One answer is queued for each box, so every case is answered and recorded on its own.
        QueueMessageBoxAnswers({IDOK});
        ShowAppMessageBox(c.style, "Caption", "Text");
        const auto shown = TakeShownMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].type & MB_TYPEMASK, c.buttons) << std::hex << c.style;
        EXPECT_EQ(shown[0].type & MB_ICONMASK, c.icon) << std::hex << c.style;
        // Every style brings the box to the foreground.
        EXPECT_NE(shown[0].type & MB_SETFOREGROUND, 0u) << std::hex << c.style;
        EXPECT_EQ(shown[0].caption, "Caption");
        EXPECT_EQ(shown[0].text, "Text");
    }
}

// Only IDOK, IDYES and IDNO keep codes of their own. Cancel, 0 and Abort all fold into
// kAnswerOther.
TEST_F(MessageBoxesTest, AnswersFoldIntoTheCommonCodes)
{
    const std::pair<int, int> cases[] = {
        {IDOK, kAnswerOk},        {IDYES, kAnswerYes}, {IDNO, kAnswerNo},
        {IDCANCEL, kAnswerOther}, {0, kAnswerOther},   {IDABORT, kAnswerOther},
    };
    for (auto [result, answer] : cases) {
        QueueMessageBoxAnswers({result});
        EXPECT_EQ(ShowAppMessageBox(0x8D, "c", "t"), answer) << result;
    }
}

// The question box is Yes/No/Cancel with an exclamation icon. A notice box adds the exclamation
// only when its flag is true. The simple box is plain OK.
TEST_F(MessageBoxesTest, TheHelpersUseTheirFixedStyles)
{
    QueueMessageBoxAnswers({IDYES, IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(ShowQuestionBox("q", "question"), kAnswerYes);
    EXPECT_EQ(ShowNoticeBox("n", "warning", true), kAnswerOk);
    EXPECT_EQ(ShowNoticeBox("n", "notice", false), kAnswerOk);
    EXPECT_EQ(ShowSimpleMessageBox("s", "simple"), kAnswerOk);
    const std::string longText(2000, 'x');
    EXPECT_EQ(ShowFormattedMessageBox("f", "%s #%d %s", "Program", 12, longText.c_str()), kAnswerOk);
    const auto shown = TakeShownMessageBoxes();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(shown[1].type & (MB_TYPEMASK | MB_ICONMASK), MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(shown[2].type & (MB_TYPEMASK | MB_ICONMASK), MB_OK);
    EXPECT_EQ(shown[3].type & (MB_TYPEMASK | MB_ICONMASK), MB_OK);
    // "Program #12 " is 12 characters, so 1023 - 12 x's fit before the cut.
    EXPECT_EQ(shown[4].text, "Program #12 " + std::string(1023 - 12, 'x')) << "cut to 1,023 characters";
}

// The name is quoted at the front of a fixed sentence, under the caption "Confirm".
TEST_F(MessageBoxesTest, TheSavePromptReadsBeforeNameAfter)
{
    QueueMessageBoxAnswers({IDNO});
    EXPECT_EQ(ConfirmSaveChanges("abc"), kAnswerNo);
    const auto shown = TakeShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Confirm");
    EXPECT_EQ(shown[0].text, "\"abc\" has changed. Do you save this file?");
    EXPECT_EQ(shown[0].type & (MB_TYPEMASK | MB_ICONMASK), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
}

// The process's application object: the first one made in this run, which
// may belong to another test, else one kept for the rest of the run.
CHfcAppBase& BoxesApplication()
{
    // The static object lives until the process ends, so every later call in the run gets the same
    // fallback.
    static CHfcApp app;
    CHfcAppBase* current = CHfcAppBase::GetApp();
    return current != nullptr ? *current : app;
}

// With no main window, a box has no owner. Once SetMainWindow names one, boxes are owned by its
// handle.
TEST_F(MessageBoxesTest, BoxesAreOwnedByTheMainWindowOnceThereIsOne)
{
    QueueMessageBoxAnswers({IDOK, IDOK});
    ShowSimpleMessageBox("before", "no main window");
    CHfcWindow main;
    ASSERT_TRUE(main.Create("main", 50, 50, 300, 200, 0, nullptr, nullptr));
    BoxesApplication().SetMainWindow(&main);
    ShowAppMessageBox(0x40, "after", "owned");
    // The main window is unset again before main is destroyed.
    BoxesApplication().SetMainWindow(nullptr);
    const auto shown = TakeShownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_EQ(shown[1].owner, main.GetHandle());
    main.Destroy();
}

// -1 shows that the timer never ran.
int g_countWhileShown = -1;

// Runs inside the box's message loop. Killing the timer first makes it run only once. It records
// the open-dialog count while the box is up, then closes the active window, which is the box.
void CALLBACK CloseTheBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_countWhileShown = GetDialogRefCount();
    PostMessageA(GetActiveWindow(), WM_CLOSE, 0, 0);
}

// A real box, closed with its close box: counted while up, 0 afterwards.
TEST_F(MessageBoxesTest, AShownBoxCountsAsOpenAndItsCloseBoxAnswers0)
{
    g_countWhileShown = -1;
    // A thread timer with no window, due after 1 ms. It fires from the message loop the box runs.
    SetTimer(nullptr, 0, 1, CloseTheBox);
    // Closing the box has the same result as Cancel, which folds to kAnswerOther, and the count is
    // back to 0 afterwards.
    EXPECT_EQ(ShowQuestionBox("Confirm", "Save?"), kAnswerOther);
    EXPECT_EQ(g_countWhileShown, 1);
    EXPECT_EQ(GetDialogRefCount(), 0);
}

}  // namespace
