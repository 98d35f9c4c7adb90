/*
 * Runs the library window's life and pages. CreateMdiWindow makes the library data and the window,
 * and RebuildLayers builds the page layers once that data exists. SetPage moves the page layers on
 * and off the window, and DestroyLayers tears everything down, edit windows before the data. The
 * window owns every page layer but attaches only the shown page's layers; each layer listens to
 * the window manager from creation until it is discarded. The saved global copy and the content
 * snapshot let revert and ClearMarkWhenUnchanged tell when the data is back to its file.
 */
#include "editor/LibraryWindow.h"
#include "model/WindowEvents.h"

#include "app/BaseLayer.h"
#include "app/DialogRefCount.h"
#include "app/EditorShell.h"
#include "app/EditorShellServices.h"
#include "app/LastTransmittedProgram.h"
#include "app/LibraryWindowServices.h"
#include "app/MessageBoxes.h"
#include "app/SemaphoreHold.h"
#include "app/WindowManager.h"
#include "editor/CcMapPageLayer.h"
#include "editor/GlobalEditLayer.h"
#include "editor/GlobalPageLayer.h"
#include "editor/LibraryShell.h"
#include "editor/PageSelectLayer.h"
#include "editor/ProgramListDrag.h"
#include "editor/ProgramListLayer.h"
#include "framework/services/EfSemaphore.h"
#include "framework/ui/HfcKey.h"
#include "model/Global.h"

#include <algorithm>

namespace {

// Pages fill the client area under the strip: from y 37 down to 667, a height of 630.
constexpr int kPageTop = CLibraryWindow::kStripHeight;
constexpr int kPageHeight = CLibraryWindow::kClientHeight - CLibraryWindow::kStripHeight;

// A page layer bound to its data, created in the window and then taken off
// it again: the page that is shown attaches its layers itself.
template <class Layer>
std::unique_ptr<Layer> MakePageLayer(CHfcWindow& window, std::unique_ptr<Layer> layer, const RECT& area)
{
    // Create attaches the layer to the window, so it is detached again at once, whether or not it
    // was made. A failed layer is freed by the returned null.
    const bool made = layer->Create(area.left, area.top, area.right - area.left, area.bottom - area.top, &window);
    window.RemoveLayer(layer.get(), false);
    if (!made)
        return nullptr;
    // Only a layer that was made becomes a listener.
    if (CWindowManager* manager = editor_shell::WindowManager())
        manager->AddListener(layer.get());
    return layer;
}

// Undoes MakePageLayer: the listener is removed, the layer detached, closed and freed. An empty
// pointer does nothing.
template <class Layer>
void DiscardLayer(CHfcWindow& window, std::unique_ptr<Layer>& layer)
{
    if (layer == nullptr)
        return;
    if (CWindowManager* manager = editor_shell::WindowManager())
        manager->RemoveListener(layer.get());
    window.RemoveLayer(layer.get(), false);
    layer->Close(false);
    layer.reset();
}

}  // namespace

CLibraryWindow::CLibraryWindow()
{
    SetKind(kLibraryWindow);
    // A new window starts on the program page.
    SetLibraryPage(kProgramPage);
}

CLibraryWindow::~CLibraryWindow() = default;

// The window number is taken and the empty data is made before the window exists, so later layer
// building finds both. Title, timer and listener are set even when Create fails, and its result is
// returned as it is.
bool CLibraryWindow::CreateMdiWindow(const char* title, int x, int y, CHfcMenuBar* menuBar, CHfcMdiFrameWindow* frame)
{
    CWindowManager* manager = editor_shell::WindowManager();
    if (manager != nullptr)
        SetDocumentId(manager->TakeWindowNumber());
    m_library = std::make_unique<LibraryData>();
    SetDocumentList(m_library.get());
    const bool made = Create(title, x, y, kClientWidth, kClientHeight, kWindowFlags, menuBar, frame);
    UpdateTitle();
    SetTimerEnabled(true);
    // m_listening keeps the window from registering twice.
    if (manager != nullptr && !m_listening)
        m_listening = manager->AddListener(this);
    SetWindowCreated(true);
    return made;
}

