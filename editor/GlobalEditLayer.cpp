/*
 * Builds the global page's frame: a two-page tab strip and buttons placed from the global frame
 * layout over a themed background. Control reports come back through OnControlValueChanged. It
 * switches pages by broadcasting kEventGlobalPageChanged or, on a button's release, runs load,
 * save, receive or write and refreshes the window's page strip. Loading and receiving broadcast
 * kEventGlobalChanged, mark the window modified and keep the data as saved. Saving only keeps it
 * as saved, and writing only sends it.
 */
#include "editor/GlobalEditLayer.h"

#include "app/ControlBinding.h"
#include "app/DialogRefCount.h"
#include "app/EditorShellServices.h"
#include "app/FileManager.h"
#include "app/MessageBoxes.h"
#include "app/SemaphoreHold.h"
#include "app/SkinTable.h"
#include "app/controls/CustomSwitches.h"
#include "editor/GlobalTabStrip.h"
#include "editor/LibraryShell.h"
#include "editor/LibraryWindow.h"
#include "editor/PageSelectLayer.h"
#include "editor/layout/Layouts.h"
#include "framework/services/EfSemaphore.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "model/MidiManager.h"

namespace {

constexpr const char* kGlobalEditBackground = "BG_GlobalEditFav";
constexpr ARGB kGlobalTabFrameColour = 0xFFCCCCCC;
constexpr ARGB kGlobalTabFillColour = 0xFFA0A0A0;

// The layout is built on first use and kept, so every lookup shares one copy.
const layout::Window& Layout()
{
    static const layout::Window window = layout::GlobalFrameLayout();
    return window;
}

// Load, save, receive and write refuse to act while this shared count is above zero.
bool DialogOpen()
{
    return GetDialogRefCount() > 0;
}

}  // namespace

CGlobalEditLayer::CGlobalEditLayer()
{
    SetDataKind(kGlobalData);
}

CGlobalEditLayer::~CGlobalEditLayer()
{
    if (IsCreated())
        Destroy();
}

// Returns false as soon as the tab strip or a button fails. Buttons made before the failure stay
// in m_buttons until OnDestroy. Each button's slot is its id less kLoadId, and its dim image is
// the skin name with Dim appended.
bool CGlobalEditLayer::OnCreate()
{
    m_background = GetBitmap(ThemedBitmapName(kGlobalEditBackground, GetColourTheme()).c_str());
    const layout::Control& tabs = Layout().controls[kTabsId];
    m_tabs =
        MakeGlobalTabStrip(tabs, {m_background, tabs.x, tabs.y, GetBitmap("LcdCharWhite"), GetBitmap("LcdChar"),
                                  GetBitmap("LcdCharWhiteDim"), kGlobalTabFrameColour, kGlobalTabFillColour, false});
    if (m_tabs == nullptr || !AttachBoundControl(*this, *m_tabs, ParameterReference{}))
        return false;

    for (int id = kLoadId; id < kControlCount; ++id) {
        const layout::Control& place = Layout().controls[static_cast<std::size_t>(id)];
        CustomSwitchDescriptor descriptor;
        descriptor.x = place.x;
        descriptor.y = place.y;
        descriptor.bitmap = GetBitmap(place.skin);
        descriptor.background = m_background;
        descriptor.dimBitmap = GetBitmap((std::string(place.skin) + "Dim").c_str());
        auto button = std::make_unique<CCustomButton>();
        if (!button->Create(&descriptor, static_cast<std::uint32_t>(id), CCustomControl::kEventPosition) ||
            !AttachBoundControl(*this, *button, ParameterReference{}))
            return false;
        m_buttons[id - kLoadId] = std::move(button);
    }
    Paint();
    // The window is told its content is ready only after the first paint; OnDestroy clears the
    // flag first.
    if (CLibraryWindow* window = GetLibraryWindow())
        window->SetContentReady(true);
    return true;
}

bool CGlobalEditLayer::OnDestroy()
{
    if (CLibraryWindow* window = GetLibraryWindow())
        window->SetContentReady(false);
    // Controls are detached from the layer before they are destroyed and freed.
    RemoveAllControls();
    if (m_tabs != nullptr)
        m_tabs->Destroy();
    for (auto& button : m_buttons) {
        if (button != nullptr)
            button->Destroy();
    }
    m_tabs.reset();
    for (auto& button : m_buttons)
        button.reset();
    return CBaseLayer::OnDestroy();
}

CCustomButton* CGlobalEditLayer::GetButton(int id) const
{
    return id >= kLoadId && id < kControlCount ? m_buttons[id - kLoadId].get() : nullptr;
}

CLibraryWindow* CGlobalEditLayer::GetLibraryWindow() const
{
    // Null when the layer's window is not a library window.
    return dynamic_cast<CLibraryWindow*>(GetWindow());
}

