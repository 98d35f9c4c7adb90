/*
 * Draws the cells for characters that a bitmap font strip lacks. The constructor reads the strip's
 * space cell as the background and takes the glyph colour from the first glyph pixel that differs
 * from that background. Make then asks the outline renderer for the character's coverage and
 * blends the glyph colour over the space cell, which repeats across every cell of the result.
 * Coverage is kept between calls in a cache shared by all instances under one mutex. Make fails
 * while the constructor left the background empty.
 */
#include "framework/ui/OutlineGlyphCell.h"

#include "framework/ui/HfcBmp.h"

#include <platform/character_glyphs.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

// The strip holds one cell per character code, stacked vertically, so code c starts cellHeight * c
// rows down; with 16-pixel cells the strip needs at least 127 * 16 = 2032 rows.
constexpr int kSpace = 32;
constexpr int kFirstGlyph = 33;
constexpr int kLastGlyph = 126;
// Outline drawing is slow beside a bitmap copy: each character's coverage
// is kept for the next paint, up to a bound.
constexpr std::size_t kKeptCoverages = 4096;

std::uint32_t PixelAt(const BYTE* row, int x)
{
    std::uint32_t pixel = 0;
    // memcpy reads the four bytes without needing an aligned 32-bit pointer into the row.
    std::memcpy(&pixel, row + std::size_t(x) * 4, 4);
    return pixel;
}

// The colour over the pixel at coverage 0 .. 255, in straight alpha.
std::uint32_t Over(std::uint32_t colour, std::uint32_t pixel, std::uint32_t coverage)
{
    // The coverage scales the colour's alpha first. Example: colour alpha 255, coverage 128 and an
    // opaque pixel give sourceAlpha 128, underAlpha 255 * 127 / 255 = 127 and alpha 255.
    const std::uint32_t sourceAlpha = (colour >> 24) * coverage / 255;
    const std::uint32_t underAlpha = (pixel >> 24) * (255 - sourceAlpha) / 255;
    const std::uint32_t alpha = sourceAlpha + underAlpha;
    // Nothing is covered at all, so the result is fully transparent and the division below is
    // never by zero.
    if (alpha == 0)
        return 0;
    std::uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t mixed =
            (((colour >> shift) & 0xFF) * sourceAlpha + ((pixel >> shift) & 0xFF) * underAlpha + alpha / 2) / alpha;
        out |= mixed << shift;
    }
    return out;
}

std::vector<BYTE> Coverage(std::string_view utf8, int width, int height)
{
    static std::mutex guard;
    static std::map<std::tuple<std::string, int, int>, std::vector<BYTE>> kept;
    std::lock_guard<std::mutex> lock(guard);
    // The text and both sizes form the key, so one character drawn at two widths is kept twice.
    auto key = std::make_tuple(std::string(utf8), width, height);
    if (auto found = kept.find(key); found != kept.end())
        return found->second;
    // One coverage byte per pixel, row by row, width bytes to a row.
    std::vector<BYTE> coverage(std::size_t(width) * std::size_t(height));
    platform::DrawCharacterCoverage(utf8, width, height, coverage.data());
    // At the bound the whole cache is dropped at once rather than one entry at a time.
    if (kept.size() >= kKeptCoverages)
        kept.clear();
    kept.emplace(std::move(key), coverage);
    return coverage;
}

}  // namespace

COutlineGlyphCell::COutlineGlyphCell(CHfcBmp* font, int cellWidth, int cellHeight)
    : m_cellWidth(cellWidth), m_cellHeight(cellHeight)
{
    // Any refused input returns with m_backing empty, which makes every later Make answer false.
    if (font == nullptr || cellWidth < 1 || cellHeight < 1 || font->GetWidth() < cellWidth ||
        font->GetHeight() < (kLastGlyph + 1) * cellHeight)
        return;
    const BYTE* pixels = font->LockBits();
    if (pixels == nullptr)
        return;
    const int stride = font->GetStride();
    auto row = [&](int code, int y) { return pixels + std::ptrdiff_t(code * cellHeight + y) * stride; };
    m_backing.reserve(std::size_t(cellWidth) * std::size_t(cellHeight));
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            m_backing.push_back(PixelAt(row(kSpace, y), x));
    // The first pixel of a glyph that differs from the space behind it.
    for (int code = kFirstGlyph; code <= kLastGlyph && m_glyphColour == 0; ++code) {
        for (int y = 0; y < cellHeight && m_glyphColour == 0; ++y) {
            for (int x = 0; x < cellWidth; ++x) {
                const std::uint32_t pixel = PixelAt(row(code, y), x);
                if (pixel != m_backing[std::size_t(y) * std::size_t(cellWidth) + std::size_t(x)]) {
                    m_glyphColour = pixel;
                    break;
                }
            }
        }
    }
    // The lock is released only on this path, because both early returns happen before LockBits
    // succeeds.
    font->UnlockBits();
}

bool COutlineGlyphCell::Make(CHfcBmp& image, std::string_view utf8, int cells) const
{
    // Coverage is taken for the whole width in one call, so a wide character can run across cell
    // borders. Example: 2 cells of 8 pixels give 16 columns, and column 11 uses background column
    // 11 % 8 = 3.
    const int width = cells * m_cellWidth;
    if (m_backing.empty() || !image.Create(width, m_cellHeight))
        return false;
    BYTE* pixels = image.LockBits();
    if (pixels == nullptr)
        return false;
    const int stride = image.GetStride();
    const std::vector<BYTE> coverage = Coverage(utf8, width, m_cellHeight);
    for (int y = 0; y < m_cellHeight; ++y) {
        BYTE* row = pixels + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t behind =
                m_backing[std::size_t(y) * std::size_t(m_cellWidth) + std::size_t(x % m_cellWidth)];
            const std::uint32_t pixel =
                Over(m_glyphColour, behind, coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)]);
            std::memcpy(row + std::size_t(x) * 4, &pixel, 4);
        }
    }
    image.UnlockBits();
    return true;
}