bool CLibraryWindow::CreateRootLayer()
{
    // The window joins the library services only when the base root layer was made.
    if (!CBaseWindow::CreateRootLayer())
        return false;
    if (CLibraryWindowServices* services = library_shell::Services())
        services->AddLibraryWindow(this);
    return true;
}

// Timer and listening stop first, so no tick or message reaches layers being torn down. The strip
// and page layers go only if they were built, and the data is freed last, before the base class.
void CLibraryWindow::DestroyLayers()
{
    SetTimerEnabled(false);
    if (CWindowManager* manager = editor_shell::WindowManager(); manager != nullptr && m_listening)
        manager->RemoveListener(this);
    m_listening = false;
    if (CLibraryWindowServices* services = library_shell::Services())
        services->RemoveLibraryWindow(this);
    ForgetLastTransmittedProgram();
    // Whatever still shows this data goes before the data does.
    CloseProgramEditWindows(true);
    if (m_layersBuilt) {
        m_contentReady = false;
        if (m_pageStrip != nullptr) {
            RemoveLayer(m_pageStrip.get(), false);
            m_pageStrip->Close(false);
            m_pageStrip.reset();
        }
        DiscardPageLayers();
        m_layersBuilt = false;
    }
    SetDocumentList(nullptr);
    m_library.reset();
    CBaseWindow::DestroyLayers();
}

void CLibraryWindow::DiscardPageLayers()
{
    DiscardLayer(*this, m_programList);
    DiscardLayer(*this, m_globalEdit);
    DiscardLayer(*this, m_globalPage);
    DiscardLayer(*this, m_ccMapPage);
}

void CLibraryWindow::ForgetLastTransmittedProgram()
{
    // Another library's program may be the one the device plays.
    ClearLastTransmittedProgramOf(GetDocumentId());
}

// Runs once, and only with data present.
void CLibraryWindow::RebuildLayers()
{
    if (m_layersBuilt || m_library == nullptr)
        return;
    const RECT pageArea{0, kPageTop, kClientWidth, kPageTop + kPageHeight};
    auto programList = std::make_unique<CProgramListLayer>();
    programList->SetDragHandler(std::make_unique<CProgramListDrag>(*programList));
    m_programList = MakePageLayer<CBaseLayer>(*this, std::move(programList), pageArea);
    m_globalEdit = MakePageLayer(*this, std::make_unique<CGlobalEditLayer>(), pageArea);
    // The global data and the whole content at this point count as saved.
    KeepGlobalAsSaved();
    m_savedContent.Take(*m_library);
    auto strip = std::make_unique<CPageSelectLayer>();
    // When the strip cannot be made, it is detached and freed at scope end, and the window goes on
    // without a strip.
    if (strip->Create(0, 0, kClientWidth, kStripHeight, this)) {
        m_pageStrip = std::move(strip);
        m_pageStrip->Show(false);
    } else {
        RemoveLayer(strip.get(), false);
    }
    m_layersBuilt = true;
    RebuildGlobalPageLayers();
    // force shows the current page even though it has not changed.
    SetPage(GetCurrentPage(), true);
    library_shell::ApplyMenuKind(CEditorShell::kLibraryProgramMenu);
}

// Does nothing while any modal dialog is open. Old sub-pages are discarded and new ones made; with
// the global page showing, they are attached, shown and focused here, since no SetPage follows.
void CLibraryWindow::RebuildGlobalPageLayers()
{
    if (GetDialogRefCount() > 0)
        return;
    DiscardLayer(*this, m_globalPage);
    DiscardLayer(*this, m_ccMapPage);
    const bool shown = GetCurrentPage() == kGlobalPage;
    if (shown)
        ClearKeyFocus();
    // A sub-page that fails to be made stays null and is skipped wherever page layers are walked.
    m_globalPage = MakePageLayer<CBaseLayer>(*this, std::make_unique<CGlobalEditGlobalPageLayer>(),
                                             CGlobalEditGlobalPageLayer::kArea);
    m_ccMapPage = MakePageLayer<CBaseLayer>(*this, std::make_unique<CGlobalEditCcMapPageLayer>(),
                                            CGlobalEditCcMapPageLayer::kArea);
    if (shown) {
        for (CBaseLayer* layer : {m_globalPage.get(), m_ccMapPage.get()}) {
            if (layer == nullptr)
                continue;
            AddLayer(layer, false);
            layer->Show(true);
            layer->TakeFocus();
        }
    }
    library_shell::ApplyMenuKind(CEditorShell::kLibraryGlobalMenu);
    UpdateTitle();
}