void CGlobalEditLayer::Paint()
{
    CHfcOffscreenContext* context = GetContext();
    if (context == nullptr)
        return;
    if (m_background != nullptr)
        context->DrawBitmap(0, 0, m_background->GetWidth(), m_background->GetHeight(), m_background, 0, 0);
    for (CHfcLayerControl* control : GetControls())
        control->Redraw(true, false);
    Update(false);
}

void CGlobalEditLayer::OnTimerTick()
{
    // The drawing semaphore is held for the whole redraw and released when the hold leaves scope.
    CSemaphoreHold drawing(editor_shell::DrawingSemaphore());
    RedrawAllControls(false);
}

void CGlobalEditLayer::OnControlValueChanged(CHfcControl* control, int value)
{
    if (control == nullptr)
        return;
    const int id = static_cast<int>(control->GetId());
    if (id == kTabsId) {
        // Only pages 0 and 1 are taken; other tab values are ignored.
        if (value == 0 || value == 1)
            SetPage(value);
        return;
    }
    // A pressed report comes first; the button acts on its release.
    if (value != 0)
        return;
    switch (id) {
    case kLoadId: LoadGlobal(); break;
    case kSaveId: SaveGlobal(); break;
    case kReceiveId: ReceiveGlobal(); break;
    case kWriteId: WriteGlobal(); break;
    // Unknown ids return without refreshing the page strip.
    default: return;
    }
    RefocusPage();
}

void CGlobalEditLayer::SetPage(int page)
{
    if (m_tabs != nullptr)
        m_tabs->CHfcCtrlPageButton::SetValue(page, true);
    PostMessageToAll(kEventGlobalPageChanged, GetDocumentId(), page, -1, 0);
}

void CGlobalEditLayer::RefocusPage()
{
    CLibraryWindow* window = GetLibraryWindow();
    if (window != nullptr && window->GetPageStrip() != nullptr)
        window->GetPageStrip()->RefreshGlobalPage();
}

void CGlobalEditLayer::AnnounceGlobalChanged()
{
    PostMessageToAll(kEventGlobalChanged, GetDocumentId(), -1, -1, 0);
    SetWindowModified();
}

bool CGlobalEditLayer::ReceiveGlobal()
{
    CMidiManager* midi = library_shell::MidiManager();
    // With a dialog open or no document list, the user is never asked. A missing MIDI manager is
    // found only after confirming. True only when the receive itself succeeds.
    if (DialogOpen() || GetDocumentList() == nullptr || !ConfirmAction("ReceiveGlobal") || midi == nullptr ||
        !midi->ReceiveGlobal(*GetDocumentList()))
        return false;
    AnnounceGlobalChanged();
    if (CLibraryWindow* window = GetLibraryWindow())
        window->KeepGlobalAsSaved();
    return true;
}

bool CGlobalEditLayer::WriteGlobal()
{
    CMidiManager* midi = library_shell::MidiManager();
    // Only sends the data; nothing is broadcast and the saved state is left as it is.
    return !DialogOpen() && GetDocumentList() != nullptr && ConfirmAction("WriteGlobal") && midi != nullptr &&
           midi->WriteGlobal(*GetDocumentList());
}

void CGlobalEditLayer::RestoreGlobal()
{
    if (!ConfirmAction("RestoreGlobal"))
        return;
    CLibraryWindow* window = GetLibraryWindow();
    if (window != nullptr && window->RestoreSavedGlobal()) {
        SetWindowModified();
        window->ClearMarkWhenUnchanged();
    }
    // Broadcast even when the restore fails or there is no library window, but not when the user
    // declines.
    PostMessageToAll(kEventGlobalChanged, GetDocumentId(), -1, -1, 0);
}

void CGlobalEditLayer::LoadGlobal()
{
    CGlobal* global = GetGlobalData();
    if (DialogOpen() || global == nullptr || library_shell::RunFileDialog([&](CFileManager& files) {
                                                 return files.LoadGlobal(*global);
                                             }) != CFileManager::kDone)
        return;
    AnnounceGlobalChanged();
    if (CLibraryWindow* window = GetLibraryWindow())
        window->KeepGlobalAsSaved();
}

void CGlobalEditLayer::SaveGlobal()
{
    CGlobal* global = GetGlobalData();
    if (DialogOpen() || global == nullptr || library_shell::RunFileDialog([&](CFileManager& files) {
                                                 return files.SaveGlobal(*global);
                                             }) != CFileManager::kDone)
        return;
    // Saving changes no values, so no change is broadcast; the window only takes the data as its
    // saved state.
    if (CLibraryWindow* window = GetLibraryWindow())
        window->KeepGlobalAsSaved();
}
