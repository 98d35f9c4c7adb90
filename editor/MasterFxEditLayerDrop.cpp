// Whole effects dragged out of the master effect layer's panels and dropped
// on them.
#include "editor/MasterFxEditLayer.h"

#include "app/BlockDropEffect.h"
#include "app/EditLayerBase.h"
#include "app/controls/CustomDragReceiver.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcModifiers.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "model/BlockAccessor.h"
#include "model/WindowEvents.h"

namespace {

// The white that fills the whole drag image, which is the size of the dragged panel.
constexpr ARGB kDragImageColour = 0xFFFFFFFF;

}  // namespace

// Gives 0 or 1 when the control is the drop area kDropArea + effect of that effect. Any other
// control, and null, gives -1, and every caller treats -1 as a refusal.
int CMasterFxEditLayer::EffectOfDropArea(const CHfcControl* control) const
{
    for (int effect = 0; effect < master_fx::kEffects; ++effect) {
        if (control != nullptr && control == GetControl(kDropArea + effect))
            return effect;
    }
    return -1;
}

// Copies the current program's master effect block (kind kBlockMfx, part index = effect) out of
// the document list. It then offers it as the only item of a drag whose image is a plain
// panel-sized rectangle. A control that is not a panel, or a missing document list, starts nothing
// and returns false.
bool CMasterFxEditLayer::StartEffectDrag(CHfcControl* control, int x, int y)
{
    const int effect = EffectOfDropArea(control);
    if (effect == -1 || GetDocumentList() == nullptr)
        return false;
    CBlockData block;
    CBlockAccessor::CopyBlock(static_cast<std::uint32_t>(GetProgramIndex()), block, *GetDocumentList(), kBlockMfx,
                              static_cast<std::uint32_t>(effect), 0);
    const RECT& rect = control->GetRect();
    CHfcDragData drag;
    drag.Begin(rect.right - rect.left, rect.bottom - rect.top);
    if (CHfcOffscreenContext* image = drag.GetImage()) {
        image->SetFillColor(kDragImageColour);
        image->FillRectangle(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    }
    drag.AddItem(CBlockAccessor::GetBlockFormat(kBlockMfx), block.GetData(),
                 static_cast<std::uint32_t>(block.GetSize()), -1);
    // The press point stays under the pointer.
    drag.DoDragDrop(-x, -y);
    drag.End();
    return true;
}

// Any single item in the master effect block format decides the answer, and other items are
// ignored. A format of 0 refuses everything. The kFromHere or kFromElsewhere choice rests only on
// m_pressControl, which is set while a press in this layer is under way and cleared on release or
// deactivation.
int CMasterFxEditLayer::QueryEffectDrop(CHfcControl* control, CHfcDragData* data) const
{
    const int effect = EffectOfDropArea(control);
    const UINT format = CBlockAccessor::GetBlockFormat(kBlockMfx);
    if (effect == -1 || data == nullptr || format == 0)
        return kRefused;
    for (const SHfcDragItem& item : data->GetItems()) {
        if (item.format == format)
            return m_pressControl != -1 ? kFromHere : kFromElsewhere;
    }
    return kRefused;
}

bool CMasterFxEditLayer::OnControlDragEnter(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/,
                                            int modifiers, int* effect)
{
    return OnControlDragOver(control, data, 0, 0, modifiers, effect);
}

// Maps the answer to the effect shown: from another window always copy, from this window move, or
// copy with Ctrl held. A refusal shows none, and only then is false returned. DragEnter reuses
// this with a position of 0, 0, since the position is not looked at.
bool CMasterFxEditLayer::OnControlDragOver(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/,
                                           int modifiers, int* effect)
{
    int shown = kBlockEffectNone;
    switch (QueryEffectDrop(control, data)) {
    case kFromElsewhere: shown = kBlockEffectCopy; break;
    case kFromHere: shown = (modifiers & kHfcModifierCtrl) != 0 ? kBlockEffectCopy : kBlockEffectMove; break;
    default: break;
    }
    if (effect != nullptr)
        *effect = shown;
    return shown != kBlockEffectNone;
}

bool CMasterFxEditLayer::OnControlDrop(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/, int modifiers,
                                       int* effect)
{
    // Mode is chosen once for the whole drop from whether this layer's press is live and from the
    // modifiers. DropEffectBlock then pastes for a copy or exchanges for a move.
    const int mode = BlockDropMode(m_pressControl != -1, modifiers);
    bool accepted = false;
    if (data != nullptr) {
        // Each item is tried as a block in turn, and the first one DropEffectBlock takes ends the
        // loop. Items of other kinds fail its kind check.
        for (const SHfcDragItem& item : data->GetItems()) {
            CBlockData block;
            block.Append(item.data, static_cast<std::int32_t>(item.size));
            if (DropEffectBlock(control, data, block, mode)) {
                accepted = true;
                break;
            }
        }
    }
    if (effect != nullptr)
        *effect = accepted ? BlockDropResult(mode) : kBlockEffectNone;
    return false;
}

// Besides the QueryEffectDrop check, the block must hold at least a header and be of kind
// kBlockMfx. A copy pastes over the target panel. A move exchanges the two effects. For example,
// dragging effect 0 onto panel 1: held = effect 1, effect 1 ← dragged block, effect 0 ← held.
bool CMasterFxEditLayer::DropEffectBlock(CHfcControl* control, CHfcDragData* data, const CBlockData& block, int mode)
{
    LibraryData* library = GetDocumentList();
    const int target = EffectOfDropArea(control);
    if (QueryEffectDrop(control, data) == kRefused || library == nullptr || block.GetSize() < kBlockHeaderSize ||
        block.GetKind() != kBlockMfx)
        return false;
    const auto program = static_cast<std::uint32_t>(GetProgramIndex());
    const auto targetEffect = static_cast<std::uint32_t>(target);
    bool pasted = false;
    if (mode != CEditLayerBase::kDropMove) {
        pasted = CBlockAccessor::PasteMfx(program, *library, block, targetEffect);
    } else {
        const std::uint32_t source = block.GetPartIndex();
        // A panel dropped on itself is taken, and changes nothing.
        if (source == targetEffect)
            return true;
        CBlockData held;
        pasted = CBlockAccessor::CopyBlock(program, held, *library, kBlockMfx, targetEffect, 0) &&
                 CBlockAccessor::PasteMfx(program, *library, block, targetEffect);
        // An exchange that cannot finish leaves the program as it was.
        if (pasted && !CBlockAccessor::PasteMfx(program, *library, held, source)) {
            CBlockAccessor::PasteMfx(program, *library, held, targetEffect);
            pasted = false;
        }
    }
    if (!pasted)
        return false;
    // Only a completed paste marks the window, posts the data change and broadcasts
    // kEventPartDropped with this document's id and program index.
    SetWindowModified();
    PostDataChanged(true);
    PostMessageToAll(kEventPartDropped, GetDocumentId(), GetProgramIndex(), 0, 0);
    return true;
}
