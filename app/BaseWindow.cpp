/*
 * Runs the editor's MDI child window and its layers. Create moves the window inside the frame's
 * client area, gives it its icon, joins the parent's list of dependent windows and registers with
 * the shell's timer. Activation hands key focus to the main layer, picks the shell's menu and
 * sends the shown program to the device unless it was the last one sent. DestroyLayers and the
 * destructor undo those steps, and the flags m_timerRegistered and m_attachedToParent keep each
 * undo from running twice. The frame may put off a close, both from the close box and from the
 * Close Window command.
 */
#include "app/BaseWindow.h"

#include "app/AppSettings.h"
#include "app/BaseLayer.h"
#include "app/EditorShell.h"
#include "app/LastTransmittedProgram.h"
#include "app/MdiFrameWindow.h"
#include "app/MessageWindowLayer.h"
#include "app/ValueDisplayLayer.h"
#include "framework/services/EfTrace.h"
#include "framework/ui/HfcAppBase.h"
#include "framework/ui/HfcKey.h"
#include "framework/ui/HfcMdiFrameWindow.h"
#include "framework/ui/HfcMdiWindowClass.h"
#include "framework/ui/HfcMouse.h"
#include "model/MidiManager.h"

#include <platform/display.h>
#include <platform/input.h>
#include <platform/mdi.h>

#include <algorithm>

namespace {

constexpr int kEdgeGap = 8;
constexpr int kWindowCurrentProgram = -1;

// Keeps a window of that size inside the client extent, 8 pixels from its
// far edge, and never before its near edge.
int KeepInside(int position, int size, int extent)
{
    // Example: extent 800, size 300, position 600 gives 900 > 800, so the position becomes 800 -
    // 300 - 8 = 492. A window wider than the extent would go negative, and the max below pins it
    // to 0.
    if (position + size > extent)
        position = extent - size - kEdgeGap;
    return std::max(position, 0);
}

// Closes a layer of the window, takes it out of the window's list and deletes it.
template <class Layer, class Close>
void Discard(CHfcWindow& window, std::unique_ptr<Layer>& layer, Close close)
{
    // An empty slot is skipped, so a window may be torn down with any of its layers never made.
    if (layer == nullptr)
        return;
    // The layer is closed before it leaves the list, and it is deleted last, when the unique_ptr
    // resets.
    close(*layer);
    window.RemoveLayer(layer.get(), false);
    layer.reset();
}

}  // namespace

CBaseWindow::CBaseWindow()
{
    if (CEditorShell* shell = GetEditorShell())
        shell->AddChildWindow(this);
}

CBaseWindow::~CBaseWindow()
{
    // A window whose system window never came to be still leaves every list.
    RegisterTimer(false);
    if (CEditorShell* shell = GetEditorShell())
        shell->RemoveChildWindow(this);
    DetachFromParent();
}

bool CBaseWindow::Show()
{
    if (!CHfcMdiChildWindow::Show())
        return false;
    m_isShown = true;
    return true;
}

bool CBaseWindow::Hide()
{
    m_isShown = false;
    return CHfcMdiChildWindow::Hide();
}

