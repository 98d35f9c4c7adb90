// The buttons of an MDI child's caption: each shows its own glyph, and the
// button that would undo a maximised or minimised state shows restore. A
// title too long for the room before them ends with an ellipsis.
#include "display_mdi_fixture.h"
#include "ink_runs.h"
#include "platform/src/gdi/text_layout.h"
#include "platform/src/utf16.h"

#include <algorithm>
#include <climits>
#include <string>

namespace display_test {
namespace {

using platform::testing::PixelAt;

// Caption, system menu and both maximise and minimise boxes, so the caption has all three buttons
// that the tests hit-test and read.
constexpr DWORD kBoxedChild =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;

// A glyph as rows of '#' for ink and '.' for face, cut to the ink.
using Shape = std::vector<std::string>;

// Each shape is compared pixel for pixel with what Glyph reads, so any change to how a glyph is
// drawn must be mirrored in these rows.
const Shape kCross = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
const Shape kWindow = {"########", "########", "#......#", "#......#", "#......#", "#......#", "########"};
const Shape kBar = {"########", "########"};
// The restore glyph. The cases below expect it on the maximise button of a maximised child and on
// the minimise button of a minimised one.
const Shape kTwoWindows = {"..######", "..######", "######.#", "######.#", "#....###", "#....#..", "######.."};

class CaptionButtons : public DisplayMdiTest
{
protected:
    // Every test starts with a restored, visible child titled "Program 1" at 40,30 in the client,
    // pumped so that it has painted before pixels are read.
    void SetUp() override
    {
        DisplayMdiTest::SetUp();
        child = CreateMDIWindowA("DisplayMdiChild", "Program 1", kBoxedChild, 40, 30, 300, 200, client, nullptr, 0);
        ASSERT_NE(child, nullptr);
        Pump();
    }

