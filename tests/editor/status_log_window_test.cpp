// The status log window: its page, the newest nine lines oldest first, the
// lamp that dims over sixteen ticks, its moves and its closing, and
// Japanese lines in every theme.
#include "tool_window_fixture.h"

#include "app/SkinTable.h"
#include "editor/StatusLogWindow.h"
#include "framework/services/LogPrintf.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlCharStaticText.h"
#include "framework/ui/HfcMouse.h"
#include "support/CropPng.h"

#include <platform/display.h>

#include <cstring>

namespace editor_test {
namespace {

// Fixture that adds two helpers on top of ToolWindowTest: one opens the log window at a position,
// the other reads back the text of every line on its page.
class StatusLogWindowTest : public ToolWindowTest
{
protected:
    // Creates the log through the tool factory at the given point, shows it and returns it cast to
    // CStatusLogWindow, so tests can reach its layer directly.
    CStatusLogWindow* Open(int x = 30, int y = 40)
    {
        auto* window = static_cast<CStatusLogWindow*>(tools->CreateStatusLogWindow(At(x, y)));
        ShowWindow(window);
        return window;
    }
    // Collects the text of all kLines line controls from top to bottom, so a whole page can be
    // compared in one assertion; rows with no text come back as empty strings.
    std::vector<std::string> Lines(CStatusLogWindow& window)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < CStatusLogLayer::kLines; ++i)
            lines.push_back(Text(window.GetLayer()->GetLine(i)));
        return lines;
    }
    static std::string Stamped(int number) { return "09:59:07  line " + std::to_string(number); }
};

TEST_F(StatusLogWindowTest, IsALogPageOfSixHundredBy178ThatNewerWindowsComeAbove)
{
    // Read before opening, because the new window should take the number after the one the window
    // manager reports now.
    const int number = shell->windowManager.TakeWindowNumber() + 1;
    CStatusLogWindow* window = Open(30, 40);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetKind(), CBaseWindow::kStatusLogWindow);
    EXPECT_EQ(window->GetDocumentId(), number) << "the window manager's next number";
    EXPECT_EQ(window->GetWindowTitle(), "Log");
    const SIZE client = ClientSize(*window);
    EXPECT_EQ(client.cx, 600);
    EXPECT_EQ(client.cy, 178);
    ASSERT_NE(window->GetLayer(), nullptr);
    EXPECT_EQ(window->GetLayer()->GetRect(), (RECT{0, 0, 600, 178}));
    // Each row starts at x 19 and y 65 plus 10 per row, is 9 pixels high, and is 92 six-pixel
    // cells wide. The third row (i 2) therefore spans 19..571 across and 85..94 down.
    for (int i = 0; i < CStatusLogLayer::kLines; ++i)
        EXPECT_EQ(window->GetLayer()->GetLine(i)->GetRect(), (RECT{19, 65 + 10 * i, 19 + 92 * 6, 74 + 10 * i}))
            << "92 characters from line " << i + 1;

    // Opening a second tool window afterwards checks stacking: the newer window must become the
    // MDI client's top child.
    CBaseWindow* version = tools->CreateVersionWindow(At(0, 0));
    ShowWindow(version);
    EXPECT_EQ(GetTopWindow(frame.GetMdiClient()), version->GetHandle()) << "though the Log asks to stay on top";
}

TEST_F(StatusLogWindowTest, ShowsTheNewestNineLinesOldestFirstAndLeavesTheRestAsTheyWere)
{
    // Each case gives how many lines are logged, the number of the line expected in the top row,
    // and how many of the nine rows get text.
    struct Case
    {
        int added;
        int first;  // number of the line at the top
        int shown;
    };
    // With 51 lines only the newest nine show, so the top row holds 51 - 9 + 1 = 43 and the last
    // holds 51. With 3 lines, rows 1-3 are filled and six stay blank.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 1, 3}, Case{9, 1, 9}, Case{51, 43, 9}}) {
        SCOPED_TRACE(c.added);
        // Clearing the log and opening a fresh window for each case keeps lines from an earlier
        // case out of the expected rows.
        log->Clear();
        CStatusLogWindow* window = Open();
        // One tick draws the window before anything is logged, so the empty state is checked on a
        // page that has been drawn.
        Tick();
        EXPECT_EQ(Lines(*window), std::vector<std::string>(9, "")) << "an empty log shows nothing";
        for (int i = 1; i <= c.added; ++i)
            LogPrintf("line %d", i);
        // Pumping lets the queued log notifications reach the window before its rows are read.
        Pump();
        std::vector<std::string> expected(9, "");
        for (int i = 0; i < c.shown; ++i)
            expected[static_cast<std::size_t>(i)] = Stamped(c.first + i);
        EXPECT_EQ(Lines(*window), expected);
        // Each case closes its own window, so the next Open starts from a new page.
        ASSERT_TRUE(window->CloseWindow(false));
        Pump();
    }
}

