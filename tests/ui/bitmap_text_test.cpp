// UTF-8 text in the bitmap fonts: the cells each character takes, lines
// cut between characters, and characters past ASCII drawn in the font's
// colours over their cells on both kinds of context.
#include "dc_fixture.h"
#include "png_fixture.h"

#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcOffscreenContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Kind = BitmapTextCharacter::Kind;

// Each case gives the bytes, the count the function may read and the first character it must
// report. A well-formed sequence past ASCII is an outline character: two cells for the kanji, the
// fullwidth mark and the plane-2 kanji, one for e acute and halfwidth katakana. A malformed lead
// (overlong, surrogate, past U+10FFFF, a lone continuation, or cut short by a later ASCII byte) is
// a stray byte of one byte and one cell, whose code is that lead byte.
TEST(BitmapText, EachCharacterTakesOneCellOrTwoWhenWideAndAStrayByteOne)
{
    struct Case
    {
        const char* text;
        // Bytes the function may read. Fewer than the sequence needs gives kEnd, not a stray byte;
        // more than the string holds stops at its zero byte, so "" with 4 is kEnd too.
        int count;
        Kind kind;
        int bytes;
        int cells;
        char32_t code;
    };
    const Case cases[] = {
        {"A", 1, BitmapTextCharacter::kFontCell, 1, 1, 'A'},
        {"\x7F", 1, BitmapTextCharacter::kFontCell, 1, 1, 0x7F},
        {"\xC3\xA9", 2, BitmapTextCharacter::kOutline, 2, 1, 0xE9},             // e acute
        {"\xE8\xA8\xAD", 3, BitmapTextCharacter::kOutline, 3, 2, 0x8A2D},       // a kanji
        {"\xEF\xBC\x9F", 3, BitmapTextCharacter::kOutline, 3, 2, 0xFF1F},       // fullwidth ?
        {"\xEF\xBD\xB1", 3, BitmapTextCharacter::kOutline, 3, 1, 0xFF71},       // halfwidth katakana
        {"\xF0\xA0\x80\x8B", 4, BitmapTextCharacter::kOutline, 4, 2, 0x2000B},  // a rarer kanji
        {"\xC1\x81", 2, BitmapTextCharacter::kStrayByte, 1, 1, 0xC1},           // overlong
        {"\xE0\x80\x80", 3, BitmapTextCharacter::kStrayByte, 1, 1, 0xE0},       // overlong
        {"\xED\xA0\x80", 3, BitmapTextCharacter::kStrayByte, 1, 1, 0xED},       // a surrogate
        {"\xF4\x90\x80\x80", 4, BitmapTextCharacter::kStrayByte, 1, 1, 0xF4},   // past U+10FFFF
        {"\x80", 1, BitmapTextCharacter::kStrayByte, 1, 1, 0x80},               // no lead
        {"\xE8\xA8"
         "A",
         3, BitmapTextCharacter::kStrayByte, 1, 1, 0xE8},         // cut short
        {"\xE8\xA8\xAD", 2, BitmapTextCharacter::kEnd, 0, 0, 0},  // cut by the count
        {"", 4, BitmapTextCharacter::kEnd, 0, 0, 0},
        {"A", 0, BitmapTextCharacter::kEnd, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BitmapTextCharacter next = NextBitmapTextCharacter(c.text, c.count);
        EXPECT_EQ(next.kind, c.kind);
        EXPECT_EQ(next.bytes, c.bytes);
        EXPECT_EQ(next.cells, c.cells);
        // At kEnd the code is not compared.
        if (c.kind != BitmapTextCharacter::kEnd) {
            EXPECT_EQ(next.code, c.code);
        }
    }
}

TEST(BitmapText, ALineIsCutBetweenCharactersWhereItsCellsRunOut)
{
    // Five kanji of two cells each, then an A.
    const std::string text = "\xE8\xA8\xAD\xE5\xAE\x9A\xE3\x82\x92\xE4\xBF\x9D\xE6\x8C\x81"
                             "A";
    // 5 kanji of 3 bytes each plus the A: 16 bytes and 11 cells.
    const int size = static_cast<int>(text.size());
    struct Case
    {
        int count;
        int cells;
        int bytes;
        int taken;
    };
    // Each case is count, cells offered, then bytes and cells expected. With 9 cells four kanji
    // fit (12 bytes, 8 cells), because a fifth would need 10. With 1 cell nothing fits, since a
    // kanji is never split. With a count of 4 or 5 the second kanji is cut by the count, so only
    // the first fits; 6 admits it.
    for (const Case& c : {Case{size, 0, 0, 0}, Case{size, 1, 0, 0}, Case{size, 2, 3, 2}, Case{size, 3, 3, 2},
                          Case{size, 9, 12, 8}, Case{size, 10, 15, 10}, Case{size, 11, 16, 11}, Case{size, 99, 16, 11},
                          Case{4, 99, 3, 2}, Case{5, 99, 3, 2}, Case{6, 99, 6, 4}}) {
        SCOPED_TRACE(std::to_string(c.count) + " bytes into " + std::to_string(c.cells) + " cells");
        const BitmapTextFit fit = FitBitmapText(text.c_str(), c.count, c.cells);
        EXPECT_EQ(fit.bytes, c.bytes);
        EXPECT_EQ(fit.cells, c.taken);
    }
    EXPECT_EQ(BitmapTextCells(text.c_str(), size), 11);
    // The zero byte ends the text even though the count is 5, so only A and B count.
    EXPECT_EQ(BitmapTextCells("AB\0CD", 5), 2) << "a zero byte ends the text";
    // 0xFF is a stray byte: A, stray, B make 3 cells.
    EXPECT_EQ(BitmapTextCells("A\xFF"
                              "B",
                              3),
              3)
        << "a stray byte keeps its cell";
    // A null text fits nothing, whatever the count and cells.
    EXPECT_EQ(FitBitmapText(nullptr, 8, 8).bytes, 0);
}

class BitmapTextDrawing : public ::testing::Test
{
protected:
    // 6 x 9 cells, the size of the smaller LCD fonts.
    static constexpr int kCellWidth = 6;
    static constexpr int kCellHeight = 9;
    // Its green byte, 0xC0, is the only one above the 0x80 that the ink counts below use; the
    // panels and backings here all stay under it.
    static constexpr std::uint32_t kGlyph = 0xFFE0C040;

    // A strip of 128 cells over backing, each printable one with a
    // glyph-coloured bar in its first column.
    void MakeFont(CHfcBmp& font, std::uint32_t backing)
    {
        // One column of 128 cells stacked downwards: the cell for a code starts at row code * 9,
        // and every pixel starts as the backing.
        std::vector<std::uint32_t> pixels(std::size_t(kCellWidth) * kCellHeight * 128, backing);
        // Only the printable codes 33 to 126 get a bar, in column 0, rows 1 to 7; space and the
        // control codes stay plain backing.
        for (int code = 33; code < 127; ++code)
            for (int y = 1; y < 8; ++y)
                pixels[std::size_t((code * kCellHeight + y) * kCellWidth)] = kGlyph;
        font.Create(kCellWidth, kCellHeight * 128);
        ui_test::Fill(font, pixels);
    }

    // Pixels are row-major, width per row.
    static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int width, int x, int y)
    {
        return pixels[std::size_t(y * width + x)];
    }
};

