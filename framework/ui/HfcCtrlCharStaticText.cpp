/*
 * Runs a grid label whose layout lives in m_words, indexed by EHfcStaticTextWord, and whose text
 * lives in one zeroed buffer of lines x columns x 4 bytes. Create validates a descriptor,
 * allocates the buffer and fills zero words from the font before handing the rectangle to the
 * base. SetData fits text into the first line in whole characters, and Draw paints the background
 * then each line through the draw context, padding unused columns with glyph 0. Destroy frees the
 * buffer and restores the default words, so Create may run again.
 */
#include "framework/ui/HfcCtrlCharStaticText.h"

#include "framework/services/EfTrace.h"
#include "framework/services/HfcHeap.h"
#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcDrawContext.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kGlyphs = 128;

}  // namespace

CHfcCtrlCharStaticText::CHfcCtrlCharStaticText()
{
    ResetWords();
}

CHfcCtrlCharStaticText::~CHfcCtrlCharStaticText()
{
    HfcFree(m_pText);
}

void CHfcCtrlCharStaticText::ResetWords()
{
    std::fill(std::begin(m_words), std::end(m_words), 0);
    // Until Create, the cell size stays one by one rather than zero.
    m_words[kHfcStaticTextCellWidth] = 1;
    m_words[kHfcStaticTextCellHeight] = 1;
}

bool CHfcCtrlCharStaticText::Create(const HfcWord* descriptor, std::uint32_t id, std::uint32_t eventCode)
{
    char* text = nullptr;
    // Each failure throws a message that is caught below, so one path traces it and frees any
    // buffer already allocated.
    try {
        if (descriptor == nullptr)
            throw "pParam is invalid.";
        CHfcBmp* font = HfcWordBitmap(descriptor[kHfcStaticTextFont]);
        if (font == nullptr)
            throw "m_pBmpChar is invalid.";
        const HfcWord columns = descriptor[kHfcStaticTextColumns];
        const HfcWord lines = descriptor[kHfcStaticTextLines];
        if (columns < 1)
            throw "m_iColumns is smaller than 0.";
        if (lines < 1)
            throw "m_iLines is smaller than 0.";
        // Four bytes per cell holds the longest UTF-8 character in every column; 2 lines of 16
        // columns take 128 bytes.
        const auto size = static_cast<std::size_t>(lines) * static_cast<std::size_t>(columns) *
                          static_cast<std::size_t>(kBitmapTextMostBytesPerCell);
        text = static_cast<char*>(HfcMalloc(size));
        if (text == nullptr)
            throw "Failed to allocate memory for text buffer.";
        // Zero bytes end each line at once, so a new label shows glyph 0 in every cell.
        std::memset(text, 0, size);
        // The words are copied only after every check has passed, so a failed Create leaves the
        // earlier words and text as they were.
        std::copy(descriptor, descriptor + kHfcStaticTextWords, m_words);
        if (m_words[kHfcStaticTextCellWidth] == 0)
            m_words[kHfcStaticTextCellWidth] = font->GetWidth();
        // The font stacks 128 glyphs downwards, so a font 8 wide and 2048 high gives 8 x 16 cells.
        if (m_words[kHfcStaticTextCellHeight] == 0)
            m_words[kHfcStaticTextCellHeight] = font->GetHeight() / kGlyphs;
        if (m_words[kHfcStaticTextWidth] == 0)
            m_words[kHfcStaticTextWidth] = columns * m_words[kHfcStaticTextCellWidth];
        if (m_words[kHfcStaticTextHeight] == 0)
            m_words[kHfcStaticTextHeight] = lines * m_words[kHfcStaticTextCellHeight];
    } catch (const char* failure) {
        EfTrace("CHfcCtrlCharStaticText::Create() - %s", failure);
        HfcFree(text);
        return false;
    }
    // The old buffer is freed only once the new one is in place.
    HfcFree(m_pText);
    m_pText = text;
    const auto x = static_cast<int>(m_words[kHfcStaticTextX]);
    const auto y = static_cast<int>(m_words[kHfcStaticTextY]);
    FinishCreate(
        {x, y, x + static_cast<int>(m_words[kHfcStaticTextWidth]), y + static_cast<int>(m_words[kHfcStaticTextHeight])},
        id, eventCode);
    return true;
}