CBaseLayer* CLibraryWindow::GetGlobalEditLayer() const
{
    return m_globalEdit.get();
}

// Without a library or global data the previous copy is kept.
void CLibraryWindow::KeepGlobalAsSaved()
{
    const CGlobal* global = m_library != nullptr ? m_library->GetGlobal() : nullptr;
    if (global != nullptr)
        m_savedGlobal = *global;
}

// Compares the current bytes with the kept copy over the current data size. Returns false, copying
// nothing, when nothing was kept or the bytes already match.
bool CLibraryWindow::RestoreSavedGlobal()
{
    CGlobal* global = m_library != nullptr ? m_library->GetGlobal() : nullptr;
    if (global == nullptr || !m_savedGlobal.has_value() ||
        std::equal(global->GetData(), global->GetData() + global->GetDataSize(), m_savedGlobal->GetData()))
        return false;
    global->Copy(&*m_savedGlobal);
    return true;
}

// The program page has one layer and its other two entries are null; any other page gives the
// global edit layer and its two sub-pages.
std::array<CBaseLayer*, 3> CLibraryWindow::PageLayers(int page) const
{
    if (page == kProgramPage)
        return {m_programList.get(), nullptr, nullptr};
    return {m_globalEdit.get(), m_globalPage.get(), m_ccMapPage.get()};
}

void CLibraryWindow::SetPage(int page, bool force)
{
    // Pages outside 0 to 1 are ignored, and the current page is shown again only with force.
    if (!m_layersBuilt || page < kProgramPage || page > kGlobalPage || (page == GetCurrentPage() && !force))
        return;
    // The old page is hidden and the keyboard focus cleared before the page number changes, so the
    // focus does not stay with a detached layer.
    HidePage(GetCurrentPage());
    ClearKeyFocus();
    SetLibraryPage(page);
    ShowPage(page);
    UpdateTitle();
}

void CLibraryWindow::HidePage(int page)
{
    // The sub-pages go before the frame they lie on.
    const auto layers = PageLayers(page);
    // Walking backwards takes the sub-pages off before the frame they lie on.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (*layer == nullptr)
            continue;
        (*layer)->Hide(true);
        RemoveLayer(*layer, false);
    }
}

void CLibraryWindow::ShowPage(int page)
{
    // The first entry sets the menu even when that layer is null.
    bool first = true;
    for (CBaseLayer* layer : PageLayers(page)) {
        if (layer != nullptr) {
            AddLayer(layer, false);
            layer->Show(true);
            layer->TakeFocus();
        }
        // The menu follows the page's first layer, before the sub-pages come.
        if (first)
            library_shell::ApplyMenuKind(page == kProgramPage ? CEditorShell::kLibraryProgramMenu
                                                              : CEditorShell::kLibraryGlobalMenu);
        first = false;
    }
}

// Clears both the shared key focus and the window's own focus.
void CLibraryWindow::ClearKeyFocus()
{
    if (CHfcKey* key = CHfcKey::GetInstance())
        key->ClearFocus();
    ReleaseKeyFocus(nullptr);
}

// A modified library named Bank on the global page gets the title "Bank * - Global".
void CLibraryWindow::UpdateTitle()
{
    if (m_library == nullptr)
        return;
    juce::String title = MakeDocumentTitle(*m_library);
    if (IsModified())
        title << " *";
    title << " - " << (GetCurrentPage() == kGlobalPage ? "Global" : "Program");
    SetTitle(title.toRawUTF8());
}

void CLibraryWindow::SetModified(bool modified)
{
    // Between the two brackets of a program step (event 20) the step's own
    // edits mark nothing.
    if (m_library == nullptr || modified == m_modified || !m_trackModification)
        return;
    // Only a real change of the flag reaches the title.
    m_modified = modified;
    UpdateTitle();
}