TEST_F(StatusLogWindowTest, FewerLinesThanBeforeOverwriteOnlyTheTopOnesAndLongLinesAreCutAt92)
{
    CStatusLogWindow* window = Open();
    Tick();
    for (int i = 1; i <= 5; ++i)
        LogPrintf("line %d", i);
    Pump();
    log->Clear();
    // 200 characters plus the ten-character stamp go far past the 92-cell row.
    LogPrintf("%s", std::string(200, 'x').c_str());
    Pump();
    const std::vector<std::string> lines = Lines(*window);
    // 92 cells minus the ten of "09:59:07  " leaves room for 82 x characters.
    EXPECT_EQ(lines[0], "09:59:07  " + std::string(82, 'x')) << "92 characters of the stamped line";
    EXPECT_EQ(lines[1], Stamped(2)) << "lines below the new ones stay as they were";
    EXPECT_EQ(lines[4], Stamped(5));
}

TEST_F(StatusLogWindowTest, TheLampLightsAtANewLineAndIsDarkAgainAfterSixteenTicks)
{
    CStatusLogWindow* window = Open();
    Tick();
    // Opening plus the first tick sets the lamp to its full value of 16, even though no line has
    // been logged yet.
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 16) << "the first drawing lights it too";
    // Sixteen ticks take the lamp from 16 to 0, one step per tick.
    Tick(16);
    ASSERT_EQ(window->GetLayer()->GetLampValue(), 0);
    LogPrintf("received");
    Pump();
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 16);
    // Fifteen ticks after a new line leave 16 - 15 = 1. The next tick reaches 0, and further ticks
    // keep it at 0 rather than going below.
    Tick(15);
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 1);
    Tick();
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 0);
    Tick();
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 0) << "stays dark";
    LogPrintf("again");
    Pump();
    // A new line relights the lamp to 16, so four ticks later it reads 16 - 4 = 12.
    Tick(4);
    EXPECT_EQ(window->GetLayer()->GetLampValue(), 12);
}

TEST_F(StatusLogWindowTest, TicksRedrawUnderTheDrawingSemaphore)
{
    Open();
    // Cleared after Open, so only what the following tick records is compared.
    shell->semaphoreOrder.clear();
    Tick();
    EXPECT_EQ(shell->semaphoreOrder, std::vector<std::string>{"Semaphore"});
}

TEST_F(StatusLogWindowTest, AMoveReportsThePositionInTheFramesClientArea)
{
    CStatusLogWindow* window = Open(30, 40);
    // Clearing the moves recorded while opening leaves only the reports from this move.
    owner.moves.clear();
    RECT outer{};
    ASSERT_TRUE(window->GetWindowRect(outer));
    // Keeps the window's outer size and changes only its position, given in the frame's client
    // coordinates.
    ASSERT_TRUE(MoveWindow(window->GetHandle(), 120, 90, outer.right - outer.left, outer.bottom - outer.top, TRUE));
    Pump();
    // The last report is checked because one move may be reported more than once.
    ASSERT_FALSE(owner.moves.empty());
    EXPECT_EQ(owner.moves.back().window, window);
    EXPECT_EQ(owner.moves.back().x, 120);
    EXPECT_EQ(owner.moves.back().y, 90);
}

TEST_F(StatusLogWindowTest, ClosingIsRefusedWhileALineHoldsTheMouseThenTellsTheOwnerOnce)
{
    CStatusLogWindow* window = Open();
    // The const_cast is there because the layer hands out lines as const, while SetCapture takes a
    // mutable control.
    auto* line = const_cast<CHfcCtrlCharStaticText*>(window->GetLayer()->GetLine(0));
    CHfcMouse::GetInstance()->SetCapture(line, window);
    // While a line holds the mouse capture, CloseWindow returns false and the owner hears nothing.
    EXPECT_FALSE(window->CloseWindow(false));
    EXPECT_TRUE(owner.closed.empty());
    CHfcMouse::GetInstance()->ReleaseCapture();
    ASSERT_TRUE(window->CloseWindow(false));
    Pump();
    EXPECT_EQ(owner.closed, std::vector<CBaseWindow*>{window}) << "once, though the layers went too";
    // A line logged after closing must not reach the closed window; the window count below still
    // shows one.
    LogPrintf("after closing");
    Pump();
    // The closed window is still counted until the next creation deletes it, so opening the
    // Version window leaves the count at one.
    EXPECT_EQ(tools->GetWindowCount(), 1);
    tools->CreateVersionWindow(At(0, 0));
    EXPECT_EQ(tools->GetWindowCount(), 1) << "the closed window was deleted at the next opening";
}