void CHfcCtrlCharStaticText::SetFont(CHfcBmp* font, bool redraw)
{
    m_words[kHfcStaticTextFont] = HfcBitmapWord(font);
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlCharStaticText::SetBackOrigin(int x, int y)
{
    m_words[kHfcStaticTextBackX] = x;
    m_words[kHfcStaticTextBackY] = y;
}

void CHfcCtrlCharStaticText::Destroy()
{
    // The base gives up the key focus while the control is still created.
    CHfcControl::Destroy();
    HfcFree(m_pText);
    // Cleared so the destructor's free and any later SetData or Draw find no buffer.
    m_pText = nullptr;
    ResetWords();
}

int CHfcCtrlCharStaticText::GetLineBytes() const
{
    return static_cast<int>(m_words[kHfcStaticTextColumns]) * kBitmapTextMostBytesPerCell;
}

void CHfcCtrlCharStaticText::SetData(const void* text, bool redraw)
{
    if (m_pText != nullptr) {
        const char* source = text != nullptr ? static_cast<const char*>(text) : "";
        const int lineBytes = GetLineBytes();
        // Reads at most one line's bytes and stops at the source's zero byte; with 4 columns,
        // "ab", one wide 3-byte character and "c" give 5 bytes over 4 cells, and "c" is left out.
        const BitmapTextFit fit = FitBitmapText(source, lineBytes, static_cast<int>(m_words[kHfcStaticTextColumns]));
        std::memcpy(m_pText, source, static_cast<std::size_t>(fit.bytes));
        // The rest of the line is zeroed so bytes from a longer earlier text cannot show after the
        // new end.
        std::memset(m_pText + fit.bytes, 0, static_cast<std::size_t>(lineBytes - fit.bytes));
    }
    if (redraw)
        SetDirty(true);
}

void CHfcCtrlCharStaticText::DrawBackground(CHfcDrawContext* context)
{
    if (context == nullptr)
        return;
    // Cleared first so transparent parts of the background do not keep an earlier picture.
    context->ClearRectangle(m_rcControl);
    if (CHfcBmp* back = HfcWordBitmap(m_words[kHfcStaticTextBack]); back != nullptr)
        context->DrawBitmap(m_rcControl, back, static_cast<int>(m_words[kHfcStaticTextBackX]),
                            static_cast<int>(m_words[kHfcStaticTextBackY]));
}

void CHfcCtrlCharStaticText::Draw(CHfcDrawContext* context)
{
    if (context == nullptr || !m_bVisible)
        return;
    DrawBackground(context);
    if (m_pText == nullptr)
        return;
    CHfcBmp* font = HfcWordBitmap(m_words[kHfcStaticTextFont]);
    const auto cellWidth = static_cast<int>(m_words[kHfcStaticTextCellWidth]);
    const auto cellHeight = static_cast<int>(m_words[kHfcStaticTextCellHeight]);
    const auto lines = static_cast<int>(m_words[kHfcStaticTextLines]);
    const auto columns = static_cast<int>(m_words[kHfcStaticTextColumns]);
    const int lineBytes = GetLineBytes();
    for (int line = 0; line < lines; ++line) {
        const int top = m_rcControl.top + line * cellHeight;
        // Each line is offered its full byte room and ends at its first zero byte.
        const int used = context->DrawBitmapText(m_rcControl.left, top, m_pText + line * lineBytes, lineBytes, font,
                                                 cellWidth, cellHeight);
        // The value returned by DrawBitmapText is taken as the columns already drawn; each later
        // column gets the font cell at source (0, 0), glyph 0.
        for (int column = used; column < columns; ++column)
            context->DrawBitmap(m_rcControl.left + column * cellWidth, top, cellWidth, cellHeight, font, 0, 0);
    }
}
