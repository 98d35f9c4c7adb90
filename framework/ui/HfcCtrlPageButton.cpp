/*
 * Manages a horizontal strip of page tabs, and picks and draws the selected one from a block of
 * descriptor words. Create copies those words, from which every later size, colour and bitmap
 * lookup reads. AddTab lays each tab out by its index. Presses, and a drag that hovers long enough
 * on a tab, are reported rather than applied: OnHfcMouseLButtonDown tells the owner through
 * OnControlValueChanged, and OnTimer uses ReportValue. The drag handlers set the flag that OnTimer
 * needs. Draw paints the background, then each visible tab, with a frame, a fill for the selection
 * and a fitted bitmap-font label.
 */
#include "framework/ui/HfcCtrlPageButton.h"

#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcControlListener.h"
#include "framework/ui/HfcDrawContext.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcWindowLayer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The font bitmap is a vertical strip of this many cells, so a cell height left at 0 becomes the
// font height divided by it; e.g. a 1536-pixel-high font gives 12.
constexpr int kPageButtonFontCells = 128;
// A label position word equal to this centres the label on that axis instead of offsetting it from
// the tab's edge.
constexpr int kCentred = -1;
// The drop effect offered while the strip switches tabs on a drag; 0 offers none.
constexpr int kDragMove = 1;

}  // namespace

// Fails and creates nothing on a null descriptor or a width or height below 1. Otherwise it copies
// kHfcPageWords words, which the descriptor must hold, into m_words.
bool CHfcCtrlPageButton::Create(const HfcWord* descriptor, std::uint32_t id)
{
    if (descriptor == nullptr)
        return false;
    const auto width = static_cast<int>(descriptor[kHfcPageWidth]);
    const auto height = static_cast<int>(descriptor[kHfcPageHeight]);
    if (width < 1 || height < 1)
        return false;
    std::copy(descriptor, descriptor + kHfcPageWords, m_words);
    const int x = Word(kHfcPageX);
    const int y = Word(kHfcPageY);
    SetMinimum(0, false);
    // Cell sizes left at 0 take their defaults from the normal font, so Draw and DrawTab can use
    // them directly.
    if (CHfcBmp* font = Bitmap(kHfcPageFont); font != nullptr) {
        if (m_words[kHfcPageCellWidth] == 0)
            m_words[kHfcPageCellWidth] = font->GetWidth();
        if (m_words[kHfcPageCellHeight] == 0)
            m_words[kHfcPageCellHeight] = font->GetHeight() / kPageButtonFontCells;
    }
    m_bDragOver = false;
    m_iElapsed = 0;
    ClearHover();
    // The control spans width by height from (x, y); e.g. x 10 and width 200 give left 10 and
    // right 210.
    FinishCreate({x, y, x + width, y + height}, id, 0);
    SetDirty(true);
    return true;
}

// Appends a tab whose index is its position in the list and lays the tabs out left to right with a
// gap between them: with tab width 60 and gap 4, index 2 starts 128 pixels right of the control's
// left edge. Answers the new index.
int CHfcCtrlPageButton::AddTab(const char* label)
{
    SHfcPageTab tab;
    // A null label leaves the label as constructed; otherwise the copy is cut so the buffer's last
    // byte is never written.
    if (label != nullptr)
        std::strncpy(tab.label, label, sizeof tab.label - 1);
    tab.index = GetTabCount();
    tab.rect.left = m_rcControl.left + (Word(kHfcPageTabWidth) + Word(kHfcPageGap)) * tab.index;
    tab.rect.top = m_rcControl.top;
    tab.rect.right = tab.rect.left + Word(kHfcPageTabWidth);
    tab.rect.bottom = tab.rect.top + Word(kHfcPageTabHeight);
    m_tabs.push_back(tab);
    SetDirty(true);
    return tab.index;
}

void CHfcCtrlPageButton::RemoveAllTabs()
{
    m_tabs.clear();
    SetDirty(true);
}

// Answers the index of the first enabled, visible tab that strictly contains the point, or -1; a
// point on a tab's edge misses it. The point must be in the coordinates that TabFromPoint
// produces.
int CHfcCtrlPageButton::HitTestTab(int x, int y) const
{
    for (const SHfcPageTab& tab : m_tabs) {
        if (tab.enabled && tab.visible && tab.rect.left < x && x < tab.rect.right && tab.rect.top < y &&
            y < tab.rect.bottom)
            return tab.index;
    }
    return -1;
}

