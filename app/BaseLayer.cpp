/*
 * Serves as the base of the editor layers, binding each layer to its window's data and offering
 * shared operations. Create copies the window's indices, picks a container by the requested data
 * kind, then binds either a bank program with its parameter region or the global data. Parameter
 * access by device id goes through the id converter and program accessor singletons, and transfers
 * go through the shell's MIDI manager, with changes announced by window-manager broadcasts.
 * Control bindings sit in a vector paired by position with the layer's controls, which both
 * ticking and edit end rely on. The drag handlers only record hover state and position.
 */
#include "app/BaseLayer.h"

#include "app/BaseWindow.h"
#include "app/EditorShell.h"
#include "app/EditorShellServices.h"
#include "app/LastTransmittedProgram.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcControl.h"
#include "framework/ui/HfcCtrlOldCharEditText.h"
#include "framework/ui/HfcKey.h"
#include "framework/ui/HfcMdiChildWindow.h"
#include "framework/ui/HfcMdiFrameWindow.h"
#include "framework/ui/HfcMouse.h"
#include "model/LibraryData.h"
#include "model/MidiManager.h"
#include "model/Q3917IdConverter.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <algorithm>

namespace {

// When passed to WriteProgram as the program number, this targets the device's edit buffer rather
// than a bank slot.
constexpr int kCurrentProgram = -1;
// This is p2 of the data-changed event when the whole program changed; -1 there means a single
// parameter.
constexpr LONG_PTR kWholeProgram = 32768;

// Returns null when there is no shell, and every caller checks for that.
CMidiManager* MidiManager()
{
    CEditorShell* shell = GetEditorShell();
    return shell != nullptr ? shell->GetMidiManager() : nullptr;
}

// False when there is no converter or the id names no parameter.
bool AddressOfDeviceId(std::uint32_t idHigh, std::uint32_t idLow, ParameterAddress& address)
{
    const CQ3917IdConverter* converter = CQ3917IdConverter::PeekInstance();
    DeviceParameterId id{idHigh, idLow};
    return converter != nullptr && converter->FromDeviceId(id, address);
}

}  // namespace

// The bitmaps are stored in LcdFont order, so GetLcdFont(kLcdWhiteDim) returns the second one.
CBaseLayer::CBaseLayer()
    : m_fonts{GetBitmap("LcdCharWhite"), GetBitmap("LcdCharWhiteDim"), GetBitmap("LcdCharWhiteBack"),
              GetBitmap("LcdCharWhiteSelected")}
{}

CBaseLayer::~CBaseLayer() = default;

// The flag is ignored.
bool CBaseLayer::Close(bool /*flag*/)
{
    return Destroy();
}

void CBaseLayer::PostDataChanged(bool wholeProgram)
{
    // The message carries the program index in p1, whole-program or -1 in p2, the document id in
    // p3 and -1 in p4.
    PostMessageToAll(kEventProgramDataChanged, m_programIndex, wholeProgram ? kWholeProgram : -1, m_documentId, -1);
}

void CBaseLayer::PostMessageToAll(int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4)
{
    // Without a window manager nothing is posted; the layer passes itself as the sender.
    if (CWindowManager* manager = editor_shell::WindowManager())
        manager->PostMessageToAll(event, p1, p2, p3, p4, this);
}

void CBaseLayer::RedrawAllControls(bool force)
{
    for (CHfcLayerControl* control : GetControls())
        control->Redraw(force, false);
    // Flushing here shows the redrawn areas at once instead of waiting for a later paint.
    if (GetOwner() != nullptr)
        GetOwner()->FlushDirtyRects();
}

void CBaseLayer::TickControls()
{
    const auto& controls = GetControls();
    // Controls and bindings are paired by index and the loop stops at the shorter list, so with 5
    // controls and 3 bindings only the first 3 are ticked.
    for (std::size_t i = 0; i < controls.size() && i < m_boundControls.size(); ++i) {
        auto* control = dynamic_cast<CHfcControl*>(controls[i]);
        const CCustomControl* binding = m_boundControls[i];
        if (control == nullptr || binding == nullptr)
            continue;
        if (binding->GetControlType() == CCustomControl::kButton)
            control->Redraw(false, true);
        else if (binding->GetControlType() == CCustomControl::kEditText)
            control->OnTimer(CMMTimer::kIntervalMs);
    }
    RedrawAllControls(false);
}

void CBaseLayer::ReceiveFromCurrent()
{
    CMidiManager* midi = MidiManager();
    // A program index, a program and a MIDI manager are all needed; otherwise nothing happens.
    if (m_programIndex == -1 || m_programRecord == nullptr || midi == nullptr)
        return;
    // A failed receive posts nothing, so other windows only hear of data that actually arrived.
    if (!midi->ReceiveCurrentProgram(*m_programRecord, m_documentId, m_programIndex))
        return;
    PostDataChanged(true);
    PostMessageToAll(kEventProgramReceived, m_programIndex, -1, 0, 0);
}

