/*
 * Decodes UTF-8 one character at a time into a kind, a byte count and a cell count, and fits a
 * text into a number of cells by adding characters until the next one would not fit. Bytes that
 * start no valid character take one byte and one cell each, so decoding always moves on.
 */
#include "framework/ui/BitmapText.h"

#include <platform/character_glyphs.h>

#include <climits>

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of a sequence led by the byte, 0 for no lead byte; and the
// least character each length may encode, against overlong forms.
int SequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Indexed by sequence length; E0 80 80 decodes to 0, below 0x800, and is taken as a stray byte.
constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

BitmapTextCharacter NextBitmapTextCharacter(const char* text, int count)
{
    if (text == nullptr || count < 1 || text[0] == '\0')
        return {BitmapTextCharacter::kEnd, 0, 0, 0};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {BitmapTextCharacter::kFontCell, 1, 1, lead};
    const BitmapTextCharacter stray{BitmapTextCharacter::kStrayByte, 1, 1, lead};
    const int length = SequenceLength(lead);
    if (length == 0)
        return stray;
    // Keeps the lead byte's payload bits: for length 2 the mask is 0x1F, for 3 it is 0x0F, for 4
    // it is 0x07.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // A character cut off by count ends the text rather than becoming stray bytes, so a fit
        // never stops inside it.
        if (i >= count)
            return {BitmapTextCharacter::kEnd, 0, 0, 0};
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte))
            return stray;
        code = (code << 6) | (byte & 0x3F);
    }
    // Surrogates such as ED A0 80 and values above the range such as F4 90 80 80 are also stray.
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return stray;
    return {BitmapTextCharacter::kOutline, length, platform::CharacterCells(code), code};
}

int BitmapTextCells(const char* text, int count)
{
    return FitBitmapText(text, count, INT_MAX).cells;
}

BitmapTextFit FitBitmapText(const char* text, int count, int cells)
{
    BitmapTextFit fit{0, 0};
    while (fit.bytes < count) {
        const BitmapTextCharacter next = NextBitmapTextCharacter(text + fit.bytes, count - fit.bytes);
        // Comparing against the cells left, not a sum, keeps INT_MAX from BitmapTextCells from
        // overflowing.
        if (next.kind == BitmapTextCharacter::kEnd || next.cells > cells - fit.cells)
            break;
        fit.bytes += next.bytes;
        fit.cells += next.cells;
    }
    return fit;
}