bool CLibraryWindow::IsModified()
{
    // The data's own flag stands for what leaves nothing to compare, an import.
    return m_library != nullptr && (m_modified || m_library->IsModified());
}

// Can only clear the mark, never set it.
void CLibraryWindow::ClearMarkWhenUnchanged()
{
    if (m_library != nullptr && m_savedContent.Matches(*m_library))
        SetModified(false);
}

// The library must exist; it is used without a check. The kept global copy and the snapshot are
// refreshed before the data's own flag is cleared.
void CLibraryWindow::MarkContentSaved()
{
    KeepGlobalAsSaved();
    m_savedContent.Take(*m_library);
    m_library->SetModified(false);
    UpdateTitle();
}

juce::String CLibraryWindow::GetFilePath() const
{
    return m_library != nullptr ? m_library->GetPath() : juce::String();
}

juce::String CLibraryWindow::GetDocumentTitle() const
{
    return m_library != nullptr ? MakeDocumentTitle(*m_library) : juce::String("Untitled");
}

// Yes returns what the save gave, No goes on unsaved, and any other answer cancels.
bool CLibraryWindow::QuerySaveChanges()
{
    if (!IsModified())
        return true;
    switch (ConfirmSaveChanges(GetDocumentTitle().toStdString())) {
    case kAnswerYes: return SaveAllData();
    case kAnswerNo: return true;
    default: return false;
    }
}

bool CLibraryWindow::CanClose()
{
    // m_closing stops a second close starting from inside the save question or the edit windows'
    // closing.
    if (IsLayerCapturing() || m_closing)
        return false;
    m_closing = true;
    // An edit window that refuses to close keeps its library open too, so
    // that no window is left showing data that is gone.
    const bool agreed = QuerySaveChanges() && CloseProgramEditWindows(false);
    m_closing = false;
    if (!agreed)
        return false;
    // Timer ticks stop before the base class closes the window.
    m_contentReady = false;
    return CBaseWindow::CanClose();
}

// With force every window is destroyed and refusals are ignored. Without it, the first refusal
// ends the walk with false; slots already closed stay cleared, and a refusing unslotted window is
// put back so it is still tracked.
bool CLibraryWindow::CloseProgramEditWindows(bool force)
{
    const auto close = [force](CBaseWindow* window) {
        window->CloseDependentWindows();
        if (force)
            return window->Destroy();
        return window->CloseWindow(false);
    };
    for (CBaseWindow*& slot : m_editWindows) {
        if (slot == nullptr)
            continue;
        if (!close(slot) && !force)
            return false;
        slot = nullptr;
    }
    while (!m_unslottedEditWindows.empty()) {
        CBaseWindow* window = m_unslottedEditWindows.back();
        m_unslottedEditWindows.pop_back();
        if (!close(window) && !force) {
            m_unslottedEditWindows.push_back(window);
            return false;
        }
    }
    return true;
}

void CLibraryWindow::CloseDependentWindows()
{
    CloseProgramEditWindows(false);
}

// The window leaves every slot and the unslotted list, and each remaining edit window forgets it
// as well.
void CLibraryWindow::ForgetDependentWindow(CBaseWindow* window)
{
    for (CBaseWindow*& slot : m_editWindows) {
        if (slot == window)
            slot = nullptr;
    }
    std::erase(m_unslottedEditWindows, window);
    // The part windows of a program edit window know this window as their
    // owner; the edit window that opened one forgets it too.
    for (CBaseWindow* edit : m_editWindows) {
        if (edit != nullptr)
            edit->ForgetDependentWindow(window);
    }
    for (CBaseWindow* edit : m_unslottedEditWindows)
        edit->ForgetDependentWindow(window);
}

CBaseWindow* CLibraryWindow::GetProgramEditWindow(int program) const
{
    // Programs outside the bank give nullptr; SetProgramEditWindow ignores them.
    return program >= 0 && program < kProgramBankSize ? m_editWindows[static_cast<std::size_t>(program)] : nullptr;
}