void CBaseLayer::TransmitToCurrent()
{
    CMidiManager* midi = MidiManager();
    if (m_programIndex == -1 || m_programRecord == nullptr)
        return;
    // The program is recorded as last transmitted even when no MIDI manager exists, unlike
    // TransmitShownProgram, which checks the manager first.
    StoreLastTransmittedProgram(m_programRecord, m_documentId, m_programIndex);
    if (midi != nullptr)
        midi->WriteProgram(*m_programRecord, kCurrentProgram, true);
}

bool CBaseLayer::IsCapturingControl()
{
    CHfcMouse* mouse = CHfcMouse::GetInstance();
    if (mouse == nullptr || mouse->GetCapture() == nullptr)
        return false;
    const auto& controls = GetControls();
    // A control owns the capture when, viewed as a mouse listener, it is the object the mouse
    // reports as capturing.
    return std::any_of(controls.begin(), controls.end(), [&](CHfcLayerControl* control) {
        return static_cast<CHfcMouseListener*>(control) == mouse->GetCapture();
    });
}

int CBaseLayer::SetParameterValue(std::uint32_t idHigh, std::uint32_t idLow, std::int32_t value)
{
    // -1 means no program or a non-editable layer, 0 means the id or accessor could not be
    // resolved, and 1 means the value was written.
    if (m_programRecord == nullptr || !m_editable)
        return -1;
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    ParameterAddress address{};
    if (accessor == nullptr || !AddressOfDeviceId(idHigh, idLow, address))
        return false;
    accessor->SetValue(m_programRecord, address, value);
    return true;
}

std::int32_t CBaseLayer::GetParameterValue(std::uint32_t idHigh, std::uint32_t idLow)
{
    if (m_programRecord == nullptr)
        return -1;
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    ParameterAddress address{};
    // An unresolvable id returns 0, which looks the same as a stored 0.
    if (accessor == nullptr || !AddressOfDeviceId(idHigh, idLow, address))
        return 0;
    return accessor->GetValue(m_programRecord, address);
}

bool CBaseLayer::Create(int x, int y, int width, int height, CHfcWindow* window)
{
    // If the window is not a CBaseWindow, the layer is still created but stays unbound.
    m_window = dynamic_cast<CBaseWindow*>(window);
    if (m_window != nullptr) {
        m_documentList = m_window->GetDocumentList();
        m_programIndex = m_window->GetProgramIndex();
        m_secondIndex = m_window->GetSecondIndex();
        // kAnyData takes the window's own container, while the bank or global kinds look up the
        // document list item whose key is that kind number.
        if (m_dataKind == kAnyData)
            m_container = m_window->GetDataContainer();
        else if ((m_dataKind == kProgramBankData || m_dataKind == kGlobalData) && m_documentList != nullptr)
            m_container = m_documentList->FindItem(static_cast<std::uint32_t>(m_dataKind));
        m_documentId = m_window->GetDocumentId();
        for (int i = 0; i < kViewWords; ++i)
            m_viewWords[static_cast<std::size_t>(i)] = m_window->GetViewWord(i);
        // This tests the requested kind, before the container's type replaces it below.
        if (m_dataKind == kAnyData)
            m_windowKind = m_window->GetKind();
        if (m_container != nullptr) {
            // From here on the data kind is the bound container's type, so a kAnyData layer on a
            // bank reports kProgramBankData.
            m_dataKind = static_cast<int>(m_container->type);
            if (m_dataKind == kProgramBankData)
                BindProgram(m_programIndex);
            else if (m_dataKind == kGlobalData)
                m_globalData = m_container->global.get();
        }
    }
    // Binding comes before the base layer is created.
    return CHfcWindowLayer::Create(x, y, width, height, window);
}

bool CBaseLayer::OnDestroy()
{
    // Bindings are dropped before the base destruction so no stale pointers remain in the vector.
    m_boundControls.clear();
    return CHfcWindowLayer::OnDestroy();
}

bool CBaseLayer::OnHfcDragEnter(CHfcOleToken*, CHfcDragData*, int x, int y, int, int*)
{
    m_dragHover = true;
    m_dragPoint = {x, y};
    // The counter restarts whenever a drag enters or the pointer moves.
    m_dragCounter = 0;
    // Returning false from every drag handler leaves drag effects to others.
    return false;
}

bool CBaseLayer::OnHfcDragOver(CHfcOleToken*, CHfcDragData*, int x, int y, int, int*)
{
    if (x != m_dragPoint.x || y != m_dragPoint.y) {
        m_dragCounter = 0;
        m_dragPoint = {x, y};
    }
    return false;
}

bool CBaseLayer::OnHfcDragLeave(CHfcOleToken*)
{
    m_dragHover = false;
    return false;
}

bool CBaseLayer::OnHfcDrop(CHfcOleToken*, CHfcDragData*, int, int, int, int*)
{
    m_dragHover = false;
    return false;
}

void CBaseLayer::OnControlEditEnd(CHfcControl* control)
{
    if (control != nullptr) {
        // The control's id is used as its index into the bindings, which assumes bindings were
        // added in control-id order.
        CCustomControl* binding = GetBoundControl(static_cast<int>(control->GetId()));
        // A text field being edited keeps the keys for its edit box.
        if (binding != nullptr && binding->GetControlType() == CCustomControl::kEditText && control->HasFocus())
            return;
    }
    TakeKeyFocus();
}

