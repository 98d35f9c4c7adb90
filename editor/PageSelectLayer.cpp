/*
 * Page tabs of a library window, PROGRAM and GLOBAL. A bitmap list shows the current page, and a
 * tab strip that draws nothing takes the clicks above it. A click switches the window's page at
 * once on the thread that made the layer; on any other thread it posts kEventPageTab to itself.
 * Pressing a tab and moving past kDragThreshold drags that page's whole library block out.
 * Dropping such a block on a tab pastes it into the library, broadcasts kEventLibraryReplaced and
 * marks the window. While a drag rests over the layer, the timer brings the window forward once
 * kHoverActivateMs has passed.
 */
#include "editor/PageSelectLayer.h"
#include "model/WindowEvents.h"

#include "app/DialogRefCount.h"
#include "app/EditorShellServices.h"
#include "app/MMTimer.h"
#include "app/SemaphoreHold.h"
#include "app/SkinTable.h"
#include "editor/LibraryWindow.h"
#include "framework/services/EfSemaphore.h"
#include "framework/services/EfTrace.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlButtons.h"
#include "framework/ui/HfcCtrlPageButton.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "model/BlockAccessor.h"

#include <platform/kernel.h>

#include <cstdlib>
#include <cstring>

// The tabs are hit areas only: the bitmap list under them shows which page
// is current, so the strip draws nothing of its own.
class CPageTabStrip : public CHfcCtrlPageButton
{
public:
    void Draw(CHfcDrawContext* /*context*/) override {}
    void DrawBackground(CHfcDrawContext* /*context*/) override {}
};

using editor_shell::DrawingSemaphore;
using editor_shell::WindowManager;

namespace {

constexpr int kTabStateId = 0;
constexpr int kTabsId = 1;
constexpr int kTabStateX = 6;
constexpr int kTabStateY = 0;
// The area of the tab control, room for three tabs.
constexpr int kTabsWidth = 249;
constexpr int kTabsHeight = 30;
// Drop effects that DropEffect reports; a page block is only ever offered as a copy.
constexpr int kDropNone = 0;
constexpr int kDropCopy = 2;
constexpr ARGB kPageDragImageColour = 0xFFFFFFFF;
constexpr int kDragLabelInset = 5;
// The tab index picks both the drag label and the block kind: tab 0 the program set, tab 1 the
// global data.
constexpr const char* kPageLabels[CPageSelectLayer::kPageCount] = {"PROGRAM", "GLOBAL"};
constexpr std::uint32_t kPageBlocks[CPageSelectLayer::kPageCount] = {kBlockProgSet, kBlockGlobal};

// The first item of a page block, program set before global data.
const SHfcDragItem* FindPageItem(const CHfcDragData* data)
{
    // All items are searched for the program set format before any for the global format. So data
    // holding both yields the program set item whatever the item order. Items with null data are
    // skipped, and a format of 0 never matches.
    if (data == nullptr)
        return nullptr;
    for (std::uint32_t kind : kPageBlocks) {
        const UINT format = CBlockAccessor::GetBlockFormat(kind);
        for (const SHfcDragItem& item : data->GetItems()) {
            if (format != 0 && item.format == format && item.data != nullptr)
                return &item;
        }
    }
    return nullptr;
}

}  // namespace

// Records the constructing thread as the message thread, which RequestPageSwitch compares against.
CPageSelectLayer::CPageSelectLayer() : m_messageThread(GetCurrentThreadId())
{}

CPageSelectLayer::~CPageSelectLayer() = default;

CHfcCtrlPageButton* CPageSelectLayer::GetTabs() const
{
    return m_tabs.get();
}

CLibraryWindow* CPageSelectLayer::GetLibraryWindow() const
{
    // Null when the layer's window is not a library window; every caller checks for it.
    return dynamic_cast<CLibraryWindow*>(GetWindow());
}

bool CPageSelectLayer::Create(int x, int y, int width, int height, CHfcWindow* window)
{
    m_background = GetBitmap(ThemedBitmapName("BG_PageSelect", GetColourTheme()).c_str());
    if (!CBaseLayer::Create(x, y, width, height, window))
        return false;
    // Whether registration succeeded is kept, so OnDestroy removes only a listener it added.
    if (CWindowManager* manager = WindowManager())
        m_listening = manager->AddListener(this);
    m_ready = true;
    return true;
}

