/*
 * Draws each cell of a list control, adding a grid, cell margins and a selection colour to the
 * framework list. Create takes the starting selection colour from the descriptor. Each setter
 * stores its value and marks the control dirty, so the next draw uses it. DrawItemContent draws a
 * cell's grid lines, then its highlight and frame inside the margins, and then its label, cut to
 * the cells that fit and placed at an offset or centred.
 */
#include "app/controls/CustomList.h"

#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcDrawContext.h"

#include <algorithm>

bool CCustomList::Create(const HfcWord* descriptor, std::uint32_t id, std::uint32_t eventCode)
{
    if (!CHfcCtrlList::Create(descriptor, id, eventCode))
        return false;
    // The descriptor's selection colour is only the starting value; SetSelectionColor replaces it.
    m_selectionColor = static_cast<ARGB>(GetWord(kHfcListSelectedColor));
    return true;
}

void CCustomList::SetSelectionColor(ARGB color)
{
    m_selectionColor = color;
    SetDirty(true);
}

void CCustomList::SetGridColor(ARGB color)
{
    m_gridColor = color;
    SetDirty(true);
}

void CCustomList::SetCellMargins(int x, int y)
{
    m_marginX = x;
    m_marginY = y;
    SetDirty(true);
}

void CCustomList::DrawItemContent(CHfcDrawContext* context, CHfcCtrlListItem* item, int width, int height)
{
    // A grid colour of 0 draws no grid. Each cell draws its own left and top lines, and only the
    // last column and last row add a right or bottom line, so neighbours never double a line.
    if (m_gridColor != 0) {
        int column = 0;
        int row = 0;
        IndexToCell(ItemToCell(item->GetIndex()), column, row);
        context->SetFillColor(m_gridColor);
        context->FillRectangle(0, 0, 1, height);
        context->FillRectangle(0, 0, width, 1);
        if (column == Word(kHfcListColumns) - 1)
            context->FillRectangle(width - 1, 0, 1, height);
        if (row == Word(kHfcListRows) - 1)
            context->FillRectangle(0, height - 1, width, 1);
    }
    const int left = m_marginX;
    const int top = m_marginY;
    const int innerWidth = width - 2 * m_marginX;
    const int innerHeight = height - 2 * m_marginY;
    // Margins that leave less than a pixel stop here, after any grid lines are already drawn.
    if (innerWidth < 1 || innerHeight < 1)
        return;

    CHfcBmp* font = Bitmap(kHfcListFont);
    // Selected takes precedence over marked, and the selected font is used only when the list has
    // one.
    if (item->IsSelected()) {
        context->SetFillColor(m_selectionColor);
        context->FillRectangle(left, top, innerWidth, innerHeight);
        if (Bitmap(kHfcListSelectedFont) != nullptr)
            font = Bitmap(kHfcListSelectedFont);
    } else if (item->IsMarked()) {
        context->SetFillColor(static_cast<ARGB>(GetWord(kHfcListMarkedColor)));
        context->FillRectangle(left, top, innerWidth, innerHeight);
    }
    if (item->IsFramed()) {
        context->SetPenColor(static_cast<ARGB>(GetWord(kHfcListFrameColor)));
        context->DrawRectangle(left, top, innerWidth, innerHeight);
    }
    // The disabled font, when present, replaces the font whether or not the item is selected.
    if (!item->IsEnabled() && Bitmap(kHfcListDisabledFont) != nullptr)
        font = Bitmap(kHfcListDisabledFont);

    const int glyphWidth = Word(kHfcListGlyphWidth);
    const int fits = glyphWidth >= 1 ? innerWidth / glyphWidth : 0;
    const BitmapTextFit label =
        FitBitmapText(item->GetText().c_str(), std::min(static_cast<int>(item->GetText().size()), kLabelLimit), fits);
    const int offset = Word(kHfcListLabelX);
    // A nonzero kHfcListLabelX places the label at a fixed offset; 0 centres it, so 5 cells of 6
    // in 40 pixels start at left + 5.
    const int x = offset != 0 ? left + offset : left + (innerWidth - label.cells * glyphWidth) / 2;
    context->DrawBitmapText(x, top + Word(kHfcListLabelY), item->GetText().c_str(), label.bytes, font, glyphWidth,
                            Word(kHfcListGlyphHeight));
}