// "A", then a kanji over two cells, then a stray byte, on an offscreen
// context over a dark panel: the kanji in the glyph colour over the font's
// backing, opaque and transparent backings alike; nothing past the cells.
TEST_F(BitmapTextDrawing, AWideCharacterShowsInTheFontsColoursOverTwoCells)
{
    constexpr std::uint32_t kPanel = 0xFF101010;
    // An opaque backing and a fully transparent one. Where the backing is transparent, the panel
    // underneath is what shows.
    for (const std::uint32_t backing : {0xFF203040u, 0x00000000u}) {
        SCOPED_TRACE(backing);
        CHfcBmp font;
        MakeFont(font, backing);
        constexpr int kWidth = 5 * kCellWidth;
        CHfcOffscreenContext target(kWidth, kCellHeight);
        CHfcBmp panel;
        ui_test::MakeSolid(panel, kWidth, kCellHeight, kPanel);
        target.DrawBitmap(0, 0, kWidth, kCellHeight, &panel, 0, 0);
        // The literal is 5 bytes and the count is 16, so its terminator ends it. A (1) + kanji (2)
        // + stray (1) makes 4 cells. The cell size arguments are zero, and the checks below still
        // find the cells 6 pixels wide.
        EXPECT_EQ(target.DrawBitmapText(0, 0, "A\xE8\xA8\xAD\xFF", 16, &font, 0, 0), 4);
        const std::vector<std::uint32_t> pixels = ui_test::Pixels(*target.GetBitmap());
        // Row 4 of column 0 lies in A's bar.
        EXPECT_EQ(At(pixels, kWidth, 0, 4), kGlyph) << "ASCII from the strip";
        EXPECT_EQ(At(pixels, kWidth, 1, 4), backing != 0 ? backing : kPanel);
        int ink = 0;
        int backed = 0;
        for (int y = 0; y < kCellHeight; ++y) {
            // The kanji's two cells are columns 6 to 17.
            for (int x = kCellWidth; x < 3 * kCellWidth; ++x) {
                const std::uint32_t pixel = At(pixels, kWidth, x, y);
                // Green at 0x80 or more counts as ink; the panel (0x10), the opaque backing (0x30)
                // and the transparent one never reach it.
                ink += ((pixel >> 8) & 0xFF) >= 0x80 ? 1 : 0;
                backed += pixel == (backing != 0 ? backing : kPanel) ? 1 : 0;
            }
        }
        EXPECT_GE(ink, 12) << "the kanji's strokes, nearer the glyph's green than anything behind";
        EXPECT_GE(backed, 24) << "and what is behind them";
        // Columns 18 to 29, the stray byte's cell and the spare fifth cell, must keep the panel
        // exactly.
        for (int x = 3 * kCellWidth; x < kWidth; ++x)
            for (int y = 0; y < kCellHeight; ++y)
                ASSERT_EQ(At(pixels, kWidth, x, y), kPanel) << x << "," << y << " the stray byte and beyond";
    }
}