bool CPageSelectLayer::OnCreate()
{
    // Both controls start on the window's current page, or on page 0 without a library window.
    const int page = GetLibraryWindow() != nullptr ? GetLibraryWindow()->GetCurrentPage() : 0;
    HfcWord state[kHfcStripWords] = {};
    state[kHfcStripX] = kTabStateX;
    state[kHfcStripY] = kTabStateY;
    state[kHfcStripBitmap] = HfcBitmapWord(GetBitmap("BitmapListPageSelectTab"));
    state[kHfcStripBack] = HfcBitmapWord(m_background);
    state[kHfcStripBackX] = kTabStateX;
    state[kHfcStripBackY] = kTabStateY;
    state[kHfcStripFrames] = kPageCount;
    m_tabState = std::make_unique<CHfcCtrlBitmapList>();
    // Without the bitmap list the layer goes on with the tabs alone. A tab strip that fails to
    // create fails OnCreate instead.
    if (!m_tabState->Create(state, kTabStateId, 0)) {
        EfTrace("CPageSelectLayer - no page tab bitmap");
        m_tabState.reset();
    }

    HfcWord tabs[kHfcPageWords] = {};
    tabs[kHfcPageX] = kTabsX;
    tabs[kHfcPageY] = kTabsY;
    tabs[kHfcPageWidth] = kTabsWidth;
    tabs[kHfcPageHeight] = kTabsHeight;
    tabs[kHfcPageTabWidth] = kTabWidth;
    tabs[kHfcPageTabHeight] = kTabHeight;
    tabs[kHfcPageGap] = kTabGap;
    m_tabs = std::make_unique<CPageTabStrip>();
    if (!m_tabs->Create(tabs, kTabsId))
        return false;
    // Every tab gets the same text, which never shows since the strip draws nothing.
    for (int tab = 0; tab < kPageCount; ++tab)
        m_tabs->AddTab("PAGE");

    for (CHfcControl* control :
         {static_cast<CHfcControl*>(m_tabState.get()), static_cast<CHfcControl*>(m_tabs.get())}) {
        if (control == nullptr)
            continue;
        control->SetOwner(this);
        AddControl(control, false);
        control->Show(false);
        // The value is set without notifying, so creation does not trigger a page switch.
        control->SetValue(page, false);
    }
    m_fullRepaint = true;
    Paint();
    return true;
}

bool CPageSelectLayer::OnDestroy()
{
    // Stops listening to the window manager before the controls are removed and destroyed.
    if (CWindowManager* manager = WindowManager(); manager != nullptr && m_listening)
        manager->RemoveListener(this);
    m_listening = false;
    m_ready = false;
    RemoveAllControls();
    if (m_tabs != nullptr)
        m_tabs->Destroy();
    if (m_tabState != nullptr)
        m_tabState->Destroy();
    m_tabs.reset();
    m_tabState.reset();
    return CBaseLayer::OnDestroy();
}

// Does nothing while any dialog is counted open. Otherwise both controls take the page with
// notification. The window changes page only when it is created, the page is in range and it
// differs from the current one.
void CPageSelectLayer::SwitchPage(int page)
{
    if (GetDialogRefCount() > 0)
        return;
    for (CHfcControl* control :
         {static_cast<CHfcControl*>(m_tabState.get()), static_cast<CHfcControl*>(m_tabs.get())}) {
        if (control != nullptr)
            control->SetValue(page, true);
    }
    CLibraryWindow* window = GetLibraryWindow();
    if (window == nullptr || !window->IsWindowCreated() || page >= kPageCount || page == window->GetCurrentPage())
        return;
    window->SetPage(page, false);
}

// Pages outside 0 to kPageCount − 1 are ignored. A request from another thread travels as
// kEventPageTab with the page in p1, and OnWindowManagerMessage turns it into SwitchPage.
void CPageSelectLayer::RequestPageSwitch(int page)
{
    if (page < 0 || page >= kPageCount)
        return;
    if (GetCurrentThreadId() == m_messageThread) {
        SwitchPage(page);
        return;
    }
    if (CWindowManager* manager = WindowManager())
        manager->PostMessageTo(this, kEventPageTab, page, -1, 0, 0, this);
}

void CPageSelectLayer::RefreshGlobalPage()
{
    CLibraryWindow* window = GetLibraryWindow();
    // Acts only while the window is created and shows the global page. Each of its three page
    // layers that exists takes focus.
    if (window == nullptr || !window->IsWindowCreated() || window->GetCurrentPage() != CLibraryWindow::kGlobalPage)
        return;
    for (CBaseLayer* layer :
         {window->GetGlobalEditLayer(), window->GetGlobalPageLayer(), window->GetCcMapPageLayer()}) {
        if (layer != nullptr)
            layer->TakeFocus();
    }
}

void CPageSelectLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR, LONG_PTR, LONG_PTR,
                                              CWindowManagerListener*)
{
    if (event == kEventPageTab)
        SwitchPage(static_cast<int>(p1));
}

