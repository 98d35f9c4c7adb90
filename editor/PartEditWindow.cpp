/*
 * Keeps an MDI window that edits one program of a library document. CreateMdiWindow gives the
 * owner, document and program index to the base window before Create. Only once a window handle
 * exists does it set the title, start the timer and join the window manager's listeners. Events
 * then keep the title and program index in step, and StopListening ends the listening from
 * DestroyLayers or the destructor, whichever runs first.
 */
#include "editor/PartEditWindow.h"

#include "app/BaseLayer.h"
#include "app/EditorShellServices.h"
#include "model/LibraryData.h"
#include "model/Program.h"
#include "model/WindowEvents.h"

#include <cstdio>

CPartEditWindow::CPartEditWindow(const Setup& setup) : m_setup(setup)
{
    SetKind(setup.kind);
}

CPartEditWindow::~CPartEditWindow()
{
    StopListening();
}

bool CPartEditWindow::CreateMdiWindow(const EditWindowContext& context, int x, int y, int program)
{
    SetOwnerWindow(context.owner);
    SetDocumentId(context.documentId);
    SetDocumentList(context.documentList);
    SetDataContainer(context.dataContainer);
    SetProgramIndex(program);
    if (!Create(m_setup.caption, x, y, m_setup.width, m_setup.height, kStyle, context.menuBar, context.frame))
        return false;
    // Closed while it was being made: nothing is left to register.
    if (GetHandle() == nullptr)
        return false;
    UpdateTitle();
    SetTimerEnabled(true);
    // m_listening keeps a second call from adding the window twice; it stays false when there is
    // no manager.
    if (CWindowManager* manager = editor_shell::WindowManager(); manager != nullptr && !m_listening)
        m_listening = manager->AddListener(this);
    SetWindowCreated(true);
    return true;
}

bool CPartEditWindow::CreateRootLayer()
{
    if (!CBaseWindow::CreateRootLayer())
        return false;
    CBaseLayer* layer = SetMainLayer(MakeMainLayer());
    if (!layer->Create(0, 0, m_setup.width, m_setup.height, this))
        return false;
    layer->Show(false);
    return AddUpperLayers(*layer);
}

void CPartEditWindow::UpdateTitle()
{
    CBaseLayer* layer = GetMainLayer();
    CProgram* program = layer != nullptr ? layer->GetProgramRecord() : nullptr;
    if (GetDocumentList() == nullptr || program == nullptr)
        return;
    char number[16] = {};
    // The shown number counts from 1 and is zero-padded to three digits: index 0 gives "001",
    // index 41 gives "042".
    std::snprintf(number, sizeof number, "%03d", GetProgramIndex() + 1);
    juce::String title = MakeDocumentTitle(*GetDocumentList());
    title << " [" << number << ":" << program->GetProgramName() << TitleSuffix().c_str();
    // SetTitle runs only when the text differs, so repeated title events leave an unchanged window
    // alone.
    if (GetWindowTitle() != title.toStdString())
        SetTitle(title.toRawUTF8());
}

bool CPartEditWindow::CanClose()
{
    // While a layer holds the capture, the close is refused before the owner forgets this window,
    // so the owner still knows it.
    if (IsLayerCapturing())
        return false;
    if (GetOwnerWindow() != nullptr)
        GetOwnerWindow()->ForgetDependentWindow(this);
    return CBaseWindow::CanClose();
}

void CPartEditWindow::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3,
                                             LONG_PTR p4, CWindowManagerListener*)
{
    switch (event) {
    case kEventTitlesChanged:
    case kEventProgramReceived:
    case kEventProgramReplaced: UpdateTitle(); break;
    case kEventProgramDataChanged:
        if (p1 == GetProgramIndex() && p3 == GetDocumentId())
            UpdateTitle();
        break;
    case kEventShowValues: OnShowValuesChanged(); break;
    case kEventProgramSwitch:
        // When the switch leaves this window's program and document, the window follows to the
        // program index carried in p4.
        if (ProgramSwitchParams::Of(p1, p2, p3, p4).Leaves(GetProgramIndex(), GetDocumentId()))
            SetProgramIndex(static_cast<int>(p4));
        break;
    default: break;
    }
}

void CPartEditWindow::DestroyLayers()
{
    StopListening();
    CBaseWindow::DestroyLayers();
}

void CPartEditWindow::StopListening()
{
    if (!m_listening)
        return;
    // Cleared first, so the destructor's call after DestroyLayers returns at once.
    m_listening = false;
    if (CWindowManager* manager = editor_shell::WindowManager())
        manager->RemoveListener(this);
}
