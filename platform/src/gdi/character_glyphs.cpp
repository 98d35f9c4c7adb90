#include "text_layout.h"

#include <platform/character_glyphs.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// A fixed-pitch face with every kana and kanji, its Latin half as wide:
// one cell and two cells of the bitmap fonts.
constexpr const char* kCellFamilies = "IPAGothic";

template <class T, void (*Free)(T*)>
struct Freer
{
    void operator()(T* object) const { Free(object); }
};
using Surface = std::unique_ptr<cairo_surface_t, Freer<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Freer<cairo_t, cairo_destroy>>;

// A kanji that fills its em box as the others do.
constexpr const char* kFullHeight = "\xE5\x9B\xBD";

// The pixel size whose kanji are as tall as the height, at most.
int PixelsFitting(int height)
{
    constexpr int kMeasured = 100;
    const gdi::InkBox ink = gdi::InkOf({kCellFamilies, kMeasured}, kFullHeight);
    return ink.height > 0 ? std::max(1, int(height * kMeasured / ink.height)) : height;
}

}  // namespace

int CharacterCells(char32_t character)
{
    return g_unichar_iswide(static_cast<gunichar>(character)) ? 2 : 1;
}

bool DrawCharacterCoverage(std::string_view utf8, int width, int height, BYTE* coverage)
{
    if (coverage == nullptr || width < 1 || height < 1)
        return false;
    std::memset(coverage, 0, std::size_t(width) * std::size_t(height));
    if (utf8.empty() || !g_utf8_validate(utf8.data(), gssize(utf8.size()), nullptr))
        return false;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, width);
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    Context cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || stride != cairo_image_surface_get_stride(surface.get()))
        return false;

    const gdi::Font font{kCellFamilies, PixelsFitting(height)};
    const gdi::InkBox ink = gdi::InkOf(font, kFullHeight);
    const int advance = gdi::TextWidth(font, utf8);
    // Sharp strokes: small sizes blur without the font's hinting.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr.get(), options);
    cairo_font_options_destroy(options);
    gdi::ShowText(cr.get(), font, std::round((width - advance) / 2.0), std::round(-ink.top + (height - ink.height) / 2),
                  utf8);
    cairo_surface_flush(surface.get());

    // Strokes of a pixel or less, which small glyphs are made of, are
    // strengthened so that they read beside the bitmap letters.
    const BYTE* drawn = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int uncovered = 255 - drawn[std::ptrdiff_t(y) * stride + x];
            coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)] = BYTE(255 - uncovered * uncovered / 255);
        }
    }
    return true;
}

}  // namespace platform
