#pragma once
// Characters that the editor's bitmap fonts do not hold, drawn with the
// system's outline fonts into a few text cells.
#include <platform/types.h>

#include <string_view>

namespace platform {

// 2 for a character of East Asian width Wide or Fullwidth, else 1.
int CharacterCells(char32_t character);

// Draws one character, given as UTF-8, into a width x height coverage mask
// (row-major, 0 to 255 per pixel): its font's line as tall as the mask,
// centred across it, anything beyond it cut off. False, with the mask
// cleared, when nothing could be drawn.
bool DrawCharacterCoverage(std::string_view utf8, int width, int height, BYTE* coverage);

}  // namespace platform
