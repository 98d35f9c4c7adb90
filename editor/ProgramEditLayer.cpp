/*
 * Drives the program overview page: it reads the shown program's parameters through the accessor
 * singleton and opens the edit window's dependent part windows from edit buttons, EQ graph double
 * clicks and double clicks on fixed page zones. It also takes typed program names, which are
 * checked, stored, sent to the device byte by byte and then announced with PostDataChanged.
 * PaintPage runs from the timer only while m_repaint is set, and clears it. A part-dropped message
 * is answered only by the layer that posted it, which sends its shown program.
 */
#include "editor/ProgramEditLayer.h"

#include "editor/ProgramEditWindow.h"
#include "editor/SkinnedPage.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcCtrlOldCharEditText.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

namespace {

constexpr std::uint32_t kCommonGroup = 0;
// The common group's voice-mode value; any non-zero value makes IsTimbre2Used true.
constexpr std::uint32_t kVoiceModeIndex = 35;
constexpr std::uint32_t kVocoderGroup = 5;
constexpr std::uint32_t kVocoderSwitchIndex = 0;
// Name bytes must lie in 32 to 127, both ends included.
constexpr int kHighestNameCharacter = 127;
constexpr int kLowestNameCharacter = 32;

// A point of the page opens the part window of the first zone that holds
// it, edges included.
struct DoubleClickZone
{
    RECT area;
    CProgramEditWindow::Dependent opens;
    bool needsTimbre2;
    bool needsVocoder;
};

// The five zones do not overlap, so the first match is the only one: (300, 200) lies in the timbre
// 2 zone, x = 294 still counts for timbre 1 since edges are inside, and x = 296 falls in the gap
// between the two.
constexpr DoubleClickZone kZones[] = {
    {{7, 150, 294, 303}, CProgramEditWindow::kTimbre1Synth, false, false},
    {{299, 150, 587, 303}, CProgramEditWindow::kTimbre2Synth, true, false},
    {{55, 431, 178, 467}, CProgramEditWindow::kArpeggiator, false, false},
    {{244, 431, 333, 467}, CProgramEditWindow::kVocoder, false, true},
    {{350, 431, 578, 467}, CProgramEditWindow::kMasterEffect, false, false},
};

bool Holds(const RECT& area, int x, int y)
{
    return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

}  // namespace

CProgramEditLayer::CProgramEditLayer() = default;

CProgramEditLayer::~CProgramEditLayer()
{
    if (IsCreated())
        Destroy();
}

CProgramEditWindow* CProgramEditLayer::GetEditWindow() const
{
    // Null when the layer sits in any other window type; every caller checks before use.
    return dynamic_cast<CProgramEditWindow*>(GetWindow());
}

std::int32_t CProgramEditLayer::Value(std::uint32_t group, std::uint32_t index, std::uint32_t timbre) const
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    // With no accessor or no program every parameter reads as 0, so timbre 2 then counts as
    // unused.
    if (accessor == nullptr || GetProgramRecord() == nullptr)
        return 0;
    return accessor->GetValue(GetProgramRecord(), ParameterAddress{group, index, timbre});
}

bool CProgramEditLayer::IsTimbre2Used() const
{
    return Value(kCommonGroup, kVoiceModeIndex) != 0;
}

bool CProgramEditLayer::OnDestroy()
{
    const bool destroyed = CEditLayerBase::OnDestroy();
    // The background pointer and the cut pieces, whose bitmaps the filter graphs were given, are
    // dropped only after the base class's OnDestroy.
    m_background = nullptr;
    m_backgroundPieces.clear();
    return destroyed;
}

CHfcBmp* CProgramEditLayer::BackgroundPiece(const RECT& area)
{
    if (m_background == nullptr)
        return nullptr;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The piece is a new offscreen context the size of the area: {10, 20, 110, 70} gives 100 by 50
    // copied from (10, 20). Its bitmap lives until OnDestroy clears the list. Null comes back when
    // the background or the bitmap is missing.
    auto piece = std::make_unique<CHfcOffscreenContext>(width, height);
    if (piece->GetBitmap() == nullptr)
        return nullptr;
    piece->BlitBitmap(0, 0, width, height, m_background, area.left, area.top);
    m_backgroundPieces.push_back(std::move(piece));
    return m_backgroundPieces.back()->GetBitmap();
}

void CProgramEditLayer::OnTimerTick()
{
    if (m_repaint)
        PaintPage();
    CEditLayerBase::OnTimerTick();
}

void CProgramEditLayer::PaintPage()
{
    PaintSkinnedPage(*this, m_background);
    m_repaint = false;
    RedrawAllControls(true);
    Update(false);
}

bool CProgramEditLayer::WantsParameterMessage(CHfcControl* control)
{
    if (control == nullptr)
        return false;
    const std::uint32_t code = control->GetEventCode();
    // Graphs, block handles and every code from kEventEditSynth1 through kEventKnobLine report for
    // themselves, so only other controls get the generic parameter message; a null control gets
    // none.
    const bool ownReport = code == CCustomControl::kEventEqGraph || code == CCustomControl::kEventFilterGraphA ||
                           code == CCustomControl::kEventFilterGraphB || code == kEventBlockHandle ||
                           (code >= kEventEditSynth1 && code <= kEventKnobLine);
    return !ownReport;
}

