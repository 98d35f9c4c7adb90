// The character static text: its grid, SetData's one zero-padded line, and
// the descriptors Create refuses.
#include "control_fixture.h"

#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlCharStaticText.h"

#include <string>

namespace ui_test {
namespace {

// Fixture for the character static text. Each test builds a descriptor with Words, then places and
// renders through the ControlTest helpers. It reads cells back with GlyphAt, whose 2 x 3 stepping
// matches the font strip filled in SetUp.
class StaticText : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Glyph n is a 2 x 3 cell of colour n + 1.
        FillNumberedStrip(font, 2, 3, 128);
    }
    // Descriptor with the position at words 0 and 1, the font at word 4, lines at word 10 and
    // columns at word 11. The zero words leave the size and cell size for Create to work out from
    // the grid and the font.
    std::vector<HfcWord> Words(int lines, int columns, CHfcBmp* withFont)
    {
        return {10, 20, 0, 0, HfcBitmapWord(withFont), 0, 0, 0, 0, 0, lines, columns};
    }
    // Reads raw bytes from line * GetLineBytes for the given number of columns, so the zero
    // padding stays in the string instead of ending it.
    std::string Line(const CHfcCtrlCharStaticText& text, int line, int columns)
    {
        return std::string(text.GetText() + line * text.GetLineBytes(), static_cast<std::size_t>(columns));
    }
    // The glyph drawn in a cell, -1 for an empty one.
    int GlyphAt(int line, int column) { return FrameOf(Pixel(10 + column * 2, 20 + line * 3)); }

    // Glyph strip shared by every test; Words passes it by pointer, so it must outlive each text
    // built from it.
    CHfcBmp font;
};

TEST_F(StaticText, SetDataFillsTheFirstLineZeroPaddedAndCutAtItsEnd)
{
    CHfcCtrlCharStaticText text;
    ASSERT_TRUE(text.Create(Words(2, 8, &font).data(), 1, 0));
    // Rect 10,20 to 26,26 comes from the grid: 8 columns x 2 pixels gives width 16, and 2 lines x
    // 3 pixels gives height 6.
    EXPECT_EQ(text.GetRect(), (RECT{10, 20, 26, 26})) << "columns x lines cells";
    Place(text);
    // Ten bytes into eight columns: only "ABCDEFGH" is kept, and the rest is dropped.
    text.SetData("ABCDEFGHIJ", true);
    EXPECT_EQ(Line(text, 0, 8), "ABCDEFGH");
    // A shorter string rewrites the whole first line, so nothing of the earlier "FGH" survives
    // after "ABC".
    text.SetData("ABC", true);
    EXPECT_EQ(Line(text, 0, 8), std::string("ABC\0\0\0\0\0", 8));
    EXPECT_EQ(Line(text, 1, 8), std::string(8, '\0')) << "the second line keeps its bytes";
    Render(text);
    EXPECT_EQ(GlyphAt(0, 0), 'A');
    EXPECT_EQ(GlyphAt(0, 2), 'C');
    EXPECT_EQ(GlyphAt(0, 3), 0) << "a zero byte draws glyph 0";
    EXPECT_EQ(GlyphAt(1, 7), 0);

    text.SetData("\xC1"
                 "B",
                 true);
    // The top byte of the first pixel is read instead of GlyphAt, so the check is that nothing at
    // all was drawn there, while the next byte still draws.
    Render(text);
    EXPECT_EQ(Pixel(10, 20) >> 24, 0u) << "a byte past the font's 128 cells is left blank";
    EXPECT_EQ(GlyphAt(0, 1), 'B');
    // A null string clears the first line to eight zero bytes instead of keeping the last data.
    text.SetData(nullptr, true);
    EXPECT_EQ(Line(text, 0, 8), std::string(8, '\0'));
}