bool CBaseWindow::Activate()
{
    if (m_hWnd == nullptr)
        return false;
    // Without a frame or an MDI client nothing is sent, but true is still returned because a
    // system window exists.
    HWND client = GetFrame() != nullptr ? GetFrame()->GetMdiClient() : nullptr;
    if (client != nullptr)
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

bool CBaseWindow::Create(const char* title, int x, int y, int width, int height, int flags, CHfcMenuBar* menuBar,
                         CHfcMdiFrameWindow* frame)
{
    RECT client{};
    // Only with a frame whose client rectangle can be read is the position moved; otherwise the
    // caller's x and y are used as given.
    if (frame != nullptr && frame->GetClientRect(client)) {
        x = KeepInside(x, width, client.right - client.left);
        y = KeepInside(y, height, client.bottom - client.top);
    }
    // On failure nothing after this runs, so a window that was never made has no icon, no parent
    // link and no timer.
    if (!CHfcMdiChildWindow::Create(title, x, y, width, height, flags, menuBar, frame))
        return false;
    HICON icon = LoadIconA(GetInstanceHandle(), MAKEINTRESOURCEA(kIconId));
    SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    // The value displays take the current Show Values preference as soon as the window exists.
    ApplyShowValues();
    if (m_parentWindow != nullptr)
        AttachToParent();
    // Registered last, so ticks start only once the window and its links are in place.
    RegisterTimer(true);
    return true;
}

void CBaseWindow::DestroyLayers()
{
    // Cleared before the layers go, so OnMMTimer returns early and never ticks a layer that is
    // being deleted.
    m_isShown = false;
    RegisterTimer(false);
    if (CEditorShell* shell = GetEditorShell())
        shell->RemoveChildWindow(this);
    // Teardown order: value displays, then the message line, then the main layer, then the parent
    // link, and the base class last.
    for (auto& display : m_valueDisplays)
        Discard(*this, display, [](CValueDisplayLayer& layer) { layer.Close(false); });
    Discard(*this, m_messageLayer, [](CMessageWindowLayer& layer) { layer.Destroy(); });
    Discard(*this, m_mainLayer, [](CBaseLayer& layer) { layer.Close(false); });
    DetachFromParent();
    CHfcMdiChildWindow::DestroyLayers();
}

void CBaseWindow::OnActivate()
{
    if (CHfcKey* key = CHfcKey::GetInstance()) {
        key->ClearFocus();
        if (m_mainLayer != nullptr)
            key->SetFocus(static_cast<CHfcKeyListener*>(m_mainLayer.get()), m_hWnd);
    }
    CEditorShell* shell = GetEditorShell();
    if (shell != nullptr) {
        shell->CheckShowValues(shell->GetSettings().showValueLayer);
        // Library page 0 picks the program menu and page 1 the global menu. On any other page the
        // menu is left as it was.
        if (m_iKind == kLibraryWindow) {
            if (m_libraryPage == 0)
                shell->ApplyMenuKind(CEditorShell::kLibraryProgramMenu);
            else if (m_libraryPage == 1)
                shell->ApplyMenuKind(CEditorShell::kLibraryGlobalMenu);
        } else if (m_iKind == kMidiMonitorWindow || m_iKind == kStatusLogWindow || m_iKind == kVersionWindow) {
            shell->ApplyMenuKind(CEditorShell::kToolMenu);
        } else {
            shell->ApplyMenuKind(CEditorShell::kEditMenu);
        }
    }
    GetClassNumber();
    // The device plays what the active window shows; failures stay silent here.
    CProgram* record = m_mainLayer != nullptr ? m_mainLayer->GetProgramRecord() : nullptr;
    // Skipped when there is no program record, or when this document and program index were the
    // last ones sent, so switching back and forth between windows does not resend.
    if (record == nullptr || IsLastTransmittedProgram(m_documentId, m_programIndex))
        return;
    // Stored before the write and even without a MIDI manager, so the next activation of this
    // window sends nothing.
    StoreLastTransmittedProgram(record, m_documentId, m_programIndex);
    if (CMidiManager* midi = shell != nullptr ? shell->GetMidiManager() : nullptr)
        midi->WriteProgram(*record, kWindowCurrentProgram, false);
}

void CBaseWindow::OnDeactivate()
{
    if (CHfcKey* key = CHfcKey::GetInstance())
        key->ClearFocus();
    // Releases any mouse capture so a drag cannot carry over into another window.
    if (CHfcMouse* mouse = CHfcMouse::GetInstance())
        mouse->ReleaseCapture();
    if (m_mainLayer != nullptr)
        m_mainLayer->OnWindowDeactivate();
}

void CBaseWindow::OnMoved(int /*x*/, int /*y*/)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT outer{};
    // Only a normally shown window records its position. Minimized or maximized placements keep
    // the last restored corner in m_restoredPosition.
    if (m_hWnd == nullptr || !GetWindowPlacement(m_hWnd, &placement) || placement.showCmd != SW_SHOWNORMAL ||
        !GetWindowRect(outer))
        return;
    // The x and y parameters are not used. The corner comes from the window's outer rectangle in
    // screen coordinates, converted to the frame's client coordinates.
    POINT corner{outer.left, outer.top};
    if (GetFrame() != nullptr && GetFrame()->ScreenToClient(corner))
        m_restoredPosition = corner;
}

bool CBaseWindow::IsCloseDeferred()
{
    // Only the editor's own frame type can put a close off. With any other frame, or without a
    // system window, the close goes ahead.
    auto* frame = dynamic_cast<CMdiFrameWindow*>(GetFrame());
    return frame != nullptr && m_hWnd != nullptr && frame->DeferClose(m_hWnd);
}

LRESULT CBaseWindow::Win32Close(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 without calling the base keeps the window open while the frame holds the
    // request.
    if (IsCloseDeferred())
        return 1;
    return CHfcMdiChildWindow::Win32Close(message, wParam, lParam);
}

bool CBaseWindow::CanClose()
{
    // Ticks stop from here even if the close later fails. Always returns true, so the close is
    // never vetoed here.
    m_timerEnabled = false;
    return true;
}

ATOM CBaseWindow::RegisterWindowClass()
{
    // CS_DBLCLKS makes the system send double-click messages to these windows.
    return RegisterMdiWindowClass(GetWindowClassName(), CS_DBLCLKS, &CHfcMdiChildWindow::StaticWindowProc);
}

