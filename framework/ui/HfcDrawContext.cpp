/*
 * Wraps a GDI+ graphics object on a device context and turns the framework's drawing calls into
 * flat-API calls. These share one pen and one solid brush whose colours persist between calls.
 * Angles arrive in radians and become degrees, and the start-and-sweep forms are also mirrored.
 * Bitmaps are copied through plain GDI by selecting a temporary Win32 bitmap into a memory
 * context. Bitmap text walks the string one character at a time and draws strip cells or built
 * outline glyphs. The constructor creates the graphics, then the pen and brush; Release, also run
 * by the destructor, frees them and hands the device context back.
 */
#include "framework/ui/HfcDrawContext.h"

#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/OutlineGlyphCell.h"

#include <optional>
#include <string_view>

namespace {

constexpr ARGB kBlack = 0xFF000000;
constexpr ARGB kOpaqueWhite = 0xFFFFFFFF;
// 180 / pi, converting radians to the degrees that GDI+ takes.
constexpr float kDegreesPerRadian = 57.29578f;
// 2 pi, one full turn in radians.
constexpr float kFullTurn = 6.2831855f;

// Start-and-sweep angles count counter-clockwise on the screen; the
// vector-drawing calls count clockwise.
float CounterClockwiseStart(float start)
{
    // Mirrors the angle and wraps it into 0 up to but not including 360: pi / 2 becomes 270, and 0
    // becomes 360 and then 0.
    float degrees = 360.0f - start * kDegreesPerRadian;
    while (degrees >= 360.0f)
        degrees -= 360.0f;
    while (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

// Answers the extent in degrees, end minus start, negated unless clockwise: start 0 and end pi / 2
// give 90 clockwise and -90 otherwise.
float EndSweep(float start, float end, bool clockwise)
{
    const float sweep = end * kDegreesPerRadian - start * kDegreesPerRadian;
    return clockwise ? sweep : -sweep;
}

}  // namespace

// With no device context nothing is created. When the graphics cannot be created, the pen and
// brush are skipped as well.
CHfcDrawContext::CHfcDrawContext(HDC context, HWND window) : m_hWnd(window), m_hDC(context)
{
    if (context == nullptr)
        return;
    if (GdipCreateFromHDC(context, &m_pGraphics) != Ok) {
        m_pGraphics = nullptr;
        return;
    }
    // Source-copy compositing makes drawn pixels replace the destination, alpha included, instead
    // of blending with it.
    GdipSetCompositingMode(m_pGraphics, CompositingModeSourceCopy);
    CreatePenAndBrush();
}

CHfcDrawContext::~CHfcDrawContext()
{
    Release();
}

GpStatus CHfcDrawContext::CreatePenAndBrush()
{
    // Both start black, and the pen is one unit wide. A failing brush leaves the pen made, and
    // Release frees whatever exists.
    if (GpStatus status = GdipCreatePen1(kBlack, 1.0f, UnitWorld, &m_pPen); status != Ok) {
        m_pPen = nullptr;
        return status;
    }
    if (GpStatus status = GdipCreateSolidFill(kBlack, &m_pBrush); status != Ok) {
        m_pBrush = nullptr;
        return status;
    }
    return Ok;
}

// Nulls each pointer after freeing it, so a later call, such as the destructor's after an explicit
// Release, frees nothing twice. A device context given without a window is not released here.
void CHfcDrawContext::Release()
{
    if (m_pBrush != nullptr)
        GdipDeleteBrush(m_pBrush);
    if (m_pPen != nullptr)
        GdipDeletePen(m_pPen);
    if (m_pGraphics != nullptr)
        GdipDeleteGraphics(m_pGraphics);
    m_pBrush = nullptr;
    m_pPen = nullptr;
    m_pGraphics = nullptr;
    if (m_hWnd != nullptr && m_hDC != nullptr) {
        ReleaseDC(m_hWnd, m_hDC);
        m_hWnd = nullptr;
        m_hDC = nullptr;
    }
}

GpStatus CHfcDrawContext::SetFillColor(ARGB color)
{
    return GdipSetSolidFillColor(m_pBrush, color);
}

GpStatus CHfcDrawContext::SetPenColor(ARGB color)
{
    return GdipSetPenColor(m_pPen, color);
}

GpStatus CHfcDrawContext::SetPenWidth(float width)
{
    return GdipSetPenWidth(m_pPen, width);
}

GpStatus CHfcDrawContext::MoveTo(int x, int y)
{
    return MoveTo(float(x), float(y));
}

GpStatus CHfcDrawContext::MoveTo(float x, float y)
{
    m_fCurrentX = x;
    m_fCurrentY = y;
    return Ok;
}

GpStatus CHfcDrawContext::LineTo(int x, int y)
{
    return LineTo(float(x), float(y));
}

// The current point moves to the end even when drawing fails, so the next LineTo starts there.
GpStatus CHfcDrawContext::LineTo(float x, float y)
{
    const GpStatus status = GdipDrawLine(m_pGraphics, m_pPen, m_fCurrentX, m_fCurrentY, x, y);
    m_fCurrentX = x;
    m_fCurrentY = y;
    return status;
}

GpStatus CHfcDrawContext::ClearRectangle(const RECT& rect)
{
    return ClearRectangle(float(rect.left), float(rect.top), float(rect.right - rect.left),
                          float(rect.bottom - rect.top));
}

GpStatus CHfcDrawContext::ClearRectangle(int x, int y, int width, int height)
{
    return ClearRectangle(float(x), float(y), float(width), float(height));
}

// Uses a temporary white brush so the shared brush keeps the colour set by SetFillColor.
GpStatus CHfcDrawContext::ClearRectangle(float x, float y, float width, float height)
{
    GpSolidFill* white = nullptr;
    if (GpStatus status = GdipCreateSolidFill(kOpaqueWhite, &white); status != Ok)
        return status;
    const GpStatus status = GdipFillRectangle(m_pGraphics, white, x, y, width, height);
    GdipDeleteBrush(white);
    return status;
}

GpStatus CHfcDrawContext::FillRectangle(const RECT& rect)
{
    return FillRectangle(float(rect.left), float(rect.top), float(rect.right - rect.left),
                         float(rect.bottom - rect.top));
}

GpStatus CHfcDrawContext::FillRectangle(int x, int y, int width, int height)
{
    return FillRectangle(float(x), float(y), float(width), float(height));
}

GpStatus CHfcDrawContext::FillRectangle(float x, float y, float width, float height)
{
    // Shifting by half a pixel puts the edges on pixel boundaries, so the fill covers pixels x ..
    // x + width - 1, the same ones DrawRectangle outlines.
    return GdipFillRectangle(m_pGraphics, m_pBrush, x - 0.5f, y - 0.5f, width, height);
}

GpStatus CHfcDrawContext::DrawRectangle(const RECT& rect)
{
    return DrawRectangle(float(rect.left), float(rect.top), float(rect.right - rect.left),
                         float(rect.bottom - rect.top));
}

GpStatus CHfcDrawContext::DrawRectangle(int x, int y, int width, int height)
{
    return DrawRectangle(float(x), float(y), float(width), float(height));
}

GpStatus CHfcDrawContext::DrawRectangle(float x, float y, float width, float height)
{
    return GdipDrawRectangle(m_pGraphics, m_pPen, x, y, width - 1.0f, height - 1.0f);
}

GpStatus CHfcDrawContext::FillCircle(float cx, float cy, float radius)
{
    // Uses the start-and-end form counter-clockwise over a whole turn, so the sweep is -360
    // degrees.
    return FillArcPie(cx, cy, radius, 0.0f, kFullTurn, false);
}

GpStatus CHfcDrawContext::DrawCircle(float cx, float cy, float radius)
{
    return DrawArcSegment(cx, cy, radius, 0.0f, kFullTurn, false);
}

GpStatus CHfcDrawContext::FillPie(float cx, float cy, float radius, float start, float sweep)
{
    // The box is 2 x radius + 1 wide so that it covers cx - radius through cx + radius: radius 5
    // gives 11 pixels. The half-pixel shift centres the box on the pixel at (cx, cy).
    const float size = 2.0f * radius + 1.0f;
    return GdipFillPie(m_pGraphics, m_pBrush, cx - radius - 0.5f, cy - radius - 0.5f, size, size,
                       CounterClockwiseStart(start), sweep * kDegreesPerRadian);
}

GpStatus CHfcDrawContext::FillArcPie(float cx, float cy, float radius, float start, float end, bool clockwise)
{
    const float size = 2.0f * radius + 1.0f;
    // Here the start angle is only converted to degrees, not mirrored, and the box is not shifted
    // by half a pixel.
    return GdipFillPie(m_pGraphics, m_pBrush, cx - radius, cy - radius, size, size, start * kDegreesPerRadian,
                       EndSweep(start, end, clockwise));
}

GpStatus CHfcDrawContext::DrawArc(float cx, float cy, float radius, float start, float sweep)
{
    const float size = 2.0f * radius + 1.0f;
    return GdipDrawArc(m_pGraphics, m_pPen, cx - radius - 0.5f, cy - radius - 0.5f, size, size,
                       CounterClockwiseStart(start), sweep * kDegreesPerRadian);
}

GpStatus CHfcDrawContext::DrawArcSegment(float cx, float cy, float radius, float start, float end, bool clockwise)
{
    const float size = 2.0f * radius + 1.0f;
    return GdipDrawArc(m_pGraphics, m_pPen, cx - radius, cy - radius, size, size, start * kDegreesPerRadian,
                       EndSweep(start, end, clockwise));
}

GpStatus CHfcDrawContext::ClearPie(float cx, float cy, float radius, float start, float sweep)
{
    // The high-quality smoothing mode stays set on the graphics for all later drawing through this
    // context.
    GdipSetSmoothingMode(m_pGraphics, SmoothingModeHighQuality);
    return ClearPieFigure(cx - radius - 0.5f, cy - radius - 0.5f, 2.0f * radius + 1.0f, CounterClockwiseStart(start),
                          sweep * kDegreesPerRadian);
}

GpStatus CHfcDrawContext::ClearArcPie(float cx, float cy, float radius, float start, float end, bool clockwise)
{
    return ClearPieFigure(cx - radius, cy - radius, 2.0f * radius + 1.0f, start * kDegreesPerRadian,
                          EndSweep(start, end, clockwise));
}

// Clips to the pie, clears the clipped area to fully transparent and then resets the clip, which
// also drops any clip set earlier. Answers the clear's status; failures in adding the pie or
// setting the clip are not reported.
GpStatus CHfcDrawContext::ClearPieFigure(float x, float y, float size, float startDegrees, float sweepDegrees)
{
    GpPath* path = nullptr;
    if (GpStatus status = GdipCreatePath(FillModeAlternate, &path); status != Ok)
        return status;
    GdipAddPathPie(path, x, y, size, size, startDegrees, sweepDegrees);
    GdipSetClipPath(m_pGraphics, path, CombineModeReplace);
    const GpStatus status = GdipGraphicsClear(m_pGraphics, 0x00000000);
    GdipResetClip(m_pGraphics);
    GdipDeletePath(path);
    return status;
}

GpStatus CHfcDrawContext::DrawBitmap(const RECT& rect, CHfcBmp* bitmap, int sourceX, int sourceY)
{
    return DrawBitmap(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bitmap, sourceX, sourceY);
}

GpStatus CHfcDrawContext::DrawBitmap(int x, int y, int width, int height, CHfcBmp* bitmap, int sourceX, int sourceY)
{
    return BlitBitmap(x, y, width, height, bitmap, sourceX, sourceY);
}

GpStatus CHfcDrawContext::DrawBitmapAlpha(const RECT& rect, CHfcBmp* bitmap, float opacity, int sourceX, int sourceY)
{
    return DrawBitmapAlpha(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bitmap, opacity,
                           sourceX, sourceY);
}

GpStatus CHfcDrawContext::DrawBitmapAlpha(int x, int y, int width, int height, CHfcBmp* bitmap, float opacity,
                                          int sourceX, int sourceY)
{
    return BlitBitmapAlpha(x, y, width, height, bitmap, opacity, sourceX, sourceY);
}

GpStatus CHfcDrawContext::DrawBitmapLighten(int, int, int, int, CHfcBmp*, int, int)
{
    return Ok;
}

// Makes a Win32 copy of the requested part, selects it into a memory device context and copies it
// to the target without blending.
GpStatus CHfcDrawContext::BlitBitmap(int x, int y, int width, int height, CHfcBmp* bitmap, int sourceX, int sourceY)
{
    if (bitmap == nullptr)
        return InvalidParameter;
    HBITMAP copy = bitmap->CreateWin32SubBitmap(sourceX, sourceY, width, height);
    if (copy == nullptr)
        return GenericError;
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = memory != nullptr ? SelectObject(memory, copy) : nullptr;
    GpStatus status = GenericError;
    if (previous != nullptr) {
        // Limits the copy to the bitmap's extent: a 100-pixel-wide bitmap read from sourceX 80
        // with width 40 copies 20 columns. When nothing is left to copy, the call still counts as
        // a success.
        if (sourceX + width > bitmap->GetWidth())
            width = bitmap->GetWidth() - sourceX;
        if (sourceY + height > bitmap->GetHeight())
            height = bitmap->GetHeight() - sourceY;
        if (width <= 0 || height <= 0 || BitBlt(m_hDC, x, y, width, height, memory, 0, 0, SRCCOPY))
            status = Ok;
        // The previous object must be selected back before the memory context is deleted.
        SelectObject(memory, previous);
    }
    if (memory != nullptr)
        DeleteDC(memory);
    // Frees the Win32 copy on every path once it has been made.
    bitmap->DeleteWin32Bitmap();
    return status;
}

GpStatus CHfcDrawContext::BlitBitmapAlpha(int x, int y, int width, int height, CHfcBmp* bitmap, float, int sourceX,
                                          int sourceY)
{
    return BlitBitmap(x, y, width, height, bitmap, sourceX, sourceY);
}

int CHfcDrawContext::DrawBitmapText(int x, int y, const char* text, int count, CHfcBmp* font, int cellWidth,
                                    int cellHeight)
{
    if (text == nullptr || font == nullptr)
        return 0;
    if (cellWidth == 0)
        cellWidth = font->GetWidth();
    if (cellHeight == 0)
        cellHeight = font->GetHeight() / 128;
    // The outline glyph builder is made only when the first outline character appears, and is then
    // reused for the rest of the text.
    std::optional<COutlineGlyphCell> outline;
    int cells = 0;
    // Each step consumes next.bytes bytes and advances x by next.cells cells: a two-cell character
    // with cell width 8 moves 16 pixels.
    for (int i = 0; i < count;) {
        const BitmapTextCharacter next = NextBitmapTextCharacter(text + i, count - i);
        if (next.kind == BitmapTextCharacter::kEnd)
            break;
        if (next.kind == BitmapTextCharacter::kOutline) {
            if (!outline)
                outline.emplace(font, cellWidth, cellHeight);
            CHfcBmp glyph;
            if (outline->Make(glyph, std::string_view(text + i, std::size_t(next.bytes)), next.cells))
                DrawBitmap(x, y, glyph.GetWidth(), glyph.GetHeight(), &glyph, 0, 0);
        } else {
            // Bytes above 127 that start no character index above the font
            // and draw nothing.
            const int code = static_cast<signed char>(text[i]);
            // For example, code 65 with cell height 12 reads the cell at source y 780.
            DrawBitmap(x, y, cellWidth, cellHeight, font, 0, code * cellHeight);
        }
        x += next.cells * cellWidth;
        cells += next.cells;
        i += next.bytes;
    }
    return cells;
}
