/*
 * Draws small value boxes beside the edit layer's controls while the mouse holds one of them.
 * Attach makes one ValueDisplayRecord per bound control, covers the edit layer's rectangle and
 * registers for window-manager events. Those events mark records dirty and call Redraw. Redraw
 * takes the value-layer and drawing semaphores. Then, for each control whose parameter asks for
 * its value, it draws a box while the mouse captures that control and erases the box otherwise.
 * Each record keeps its last box and text, so a clean, unchanged value is skipped and the old area
 * is cleared before a new box is drawn.
 */
#include "app/ValueDisplayLayer.h"

#include "app/EditorShell.h"
#include "app/EditorShellServices.h"
#include "app/SemaphoreHold.h"
#include "framework/services/EfSemaphore.h"
#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcLayerControl.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "framework/ui/HfcWindow.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <algorithm>
#include <climits>
#include <cstring>

using editor_shell::WindowManager;

namespace {

// Size of the buffer the accessor writes value text into. The cell size is what DrawBitmapText is
// given, and the inset puts the text inside the box's outline.
constexpr int kValueTextSize = 256;
constexpr int kValueCellWidth = 6;
constexpr int kValueCellHeight = 9;
constexpr int kTextInset = 2;

// A rectangle with no width or height is empty, which includes the zero rectangle EraseBox leaves.
bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Empty sides are skipped so that a cleared box does not stretch the update to the origin: a =
// {0,0,0,0} and b = {10,20,40,31} give b, not {0,0,40,31}.
RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

CValueDisplayLayer::~CValueDisplayLayer()
{
    // The listener is removed only if AddListener reported success and a manager still exists.
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
}

bool CValueDisplayLayer::Attach(CBaseLayer* editLayer, CHfcWindow* window)
{
    if (editLayer == nullptr)
        return false;
    m_editLayer = editLayer;
    // Every record starts dirty, so the first Redraw acts on each control.
    m_records.assign(static_cast<std::size_t>(editLayer->GetBoundControlCount()), ValueDisplayRecord{});
    for (ValueDisplayRecord& record : m_records)
        record.dirty = true;
    const RECT& rect = editLayer->GetRect();
    // The result of Create is returned, but listener registration and SetLayerCreated happen
    // either way.
    const bool bound = Create(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, window);
    if (CWindowManager* manager = WindowManager())
        m_registered = manager->AddListener(this);
    SetLayerCreated(true);
    return bound;
}

bool CValueDisplayLayer::OnCreate()
{
    Redraw();
    return true;
}

bool CValueDisplayLayer::OnDestroy()
{
    // The layer is built within Attach, so no creation can still be under
    // way here: a layer whose Attach failed goes at once.
    if (m_registered && WindowManager() != nullptr)
        WindowManager()->RemoveListener(this);
    // Reset so that the destructor does not try to remove the listener a second time.
    m_registered = false;
    // With no records, any later Redraw returns at once.
    m_records.clear();
    return CBaseLayer::OnDestroy();
}

void CValueDisplayLayer::MarkAllDirty()
{
    for (ValueDisplayRecord& record : m_records)
        record.dirty = true;
}

void CValueDisplayLayer::MarkDirty(int index)
{
    // Indexes outside the records are ignored.
    if (index >= 0 && index < static_cast<int>(m_records.size()))
        m_records[static_cast<std::size_t>(index)].dirty = true;
}

void CValueDisplayLayer::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3,
                                                LONG_PTR p4, CWindowManagerListener* sender)
{
    // Events this layer sent itself are skipped.
    if (sender == static_cast<CWindowManagerListener*>(this))
        return;
    switch (event) {
    case kEventProgramDataChanged:
    case kEventDataModified:
        // Only a change to this layer's program in this document redraws.
        if (ProgramEventParams::Of(p1, p2, p3, p4).Concerns(GetProgramIndex(), GetDocumentId()))
            Redraw();
        break;
    case kEventValueDisplay:
        // A p1 of -1 marks every record but draws nothing; the next Redraw acts on them.
        if (p1 == -1) {
            MarkAllDirty();
            break;
        }
        MarkDirty(static_cast<int>(p1));
        // Its own layer's control was let go: the box goes at once rather
        // than with the next change of the program.
        if (sender == static_cast<CWindowManagerListener*>(m_editLayer))
            Redraw();
        break;
    case kEventProgramSwitch:
        // p1 names the document, p3 the program index this layer shows, and p4 the program to
        // select.
        if (p1 == GetDocumentId() && p3 == GetProgramIndex()) {
            SelectProgram(static_cast<int>(p4));
            MarkAllDirty();
            Redraw();
        }
        break;
    default: break;
    }
}