void CBaseLayer::TakeKeyFocus()
{
    CHfcKey* key = CHfcKey::GetInstance();
    if (key == nullptr || GetOwner() == nullptr)
        return;
    // Focusing a window activates it. While another window is active (one
    // that a control of this layer has just opened, say) the keys stay
    // there: this window gives them to its layers when it is activated.
    const auto* child = dynamic_cast<CHfcMdiChildWindow*>(GetOwner());
    // If the owner is not an MDI child, no frame or active child is found and the focus is taken
    // directly.
    CHfcMdiFrameWindow* frame = child != nullptr ? child->GetFrame() : nullptr;
    const CHfcMdiChildWindow* active = frame != nullptr ? frame->GetActiveChild() : nullptr;
    if (active != nullptr && active != child)
        return;
    key->SetFocus(static_cast<CHfcKeyListener*>(this), GetOwner()->GetHandle());
}

void CBaseLayer::EndTextEditing()
{
    for (CHfcLayerControl* control : GetControls())
        if (auto* field = dynamic_cast<CHfcCtrlOldCharEditText*>(control); field != nullptr && field->IsEditing())
            field->EndEdit();
}

void CBaseLayer::OnWindowManagerMessage(CWindowManager*, int, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                        CWindowManagerListener*)
{}

void CBaseLayer::OnMMTimer(CMMTimer*)
{}

bool CBaseLayer::AddBoundControl(CCustomControl* binding)
{
    // Bindings are appended in call order, so callers must add them in control-id order.
    m_boundControls.push_back(binding);
    return true;
}

bool CBaseLayer::RemoveBoundControl(CCustomControl* binding)
{
    // Only the first match is removed, and later bindings move down one index, which changes what
    // GetBoundControl returns for them.
    auto found = std::find(m_boundControls.begin(), m_boundControls.end(), binding);
    if (found == m_boundControls.end())
        return false;
    m_boundControls.erase(found);
    return true;
}

CCustomControl* CBaseLayer::GetBoundControl(int index) const
{
    // An index out of range gives null rather than throwing.
    if (index < 0 || index >= GetBoundControlCount())
        return nullptr;
    return m_boundControls[static_cast<std::size_t>(index)];
}

ParameterAddress CBaseLayer::GetControlParameter(CCustomControl* binding) const
{
    if (binding == nullptr)
        return {};
    ParameterReference reference{};
    ParameterAddress address = binding->GetParameter(reference).address;
    // -1 means no override; an override of 3 puts timbre 3 into the returned address.
    if (m_timbreOverride != -1)
        address.timbre = static_cast<std::uint32_t>(m_timbreOverride);
    return address;
}

void CBaseLayer::SelectProgram(int index)
{
    const int kind = GetDataKind();
    // Only program-edit and value-display layers follow a program switch.
    if (kind != kProgramEditKind && kind != kValueDisplayKind)
        return;
    m_programIndex = index;
    // View word 1 holds the shown program's index.
    m_viewWords[1] = index;
    BindProgram(index);
}

void CBaseLayer::SetWindowModified()
{
    // Marking is on by default and a layer can turn it off with SetMarksEdits.
    if (m_marksEdits && m_window != nullptr)
        m_window->SetModified(true);
}

bool CBaseLayer::TransmitShownProgram()
{
    CMidiManager* midi = MidiManager();
    // The manager must exist and be ready before anything is recorded or sent.
    if (midi == nullptr || !midi->IsReady() || m_programRecord == nullptr)
        return false;
    StoreLastTransmittedProgram(m_programRecord, m_documentId, m_programIndex);
    const bool sent = midi->WriteProgram(*m_programRecord, kCurrentProgram, true);
    // The transfer's progress dialog took the activation away.
    if (m_window != nullptr)
        m_window->Activate();
    return sent;
}

void CBaseLayer::SendParameterToDevice(const ParameterAddress& address, std::int32_t value)
{
    const CQ3917IdConverter* converter = CQ3917IdConverter::PeekInstance();
    CMidiManager* midi = MidiManager();
    DeviceParameterId id{};
    // An address without a device id sends nothing.
    if (converter != nullptr && midi != nullptr && converter->ToDeviceId(address, id))
        midi->SendParameterChange(value, id.high, id.low);
}

void CBaseLayer::BindProgram(int index)
{
    // Both pointers are cleared first, so any failed check below leaves the layer without a
    // program.
    m_programRecord = nullptr;
    m_parameterRegion = nullptr;
    // Only a bank container with a bank and an index from 0 to kProgramBankSize - 1 binds a
    // program.
    if (m_container == nullptr || m_container->type != LibraryDataItem::kProgramBank || m_container->bank == nullptr ||
        index < 0 || index >= kProgramBankSize)
        return;
    m_programRecord = &(*m_container->bank)[static_cast<std::size_t>(index)];
    // The parameter region points into the bound program's own data.
    m_parameterRegion = m_programRecord->GetData();
}