// Kana take two cells each: eight columns hold "AB" and three of them, and
// the fourth is left out whole.
TEST_F(StaticText, SetDataCutsBetweenCharactersByTheCellsTheyTake)
{
    CHfcCtrlCharStaticText text;
    ASSERT_TRUE(text.Create(Words(1, 8, &font).data(), 1, 0));
    Place(text);
    // Twelve bytes, three per kana, four kana in all.
    const std::string kana = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88";
    text.SetData(("AB" + kana).c_str(), true);
    // "AB" takes cells 0 and 1, and each kana takes two cells. Three kana fill cells 2 to 7, which
    // is 9 bytes, and the fourth would need cells 8 and 9, so it is left out.
    EXPECT_EQ(std::string(text.GetText()), "AB" + kana.substr(0, 9));
    Render(text);
    EXPECT_EQ(GlyphAt(0, 1), 'B');
    // Column 2 is the first kana's first cell and column 7 the third kana's second cell; neither
    // may show glyph 0, the zero filler.
    EXPECT_NE(GlyphAt(0, 2), 0) << "a kana's cells show no filler";
    EXPECT_NE(GlyphAt(0, 7), 0);
}

// Hidden, the text leaves its area as it is without text: the background
// piece when it has one, else clear.
TEST_F(StaticText, HiddenItsAreaShowsOnlyWhatIsBehindTheText)
{
    CHfcBmp back;
    // One 40 x 10 cell, glyph 0. By the strip's rule of colour n + 1, its pixels carry colour 1,
    // which is the 0xFF000001 expected under each hidden cell.
    FillNumberedStrip(back, 40, 10, 1);
    for (CHfcBmp* behind : {static_cast<CHfcBmp*>(nullptr), &back}) {
        SCOPED_TRACE(behind != nullptr ? "background" : "none");
        CHfcCtrlCharStaticText text;
        std::vector<HfcWord> words = Words(1, 4, &font);
        // Only the background slot is changed after Words, so the two runs differ in nothing else.
        words[kHfcStaticTextBack] = HfcBitmapWord(behind);
        ASSERT_TRUE(text.Create(words.data(), 1, 0));
        Place(text);
        text.SetData("ABCD", true);
        Render(text);
        // Asserting a drawn glyph first proves the later check sees Hide at work, not an area that
        // was never drawn.
        ASSERT_EQ(GlyphAt(0, 3), 'D');
        text.Hide(true);
        text.Redraw(false, false);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(Pixel(10 + column * 2, 20), behind != nullptr ? 0xFF000001u : 0u) << column;
    }
}

TEST_F(StaticText, AGivenSizeAndCellSizeAreKept)
{
    CHfcCtrlCharStaticText text;
    std::vector<HfcWord> words = Words(1, 4, &font);
    // Width 30 and cell width 5 are given. The rect keeps width 30 (10 to 40), and its height is
    // still 1 line x 3 pixels, since the cell height comes from the font.
    words[kHfcStaticTextWidth] = 30;
    words[kHfcStaticTextCellWidth] = 5;
    ASSERT_TRUE(text.Create(words.data(), 1, 0));
    EXPECT_EQ(text.GetRect(), (RECT{10, 20, 40, 23}));
    EXPECT_EQ(text.GetWord(kHfcStaticTextCellHeight), 3) << "the font's height / 128";
    // Destroy releases the text buffer and puts the descriptor words back, so GetWord reads cell
    // width 1 and 0 lines again.
    text.Destroy();
    EXPECT_EQ(text.GetText(), nullptr);
    EXPECT_EQ(text.GetWord(kHfcStaticTextCellWidth), 1) << "the defaults come back";
    EXPECT_EQ(text.GetWord(kHfcStaticTextLines), 0);
}

TEST_F(StaticText, CreateRefusesAMissingFontAndAnEmptyGridAndKeepsNoBuffer)
{
    CHfcCtrlCharStaticText text;
    // A null descriptor, a null font, zero columns, zero lines and a negative line count each make
    // Create answer false.
    EXPECT_FALSE(text.Create(nullptr, 1, 0));
    EXPECT_FALSE(text.Create(Words(2, 8, nullptr).data(), 1, 0));
    EXPECT_FALSE(text.Create(Words(2, 0, &font).data(), 1, 0));
    EXPECT_FALSE(text.Create(Words(0, 8, &font).data(), 1, 0));
    EXPECT_FALSE(text.Create(Words(-1, 8, &font).data(), 1, 0));
    EXPECT_FALSE(text.IsCreated());
    EXPECT_EQ(text.GetText(), nullptr);
    // With no buffer held, SetData writes nothing and GetText stays null.
    text.SetData("ABC", true);
    EXPECT_EQ(text.GetText(), nullptr);
}

}  // namespace
}  // namespace ui_test