RECT CValueDisplayLayer::PlaceBox(const RECT& control, int width, int placement)
{
    // Example: a control spanning 100..140 with a box 20 wide gives 100 + (40 - 20) / 2 = 110.
    const LONG centred = control.left + (control.right - control.left - width) / 2;
    POINT at{};
    switch (placement) {
    // The default places the box right of the control with its bottom on the control's bottom;
    // kOnBottomEdge lets the box overlap the control by 6 pixels.
    case kLeft: at = {control.left - width, control.top}; break;
    case kAboveLeft: at = {control.left, control.top - kBoxHeight}; break;
    case kBelowCentred:
    case kBelowCentredToo: at = {centred, control.bottom}; break;
    case kBelowLeft: at = {control.left, control.bottom}; break;
    case kOnBottomEdge: at = {centred, control.bottom - 6}; break;
    default: at = {control.right, control.bottom - kBoxHeight}; break;
    }
    return {at.x, at.y, at.x + width, at.y + kBoxHeight};
}

bool CValueDisplayLayer::IsPressed(int index) const
{
    // True only when the mouse is currently captured by that very control and the index is within
    // the controls.
    CHfcMouse* mouse = CHfcMouse::GetInstance();
    const auto& controls = m_editLayer->GetControls();
    return mouse != nullptr && index < static_cast<int>(controls.size()) &&
           mouse->GetCapture() == static_cast<CHfcMouseListener*>(controls[static_cast<std::size_t>(index)]);
}

void CValueDisplayLayer::Redraw()
{
    CEditorShell* shell = GetEditorShell();
    // The value-layer semaphore is taken before the drawing one, and both are held across the
    // whole pass.
    CSemaphoreHold valueLayer(shell != nullptr ? &shell->GetValueLayerSemaphore() : nullptr);
    CSemaphoreHold drawing(editor_shell::DrawingSemaphore());
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    if (m_records.empty() || m_editLayer == nullptr || accessor == nullptr || GetProgramRecord() == nullptr ||
        GetContext() == nullptr)
        return;
    const auto& controls = m_editLayer->GetControls();
    // The smallest of the three counts, so that i indexes the records, the bindings and the
    // controls alike.
    const int count = std::min(
        {static_cast<int>(m_records.size()), m_editLayer->GetBoundControlCount(), static_cast<int>(controls.size())});
    for (int i = 0; i < count; ++i) {
        CCustomControl* binding = m_editLayer->GetBoundControl(i);
        ParameterReference reference{};
        // Controls without a binding, or whose parameter has showValue 0, get no box.
        if (binding == nullptr || binding->GetParameter(reference).showValue == 0)
            continue;
        ValueDisplayRecord& record = m_records[static_cast<std::size_t>(i)];
        // A released control's box is erased only once something has marked its record dirty.
        if (!IsPressed(i)) {
            if (record.dirty)
                EraseBox(record);
            continue;
        }
        char text[kValueTextSize + 1] = {};
        accessor->GetValueText(GetProgramRecord(), m_editLayer->GetControlParameter(binding), text, sizeof text);
        // Compared and kept as far as the record holds it, never half a
        // character.
        const std::string shown(
            text, static_cast<std::size_t>(FitBitmapText(text, ValueDisplayRecord::kTextLength, INT_MAX).bytes));
        // A clean record with the same text keeps the box already drawn.
        if (!record.dirty && shown == record.text)
            continue;
        DrawBox(record, controls[static_cast<std::size_t>(i)]->GetRect(), reference.valuePlacement, shown);
    }
    // One flush of the owner's dirty rectangles after all the boxes.
    if (GetOwner() != nullptr)
        GetOwner()->FlushDirtyRects();
}

void CValueDisplayLayer::DrawBox(ValueDisplayRecord& record, const RECT& control, int placement,
                                 const std::string& text)
{
    CHfcOffscreenContext* context = GetContext();
    // Cleared first: drawing answers whatever marked the record.
    record.dirty = false;
    const RECT box =
        PlaceBox(control, BoxWidth(BitmapTextCells(text.c_str(), static_cast<int>(text.size()))), placement);
    // The old box is cleared, and the update below covers both boxes, so a box that moved or
    // shrank leaves nothing behind.
    if (!IsEmpty(record.box))
        context->ClearRectangle(record.box);
    context->SetFillColor(kFillColor);
    context->SetPenColor(kOutlineColor);
    context->SetPenWidth(1.0f);
    context->FillRectangle(box.left, box.top, box.right - box.left, kBoxHeight);
    context->DrawRectangle(box.left, box.top, box.right - box.left, kBoxHeight);
    context->DrawBitmapText(box.left + kTextInset, box.top + kTextInset, text.c_str(), static_cast<int>(text.size()),
                            GetLcdFont(kLcdWhite), kValueCellWidth, kValueCellHeight);
    UpdateRect(Union(record.box, box), false);
    record.box = box;
    // The copy includes the terminator; Redraw has already cut the text to
    // ValueDisplayRecord::kTextLength bytes.
    std::memcpy(record.text, text.c_str(), text.size() + 1);
}

void CValueDisplayLayer::EraseBox(ValueDisplayRecord& record)
{
    // Dirty is cleared even when there is no box to erase.
    record.dirty = false;
    if (IsEmpty(record.box))
        return;
    GetContext()->ClearRectangle(record.box);
    UpdateRect(record.box, false);
    // The next press draws its box again, even with the same text.
    record.box = {};
    record.text[0] = '\0';
}
