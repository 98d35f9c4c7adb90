/*
 * Carries program parts between drop areas by drag and drop. StartBlockDrag fills a block from the
 * part a drop-area control names, paints a drag image the size of that control with an optional
 * label, and runs the drag. Enter and over both ask QueryBlockDrop and show the effect that
 * BlockDragEffect derives from its bits and the modifiers. A drop offers each dragged item in turn
 * to PasteBlock. Whether m_dragSource is still set at the drop decides its mode, and the hover
 * code keeps it set while its own drag runs.
 */
#include "app/EditLayerBase.h"

#include "app/BlockDropEffect.h"
#include "framework/services/ServiceSlots.h"
#include "framework/ui/HfcCtrlDragReceiver.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "model/BlockAccessor.h"

#include <cstring>

namespace {

constexpr ARGB kDragImageColor = 0xFFFFFFFF;
constexpr int kDragLabelInset = 5;

}  // namespace

bool CEditLayerBase::StartBlockDrag(CHfcControl* control, int x, int y)
{
    auto* handle = dynamic_cast<CHfcCtrlDragReceiver*>(control);
    // Only a drag-receiver control with the drop-area event code, in a layer that has a document
    // list, can start a drag; anything else returns false and nothing is dragged.
    if (handle == nullptr || control->GetEventCode() != kEventBlockHandle || GetDocumentList() == nullptr)
        return false;
    // The handle's words: the block kind, the part index and an extra word.
    const auto kind = static_cast<std::uint32_t>(handle->GetWord4());
    // The block is filled from the part of the current program that the handle's three words pick.
    CBlockData block;
    CBlockAccessor::CopyBlock(static_cast<std::uint32_t>(GetProgramIndex()), block, *GetDocumentList(), kind,
                              static_cast<std::uint32_t>(handle->GetWord5()),
                              static_cast<std::uint32_t>(handle->GetWord6()));
    const RECT& rect = control->GetRect();
    CHfcDragData drag;
    // The drag image has the control's own size, so it covers the drop area exactly.
    drag.Begin(rect.right - rect.left, rect.bottom - rect.top);
    if (CHfcOffscreenContext* image = drag.GetImage()) {
        image->SetFillColor(kDragImageColor);
        image->FillRectangle(0, 0, rect.right - rect.left, rect.bottom - rect.top);
        const char* label = DragLabel(control);
        // A label is drawn only when a subclass supplies one and the LcdChar bitmap font is found;
        // otherwise the image stays a plain filled rectangle.
        if (CHfcBmp* font = GetBitmap("LcdChar"); label != nullptr && font != nullptr)
            image->DrawBitmapText(kDragLabelInset, kDragLabelInset, label, static_cast<int>(std::strlen(label)), font,
                                  0, 0);
    }
    // One item carries the whole block under its kind's format; OnControlDrop rebuilds blocks from
    // items of this form.
    drag.AddItem(CBlockAccessor::GetBlockFormat(kind), block.GetData(), static_cast<std::uint32_t>(block.GetSize()),
                 -1);
    // The press point stays under the pointer.
    drag.DoDragDrop(-x, -y);
    drag.End();
    return true;
}

bool CEditLayerBase::OfferDrop(CHfcControl* control, CHfcDragData* data, int modifiers, int* effect)
{
    // The base QueryBlockDrop answers 0, so a layer that does not override it shows no effect and
    // refuses the drop.
    const int shown = BlockDragEffect(QueryBlockDrop(control, data), modifiers);
    if (effect != nullptr)
        *effect = shown;
    return shown != kBlockEffectNone;
}

bool CEditLayerBase::OnControlDragEnter(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/, int modifiers,
                                        int* effect)
{
    return OfferDrop(control, data, modifiers, effect);
}

bool CEditLayerBase::OnControlDragOver(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/, int modifiers,
                                       int* effect)
{
    return OfferDrop(control, data, modifiers, effect);
}

bool CEditLayerBase::OnControlDrop(CHfcControl* control, CHfcDragData* data, int /*x*/, int /*y*/, int modifiers,
                                   int* effect)
{
    // The mode comes from whether the drag began in this layer (m_dragSource still set) and from
    // the modifiers; PasteBlock receives it unchanged.
    const int mode = BlockDropMode(m_dragSource != -1, modifiers);
    bool accepted = false;
    if (data != nullptr) {
        for (const SHfcDragItem& item : data->GetItems()) {
            CBlockData block;
            // Each item is rebuilt as a block and offered to PasteBlock; the first one accepted
            // ends the loop, so any later items are not offered.
            block.Append(item.data, static_cast<std::int32_t>(item.size));
            if (PasteBlock(control, data, block, mode)) {
                accepted = true;
                break;
            }
        }
    }
    if (effect != nullptr)
        *effect = accepted ? BlockDropResult(mode) : kBlockEffectNone;
    // False whatever happened; the outcome reaches the caller only through *effect.
    return false;
}
