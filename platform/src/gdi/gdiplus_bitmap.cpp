/*
 * Creates 32bpp ARGB bitmaps over either the caller's pixel memory or a zero-filled buffer the
 * image owns, and lends out their rows. Each call first reports itself through Note and returns
 * that status if it is not Ok. Locking hands out a pointer into the pixels and only sets a flag,
 * so LockBits and UnlockBits must alternate.
 */
#include "gdiplus_objects.h"
#include "recording.h"

using namespace platform::gdi;

namespace {

// Larger bitmaps are refused rather than risk a failed allocation.
constexpr long long kMaxBitmapPixels = 1LL << 26;

BitmapImage* ImageOf(GpImage* image)
{
    return static_cast<BitmapImage*>(image);
}

}  // namespace

GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap)
{
    // Cleared first so that every failing return leaves the caller holding null.
    if (bitmap)
        *bitmap = nullptr;
    if (GpStatus status =
            Note("GdipCreateBitmapFromScan0", nullptr, {float(width), float(height), float(stride), float(format)});
        status != Ok)
        return status;
    // The product is taken in long long so it cannot overflow int: 8192 by 8192 is exactly the
    // limit and passes, while 8193 by 8192 is refused.
    if (!bitmap || width <= 0 || height <= 0 || format != PixelFormat32bppARGB ||
        static_cast<long long>(width) * height > kMaxBitmapPixels)
        return InvalidParameter;
    // A caller's buffer needs at least four bytes per pixel in each row and a stride that is a
    // multiple of four: for width 10, a stride of 40 or 44 passes and 42 fails.
    if (scan0 && (stride < width * 4 || stride % 4 != 0))
        return InvalidParameter;
    auto* image = new BitmapImage;
    BitmapPixels& pixels = *image->pixels;
    if (scan0) {
        pixels.buffer = {scan0, width, height, stride};
    } else {
        // Without scan0 the image owns one zeroed 32-bit word per pixel, with rows packed at a
        // stride of width times four.
        pixels.owned.assign(std::size_t(width) * height, 0u);
        pixels.buffer = {reinterpret_cast<BYTE*>(pixels.owned.data()), width, height, width * 4};
    }
    *bitmap = image;
    return Ok;
}

GpStatus GdipDisposeImage(GpImage* image)
{
    if (GpStatus status = Note("GdipDisposeImage", image); status != Ok)
        return status;
    if (!image)
        return InvalidParameter;
    BitmapImage* bitmap = ImageOf(image);
    // A graphics still made on it draws nothing from now on.
    bitmap->pixels->disposed = true;
    // Emptied so the pixel memory goes with the image even while the pixels record itself lives
    // on.
    bitmap->pixels->buffer = {};
    bitmap->pixels->owned = {};
    delete bitmap;
    return Ok;
}

GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format,
                            BitmapData* lockedData)
{
    if (GpStatus status = Note("GdipBitmapLockBits", bitmap, {float(flags), float(format)}); status != Ok)
        return status;
    if (!bitmap || !lockedData || format != PixelFormat32bppARGB || (flags & ImageLockModeUserInputBuf))
        return InvalidParameter;
    BitmapPixels& pixels = *ImageOf(bitmap)->pixels;
    // Only one lock at a time; a second gets WrongState until UnlockBits.
    if (pixels.locked)
        return WrongState;
    const GpRect area = rect ? *rect : GpRect{0, 0, pixels.buffer.width, pixels.buffer.height};
    // The rectangle, or the whole bitmap when none is given, must lie inside it: X 90 with Width
    // 20 on a 100-wide bitmap is refused.
    if (area.X < 0 || area.Y < 0 || area.Width <= 0 || area.Height <= 0 || area.X + area.Width > pixels.buffer.width ||
        area.Y + area.Height > pixels.buffer.height)
        return InvalidParameter;
    pixels.locked = true;
    *lockedData = {UINT(area.Width),
                   UINT(area.Height),
                   pixels.buffer.stride,
                   PixelFormat32bppARGB,
                   pixels.buffer.Row(area.Y) + area.X,
                   0};
    return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* lockedData)
{
    if (GpStatus status = Note("GdipBitmapUnlockBits", bitmap); status != Ok)
        return status;
    if (!bitmap || !lockedData)
        return InvalidParameter;
    BitmapPixels& pixels = *ImageOf(bitmap)->pixels;
    // Scan0 pointed into the bitmap's own rows, so nothing is copied back and unlocking only
    // clears the flag.
    if (!pixels.locked)
        return WrongState;
    pixels.locked = false;
    return Ok;
}