TEST_F(StatusLogWindowTest, AWindowTheFrameTakesDownIsForgottenToo)
{
    CStatusLogWindow* window = Open();
    // Destroy skips CloseWindow, as when the frame tears the window down, yet the owner must still
    // get exactly one close report.
    window->Destroy();
    Pump();
    EXPECT_EQ(owner.closed, std::vector<CBaseWindow*>{window});
}

TEST_F(StatusLogWindowTest, LooksRightInEveryTheme)
{
    // Each of the three themes gets a cleared log and its own window, so every reference image
    // shows the same three lines.
    for (int theme = 0; theme < 3; ++theme) {
        SetColourTheme(theme);
        log->Clear();
        CStatusLogWindow* window = Open();
        LogPrintf("Receive All Data: program 1 to 200 ... done");
        LogPrintf("File saved: /home/user/Library/Sounds.vq700z_all");
        // A line longer than a row checks that the cut looks right in the picture as well as in
        // the text.
        LogPrintf("%s", std::string(120, 'W').c_str());
        Tick();
        EXPECT_TRUE(MatchesReference(*window, "status_log_theme" + std::to_string(theme)));
        ASSERT_TRUE(window->CloseWindow(false));
        Pump();
    }
}

// The line, and a long one cut at 92 cells: stamp, then 41 kanji.
TEST_F(StatusLogWindowTest, JapaneseLinesShowEveryCharacterInEveryThemeAndAreCutBetweenCharacters)
{
    // A line of multibyte characters followed by an ASCII path; the test expects it to fit whole
    // on its row.
    const std::string refusal = "\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x82\x92\xE4\xBF\x9D\xE6\x8C\x81\xE3\x81\xA7\xE3\x81\x8D"
                                "\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93: /home/user/.config";
    std::string kanji;
    // Sixty copies of one three-byte character, which is more than a row can hold.
    for (int i = 0; i < 60; ++i)
        kanji += "\xE9\x9F\xB3";  // sound
    for (int theme = 0; theme < 3; ++theme) {
        SCOPED_TRACE(theme);
        SetColourTheme(theme);
        log->Clear();
        CStatusLogWindow* window = Open();
        LogPrintf("%s", refusal.c_str());
        LogPrintf("%s", kanji.c_str());
        Tick();
        const std::vector<std::string> lines = Lines(*window);
        EXPECT_EQ(lines[0], "09:59:07  " + refusal);
        // Each of these characters takes two cells, so 41 of them use 82 cells after the 10-cell
        // stamp and fill all 92. A 42nd would need 94, so the text ends at byte 41 * 3 and no
        // character is split.
        EXPECT_EQ(lines[1], "09:59:07  " + kanji.substr(0, 41 * 3)) << "92 cells, no character cut in two";

        // The page is compared against the theme's plain background bitmap: any pixel that differs
        // from the background counts as ink.
        CHfcWindowLayer& page = *window->GetMainLayer();
        CHfcBmp plain;
        ASSERT_TRUE(plain.LoadPngResource(ThemedBitmapName("BG_StatusLog", theme).c_str()));
        const BYTE* bits = plain.LockBits();
        // Reads one 32-bit pixel of the locked background at (x, y), stepping rows by the stride
        // and columns by four bytes.
        auto behind = [&](int x, int y) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, bits + y * plain.GetStride() + x * 4, 4);
            return pixel;
        };
        // Each character's two cells, after the ten of the stamp: the
        // refusal's ten, then the long line's 41.
        for (int line = 0; line < 2; ++line) {
            for (int k = 0; k < (line == 0 ? 10 : 41); ++k) {
                // A character's box starts at cell 10 + 2k of its row, at 6 pixels per cell.
                // Character 0 therefore starts at 19 + 60 = 79 and is 12 pixels wide and 9 high.
                const int left = 19 + (10 + 2 * k) * 6;
                const int top = 65 + 10 * line;
                int ink = 0;
                for (int y = top; y < top + 9; ++y)
                    for (int x = left; x < left + 12; ++x)
                        ink += Pixel(page, x, y) != behind(x, y) ? 1 : 0;
                // At least ten differing pixels in the 12 by 9 box count as the character having
                // been drawn.
                EXPECT_GE(ink, 10) << "line " << line << ", kanji " << k;
            }
        }
        // Unlocked only after the loops, because the behind lambda reads through the locked
        // pointer.
        plain.UnlockBits();
        // Saves the drawn page as a PNG to look at; nothing is compared against it.
        WriteCropPng("screenshots/status_log_japanese_theme" + std::to_string(theme) + ".png", page.GetWidth(),
                     page.GetHeight(), 2, [&](int x, int y) { return Pixel(page, x, y); });
        ASSERT_TRUE(window->CloseWindow(false));
        Pump();
    }
}

}  // namespace
}  // namespace editor_test
