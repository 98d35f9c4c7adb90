#pragma once
// Text for the bitmap fonts is UTF-8. A byte below 128 is the font's cell
// of that code; any other whole character is drawn from an outline font
// over one cell, or two when it is East Asian wide. A byte that starts no
// whole character keeps one cell, empty as before. Lines are measured and
// cut here in cells, always between two characters.
#include <platform/types.h>

// A UTF-8 character takes at most 4 bytes and at least one cell.
constexpr int kBitmapTextMostBytesPerCell = 4;

struct BitmapTextCharacter
{
    enum Kind
    {
        kEnd,        // a zero byte, the end of the count, or a character cut by it
        kFontCell,   // a byte below 128
        kOutline,    // a whole character from 128 on
        kStrayByte,  // a byte from 128 on that starts no whole character
    };
    Kind kind;
    int bytes;
    int cells;
    char32_t code;  // the character, or the byte
};

// The character at the start of at most count bytes.
BitmapTextCharacter NextBitmapTextCharacter(const char* text, int count);

// The cells that at most count bytes take, to a zero byte.
int BitmapTextCells(const char* text, int count);

struct BitmapTextFit
{
    int bytes;
    int cells;
};
// The longest start of at most count bytes that fills no more than cells
// cells; it ends at a zero byte and never inside a character.
BitmapTextFit FitBitmapText(const char* text, int count, int cells);
