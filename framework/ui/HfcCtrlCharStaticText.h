#pragma once
// A fixed grid of characters (lines x columns cells) drawn from a bitmap
// font over an optional background part. It takes no input; SetData fills
// its first line. Cells that no character takes show glyph 0.
#include "framework/ui/HfcControl.h"

enum EHfcStaticTextWord : int
{
    kHfcStaticTextX,
    kHfcStaticTextY,
    kHfcStaticTextWidth,   // 0: columns x cell width
    kHfcStaticTextHeight,  // 0: lines x cell height
    kHfcStaticTextFont,    // 128 glyph cells stacked downwards
    kHfcStaticTextBack,    // optional, drawn from (BackX, BackY)
    kHfcStaticTextBackX,
    kHfcStaticTextBackY,
    kHfcStaticTextCellWidth,   // 0: the font's width
    kHfcStaticTextCellHeight,  // 0: the font's height / 128
    kHfcStaticTextLines,
    kHfcStaticTextColumns,
    kHfcStaticTextWords
};

class CHfcCtrlCharStaticText : public CHfcControl
{
public:
    CHfcCtrlCharStaticText();
    ~CHfcCtrlCharStaticText() override;

    // False without a descriptor or font, for fewer than one line or
    // column, or when the text buffer cannot be had; the text starts as
    // glyph 0 everywhere.
    bool Create(const HfcWord* descriptor, std::uint32_t id, std::uint32_t eventCode);
    void Destroy() override;
    void Draw(CHfcDrawContext* context) override;
    // The area without the text: what a hidden label leaves.
    void DrawBackground(CHfcDrawContext* context) override;
    // Copies as much of a text into the first line as its cells show,
    // ending between two characters, and fills the rest of the line with 0;
    // later lines keep their bytes.
    void SetData(const void* text, bool redraw) override;

    // Line l starts at byte l x GetLineBytes() and ends at its first zero
    // byte; null until created.
    const char* GetText() const { return m_pText; }
    // Room for the UTF-8 bytes of a line's columns.
    int GetLineBytes() const;
    HfcWord GetWord(int index) const { return m_words[index]; }
    // Another font of the same cells.
    void SetFont(CHfcBmp* font, bool redraw);
    // Where the background part is taken from.
    void SetBackOrigin(int x, int y);

private:
    void ResetWords();

    HfcWord m_words[kHfcStaticTextWords]{};
    char* m_pText = nullptr;
};