// Turns control coordinates into those the tab rectangles are tested in: first to the screen, then
// into the layer when there is one.
int CHfcCtrlPageButton::TabFromPoint(int x, int y)
{
    POINT point{x, y};
    ControlToScreen(point);
    if (m_pLayer != nullptr)
        m_pLayer->ScreenToLayer(point);
    return HitTestTab(point.x, point.y);
}

SHfcPageTab* CHfcCtrlPageButton::GetTab(int index)
{
    return index >= 0 && index < GetTabCount() ? &m_tabs[index] : nullptr;
}

// Clamps to a tab index: with 3 tabs, 7 becomes 2 and -4 becomes 0; with no tabs the result is 0.
void CHfcCtrlPageButton::SetValue(int value, bool redraw)
{
    CHfcControl::SetValue(std::max(0, std::min(value, GetTabCount() - 1)), redraw);
    SetDirty(true);
}

// The owner gets the first chance at the press. Otherwise a press on a tab reports that tab to the
// owner and leaves the value unchanged here. Answers false when no tab or no owner takes the
// press.
bool CHfcCtrlPageButton::OnHfcMouseLButtonDown(CHfcMouse*, int x, int y, int modifiers)
{
    if (OwnerTakesMouseDown(x, y, modifiers))
        return true;
    const int tab = TabFromPoint(x, y);
    if (tab < 0 || m_pOwner == nullptr)
        return false;
    m_pOwner->OnControlValueChanged(this, tab);
    return true;
}

bool CHfcCtrlPageButton::OnHfcMouseCaptureReleased(CHfcMouse*)
{
    return false;
}

// Empties the tabs and zeroes the descriptor words before the base class tears the control down.
void CHfcCtrlPageButton::Destroy()
{
    m_tabs.clear();
    SetDirty(true);
    std::fill(std::begin(m_words), std::end(m_words), 0);
    CHfcControl::Destroy();
}

void CHfcCtrlPageButton::ClearHover()
{
    m_iHoverTab = -1;
    m_bHoverPending = false;
    m_iHoverStart = 0;
}

// Elapsed time builds up on every tick. While a drag is over the strip, a tab must stay under the
// cursor for more than kHoverMs before ReportValue fires, once per stay. E.g. if hovering starts
// at 1000, the tick at 1000 + kHoverMs still waits and the next one reports.
void CHfcCtrlPageButton::OnTimer(int milliseconds)
{
    m_iElapsed += milliseconds;
    if (!m_bDragOver || !SwitchesOnDrag()) {
        ClearHover();
        return;
    }
    // The mouse gives screen coordinates, which become control coordinates because TabFromPoint
    // expects those.
    POINT cursor{};
    if (CHfcMouse* mouse = CHfcMouse::GetInstance(); mouse != nullptr)
        mouse->GetCursorPosition(cursor);
    ScreenToControl(cursor);
    const int tab = TabFromPoint(cursor.x, cursor.y);
    // A point outside every tab (-1) never reports, though a change to it still restarts the clock
    // below.
    if (tab >= 0 && tab == m_iHoverTab) {
        if (m_bHoverPending && m_iElapsed - m_iHoverStart > kHoverMs) {
            m_bHoverPending = false;
            ReportValue(tab);
        }
        return;
    }
    // A new tab under the cursor starts a fresh wait from now.
    m_iHoverTab = tab;
    m_bHoverPending = true;
    m_iHoverStart = m_iElapsed;
}

// Marks the drag as over the strip, which OnTimer requires, and proposes the drop effect before
// the owner may change it; the answer is the owner's.
bool CHfcCtrlPageButton::OnHfcDragEnter(CHfcOleToken*, CHfcDragData* data, int x, int y, int modifiers, int* effect)
{
    m_bDragOver = true;
    *effect = SwitchesOnDrag() ? kDragMove : 0;
    return m_pOwner != nullptr && m_pOwner->OnControlDragEnter(this, data, x, y, modifiers, effect);
}

bool CHfcCtrlPageButton::OnHfcDragOver(CHfcOleToken*, CHfcDragData* data, int x, int y, int modifiers, int* effect)
{
    *effect = SwitchesOnDrag() ? kDragMove : 0;
    return m_pOwner != nullptr && m_pOwner->OnControlDragOver(this, data, x, y, modifiers, effect);
}

