/*
 * Builds a one-line character label from its descriptor by filling the framework's word array with
 * position, font, background, cell size, one line and the column count. The descriptor is kept so
 * that SetEnabled can swap between the font and the dim font. Move carries the background origin
 * along with the label.
 */
#include "app/controls/CustomStaticText.h"

#include "app/controls/EnabledLook.h"

bool CCustomStaticText::Create(const CustomStaticTextDescriptor* descriptor, std::uint32_t id, std::uint32_t eventCode)
{
    // A null descriptor fails before anything is stored.
    if (descriptor == nullptr)
        return false;
    m_descriptor = *descriptor;
    HfcWord words[kHfcStaticTextWords]{};
    words[kHfcStaticTextX] = descriptor->x;
    words[kHfcStaticTextY] = descriptor->y;
    words[kHfcStaticTextFont] = HfcBitmapWord(descriptor->font);
    words[kHfcStaticTextBack] = HfcBitmapWord(descriptor->background);
    // The background offsets are derived from the label's position through BackgroundX and
    // BackgroundY.
    words[kHfcStaticTextBackX] = BackgroundX(descriptor->x);
    words[kHfcStaticTextBackY] = BackgroundY(descriptor->y);
    words[kHfcStaticTextCellWidth] = kCellWidth;
    words[kHfcStaticTextCellHeight] = kCellHeight;
    words[kHfcStaticTextLines] = 1;
    words[kHfcStaticTextColumns] = descriptor->columns;
    return CHfcCtrlCharStaticText::Create(words, id, eventCode);
}

void CCustomStaticText::SetEnabled(bool enabled)
{
    // The font is swapped only when ChangeEnabledState returns true, and that call is told whether
    // a dim font exists.
    if (ChangeEnabledState(*this, *this, enabled, m_descriptor.dimFont != nullptr))
        SetFont(enabled ? m_descriptor.font : m_descriptor.dimFont, true);
}

void CCustomStaticText::GetText(char* buffer, int size)
{
    // At most one line's bytes are copied.
    CopyText(buffer, size, CHfcCtrlCharStaticText::GetText(), static_cast<std::size_t>(GetLineBytes()));
}

bool CCustomStaticText::Move(int x, int y, bool redraw)
{
    // The background origin is set before the move, so any redraw the move does uses the new
    // origin.
    SetBackOrigin(x, y);
    return CHfcCtrlCharStaticText::Move(x, y, redraw);
}
