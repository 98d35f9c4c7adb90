#include "version_window.h"

#include "editor/layout/Layouts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace desktop_test {

namespace {

RgbImage ThemedPage(const layout::Window& page, int theme)
{
    return LoadSkinBitmap((std::string(page.background) + kThemeWords[theme]).c_str());
}

std::optional<Point> FindPage(const RgbImage& screen, const layout::Window& page, int theme)
{
    const RgbImage bare = ThemedPage(page, theme);
    int top = bare.height;
    for (const layout::Control& control : page.controls)
        top = std::min(top, page.originY + control.y);
    const RgbImage above = Crop(bare, {0, 0, bare.width, top});
    if (above.rgb.empty())
        return std::nullopt;
    return FindOnScreen(screen, above, 0, above.width);
}

}  // namespace

std::optional<Point> FindVersionWindow(const RgbImage& screen, int theme)
{
    const layout::Window page = layout::VersionInfoLayout();
    const std::optional<Point> at = FindPage(screen, page, theme);
    const layout::Control& text = page.controls[0];
    // The font's bitmap is one cell wide, its 128 cells one under another.
    const RgbImage font = LoadSkinBitmap(text.skin);
    if (!at || font.rgb.empty())
        return std::nullopt;
    const RgbImage bare = ThemedPage(page, theme);
    const int cellWidth = font.width;
    const int cellHeight = font.height / 128;
    const std::string_view said = kVersionText;
    std::vector<Point> cells;
    for (std::size_t i = 0; i < said.size(); ++i) {
        const Area cell{page.originX + text.x + static_cast<int>(i) * cellWidth, page.originY + text.y, cellWidth,
                        cellHeight};
        const Point onScreen{at->x + cell.x, at->y + cell.y};
        if (said[i] != ' ' && ShowsAt(screen, Crop(bare, cell), onScreen, 0, cellWidth))
            return std::nullopt;
        cells.push_back(onScreen);
    }
    for (std::size_t i = 0; i < said.size(); ++i) {
        const RgbImage first = Crop(screen, {cells[i].x, cells[i].y, cellWidth, cellHeight});
        for (std::size_t j = i + 1; j < said.size(); ++j)
            if ((said[i] == said[j]) != ShowsAt(screen, first, cells[j], 0, cellWidth))
                return std::nullopt;
    }
    return at;
}

}  // namespace desktop_test
