// Characters past the bitmap fonts: the cells East Asian widths give them,
// and their glyphs drawn into a coverage mask of the cells' size.
#include <platform/character_glyphs.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each case pairs a code point with its cell count. The list runs from ASCII and a Latin-1 letter
// up through higher blocks to one code point past 0xFFFF.
TEST(CharacterGlyphs, WideAndFullwidthCharactersTakeTwoCellsAndOthersOne)
{
    struct Case
    {
        char32_t character;
        int cells;
    };
    for (const Case& c : {Case{'A', 1}, Case{0xE9, 1}, Case{0x3042, 2}, Case{0x8A2D, 2}, Case{0x3001, 2},
                          Case{0xFF1F, 2}, Case{0xFF71, 1}, Case{0x2026, 1}, Case{0x2000B, 2}}) {
        // The code point is printed in hex so a failing case names itself.
        EXPECT_EQ(platform::CharacterCells(c.character), c.cells) << std::hex << static_cast<unsigned>(c.character);
    }
}

struct Mask
{
    int width, height;
    std::vector<BYTE> coverage;

    // Counts coverage bytes at or above the threshold; with a threshold of 1 it counts every
    // nonzero byte.
    int Inked(int threshold) const
    {
        int count = 0;
        for (BYTE c : coverage)
            count += c >= threshold ? 1 : 0;
        return count;
    }
    // The first and last rows holding ink, -1 for none.
    std::pair<int, int> Rows() const
    {
        int first = -1, last = -1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Coverage is row-major with one byte per pixel, and a row holds ink once any byte
                // reaches 128.
                if (coverage[std::size_t(y * width + x)] >= 128) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        }
        return {first, last};
    }
};

Mask Draw(const std::string& utf8, int width, int height, bool* drawn = nullptr)
{
    // The mask is prefilled with 0xAB (171), not zero, so bytes the draw leaves untouched count as
    // ink to Rows and to Inked up to threshold 171.
    Mask mask{width, height, std::vector<BYTE>(std::size_t(width * height), 0xAB)};
    const bool answer = platform::DrawCharacterCoverage(utf8, width, height, mask.coverage.data());
    if (drawn != nullptr)
        *drawn = answer;
    return mask;
}

TEST(CharacterGlyphs, AKanjiFillsTheHeightOfItsCellsWithStrongStrokes)
{
    for (const int height : {9, 11}) {
        SCOPED_TRACE(height);
        bool drawn = false;
        const Mask kanji = Draw("\xE5\x9B\xBD", 2 * height, height, &drawn);  // a country
        ASSERT_TRUE(drawn);
        const auto [top, bottom] = kanji.Rows();
        // With height 9, the top and bottom ink rows must span at least 8 rows inclusive.
        EXPECT_GE(bottom - top + 1, height - 1) << "as tall as the cells, within a pixel";
        // For height 9 this needs at least 18 pixels at coverage 200 or more.
        EXPECT_GE(kanji.Inked(200), 2 * height) << "strokes, not a blur";
    }
    const Mask dot = Draw("\xE3\x83\xBB", 12, 9);  // the middle dot
    EXPECT_GE(dot.Inked(128), 1) << "even the smallest glyph shows";
}

TEST(CharacterGlyphs, TextThatIsNoCharacterDrawsNothingAndClearsTheMask)
{
    for (const std::string& text : {std::string(), std::string("\xE8\xA8"), std::string("\xFF")}) {
        bool drawn = true;
        const Mask mask = Draw(text, 12, 9, &drawn);
        EXPECT_FALSE(drawn);
        // Zero ink at threshold 1 means every prefilled 0xAB byte was overwritten with zero.
        EXPECT_EQ(mask.Inked(1), 0);
    }
    EXPECT_FALSE(platform::DrawCharacterCoverage("A", 0, 9, nullptr));
}

}  // namespace