    // The button's area on screen, found by hit testing the caption.
    RECT Button(LRESULT hit)
    {
        RECT window{};
        GetWindowRect(child, &window);
        // The rectangle starts inverted so that the first hit sets every side. If no point answers
        // `hit`, it comes back inverted, and the loops over it run zero times.
        RECT found{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        // Only the window's top 40 rows are scanned, so the caption buttons must lie within them.
        for (LONG y = window.top; y < window.top + 40; ++y)
            for (LONG x = window.left; x < window.right; ++x) {
                // WM_NCHITTEST takes screen coordinates, which is why the scan walks the window
                // rectangle rather than the client.
                if (SendMessageA(child, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hit)
                    continue;
                // Right and bottom are exclusive: hits on x = 250..265 give left 250 and right
                // 266.
                found = {std::min(found.left, x), std::min(found.top, y), std::max(found.right, x + 1),
                         std::max(found.bottom, y + 1)};
            }
        return found;
    }

    // What the button shows in the text colour, cut to its ink.
    Shape Glyph(LRESULT hit)
    {
        const RECT button = Button(hit);
        // Button gives screen points, and PixelAt is called with the point after ScreenToClient.
        // Caption pixels therefore reach it with negative client y.
        auto inked = [&](LONG x, LONG y) {
            POINT p{x, y};
            ScreenToClient(child, &p);
            return PixelAt(child, p.x, p.y) == GetSysColor(COLOR_BTNTEXT);
        };
        // This first pass finds the bounding box of text-colour pixels. The second pass below
        // writes every pixel inside that box as '#' or '.'.
        RECT ink{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (LONG y = button.top; y < button.bottom; ++y)
            for (LONG x = button.left; x < button.right; ++x)
                if (inked(x, y))
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
        Shape shape;
        // A button with no ink leaves `ink` inverted, so the shape is empty and equals none of the
        // glyphs.
        for (LONG y = ink.top; y < ink.bottom; ++y) {
            shape.emplace_back();
            for (LONG x = ink.left; x < ink.right; ++x)
                shape.back() += inked(x, y) ? '#' : '.';
        }
        return shape;
    }

    HWND child = nullptr;
};

TEST_F(CaptionButtons, EachButtonShowsItsOwnGlyphAndRestoreWhereItWouldRestore)
{
    struct Case
    {
        const char* state;
        int show;
        // The references bind to the namespace-level shapes, which outlive `cases`.
        const Shape& close;
        const Shape& maximize;
        const Shape& minimize;
    };
    const Case cases[] = {
        {"restored", SW_RESTORE, kCross, kWindow, kBar},
        {"maximised", SW_MAXIMIZE, kCross, kTwoWindows, kBar},
        {"minimised", SW_MINIMIZE, kCross, kWindow, kTwoWindows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ShowWindow(child, c.show);
        Pump();
        EXPECT_EQ(Glyph(HTCLOSE), c.close);
        EXPECT_EQ(Glyph(HTMAXBUTTON), c.maximize);
        EXPECT_EQ(Glyph(HTMINBUTTON), c.minimize);
        const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/caption_buttons_" + c.state + ".png";
        EXPECT_TRUE(platform::testing::SaveScreenshot(frame, path.c_str()));
        // Restoring after each case lets the next state start from a restored child.
        ShowWindow(child, SW_RESTORE);
    }
}

TEST_F(CaptionButtons, TheMinimisedChildsRestoreButtonRestoresIt)
{
    ShowWindow(child, SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(child));
    // Minimised, this button shows the restore glyph, and its centre is clicked. For example, left
    // 250 and right 266 give x 258.
    const RECT button = Button(HTMINBUTTON);
    platform::testing::Click(platform::testing::MouseButton::Left, (button.left + button.right) / 2,
                             (button.top + button.bottom) / 2);
    Pump();
    EXPECT_FALSE(IsIconic(child));
}

// Stretches of caption text ink between the child's left edge and its
// minimise button, left to right.
std::vector<InkRun> TitleInk(HWND child, const RECT& minimize)
{
    RECT window{};
    GetWindowRect(child, &window);
    // The strip runs from the window's left edge to the minimise button, over the button's rows.
    // Its corners are turned into client coordinates for InkRuns.
    POINT from{window.left, minimize.top}, to{minimize.left, minimize.bottom};
    ScreenToClient(child, &from);
    ScreenToClient(child, &to);
    return InkRuns(child, {from.x, from.y, to.x, to.y}, GetSysColor(COLOR_CAPTIONTEXT),
                   GetSysColor(COLOR_ACTIVECAPTION));
}

// A program's window under a long file name, in each language.
constexpr const char16_t* kLongTitles[] = {u"session1.vq700z_all [010:BassLine] Arpeggiator",
                                           u"セッション1.vq700z_all [010:ベース] アルペジオ 設定"};

TEST_F(CaptionButtons, ATitleTooLongForTheCaptionEndsWithAnEllipsisBeforeTheButtons)
{
    // The caption is drawn as active, so its ink is COLOR_CAPTIONTEXT on COLOR_ACTIVECAPTION, the
    // colours TitleInk looks for.
    SendMessageA(child, WM_NCACTIVATE, TRUE, 0);
    for (const char16_t* title : kLongTitles) {
        SCOPED_TRACE(platform::Utf16ToUtf8(title));
        SetWindowTextW(child, reinterpret_cast<LPCWSTR>(title));
        for (int show : {SW_RESTORE, SW_MINIMIZE}) {
            const char* state = show == SW_RESTORE ? "restored" : "minimised";
            SCOPED_TRACE(state);
            ShowWindow(child, show);
            Pump();
            const RECT minimize = Button(HTMINBUTTON);
            const std::vector<InkRun> ink = TitleInk(child, minimize);
            // There must be at least four runs: some title ink and the three dots.
            ASSERT_GE(ink.size(), 4u);
            POINT buttonLeft{minimize.left, minimize.top};
            ScreenToClient(child, &buttonLeft);
            // The last run, the final dot, must end more than 2 pixels left of the minimise
            // button.
            EXPECT_LT(ink.back().right, buttonLeft.x - 2) << "clear of the buttons";
            // Three dots: small and on one line, where a cut letter is tall.
            EXPECT_TRUE(EndsWithThreeDots(ink));
            const std::string path = std::string(VQ_TEST_OUTPUT_DIR) + "/caption_title_" + state + "_" +
                                     (title == kLongTitles[0] ? "en" : "ja") + ".png";
            EXPECT_TRUE(platform::testing::SaveScreenshot(frame, path.c_str()));
        }
        ShowWindow(child, SW_RESTORE);
    }
}

// What a caption shows of a title: all of it when it fits, else the longest
// start that fits beside an ellipsis, cut between whole characters.
TEST(CaptionTitle, ATitleIsCutToItsLongestStartThatFitsBesideAnEllipsis)
{
    using platform::gdi::FitWithEllipsis;
    using platform::gdi::kCaptionFont;
    using platform::gdi::TextWidth;
    const std::string english = platform::Utf16ToUtf8(kLongTitles[0]);
    const std::string japanese = platform::Utf16ToUtf8(kLongTitles[1]);
    // Widths are measured in the caption font, so the cases can sit at, above or below an exact
    // fit.
    const int englishWidth = TextWidth(kCaptionFont, english);
    const int japaneseWidth = TextWidth(kCaptionFont, japanese);
    struct Case
    {
        const char* name;
        const std::string& text;
        int width;
        bool whole;
    };
    const Case cases[] = {
        {"roomy", english, englishWidth + 50, true},
        {"exactly as wide", english, englishWidth, true},
        {"one pixel short", english, englishWidth - 1, false},
        {"half", english, englishWidth / 2, false},
        {"Japanese, exactly as wide", japanese, japaneseWidth, true},
        {"Japanese, half", japanese, japaneseWidth / 2, false},
        {"Japanese, one pixel short", japanese, japaneseWidth - 1, false},
        {"narrower than the ellipsis", english, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = FitWithEllipsis(kCaptionFont, c.text, c.width);
        if (c.whole) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_GE(shown.size(), 3u);
        ASSERT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0) << "a start of the title";
        // UTF-8 continuation bytes have the form 10xxxxxx. If the byte after `kept` is not one,
        // the cut falls between whole characters and never inside a multibyte Japanese character.
        EXPECT_TRUE(kept.size() == c.text.size() || (c.text[kept.size()] & 0xC0) != 0x80) << "whole characters";
        // With nothing kept, the width checks are skipped, since "..." alone may be wider than
        // `c.width`.
        if (kept.empty())
            continue;
        EXPECT_LE(TextWidth(kCaptionFont, shown), c.width);
        // `next` is the end of the character after `kept`. It starts one past that character's
        // lead byte and skips its continuation bytes, so a 3-byte character gives kept.size() + 3.
        std::size_t next = kept.size() + 1;
        while (next < c.text.size() && (c.text[next] & 0xC0) == 0x80)
            ++next;
        // Keeping one more whole character must overflow the width, which shows that the kept
        // start is the longest that fits.
        EXPECT_GT(TextWidth(kCaptionFont, c.text.substr(0, next) + "..."), c.width) << "the longest that fits";
    }
}

}  // namespace
}  // namespace display_test