// With the flag cleared, the next OnTimer tick drops any pending hover.
bool CHfcCtrlPageButton::OnHfcDragLeave(CHfcOleToken*)
{
    m_bDragOver = false;
    return m_pOwner != nullptr && m_pOwner->OnControlDragLeave(this);
}

bool CHfcCtrlPageButton::OnHfcDrop(CHfcOleToken*, CHfcDragData* data, int x, int y, int modifiers, int* effect)
{
    m_bDragOver = false;
    return m_pOwner != nullptr && m_pOwner->OnControlDrop(this, data, x, y, modifiers, effect);
}

void CHfcCtrlPageButton::DrawBackground(CHfcDrawContext* context)
{
    if (context != nullptr && Bitmap(kHfcPageBack) != nullptr)
        context->DrawBitmap(m_rcControl, Bitmap(kHfcPageBack), Word(kHfcPageBackX), Word(kHfcPageBackY));
}

// The frame and fill colours from the descriptor are set once here and serve every tab.
void CHfcCtrlPageButton::Draw(CHfcDrawContext* context)
{
    if (context == nullptr || !m_bVisible || !m_bCreated)
        return;
    // Without a background the old selection would show through.
    if (Bitmap(kHfcPageBack) != nullptr)
        DrawBackground(context);
    else
        context->ClearRectangle(m_rcControl);
    // A label may use as many whole cells as fit in a tab: tab width 60 and cell width 8 allow 7.
    const int cellWidth = Word(kHfcPageCellWidth);
    // A strip without a usable cell width draws no labels.
    const int characters = cellWidth >= 1 ? Word(kHfcPageTabWidth) / cellWidth : 0;
    // A centred label sits at half the tab height less half a cell: tab height 20 and cell height
    // 12 give top + 4.
    const int labelY = Word(kHfcPageLabelY) == kCentred
                           ? m_rcControl.top + Word(kHfcPageTabHeight) / 2 - Word(kHfcPageCellHeight) / 2
                           : m_rcControl.top + Word(kHfcPageLabelY);
    context->SetPenColor(static_cast<ARGB>(m_words[kHfcPageFrameColor]));
    context->SetFillColor(static_cast<ARGB>(m_words[kHfcPageFillColor]));
    for (const SHfcPageTab& tab : m_tabs) {
        if (tab.visible)
            DrawTab(context, tab, labelY, characters);
    }
}

// The selected tab is filled and uses the selected font when there is one. A disabled tab's font
// wins over that because it is chosen afterwards.
void CHfcCtrlPageButton::DrawTab(CHfcDrawContext* context, const SHfcPageTab& tab, int labelY, int characters)
{
    const int tabWidth = Word(kHfcPageTabWidth);
    const int tabHeight = Word(kHfcPageTabHeight);
    const int cellWidth = Word(kHfcPageCellWidth);
    CHfcBmp* font = Bitmap(kHfcPageFont);
    if (tab.index == GetValue()) {
        if (Bitmap(kHfcPageSelectedFont) != nullptr)
            font = Bitmap(kHfcPageSelectedFont);
        context->FillRectangle(tab.rect.left, m_rcControl.top, tabWidth, tabHeight);
    }
    if (!tab.enabled && Bitmap(kHfcPageDisabledFont) != nullptr)
        font = Bitmap(kHfcPageDisabledFont);
    // FitBitmapText answers how many cells and bytes of the label fit in the allowed characters;
    // only those bytes are drawn.
    const BitmapTextFit label = FitBitmapText(tab.label, static_cast<int>(std::strlen(tab.label)), characters);
    // Centring uses the fitted cells: tab width 60, cell width 8 and 5 cells give left + 30 - 20,
    // so left + 10.
    const int labelX = Word(kHfcPageLabelX) == kCentred ? tab.rect.left + tabWidth / 2 - cellWidth * label.cells / 2
                                                        : tab.rect.left + Word(kHfcPageLabelX);
    // The frame is drawn after the fill, so the selection fill does not cover it.
    context->DrawRectangle(tab.rect.left, m_rcControl.top, tabWidth, tabHeight);
    if (font != nullptr)
        context->DrawBitmapText(labelX, labelY, tab.label, label.bytes, font, cellWidth, Word(kHfcPageCellHeight));
}