const char* CBaseWindow::GetWindowClassName()
{
    return "Q3917MDIChildWindow";
}

void CBaseWindow::OnMMTimer(CMMTimer* /*timer*/)
{
    // Both flags are needed: m_timerEnabled is turned off by CanClose and by the layers, and
    // m_isShown is turned off by Hide and DestroyLayers.
    if (!m_timerEnabled || !m_isShown)
        return;
    if (m_messageLayer != nullptr)
        m_messageLayer->OnFadeTick();
    if (m_mainLayer != nullptr)
        m_mainLayer->OnTimerTick();
}

// The window itself ignores window-manager broadcasts.
void CBaseWindow::OnWindowManagerMessage(CWindowManager*, int, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                         CWindowManagerListener*)
{}

void CBaseWindow::SetProgramIndex(int index)
{
    const int kind = GetDataKind();
    // Windows whose data kind is not 2 or 3 keep their index unchanged.
    if (kind != 2 && kind != 3)
        return;
    m_programIndex = index;
    // The second view word (index 1) mirrors the program index.
    m_viewWords[1] = index;
}

void CBaseWindow::ApplyShowValues()
{
    CEditorShell* shell = GetEditorShell();
    if (shell == nullptr)
        return;
    const bool show = shell->GetSettings().showValueLayer;
    for (auto& display : m_valueDisplays) {
        // Empty slots and displays already in the wanted state are skipped, so nothing is shown or
        // hidden twice.
        if (display == nullptr || display->IsVisible() == show)
            continue;
        if (show)
            display->Show(true);
        else
            display->Hide(true);
    }
}

void CBaseWindow::CreateMessageWindowLayer(const MessageLayerSetup& setup)
{
    CEditorShell* shell = GetEditorShell();
    RECT client{};
    // Returns with no layer when there is no shell, the tips preference is off, a message line
    // already exists, or the client rectangle cannot be read.
    if (shell == nullptr || !shell->GetSettings().showTipsLayer || m_messageLayer != nullptr || !GetClientRect(client))
        return;
    auto layer = std::make_unique<CMessageWindowLayer>();
    if (!layer->Setup(setup, this, client.right - client.left, client.bottom - client.top)) {
        // A layer whose Setup fails is taken out of the window's list before the unique_ptr
        // deletes it at return.
        RemoveLayer(layer.get(), false);
        return;
    }
    m_messageLayer = std::move(layer);
    m_messageLayer->Show(true);
}

std::string CBaseWindow::GetWindowTitle()
{
    if (m_hWnd == nullptr)
        return {};
    // One extra zeroed byte, so the title is terminated even at the full 256 characters.
    char title[kMaxTitleLength + 1] = {};
    GetWindowTextA(m_hWnd, title, sizeof title);
    return title;
}

void CBaseWindow::MakeTopMost()
{
    // The flags keep position, size and activation unchanged. A missing system window or a failed
    // call is only traced.
    if (m_hWnd == nullptr || !SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE))
        EfTrace("Failed to set window top most.");
}

CBaseLayer* CBaseWindow::SetMainLayer(std::unique_ptr<CBaseLayer> layer)
{
    m_mainLayer = std::move(layer);
    return m_mainLayer.get();
}

CValueDisplayLayer* CBaseWindow::SetValueDisplayLayer(int index, std::unique_ptr<CValueDisplayLayer> layer)
{
    // at() throws std::out_of_range for an index outside 0 to kValueDisplays - 1.
    auto& slot = m_valueDisplays.at(static_cast<std::size_t>(index));
    slot = std::move(layer);
    return slot.get();
}

void CBaseWindow::AttachToParent()
{
    // m_parentWindow must be set. Create calls this only when it is.
    m_parentWindow->m_dependentWindows.push_back(this);
    m_attachedToParent = true;
}

void CBaseWindow::DetachFromParent()
{
    if (!m_attachedToParent)
        return;
    // Cleared first, so the second call, from the destructor after DestroyLayers, returns at once.
    m_attachedToParent = false;
    auto& siblings = m_parentWindow->m_dependentWindows;
    auto found = std::find(siblings.begin(), siblings.end(), this);
    if (found != siblings.end())
        siblings.erase(found);
}

void CBaseWindow::RegisterTimer(bool registered)
{
    CEditorShell* shell = GetEditorShell();
    CMMTimer* timer = shell != nullptr ? shell->GetTimer() : nullptr;
    // Nothing happens without a shell timer, or when the wanted state is already the current one.
    if (timer == nullptr || registered == m_timerRegistered)
        return;
    // The window counts as registered only if AddListener succeeded. On removal it stays
    // registered only if RemoveListener failed.
    m_timerRegistered = registered ? timer->AddListener(this) : !timer->RemoveListener(this);
}