void CLibraryWindow::SetProgramEditWindow(int program, CBaseWindow* window)
{
    if (program >= 0 && program < kProgramBankSize)
        m_editWindows[static_cast<std::size_t>(program)] = window;
}

// Does nothing when from is empty or equals to. Moving 3 to 7 while 7 has a window puts that
// window in the unslotted list; slot 7 gets 3's window and slot 3 is cleared.
void CLibraryWindow::MoveProgramEditWindow(int from, int to)
{
    CBaseWindow* moving = GetProgramEditWindow(from);
    CBaseWindow* staying = GetProgramEditWindow(to);
    if (moving == nullptr || from == to)
        return;
    if (staying != nullptr)
        m_unslottedEditWindows.push_back(staying);
    SetProgramEditWindow(to, moving);
    SetProgramEditWindow(from, nullptr);
}

// The strip takes the focus first, then every layer of the shown page. On the program page the
// program list also takes the key listener focus for this window's handle.
void CLibraryWindow::OnActivate()
{
    CBaseWindow::OnActivate();
    if (m_pageStrip != nullptr)
        m_pageStrip->TakeFocus();
    if (!m_layersBuilt)
        return;
    for (CBaseLayer* layer : PageLayers(GetCurrentPage())) {
        if (layer != nullptr)
            layer->TakeFocus();
    }
    CHfcKey* key = CHfcKey::GetInstance();
    if (GetCurrentPage() == kProgramPage && m_programList != nullptr && key != nullptr)
        key->SetFocus(static_cast<CHfcKeyListener*>(m_programList.get()), GetHandle());
}

// The strip and page layers hear of the deactivation before the base window does.
void CLibraryWindow::OnDeactivate()
{
    if (m_pageStrip != nullptr)
        m_pageStrip->OnWindowDeactivate();
    if (m_layersBuilt) {
        for (CBaseLayer* layer : PageLayers(GetCurrentPage())) {
            if (layer != nullptr)
                layer->OnWindowDeactivate();
        }
    }
    CBaseWindow::OnDeactivate();
}

// True when the base window or any of the strip or page layers holds a control capture, which
// makes CanClose refuse.
bool CLibraryWindow::IsLayerCapturing()
{
    if (CBaseWindow::IsLayerCapturing())
        return true;
    for (CBaseLayer* layer : {static_cast<CBaseLayer*>(m_pageStrip.get()), m_programList.get(), GetGlobalEditLayer(),
                              m_globalPage.get(), m_ccMapPage.get()}) {
        if (layer != nullptr && layer->IsCapturingControl())
            return true;
    }
    return false;
}

void CLibraryWindow::OnMMTimer(CMMTimer* /*timer*/)
{
    // No ticks before the content is ready, while the window is hidden or before the layers are
    // built.
    if (!m_contentReady || !IsShown() || !m_layersBuilt)
        return;
    // Ticks run under the library timer semaphore, for the strip and then the shown page's layers.
    CSemaphoreHold hold(library_shell::TimerSemaphore());
    if (m_pageStrip != nullptr)
        m_pageStrip->OnTimerTick();
    for (CBaseLayer* layer : PageLayers(GetCurrentPage())) {
        if (layer != nullptr)
            layer->OnTimerTick();
    }
}

void CLibraryWindow::OnWindowManagerMessage(CWindowManager* /*manager*/, int event, LONG_PTR p1, LONG_PTR p2,
                                            LONG_PTR /*p3*/, LONG_PTR /*p4*/, CWindowManagerListener* /*sender*/)
{
    // Title and modification events apply to every library window. Bracket and global-page events
    // act only when p1 is this window's number; p2 set to zero turns modification tracking off
    // until the next bracket.
    switch (event) {
    case kEventTitlesChanged: UpdateTitle(); break;
    case kEventDataModified: SetModified(true); break;
    case kEventSwitchBracket:
        if (p1 == GetWindowNumber())
            m_trackModification = p2 != 0;
        break;
    case kEventGlobalPageChanged:
        if (p1 == GetWindowNumber())
            RebuildGlobalPageLayers();
        break;
    default: break;
    }
}
