/*
 * Builds one timbre's EQ page from its layout, making the response graph here and every other row
 * through AddLayoutControl. A refresh of the graph reads the two shelves' frequency and gain for
 * the window's timbre, passes them to SetEqGraph only when they differ from the cached four, and
 * sends the selected band only when it differs from the one shown. A drag report from the graph
 * writes its band's gain, then its snapped frequency, and selects that band, which refreshes the
 * graph again. The cache and shown band are reset to 255 at creation, before the first refresh.
 */
#include "editor/TimbreEqEditLayer.h"

#include "app/ControlBinding.h"
#include "app/EqShelf.h"
#include "app/graphs/CustomEqGraph.h"
#include "editor/LayoutControls.h"
#include "editor/SkinnedPage.h"
#include "editor/layout/Layouts.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <memory>

namespace {

// Rows of the timbre group, in the order SetEqGraph takes them.
constexpr std::uint32_t kEqGroup = 4;
constexpr std::uint32_t kLowFrequency = 48;
constexpr std::uint32_t kLowGain = 49;
constexpr std::uint32_t kHighFrequency = 50;
constexpr std::uint32_t kHighGain = 51;
constexpr std::uint32_t kEqRows[] = {kLowFrequency, kLowGain, kHighFrequency, kHighGain};

// Sent to each graph once, as a sample rate record, right after it is made.
constexpr float kSampleRate = 48000.0f;

const layout::Window& Page()
{
    static const layout::Window page = layout::TimbreEqLayout();
    return page;
}

CustomEqGraphDescriptor GraphDescriptor(const layout::Control& row, CHfcBmp* background)
{
    CustomEqGraphDescriptor d;
    d.x = row.x;
    d.y = row.y;
    d.width = row.w;
    d.height = row.h;
    d.background = background;
    d.backgroundX = row.x;
    d.backgroundY = row.y;
    // The axes span 16 Hz to 26 kHz and -16 to +16 dB, while drags are held to 20 Hz to 20 kHz and
    // -15 to +15 dB.
    d.bandCount = 2;
    d.leftFrequency = 16.0f;
    d.rightFrequency = 26000.0f;
    d.lowestDragFrequency = 20.0f;
    d.highestDragFrequency = 20000.0f;
    d.bottomGain = -16.0f;
    d.topGain = 16.0f;
    d.lowestDragGain = -15.0f;
    d.highestDragGain = 15.0f;
    d.curveColor = 0xFFFFFFFF;
    d.selectedFill = 0xFFFF0000;
    d.selectedFrame = 0xFFFFFFFF;
    d.otherFill = 0xFF000000;
    d.otherFrame = 0xFFFFFFFF;
    return d;
}

}  // namespace

CTimbreEqEditLayer::~CTimbreEqEditLayer()
{
    if (IsCreated())
        Destroy();
}

bool CTimbreEqEditLayer::OnCreate()
{
    m_background = ThemedBackground(Page().background);
    PaintSkinnedPage(*this, m_background);
    for (const layout::Control& row : Page().controls) {
        if (row.kind != layout::Kind::EqGraph) {
            AddLayoutControl(*this, row, m_background);
            continue;
        }
        const CustomEqGraphDescriptor descriptor = GraphDescriptor(row, m_background);
        auto graph = std::make_unique<CCustomEqGraph>();
        // A graph that cannot be made or bound is freed and skipped; the other rows are still
        // made.
        if (!graph->Create(&descriptor, static_cast<std::uint32_t>(GetBoundControlCount())) ||
            !AttachBoundControl(*this, *graph, ReferenceOf(row)))
            continue;
        const CustomEqGraphRecord rate{CustomEqGraphRecord::kSampleRate, 0, {kSampleRate}};
        graph->SetData(&rate, false);
        KeepControl(std::move(graph));
    }
    // Reset after the controls exist and before UpdateAllControls, so the first refresh sends both
    // the values and the selection.
    m_graphValues.fill(kNothingShown);
    m_shownBand = kNothingShown;
    m_selectedBand = kEqLowShelf;
    UpdateAllControls();
    return CEditLayerBase::OnCreate();
}

ParameterAddress CTimbreEqEditLayer::Address(std::uint32_t index) const
{
    ParameterAddress address{kEqGroup, index, 0};
    // Only an override of -1 leaves timbre 0.
    if (GetTimbreOverride() != -1)
        address.timbre = static_cast<std::uint32_t>(GetTimbreOverride());
    return address;
}

void CTimbreEqEditLayer::UpdateControl(int index)
{
    // Only the graph needs this refresh; every other index is a plain field.
    if (index != kGraphId) {
        CEditLayerBase::UpdateControl(index);
        return;
    }
    if (auto* graph = dynamic_cast<CCustomEqGraph*>(GetControl(index)))
        RefreshGraph(*graph);
}

void CTimbreEqEditLayer::RefreshGraph(CCustomEqGraph& graph)
{
    const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
    CProgram* program = GetProgramRecord();
    if (accessor == nullptr || program == nullptr)
        return;
    std::array<std::int32_t, 4> values{};
    // Read in kEqRows order, low frequency, low gain, high frequency, high gain, the order
    // SetEqGraph takes.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = accessor->GetValue(program, Address(kEqRows[i]));
    if (values != m_graphValues) {
        m_graphValues = values;
        SetEqGraph(kGraphId, values[0], values[1], values[2], values[3]);
    }
    // The selection goes out with a redraw, and the shown band is recorded so it is not sent
    // again.
    if (m_selectedBand != m_shownBand) {
        const CustomEqGraphRecord select{CustomEqGraphRecord::kSelect, m_selectedBand, {}};
        graph.SetData(&select, true);
        m_shownBand = m_selectedBand;
    }
}

bool CTimbreEqEditLayer::WantsParameterMessage(CHfcControl* control)
{
    // Every control but the EQ graph names its parameter.
    return control->GetEventCode() != CCustomControl::kEventEqGraph;
}

void CTimbreEqEditLayer::OnControlEvent(CHfcControl* control, std::intptr_t word)
{
    // The word carries the address of the graph's report; a zero word or another control's event
    // is ignored.
    if (control == nullptr || control->GetEventCode() != CCustomControl::kEventEqGraph || word == 0)
        return;
    const auto* report = reinterpret_cast<const CustomEqGraphReport*>(word);
    if (report->kind == CustomEqGraphReport::kFrequencyAndGain)
        ApplyBandDrag(*control, *report);
}

void CTimbreEqEditLayer::ApplyBandDrag(CHfcControl& graph, const CustomEqGraphReport& report)
{
    // Reports for any band but the two shelves change nothing.
    if (report.band != kEqLowShelf && report.band != kEqHighShelf)
        return;
    const bool low = report.band == kEqLowShelf;
    // Gain first; each only when the drag changed it, as a knob's turn.
    ApplyParameterChange(&graph, Address(low ? kLowGain : kHighGain), EqShelfGainValue(report.value2), false);
    ApplyParameterChange(&graph, Address(low ? kLowFrequency : kHighFrequency),
                         EqShelfIndexAtOrBelow(report.band, report.value1), false);
    // Selecting the dragged band and refreshing the graph sends the new selection record.
    if (m_selectedBand != report.band) {
        m_selectedBand = report.band;
        UpdateControl(kGraphId);
    }
}
