// How the list paints its cells: whole, or only the items that changed.
#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlList.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "framework/ui/HfcWindowLayer.h"

#include <algorithm>

void CHfcCtrlList::Redraw(bool force, bool now)
{
    if (m_pLayer == nullptr)
        return;
    // A hidden list is drawn over once, when m_bNeedsErase asks for it, and then left alone.
    if (!m_bVisible) {
        if (!m_bNeedsErase)
            return;
        m_bNeedsErase = false;
        DrawBackground(m_pLayer->GetContext());
        m_pLayer->UpdateRect(m_rcControl, now);
        // The cells are gone: the next picture is a whole one.
        m_bPartialRedraw = false;
        return;
    }
    // Without a change or a force there is nothing to paint.
    if (!m_bDirty && !force)
        return;
    m_bDirty = false;
    // Kept for Draw and the cell methods, which hand it on to UpdateRect.
    m_bNow = now;
    // A forced redraw always paints the whole list.
    if (force)
        m_bPartialRedraw = false;
    Draw(m_pLayer->GetContext());
}

int CHfcCtrlList::CountDirtyVisibleItems() const
{
    int dirty = 0;
    for (int cell = 0; cell < GetVisibleItemCount(); ++cell) {
        const int item = CellToItem(cell);
        // Counts only items that a partial pass would repaint, so the choice below weighs the real
        // work.
        if (item >= 0 && m_items[item]->IsVisible() && m_items[item]->IsDirty())
            ++dirty;
    }
    return dirty;
}

void CHfcCtrlList::Draw(CHfcDrawContext* context)
{
    if (context == nullptr || !m_bVisible || !m_bCreated)
        return;
    // A partial pass needs an earlier whole picture and fewer than kPartialRedrawLimit dirty
    // cells; it updates each changed cell on its own layer.
    if (m_bPartialRedraw && CountDirtyVisibleItems() < kPartialRedrawLimit) {
        DrawCells(context, true);
        return;
    }
    // Without a background part the area is cleared instead, so nothing from an earlier picture
    // shows.
    if (Bitmap(kHfcListBack) != nullptr)
        DrawBackground(context);
    else
        context->ClearRectangle(m_rcControl);
    DrawCells(context, false);
    // The whole picture now exists, so the next Draw may repaint only changed cells.
    m_bPartialRedraw = true;
    if (m_pLayer != nullptr)
        m_pLayer->UpdateRect(m_rcControl, m_bNow);
}

void CHfcCtrlList::DrawBackground(CHfcDrawContext* context)
{
    if (context != nullptr)
        DrawBackPart(context, m_rcControl);
}

void CHfcCtrlList::DrawBackPart(CHfcDrawContext* context, const RECT& area) const
{
    CHfcBmp* back = Bitmap(kHfcListBack);
    if (back == nullptr)
        return;
    // The source is offset by the area's place in the control: with the control at left 100, the
    // area at 130 and BackX 10, drawing starts at source x 40, the part a whole redraw shows
    // there.
    context->DrawBitmap(area, back, Word(kHfcListBackX) + area.left - m_rcControl.left,
                        Word(kHfcListBackY) + area.top - m_rcControl.top);
}

void CHfcCtrlList::DrawCells(CHfcDrawContext* context, bool partial)
{
    for (int cell = 0; cell < GetVisibleItemCount(); ++cell) {
        const int item = CellToItem(cell);
        if (item >= 0) {
            DrawItem(context, m_items[item].get(), cell, partial);
            // m_painted remembers cells that held an item, so a cell that loses its item is erased
            // once and then skipped.
            m_painted[cell] = true;
        } else if (m_painted[cell]) {
            m_painted[cell] = false;
            DrawEmptyCell(context, cell, partial);
        }
    }
}

void CHfcCtrlList::DrawEmptyCell(CHfcDrawContext* context, int cell, bool partial)
{
    const RECT area = GetCellRect(cell);
    // Cleared before the background part so that a transparent background does not leave the old
    // item showing.
    context->ClearRectangle(area);
    DrawBackPart(context, area);
    // A whole pass updates the control's rectangle once at its end, so only a partial pass updates
    // single cells.
    if (partial && m_pLayer != nullptr)
        m_pLayer->UpdateRect(area, m_bNow);
}

