#pragma once
// The cells of a character that a bitmap font does not hold, drawn from an
// outline font in that font's colours: its space cell's pixels behind, its
// glyphs' colour in front.
#include <cstdint>
#include <string_view>
#include <vector>

class CHfcBmp;

class COutlineGlyphCell
{
public:
    // The colours of a font strip of 128 cells of the given size.
    COutlineGlyphCell(CHfcBmp* font, int cellWidth, int cellHeight);

    // The character (UTF-8) over cells cells, into image; false when the
    // image cannot be had.
    bool Make(CHfcBmp& image, std::string_view utf8, int cells) const;

private:
    // Pixels of the space cell, row by row; empty when the font has none.
    std::vector<std::uint32_t> m_backing;
    std::uint32_t m_glyphColour = 0;
    int m_cellWidth;
    int m_cellHeight;
};