void CPageSelectLayer::OnControlValueChanged(CHfcControl* control, int value)
{
    if (control != nullptr && control == m_tabs.get() && value >= 0)
        RequestPageSwitch(value);
}

void CPageSelectLayer::OnTimerTick()
{
    {
        // The drawing semaphore is held for the paint only and released before the tab timer and
        // the hover count run.
        CSemaphoreHold hold(DrawingSemaphore());
        Paint();
    }
    if (m_tabs != nullptr)
        m_tabs->OnTimer(CMMTimer::kIntervalMs);
    // The count advances only while a drag hovers. The tick that first pushes it past
    // kHoverActivateMs shows and activates the window. Later ticks return early until the hover is
    // restarted.
    if (!m_hovering || m_hoverMs > kHoverActivateMs)
        return;
    m_hoverMs += CMMTimer::kIntervalMs;
    if (m_hoverMs > kHoverActivateMs && GetLibraryWindow() != nullptr) {
        GetLibraryWindow()->Show();
        GetLibraryWindow()->Activate();
    }
}

void CPageSelectLayer::Paint()
{
    CHfcOffscreenContext* context = GetContext();
    if (context == nullptr)
        return;
    // Without a pending full repaint, only the controls are redrawn. A full repaint draws
    // background and logo, then every control over them.
    if (!m_fullRepaint) {
        RedrawAllControls(false);
        return;
    }
    m_fullRepaint = false;
    if (m_background != nullptr)
        context->DrawBitmap(0, 0, GetWidth(), GetHeight(), m_background, 0, 0);
    DrawLogo(context, GetWidth());
    // The background covered the controls.
    for (CHfcLayerControl* control : GetControls())
        control->Redraw(true, false);
    Update(true);
}

bool CPageSelectLayer::OnControlMouseDown(CHfcControl* control, int x, int y, int /*modifiers*/)
{
    if (control == nullptr || control != m_tabs.get())
        return false;
    // The tab under the press and the press point in layer coordinates are kept for a possible
    // drag.
    m_pressedTab = m_tabs->TabFromPoint(x, y);
    m_pressPoint = {x + control->GetRect().left, y + control->GetRect().top};
    m_pressCaptured = true;
    // The tab still reports its click.
    return false;
}

bool CPageSelectLayer::OnControlMouseUp(CHfcControl* /*control*/, int /*x*/, int /*y*/, int /*modifiers*/)
{
    ClearPress();
    return false;
}

bool CPageSelectLayer::OnHfcMouseLButtonUp(CHfcMouse* /*mouse*/, int /*x*/, int /*y*/, int /*modifiers*/)
{
    ClearPress();
    return false;
}

bool CPageSelectLayer::OnHfcMouseMove(CHfcMouse* /*mouse*/, int x, int y, int /*modifiers*/)
{
    // A drag needs a live press on a tab and a travel of |dx| + |dy| above kDragThreshold. The
    // capture is cleared first, so further moves cannot start a second drag.
    if (!m_pressCaptured || m_pressedTab < 0 ||
        std::abs(x - m_pressPoint.x) + std::abs(y - m_pressPoint.y) <= kDragThreshold)
        return false;
    m_pressCaptured = false;
    DragPage(m_pressedTab);
    return true;
}

void CPageSelectLayer::ClearPress()
{
    m_pressedTab = -1;
    m_pressCaptured = false;
}

void CPageSelectLayer::DragPage(int tab)
{
    CLibraryWindow* window = GetLibraryWindow();
    const UINT format = CBlockAccessor::GetBlockFormat(kPageBlocks[tab]);
    CBlockData block;
    // Copies part 0 of the tab's block kind from the window's library. Any failure drops the press
    // and drags nothing.
    if (window == nullptr || window->GetLibraryData() == nullptr || format == 0 ||
        !CBlockAccessor::CopyBlock(0, block, *window->GetLibraryData(), kPageBlocks[tab], 0, 0)) {
        ClearPress();
        return;
    }
    CHfcDragData drag;
    const RECT& area = m_tabs->GetRect();
    // The image is half the strip's width: a strip 249 wide and 30 high gives a 124 × 30 image.
    const int width = (area.right - area.left) / 2;
    const int height = area.bottom - area.top;
    drag.Begin(width, height);
    if (CHfcOffscreenContext* image = drag.GetImage()) {
        image->SetFillColor(kPageDragImageColour);
        image->FillRectangle(0, 0, width, height);
        if (CHfcBmp* font = GetBitmap("LcdChar"))
            image->DrawBitmapText(kDragLabelInset, kDragLabelInset, kPageLabels[tab],
                                  static_cast<int>(std::strlen(kPageLabels[tab])), font, 0, 0);
    }
    drag.AddItem(format, block.GetData(), static_cast<std::uint32_t>(block.GetSize()), -1);
    // While this is set, DropEffect refuses drops, so a page cannot be dropped back onto its own
    // tabs.
    m_bDragging = true;
    try {
        // The offset is the press point relative to the strip, so that point stays under the
        // pointer.
        drag.DoDragDrop(-(m_pressPoint.x - area.left), -(m_pressPoint.y - area.top));
    } catch (const char* failure) {
        EfTrace("CPageSelectLayer - %s", failure);
    }
    m_bDragging = false;
    drag.End();
    ClearPress();
}