TEST_F(BitmapTextDrawing, ADeviceContextGetsTheSameCellsAndACutCharacterDrawsNothing)
{
    CHfcBmp font;
    MakeFont(font, 0xFF203040u);
    constexpr int kWidth = 4 * kCellWidth;
    // A blue canvas: its green byte is zero, so any green ink can come only from the drawing.
    ui_test::MemoryCanvas canvas(kWidth, kCellHeight, 0xFF0000FF);
    CHfcDrawContext context(canvas.context);
    // A count of 5 leaves the second kanji two bytes of its three: it is not drawn and its cells
    // are not counted.
    EXPECT_EQ(context.DrawBitmapText(0, 0, "\xE8\xA8\xAD\xE5\xAE", 5, &font, 0, 0), 2)
        << "the second kanji is cut by the count";
    int ink = 0;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < 2 * kCellWidth; ++x)
            ink += ((canvas.At(x, y) >> 8) & 0xFF) >= 0x80 ? 1 : 0;
        // Cells 2 and 3 must keep the canvas colour exactly.
        for (int x = 2 * kCellWidth; x < kWidth; ++x)
            ASSERT_EQ(canvas.At(x, y), 0xFF0000FFu) << x << "," << y;
    }
    EXPECT_GE(ink, 12);
}

}  // namespace