void CHfcCtrlList::DrawItem(CHfcDrawContext* context, CHfcCtrlListItem* item, int cell, bool partial)
{
    // In a partial pass a clean item keeps the pixels it already has.
    if (!item->IsVisible() || (partial && !item->IsDirty()) || m_cellContext == nullptr)
        return;
    const RECT area = GetCellRect(cell);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    CHfcOffscreenContext& cellContext = *m_cellContext;
    // Each cell is composed in the offscreen context at (0, 0), so its parts land together when it
    // is copied.
    cellContext.ClearRectangle(0, 0, width, height);
    if (CHfcBmp* back = Bitmap(kHfcListBack); back != nullptr)
        cellContext.DrawBitmap(0, 0, width, height, back, Word(kHfcListBackX) + area.left - m_rcControl.left,
                               Word(kHfcListBackY) + area.top - m_rcControl.top);
    DrawItemContent(&cellContext, item, width, height);
    // The cell replaces what was there, transparent parts included.
    context->ClearRectangle(area);
    cellContext.CopyTo(context, area.left, area.top, width, height, 0, 0);
    // Marked clean here so the next partial pass skips it until it changes again.
    item->SetDirty(false);
    if (partial && m_pLayer != nullptr)
        m_pLayer->UpdateRect(area, m_bNow);
}

void CHfcCtrlList::DrawItemContent(CHfcDrawContext* context, CHfcCtrlListItem* item, int width, int height)
{
    CHfcBmp* font = Bitmap(kHfcListFont);
    if (item->IsSelected()) {
        // Selection wins over marking: a selected item gets the selected color and font, and the
        // marked color only fills an unselected item.
        context->SetFillColor(static_cast<ARGB>(m_words[kHfcListSelectedColor]));
        context->FillRectangle(0, 0, width, height);
        if (Bitmap(kHfcListSelectedFont) != nullptr)
            font = Bitmap(kHfcListSelectedFont);
    } else if (item->IsMarked()) {
        context->SetFillColor(static_cast<ARGB>(m_words[kHfcListMarkedColor]));
        context->FillRectangle(0, 0, width, height);
    }
    if (item->IsFramed()) {
        context->SetPenColor(static_cast<ARGB>(m_words[kHfcListFrameColor]));
        context->DrawRectangle(0, 0, width, height);
    }
    // A disabled font replaces any other, even the selected one.
    if (!item->IsEnabled() && Bitmap(kHfcListDisabledFont) != nullptr)
        font = Bitmap(kHfcListDisabledFont);

    const int margin = Word(kHfcListLabelX);
    int areaLeft = 0;
    // Icons are drawn only while the icons word is non-zero; otherwise the label uses the whole
    // cell.
    if (CHfcBmp* icon = item->GetIcon(); icon != nullptr && m_words[kHfcListIcons] != 0) {
        // Centred in the cell's height and cut to the cell.
        const int top = (height - icon->GetHeight()) / 2;
        // A cell 20 high with an icon 30 high gives top -5, so the icon is drawn at y 0 from its
        // row 5, 20 rows shown.
        const int shownWidth = std::min(icon->GetWidth(), width - margin);
        const int shownHeight = std::min(icon->GetHeight(), height);
        if (shownWidth > 0)
            context->DrawBitmap(margin, std::max(top, 0), shownWidth, shownHeight, icon, 0, std::max(-top, 0));
        // The label area starts after the full icon width, even where the icon was cut.
        areaLeft = margin + icon->GetWidth();
    }
    const int glyphWidth = Word(kHfcListGlyphWidth);
    const int areaWidth = width - areaLeft;
    // A glyph width below 1 gives no cells, so no label is drawn; a cell 200 wide after a 24-pixel
    // icon area with 8-pixel glyphs fits 22 cells.
    const int fits = glyphWidth >= 1 ? std::max(areaWidth / glyphWidth, 0) : 0;
    const BitmapTextFit label = FitBitmapText(item->GetText().c_str(), static_cast<int>(item->GetText().size()), fits);
    int x = margin;
    // A zero margin centres the label in its area: 10 cells of 8 pixels in 176 pixels after a
    // 24-pixel icon start at 24 + 48 = 72.
    if (margin == 0)
        x = areaLeft + (areaWidth - label.cells * glyphWidth) / 2;
    else if (areaLeft > 0)
        x = areaLeft;
    // Only the fitted bytes are drawn, so the label ends between two characters.
    context->DrawBitmapText(x, Word(kHfcListLabelY), item->GetText().c_str(), label.bytes, font, glyphWidth,
                            Word(kHfcListGlyphHeight));
}
