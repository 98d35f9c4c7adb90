/*
 * Draws a window title into a caption strip of a surface, clipped to a region, in the caption font
 * and a given colour.
 */
#include "caption_text.h"
#include "surface_cairo.h"

#include "../gdi/text_layout.h"
#include "../gdi/window_paint.h"
#include "../utf16.h"

namespace platform::detail {
namespace {

constexpr int kCaptionTextIndent = 4;

}  // namespace

void DrawCaptionText(Surface& surface, const Region& clip, const RECT& area, const std::u16string& text, COLORREF color)
{
    if (text.empty())
        return;
    // The baseline centres the ascent-to-descent box: with top 0, height 20, ascent 12 and descent
    // 4 it is (20 + 12 - 4) / 2 = 14. The text is fitted to the width left after the indent.
    DrawOnSurface(surface, clip, area, [&](cairo_t* cr) {
        gdi::SetColor(cr, color);
        const gdi::FontMetrics font = gdi::MetricsOf(gdi::kCaptionFont);
        const double baseline = area.top + ((area.bottom - area.top) + font.ascent - font.descent) / 2.0;
        const int left = area.left + kCaptionTextIndent;
        gdi::ShowText(cr, gdi::kCaptionFont, left, baseline,
                      gdi::FitWithEllipsis(gdi::kCaptionFont, Utf16ToUtf8(text.c_str()), area.right - left));
    });
}

}  // namespace platform::detail