int CPageSelectLayer::DropEffect(CHfcControl* control, CHfcDragData* data, int x, int y) const
{
    // Copy is offered only over a tab of this layer's strip, outside its own drag, and for data
    // carrying a page block.
    if (control == nullptr || control != m_tabs.get() || m_bDragging || m_tabs->TabFromPoint(x, y) < 0 ||
        FindPageItem(data) == nullptr)
        return kDropNone;
    return kDropCopy;
}

bool CPageSelectLayer::OnControlDragEnter(CHfcControl* control, CHfcDragData* data, int x, int y, int /*modifiers*/,
                                          int* effect)
{
    *effect = DropEffect(control, data, x, y);
    return true;
}

bool CPageSelectLayer::OnControlDragOver(CHfcControl* control, CHfcDragData* data, int x, int y, int /*modifiers*/,
                                         int* effect)
{
    *effect = DropEffect(control, data, x, y);
    return true;
}

bool CPageSelectLayer::OnControlDrop(CHfcControl* control, CHfcDragData* data, int x, int y, int /*modifiers*/,
                                     int* effect)
{
    *effect = DropEffect(control, data, x, y);
    if (*effect == kDropNone)
        return true;
    CLibraryWindow* window = GetLibraryWindow();
    // A block that pastes nothing changes nothing: no broadcast, no mark.
    if (window == nullptr || !PastePage(data))
        return true;
    // The broadcast names this window by its number. The mark is set only on a created window.
    PostMessageToAll(kEventLibraryReplaced, window->GetWindowNumber(), -1, -1, 0);
    if (window->IsWindowCreated())
        window->SetModified(true);
    return true;
}

bool CPageSelectLayer::PastePage(CHfcDragData* data)
{
    CLibraryWindow* window = GetLibraryWindow();
    const SHfcDragItem* item = FindPageItem(data);
    if (window == nullptr || window->GetLibraryData() == nullptr || item == nullptr)
        return false;
    CBlockData block;
    block.Append(item->data, static_cast<std::int32_t>(item->size));
    LibraryData& library = *window->GetLibraryData();
    // The item's format picks the paste. A program set block must hold at least a header and be of
    // kind kBlockProgSet, while any other item must be of kind kBlockGlobal.
    if (item->format == CBlockAccessor::GetBlockFormat(kBlockProgSet))
        return block.GetSize() >= kBlockHeaderSize && block.GetKind() == kBlockProgSet &&
               CBlockAccessor::PasteProgSet(library, block);
    return block.GetKind() == kBlockGlobal && CBlockAccessor::PasteGlobal(library, block);
}

bool CPageSelectLayer::OnHfcRawDragEnter(CHfcOleToken* ole, CHfcDragData* data, int x, int y, int modifiers,
                                         int* effect)
{
    // Entering starts the hover count from zero at the entry point.
    m_hovering = true;
    m_hoverPoint = {x, y};
    m_hoverMs = 0;
    return CBaseLayer::OnHfcRawDragEnter(ole, data, x, y, modifiers, effect);
}

bool CPageSelectLayer::OnHfcRawDragOver(CHfcOleToken* ole, CHfcDragData* data, int x, int y, int modifiers, int* effect)
{
    // Any movement restarts the count, so activation needs the pointer to rest at one point for
    // longer than kHoverActivateMs.
    if (x != m_hoverPoint.x || y != m_hoverPoint.y) {
        m_hoverPoint = {x, y};
        m_hoverMs = 0;
    }
    return CBaseLayer::OnHfcRawDragOver(ole, data, x, y, modifiers, effect);
}

bool CPageSelectLayer::OnHfcRawDragLeave(CHfcOleToken* ole)
{
    // Leaving or dropping ends the hover, so the timer stops counting.
    m_hovering = false;
    return CBaseLayer::OnHfcRawDragLeave(ole);
}

bool CPageSelectLayer::OnHfcRawDrop(CHfcOleToken* ole, CHfcDragData* data, int x, int y, int modifiers, int* effect)
{
    m_hovering = false;
    return CBaseLayer::OnHfcRawDrop(ole, data, x, y, modifiers, effect);
}