void CProgramEditLayer::OnControlValueChanged(CHfcControl* control, int value)
{
    EndTextEditing();
    CProgramEditWindow* window = GetEditWindow();
    if (control == nullptr)
        return;
    using W = CProgramEditWindow;
    // kDependentCount stands for no window; each listed case replaces it, and every other code
    // goes to the base class and returns.
    W::Dependent opens = W::kDependentCount;
    switch (control->GetEventCode()) {
    case kEventEditSynth1: opens = W::kTimbre1Synth; break;
    case kEventEditSynth2: opens = W::kTimbre2Synth; break;
    case kEventEditEq1: opens = W::kTimbre1Eq; break;
    case kEventEditEq2: opens = W::kTimbre2Eq; break;
    case kEventEditArpeggiator: opens = W::kArpeggiator; break;
    case kEventEditVocoder: opens = W::kVocoder; break;
    case kEventEditMasterEffect: opens = W::kMasterEffect; break;
    default: CEditLayerBase::OnControlValueChanged(control, value); return;
    }
    if (window != nullptr)
        window->OpenDependentWindow(opens);
}

bool CProgramEditLayer::OnControlDoubleClick(CHfcControl* control, int /*x*/, int /*y*/, int /*modifiers*/)
{
    if (control == nullptr)
        return false;
    if (control->GetEventCode() == CCustomControl::kEventEqGraph) {
        CCustomControl* binding = GetBoundControl(static_cast<int>(control->GetId()));
        // A graph bound to timbre 1 is the timbre 2 graph; while timbre 2 is unused the double
        // click is swallowed and nothing opens.
        const bool timbre2 = binding != nullptr && GetControlParameter(binding).timbre == 1;
        if (timbre2 && !IsTimbre2Used())
            return true;
        if (CProgramEditWindow* window = GetEditWindow())
            window->OpenDependentWindow(timbre2 ? CProgramEditWindow::kTimbre2Eq : CProgramEditWindow::kTimbre1Eq);
        return true;
    }
    if (control->GetEventCode() == kEventProgramName) {
        EndTextEditing();
        if (auto* field = dynamic_cast<CHfcCtrlOldCharEditText*>(control))
            field->BeginEdit();
        return true;
    }
    return false;
}

void CProgramEditLayer::OnControlEvent(CHfcControl* control, std::intptr_t word)
{
    // A non-zero word carries the entered text as a character pointer.
    if (control != nullptr && control->GetEventCode() == kEventProgramName && word != 0)
        EnterProgramName(*control, reinterpret_cast<const char*>(word));
}

void CProgramEditLayer::EnterProgramName(CHfcControl& field, const char* text)
{
    CProgram* program = GetProgramRecord();
    if (program == nullptr)
        return;
    // Only codes 32 to 127 are a name the device can show; anything else
    // leaves the stored name, which the refresh puts back into the field.
    for (const char* c = text; *c != '\0'; ++c) {
        // The byte is read as unsigned, so bytes above 127 count as 128 to 255 and are refused.
        const int code = static_cast<unsigned char>(*c);
        if (code < kLowestNameCharacter || code > kHighestNameCharacter) {
            // Any refused byte, e.g. a tab (9), leaves the record untouched and only posts the
            // refresh.
            PostDataChanged(false);
            return;
        }
    }
    SetProgramRecordName(*program, text);
    ShowParameterMessage(&field);
    SetWindowModified();
    // Each of the kNameLength name bytes goes to the device as its own common-group parameter, its
    // byte position serving as the parameter index.
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(ProgramRegion::kNameLength); ++i)
        SendParameterToDevice(ParameterAddress{kCommonGroup, i, 0}, program->GetRegion().image[i]);
    PostDataChanged(false);
}

bool CProgramEditLayer::OnControlMouseDown(CHfcControl* control, int x, int y, int modifiers)
{
    // A press on an edit field leaves the edit to that field; any other control ends it.
    if (dynamic_cast<CHfcCtrlOldCharEditText*>(control) == nullptr)
        EndTextEditing();
    return CEditLayerBase::OnControlMouseDown(control, x, y, modifiers);
}

bool CProgramEditLayer::OnHfcMouseLButtonDown(CHfcMouse* mouse, int x, int y, int modifiers)
{
    EndTextEditing();
    return CEditLayerBase::OnHfcMouseLButtonDown(mouse, x, y, modifiers);
}

bool CProgramEditLayer::OnHfcMouseLButtonDblClk(CHfcMouse* /*mouse*/, int x, int y, int /*modifiers*/)
{
    CProgramEditWindow* window = GetEditWindow();
    for (const DoubleClickZone& zone : kZones) {
        if (!Holds(zone.area, x, y))
            continue;
        // A zone that needs timbre 2 or the vocoder switch opens nothing while that is off, yet
        // the click still counts as handled.
        const bool allowed = (!zone.needsTimbre2 || IsTimbre2Used()) &&
                             (!zone.needsVocoder || Value(kVocoderGroup, kVocoderSwitchIndex) != 0);
        if (allowed && window != nullptr)
            window->OpenDependentWindow(zone.opens);
        return true;
    }
    return false;
}

void CProgramEditLayer::OnWindowManagerMessage(CWindowManager* manager, int event, LONG_PTR p1, LONG_PTR p2,
                                               LONG_PTR p3, LONG_PTR p4, CWindowManagerListener* sender)
{
    if (event == kEventPartDropped) {
        // Only the layer that posted the event transmits, and this event never reaches the base
        // class for any listener.
        if (sender == this)
            TransmitShownProgram();
        return;
    }
    CEditLayerBase::OnWindowManagerMessage(manager, event, p1, p2, p3, p4, sender);
}
