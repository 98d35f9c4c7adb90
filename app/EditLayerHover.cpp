/*
 * Follows the pointer over the layer's controls. It posts the hovered parameter's name and value
 * text to the message line, and it tracks which control is hovered. Once the pointer has moved far
 * enough from an armed press, it turns that press into a block drag. m_hoveredControl and the
 * three drag fields are shared with the press code in EditLayerGesture.cpp. Disarm clears the drag
 * fields on a button release, after a list popup and after each drag attempt.
 */
#include "app/EditLayerBase.h"

#include "app/BaseWindow.h"
#include "app/MessageWindowLayer.h"
#include "framework/ui/HfcControl.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <cstdlib>
#include <cstring>

namespace {

// Room for the accessor's value text; only the first kShownTextLength characters of it are kept.
constexpr int kHoverTextSize = 256;
constexpr int kDefaultCursor = 0;

// Kept as far as the message line shows it.
void KeepShown(char* target, const char* text)
{
    // strnlen bounds the scan, so at most 33 characters are copied and the 34-byte buffer always
    // ends in a terminator; a 40-character name keeps its first 33.
    const std::size_t length = strnlen(text, CEditLayerBase::kShownTextLength);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

}  // namespace

void CEditLayerBase::ShowParameterMessage(CHfcControl* control)
{
    if (control == nullptr || !WantsParameterMessage(control))
        return;
    // The line is woken only on a direct call, after a move or a change; RefreshParameterMessage
    // skips this step.
    if (CMessageWindowLayer* message = GetWindow() != nullptr ? GetWindow()->GetMessageLayer() : nullptr)
        message->Wake();
    PostParameterTexts(control);
}

void CEditLayerBase::RefreshParameterMessage()
{
    // With nothing hovered the id is -1, and no control and no post follow.
    CHfcControl* hovered = GetControl(m_hoveredControl);
    if (hovered != nullptr && WantsParameterMessage(hovered))
        PostParameterTexts(hovered);
}

void CEditLayerBase::PostParameterTexts(CHfcControl* control)
{
    CMessageWindowLayer* message = GetWindow() != nullptr ? GetWindow()->GetMessageLayer() : nullptr;
    CCustomControl* binding = GetBoundControl(static_cast<int>(control->GetId()));
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    // A control without a binding, or a layer without a program, leaves the message line as it
    // was.
    if (binding == nullptr || accessor == nullptr || GetProgramRecord() == nullptr)
        return;
    const ParameterAddress address = GetControlParameter(binding);
    const char* name = accessor->GetName(GetProgramRecord(), address);
    char value[kHoverTextSize] = {};
    accessor->GetValueText(GetProgramRecord(), address, value, sizeof value);
    if (name == nullptr)
        name = "";
    // Two controls may read alike: the box still moves to the one under the pointer.
    const bool sameSource = message == nullptr || message->GetSourceControl() == control;
    // The comparison covers the same 33 characters KeepShown keeps, so texts that differ only
    // after them count as unchanged and are not posted again.
    if (sameSource && std::strncmp(name, m_shownName, kShownTextLength) == 0 &&
        std::strncmp(value, m_shownValue, kShownTextLength) == 0)
        return;
    KeepShown(m_shownName, name);
    KeepShown(m_shownValue, value);
    if (message != nullptr) {
        message->SetSourceControl(control);
        message->PostText(m_shownName, m_shownValue);
    }
}

bool CEditLayerBase::OnControlMouseMove(CHfcControl* control, int x, int y, int modifiers)
{
    if (control == nullptr)
        return false;
    const int id = static_cast<int>(control->GetId());
    CCustomControl* binding = GetBoundControl(id);
    CHfcMouse* mouse = CHfcMouse::GetInstance();
    // The drag cursor is set only while this control holds the mouse capture and its binding is
    // enabled.
    if (mouse != nullptr && mouse->GetCapture() == static_cast<CHfcMouseListener*>(control) && binding != nullptr &&
        binding->IsEnabled())
        mouse->SetCursor(kDragCursor);
    ShowParameterMessage(control);
    // HoverEnd is called only from OnHfcMouseMove, so moving straight from one control to another
    // gives just a HoverBegin for the second.
    if (id != m_hoveredControl) {
        OnControlHoverBegin(control);
        m_hoveredControl = id;
    }
    if (m_dragArmed != 1 || m_dragSource == -1)
        return false;
    const POINT at{control->GetRect().left + x, control->GetRect().top + y};
    // The distance is |dx| + |dy| from the press: from (100, 40), a move to (103, 42) gives 5 and
    // waits, while (104, 42) gives 6 and starts the drag.
    if (std::abs(at.x - m_dragStart.x) + std::abs(at.y - m_dragStart.y) <= kDragThreshold)
        return false;
    // The source stays set while the drag runs, so that a drop back onto
    // this layer knows where it came from.
    CHfcControl* source = GetControl(m_dragSource);
    bool started = false;
    if (source != nullptr) {
        const RECT& from = source->GetRect();
        // StartBlockDrag wants the press in the source's own coordinates, so the source's corner
        // is taken off the stored layer point.
        started = StartBlockDrag(source, m_dragStart.x - from.left, m_dragStart.y - from.top);
        if (started)
            source->OnHfcMouseLButtonUp(mouse, at.x - from.left, at.y - from.top, modifiers);
    }
    // Disarmed whether or not the drag started, so a failed start is not tried again on every
    // further move.
    Disarm();
    return started;
}

bool CEditLayerBase::OnHfcMouseMove(CHfcMouse* mouse, int /*x*/, int /*y*/, int /*modifiers*/)
{
    // Over no control: the default cursor returns, the message line stops being woken, and the
    // last hovered control gets its HoverEnd.
    if (mouse != nullptr)
        mouse->SetCursor(kDefaultCursor);
    if (CMessageWindowLayer* message = GetWindow() != nullptr ? GetWindow()->GetMessageLayer() : nullptr)
        message->ClearWoken();
    if (m_hoveredControl != -1)
        OnControlHoverEnd(GetControl(m_hoveredControl));
    m_hoveredControl = -1;
    return false;
}

bool CEditLayerBase::OnHfcMouseLButtonUp(CHfcMouse* /*mouse*/, int /*x*/, int /*y*/, int /*modifiers*/)
{
    Disarm();
    return false;
}

bool CEditLayerBase::OnControlMouseUp(CHfcControl* /*control*/, int /*x*/, int /*y*/, int /*modifiers*/)
{
    Disarm();
    return false;
}

// With m_dragSource back at -1, a later drop onto this layer no longer counts as coming from
// inside it.
void CEditLayerBase::Disarm()
{
    m_dragArmed = 0;
    m_dragStart = {};
    m_dragSource = -1;
}
