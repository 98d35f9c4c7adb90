/*
 * Checks that the version page shows on a captured screen. It first finds the page by the rows of
 * its themed bitmap above every control, then compares each character cell of kVersionText, drawn
 * from the font over the page's own background, with the screen at that place. On a mismatch it
 * tries each printable code to name the glyph that does show.
 */
#include "version_window.h"

#include "editor/layout/Layouts.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace desktop_test {

namespace {

RgbImage ThemedPage(const layout::Window& page, int theme)
{
    return LoadSkinBitmap((std::string(page.background) + kThemeWords[theme]).c_str());
}

std::optional<Point> FindPage(const RgbImage& screen, const layout::Window& page, int theme)
{
    const RgbImage bare = ThemedPage(page, theme);
    // Starting from the bitmap's height, top ends at the highest control's row, so only rows that
    // no text covers are searched for; a control at the page's top leaves nothing to crop, and no
    // page is found.
    int top = bare.height;
    for (const layout::Control& control : page.controls)
        top = std::min(top, page.originY + control.y);
    const RgbImage above = Crop(bare, {0, 0, bare.width, top});
    if (above.rgb.empty())
        return std::nullopt;
    return FindOnScreen(screen, above, 0, above.width);
}

}  // namespace

testing::AssertionResult ShowsVersionWindow(const RgbImage& screen, int theme)
{
    const layout::Window page = layout::VersionInfoLayout();
    const std::optional<Point> at = FindPage(screen, page, theme);
    if (!at)
        return testing::AssertionFailure() << "no version page shows";
    const layout::Control& text = page.controls[0];
    // The font's bitmap is one cell wide, its 128 cells one under another.
    const SkinBitmap font = LoadSkinBitmapWithAlpha(text.skin);
    if (font.colours.rgb.empty())
        return testing::AssertionFailure() << "the font " << text.skin << " is missing";
    const RgbImage bare = ThemedPage(page, theme);
    const int cellWidth = font.colours.width;
    // With 128 cells stacked, a 1024-pixel-tall bitmap gives 8-pixel cells.
    const int cellHeight = font.colours.height / 128;
    const std::string_view said = kVersionText;
    for (std::size_t i = 0; i < said.size(); ++i) {
        // Cell i lies i cell widths right of the text control: with 8-pixel cells, character 2
        // starts 16 pixels in.
        const Area cell{page.originX + text.x + static_cast<int>(i) * cellWidth, page.originY + text.y, cellWidth,
                        cellHeight};
        const RgbImage under = Crop(bare, cell);
        const auto shows = [&](int code) {
            // Code c's glyph starts at row c * cellHeight; drawn over the page's pixels beneath
            // it, it matches what the screen shows.
            const RgbImage glyph = DrawnOver(font, {0, code * cellHeight, cellWidth, cellHeight}, under);
            return !glyph.rgb.empty() && ShowsAt(screen, glyph, {at->x + cell.x, at->y + cell.y}, 0, cellWidth);
        };
        if (shows(said[i]))
            continue;
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << "character " << i + 1 << " of \"" << said << "\" is not '" << said[i] << "' but ";
        // Codes 32 to 126 are tried.
        for (int code = ' '; code < 127; ++code)
            if (shows(code))
                return failure << "'" << static_cast<char>(code) << "'";
        return failure << "no character of the font";
    }
    return testing::AssertionSuccess();
}

}  // namespace desktop_test
