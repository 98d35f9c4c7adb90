/*
 * Gives skinned controls their stored parameter binding, background origin and a text copy that is
 * cut at character boundaries.
 */
#include "app/CustomControl.h"

#include "framework/ui/BitmapText.h"

#include <algorithm>
#include <climits>
#include <cstring>

void CCustomControl::GetText(char* buffer, int size)
{
    CopyText(buffer, size, nullptr, 0);
}

void CCustomControl::CopyText(char* buffer, int size, const char* text, std::size_t available)
{
    // An empty buffer cannot even hold the terminator, so nothing is written.
    if (buffer == nullptr || size < 1)
        return;
    // Never half a character.
    const int room = static_cast<int>(std::min(available, static_cast<std::size_t>(size - 1)));
    // An unlimited width leaves the byte count as the only limit. Example: size 8 and 20 bytes
    // available give room for 7 bytes, and FitBitmapText may return fewer so no character is
    // split. A null text gives length 0 and an empty string.
    const auto length = static_cast<std::size_t>(text == nullptr ? 0 : FitBitmapText(text, room, INT_MAX).bytes);
    if (length > 0)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void CCustomControl::SetBackgroundOrigin(bool atOwnPosition, int x, int y)
{
    m_backgroundAtOwnPosition = atOwnPosition;
    m_backgroundX = x;
    m_backgroundY = y;
}

ParameterReference& CCustomControl::GetParameter(ParameterReference& out)
{
    out = m_parameter;
    return out;
}
