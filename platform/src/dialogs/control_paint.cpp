/*
 * Draws the parts that dialog controls paint with on a cairo context: filled and outlined boxes,
 * bevels in the system button colours, dotted focus rectangles, and text in kControlFont with an
 * optional underlined mnemonic character. The text helpers measure, wrap and draw through the gdi
 * functions on that one font, so widths, line height and drawing always agree. DrawLine centres a
 * single line vertically and then goes through DrawLines, which clips to the box and moves each
 * baseline down by LineHeight. UnderlineIn turns a byte offset in the whole text into a line and
 * an offset within the wrapped lines, which is the Underline value DrawLines takes.
 */
#include "control_paint.h"

#include "dialog_template.h"
#include "platform/src/menus/mnemonic.h"

#include "platform/src/utf16.h"

#include <platform/painting.h>

#include <cmath>

namespace platform::dialogs {

void FillBox(cairo_t* cr, const RECT& box, COLORREF color)
{
    // An empty or inverted box draws nothing, so callers can pass boxes that have shrunk past zero
    // without checking them first.
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    SetColor(cr, color);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_fill(cr);
}

namespace {

// Top and left in one colour, bottom and right in another.
void Edges(cairo_t* cr, const RECT& box, COLORREF topLeft, COLORREF bottomRight)
{
    // The top edge stops one pixel short of the right and the left edge one short of the bottom,
    // so the bottom-right colour owns those corners; for box {0,0,10,5} the top row covers x 0..8
    // and the right column covers x 9 on every row.
    FillBox(cr, {box.left, box.top, box.right - 1, box.top + 1}, topLeft);
    FillBox(cr, {box.left, box.top, box.left + 1, box.bottom - 1}, topLeft);
    FillBox(cr, {box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
    FillBox(cr, {box.right - 1, box.top, box.right, box.bottom}, bottomRight);
}

}  // namespace

void OutlineBox(cairo_t* cr, const RECT& box, COLORREF color)
{
    Edges(cr, box, color, color);
}

void DrawBevel(cairo_t* cr, const RECT& box, bool raised)
{
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_WINDOWFRAME), face = GetSysColor(COLOR_BTNFACE);
    // The inner ring sits one pixel inside the outer ring; raised is light and dark outside with
    // face and shadow inside, while sunken uses shadow and light outside with dark and face
    // inside.
    const RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    if (raised) {
        Edges(cr, box, light, dark);
        Edges(cr, inner, face, shadow);
    } else {
        Edges(cr, box, shadow, light);
        Edges(cr, inner, dark, face);
    }
}

void DrawFocusBox(cairo_t* cr, const RECT& box)
{
    // Below 2 pixels in either direction the stroked rectangle below would have a size of zero or
    // less.
    if (box.right - box.left < 2 || box.bottom - box.top < 2)
        return;
    cairo_save(cr);
    SetColor(cr, GetSysColor(COLOR_WINDOWTEXT));
    cairo_set_line_width(cr, 1);
    // A single one-unit dash alternates on and off pixels; the half-pixel offset puts the 1-wide
    // stroke on pixel centres, so box {0,0,10,10} is stroked from 0.5 to 9.5, and save and restore
    // keep the dash and width from reaching later drawing.
    const double dash[] = {1.0};
    cairo_set_dash(cr, dash, 1, 0);
    cairo_rectangle(cr, box.left + 0.5, box.top + 0.5, box.right - box.left - 1, box.bottom - box.top - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

LRESULT SetTextAndRepaint(HWND window, WPARAM wParam, LPARAM lParam)
{
    // The window is invalidated without erasing, and the default handler's result is returned
    // unchanged.
    const LRESULT done = DefWindowProcW(window, WM_SETTEXT, wParam, lParam);
    InvalidateRect(window, nullptr, FALSE);
    return done;
}

std::string WindowTextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    // The extra unit leaves room for the terminator that GetWindowTextW writes; converting from
    // c_str stops at the first null, so a shorter copy still converts correctly.
    std::u16string text(std::size_t(length) + 1, u'\0');
    GetWindowTextW(window, text.data(), length + 1);
    return Utf16ToUtf8(text.c_str());
}

int TextWidth(const std::string& utf8)
{
    return gdi::TextWidth(kControlFont, utf8);
}

int ShownTextUnits(const char* utf8)
{
    // Measures the title as menus::ShownTitle renders it and returns that width in horizontal
    // dialog units.
    return PixelsToDialogUnitsX(TextWidth(menus::ShownTitle(utf8)));
}

int LineHeight()
{
    // Measured once per process and rounded to whole pixels.
    static const int height = int(std::lround(gdi::MetricsOf(kControlFont).height));
    return height;
}

std::vector<std::string> WrapLines(const std::string& utf8, int width)
{
    return gdi::WrapText(kControlFont, utf8, width);
}

namespace {

double LineLeft(const std::string& text, const RECT& box, Align align)
{
    if (align == Align::Left)
        return box.left;
    // free is negative when the text is wider than the box, which pushes the line left of the box,
    // and the clip in DrawLines then cuts it; with a box 100 wide and text 60 wide, centred starts
    // at left+20 and right-aligned at left+40.
    const int free = (box.right - box.left) - TextWidth(text);
    return align == Align::Centre ? box.left + free / 2 : box.left + free;
}

}  // namespace

Underline UnderlineIn(const std::vector<std::string>& lines, const std::string& text, std::size_t at)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t start = text.find(lines[i], from);
        if (start == std::string::npos)
            break;
        from = start + lines[i].size();
        if (at >= start && at < from)
            return {int(i), at - start};
    }
    // A line that cannot be found, or an offset past every line, gives the default Underline, the
    // same value DrawLine passes for no mark.
    return {};
}

namespace {

// A one-pixel line under the character at the byte offset of a line drawn from x.
void UnderlineCharacter(cairo_t* cr, const std::string& line, std::size_t at, double x, double baseline)
{
    // Moves end past UTF-8 continuation bytes (10xxxxxx) so the whole character is measured, for
    // example both bytes of "é".
    std::size_t end = at + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        ++end;
    const std::vector<int> xs = gdi::CaretOffsets(kControlFont, line, {at, end});
    // The bar spans the character's two caret offsets and sits one pixel below the baseline.
    cairo_rectangle(cr, x + xs[0], baseline + 1, xs[1] - xs[0], 1);
    cairo_fill(cr);
}

}  // namespace

void DrawLines(cairo_t* cr, const std::vector<std::string>& lines, const RECT& box, Align align, COLORREF color,
               Underline underline)
{
    cairo_save(cr);
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(cr);
    SetColor(cr, color);
    // The first baseline lies one ascent below the top of the box, and each later line moves down
    // by LineHeight.
    double baseline = box.top + gdi::MetricsOf(kControlFont).ascent;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double left = LineLeft(lines[i], box, align);
        gdi::ShowText(cr, kControlFont, left, baseline, lines[i]);
        // An offset past the end of its line is skipped rather than measured.
        if (int(i) == underline.line && underline.at < lines[i].size())
            UnderlineCharacter(cr, lines[i], underline.at, left, baseline);
        baseline += LineHeight();
    }
    cairo_restore(cr);
}

void DrawLine(cairo_t* cr, const std::string& text, const RECT& box, Align align, COLORREF color, std::size_t underline)
{
    // Box height 20 with line height 13 gives top = box.top + 3; the bottom stays where it was, so
    // the clip is unchanged.
    const int top = box.top + ((box.bottom - box.top) - LineHeight()) / 2;
    DrawLines(cr, {text}, {box.left, top, box.right, box.bottom}, align, color,
              underline == std::string::npos ? Underline{} : Underline{0, underline});
}

}  // namespace platform::dialogs
