/*
 * Draws the message box inside a layer that spans the client area. PostText and Wake post
 * kEventMessageLine to every listener with this layer as sender. The layer draws only when its own
 * post arrives while it is woken, at full strength, and that arms the fade. OnFadeTick first drops
 * the woken state once the pointer leaves the source control, then counts the remaining time down,
 * redrawing ever fainter, and at last erases the box; both hold the shared drawing semaphore.
 */
#include "app/MessageWindowLayer.h"

#include "app/EditorShellServices.h"
#include "app/SemaphoreHold.h"
#include "framework/services/EfSemaphore.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcLayerControl.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "framework/ui/HfcWindow.h"
#include "model/WindowEvents.h"

#include <platform/display.h>
#include <platform/input.h>

#include <algorithm>
#include <cstring>

using editor_shell::DrawingSemaphore;
using editor_shell::WindowManager;

namespace {

constexpr int kCellWidth = 6;
constexpr int kCellHeight = 9;
constexpr int kControlGap = 6;
constexpr int kTextX = 6;
constexpr int kLine1Y = 5;
constexpr int kLine2Y = 18;
constexpr int kAutoWidthMargin = 12;
constexpr ARGB kFillRed = 0x30u << 16;

void CopyText(char* target, const char* text)
{
    constexpr int kCells = CMessageWindowLayer::kTextLength;
    // Cut to 33 cells and to the buffer's byte room; a null text becomes empty, and the copy is
    // always terminated.
    const int length = text != nullptr ? FitBitmapText(text, kCells * kBitmapTextMostBytesPerCell, kCells).bytes : 0;
    std::memcpy(target, text != nullptr ? text : "", static_cast<std::size_t>(length));
    target[length] = '\0';
}

int Cells(const char* text)
{
    return BitmapTextCells(text, CMessageWindowLayer::kTextLength * kBitmapTextMostBytesPerCell);
}

}  // namespace

CMessageWindowLayer::CMessageWindowLayer()
{
    // m_registered records whether adding succeeded, so only a registered layer removes itself.
    if (CWindowManager* manager = WindowManager())
        m_registered = manager->AddListener(this);
}

CMessageWindowLayer::~CMessageWindowLayer()
{
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
}

bool CMessageWindowLayer::Setup(const MessageLayerSetup& setup, CHfcWindow* window, int clientWidth, int clientHeight)
{
    m_X = setup.x;
    m_Y = setup.y;
    SetBox(setup.x, setup.y, setup.width, setup.height);
    m_followControl = setup.followControl;
    m_autoWidth = setup.autoWidth;
    SetDuration(setup.durationMs);
    m_sourceControl = setup.sourceControl;
    m_font = GetBitmap("LcdCharWhite");
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    // The layer spans the client area from its origin; the box moves within it.
    return Create(0, 0, clientWidth, clientHeight, window);
}

void CMessageWindowLayer::PostText(const char* text1, const char* text2)
{
    CopyText(m_text1, text1);
    CopyText(m_text2, text2);
    // Nothing is drawn here: the queued post draws later, and only if the layer is woken by then.
    Broadcast();
}

void CMessageWindowLayer::Wake()
{
    if (m_woken)
        return;
    m_woken = true;
    Broadcast();
}

void CMessageWindowLayer::SetBox(int x, int y, int width, int height)
{
    m_X = x;
    m_Y = y;
    m_iWidth = width != 0 ? width : kDefaultWidth;
    m_iHeight = height != 0 ? height : kDefaultHeight;
}

void CMessageWindowLayer::OnFadeTick()
{
    CSemaphoreHold drawing(DrawingSemaphore());
    // No move reaches the layers once the pointer is off their window, nor
    // after a release outside the control that held it.
    if (m_woken && !PointerOnSource())
        m_woken = false;
    if (m_woken)
        return;
    if (m_remainingMs > 0) {
        // With a 200 ms fade and 60 ms ticks, the time goes 140, 80, 20, 0, giving opacities 178,
        // 102, 25 and 0; the tick after that erases the box.
        m_remainingMs = std::max(m_remainingMs - kTickMs, 0);
        DrawBox(m_remainingMs * 255 / m_durationMs);
    } else if (m_drawn) {
        if (GetContext() != nullptr)
            GetContext()->ClearRectangle(m_lastBox);
        UpdateBox(m_lastBox);
        m_lastBox = {};
        m_drawn = false;
    }
}

bool CMessageWindowLayer::OnDestroy()
{
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
    m_registered = false;
    return CHfcWindowLayer::OnDestroy();
}

void CMessageWindowLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                                 CWindowManagerListener* sender)
{
    // Every layer hears every broadcast, so only its own post counts; a layer un-woken before the
    // post arrives draws nothing.
    if (event != kEventMessageLine || sender != static_cast<CWindowManagerListener*>(this) || !m_woken)
        return;
    CSemaphoreHold drawing(DrawingSemaphore());
    DrawBox(255);
    m_drawn = true;
    // Each new text restarts the fade at full length.
    m_remainingMs = m_durationMs;
}

bool CMessageWindowLayer::PointerOnSource() const
{
    if (m_sourceControl == nullptr)
        return true;
    const CHfcMouse* mouse = CHfcMouse::GetInstance();
    // A control holding the mouse counts even with the pointer elsewhere.
    if (mouse != nullptr && mouse->GetCapture() == static_cast<const CHfcMouseListener*>(m_sourceControl))
        return true;
    const CHfcWindowLayer* layer = m_sourceControl->GetLayer();
    const CHfcWindow* window = GetOwner();
    POINT at{};
    // The pointer must be over this very window, not one covering it, and must convert to client
    // coordinates; any failure answers false.
    if (layer == nullptr || window == nullptr || !GetCursorPos(&at) || WindowFromPoint(at) != window->GetHandle() ||
        !ScreenToClient(window->GetHandle(), &at))
        return false;
    const RECT& control = m_sourceControl->GetRect();
    const RECT& origin = layer->GetRect();
    // The control rectangle is relative to its layer, so the layer's origin is added; the right
    // and bottom edges are excluded.
    return at.x >= origin.left + control.left && at.x < origin.left + control.right &&
           at.y >= origin.top + control.top && at.y < origin.top + control.bottom;
}

ARGB CMessageWindowLayer::FillColor(int opacity)
{
    // Alpha tops out at 220: an opacity of 128 gives 128 * 220 / 255 = 110.
    return (static_cast<ARGB>(opacity * 220 / 255) << 24) | kFillRed;
}

ARGB CMessageWindowLayer::OutlineColor(int opacity)
{
    return (static_cast<ARGB>(opacity * 255 / 255) << 24) | 0xFFFFFFu;
}

void CMessageWindowLayer::Broadcast()
{
    // Only the first text's address rides along; the handler reads none of the parameters.
    if (CWindowManager* manager = WindowManager())
        manager->PostMessageToAll(kEventMessageLine, reinterpret_cast<LONG_PTR>(m_text1), 0, 0, 0, this);
}

POINT CMessageWindowLayer::PlaceBox(int width, int height) const
{
    if (!m_followControl || m_sourceControl == nullptr)
        return {m_X, m_Y};
    // The control's rectangle in this layer's coordinates.
    RECT control = m_sourceControl->GetRect();
    if (const CHfcWindowLayer* layer = m_sourceControl->GetLayer()) {
        const LONG dx = layer->GetRect().left - GetRect().left;
        const LONG dy = layer->GetRect().top - GetRect().top;
        control = {control.left + dx, control.top + dy, control.right + dx, control.bottom + dy};
    }
    POINT at{};
    // Level with the control's top, unless the box would pass the client bottom; then it is raised
    // to end on it.
    at.y = control.top + height > m_clientHeight ? m_clientHeight - height : control.top;
    // Right of the control when it fits. With a client width of 400, a right edge of 300 and a
    // width of 170, 300 + 170 + 6 = 476 is too wide, so the box goes 176 left of the control's
    // left edge.
    at.x = control.right + width + kControlGap <= m_clientWidth ? control.right + kControlGap
                                                                : control.left - width - kControlGap;
    return at;
}

void CMessageWindowLayer::DrawBox(int opacity)
{
    CHfcOffscreenContext* context = GetContext();
    if (context == nullptr)
        return;
    const int longer = std::max(Cells(m_text1), Cells(m_text2));
    // Auto width fits the longer text: 20 cells give 6 * 20 + 12 = 132.
    const int width = m_autoWidth ? kCellWidth * longer + kAutoWidthMargin : m_iWidth;
    const POINT at = PlaceBox(width, m_iHeight);
    const RECT box{at.x, at.y, at.x + width, at.y + m_iHeight};
    context->ClearRectangle(m_lastBox);
    // The old area needs its own refresh only when the box moved or changed width; otherwise the
    // new box's refresh covers it, since the height is fixed.
    if (box.left != m_lastBox.left || box.top != m_lastBox.top || box.right != m_lastBox.right)
        UpdateBox(m_lastBox);
    context->SetFillColor(FillColor(opacity));
    context->SetPenColor(OutlineColor(opacity));
    context->SetPenWidth(1.0f);
    context->FillRectangle(box.left, box.top, width, m_iHeight);
    context->DrawRectangle(box.left, box.top, width, m_iHeight);
    context->DrawBitmapText(box.left + kTextX, box.top + kLine1Y, m_text1, static_cast<int>(sizeof m_text1), m_font,
                            kCellWidth, kCellHeight);
    context->DrawBitmapText(box.left + kTextX, box.top + kLine2Y, m_text2, static_cast<int>(sizeof m_text2), m_font,
                            kCellWidth, kCellHeight);
    m_lastBox = box;
    UpdateBox(box);
}

void CMessageWindowLayer::UpdateBox(const RECT& box)
{
    // An empty rectangle, as before the first draw, refreshes nothing.
    if (box.right > box.left && box.bottom > box.top)
        UpdateArea(box.left, box.top, box.right - box.left, box.bottom - box.top, true);
}
