// The program page's controls, made from its layout in control-id order.
#include "editor/ProgramEditLayer.h"

#include "app/ControlBinding.h"
#include "app/ValueSteps.h"
#include "app/controls/CustomBitmapList.h"
#include "app/controls/CustomDragReceiver.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomStaticText.h"
#include "app/controls/CustomSwitches.h"
#include "app/controls/CustomValueBar.h"
#include "app/graphs/CustomEqGraph.h"
#include "app/graphs/CustomVindelFilter.h"
#include "editor/SkinnedPage.h"
#include "editor/layout/Layouts.h"
#include "editor/layout/ProgramEditLayout.h"
#include "framework/services/ServiceSlots.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <memory>
#include <string>

namespace {

// A small-LCD field or text line holds width / 6 characters, rounded down: a 50-pixel row gives 8.
constexpr int kLcdCellWidth = 6;
// Large-font fields use 7-pixel cells: a 56-pixel name row gives 8 characters.
constexpr int kLargeCellWidth = 7;
constexpr int kEqBands = 2;
// The filter graphs' rows give the control's rectangle, 2 pixels wider
// than the plot to the left and top and 4 to the right and bottom.
constexpr int kGraphLeadMargin = 2;
// 2 to the left and top plus 4 to the right and bottom: a 100-pixel-wide row gives a 94-pixel plot
// starting 2 pixels in.
constexpr int kGraphMargins = 6;
constexpr int kFilterGraphMaximum = 256;
// A light curve over a fill kept dark enough that the curve reads as a line
// even where the response is flat, on the dark display of every theme.
constexpr ARGB kFilterLineColour = 0xFFFFFFFF;
constexpr ARGB kFilterFillColour = 0xFF33373E;
// The track of a mixer bar, so that a level of 0 still shows where it is.
constexpr ARGB kMixerTrackColour = 0xFF3A3D44;

// Built on the first call and shared by every later one.
const layout::Window& PageLayout()
{
    static const layout::Window page = layout::ProgramEditLayout();
    return page;
}

CHfcBmp* DimSkin(const char* name)
{
    // The dimmed skin is found by appending "Dim" to the skin's name.
    return GetBitmap((std::string(name) + "Dim").c_str());
}

// The name field draws in the large LCD fonts, every other field in the
// layer's.
bool IsLargeField(const layout::Control& row)
{
    // Decided from the skin name alone; AddField then takes the large fonts and 7-pixel cells.
    return std::string(row.skin) == "LcdCharLargeWhite";
}

ParameterReference ReferenceOf(const layout::Control& row, const layout::ProgramEditWords& words)
{
    // A knob-display line names what it shows in the group word.
    if (row.kind == layout::Kind::StaticText)
        return {{static_cast<std::uint32_t>(words.word), 0, 0}, 0, 0};
    // A negative group marks a row bound to no parameter, which gets the empty reference.
    if (row.parameter.group < 0)
        return {};
    return {{static_cast<std::uint32_t>(row.parameter.group), static_cast<std::uint32_t>(row.parameter.index),
             static_cast<std::uint32_t>(row.parameter.timbre)},
            0,
            0};
}

}  // namespace

// Turns layout rows into controls one at a time: each is created from a descriptor, bound to its
// parameter reference, and only then handed to the layer to own.
class CProgramEditPageBuilder
{
public:
    CProgramEditPageBuilder(CProgramEditLayer& layer, CHfcBmp* background) : m_layer(layer), m_background(background) {}

    // False once a control could not be made or bound.
    bool Add(const layout::Control& row, const layout::ProgramEditWords& words)
    {
        // The id is the number of controls bound so far, taken before this row's control is made.
        const auto id = static_cast<std::uint32_t>(m_layer.GetBoundControlCount());
        const auto code = static_cast<std::uint32_t>(words.eventCode);
        const ParameterReference reference = ReferenceOf(row, words);
        switch (row.kind) {
        case layout::Kind::Button: {
            CustomSwitchDescriptor d{row.x, row.y, GetBitmap(row.skin), m_background, DimSkin(row.skin)};
            return Keep(std::make_unique<CCustomButton>(), reference, [&](auto& c) { return c.Create(&d, id, code); });
        }
        case layout::Kind::BitmapList: {
            CustomBitmapListDescriptor d{row.x, row.y, GetBitmap(row.skin), m_background, row.frames, nullptr};
            return Keep(std::make_unique<CCustomBitmapList>(), reference,
                        [&](auto& c) { return c.Create(&d, id, code); });
        }
        case layout::Kind::EditText: return AddField(row, reference, id, code);
        case layout::Kind::Switch: {
            CustomSwitchDescriptor d{row.x, row.y, GetBitmap(row.skin), m_background, DimSkin(row.skin)};
            return Keep(std::make_unique<CCustomSwitch>(), reference, [&](auto& c) { return c.Create(&d, id, code); });
        }
        case layout::Kind::Led: {
            CustomLedDescriptor d{row.x, row.y,      row.w, 0, GetBitmap(row.skin), m_background,
                                  0,     words.word, 0,     0, DimSkin(row.skin)};
            return Keep(std::make_unique<CCustomLed>(), reference, [&](auto& c) { return c.Create(&d, id); });
        }
        case layout::Kind::ValueBar: {
            // Limits come from the accessor for the shown program; with none, the bar ranges 0 to
            // 0.
            const auto [minimum, maximum] = Range(reference);
            CustomValueBarDescriptor d{row.x,        row.y, row.w, row.h,   GetBitmap(row.skin),
                                       m_background, row.x, row.y, minimum, maximum};
            d.frameColor = kMixerTrackColour;
            // The overview shows the levels; the synth window edits them.
            return Keep(std::make_unique<CCustomValueBar>(), reference, [&](auto& c) {
                const bool made = c.Create(&d, id, code);
                // The bar is made read-only whether or not Create succeeded; only Create's result
                // decides the return.
                c.SetReadOnly(true);
                return made;
            });
        }
        case layout::Kind::EqGraph: {
            CustomEqGraphDescriptor d;
            d.x = row.x;
            d.y = row.y;
            d.width = row.w;
            d.height = row.h;
            d.background = m_background;
            d.backgroundX = row.x;
            d.backgroundY = row.y;
            d.bandCount = kEqBands;
            return Keep(std::make_unique<CCustomEqGraph>(), reference, [&](auto& c) {
                const bool made = c.Create(&d, id);
                c.SetReadOnly(true);
                return made;
            });
        }
        case layout::Kind::FilterGraph: {
            QBFilterGraphDescriptor d;
            d.x = row.x + kGraphLeadMargin;
            d.y = row.y + kGraphLeadMargin;
            // A row 100 by 60 at (10, 20) gives a 94 by 54 plot at (12, 22), while its background
            // piece is cut from the whole 100 by 60 row.
            d.width = row.w - kGraphMargins;
            d.height = row.h - kGraphMargins;
            // The graph draws its background whole over its rectangle.
            d.background = m_layer.BackgroundPiece(RECT{row.x, row.y, row.x + row.w, row.y + row.h});
            d.lineColor = kFilterLineColour;
            d.fillColor = kFilterFillColour;
            d.maximum = kFilterGraphMaximum;
            // Nothing to drag here: no handle.
            d.handleFill = 0;
            d.handleFrame = 0;
            // Any code other than graph A builds the B graph.
            if (code == CCustomControl::kEventFilterGraphA)
                return AddGraph(std::make_unique<CCustomVindelFilterA>(), d, reference, id);
            return AddGraph(std::make_unique<CCustomVindelFilterB>(), d, reference, id);
        }
        case layout::Kind::StaticText: {
            CustomStaticTextDescriptor d{row.x,
                                         row.y,
                                         row.w / kLcdCellWidth,
                                         m_layer.GetLcdFont(CBaseLayer::kLcdWhite),
                                         m_background,
                                         m_layer.GetLcdFont(CBaseLayer::kLcdWhiteDim)};
            return Keep(std::make_unique<CCustomStaticText>(), reference,
                        [&](auto& c) { return c.Create(&d, id, code); });
        }
        case layout::Kind::DropArea: {
            // Seven words: the rectangle, then the block kind from words.word, the part index and
            // a zero; the drop handlers read words 4, 5 and 6 back as the part's kind, index and
            // extra value.
            const HfcWord d[kHfcDragReceiverWords] = {row.x, row.y, row.w, row.h, words.word, words.partIndex, 0};
            return Keep(std::make_unique<CCustomDragReceiver>(), reference,
                        [&](auto& c) { return c.Create(d, id, code); });
        }
        // A row of any other kind fails, and OnCreate stops at it.
        default: return false;
        }
    }

private:
    struct Bounds
    {
        int minimum;
        int maximum;
    };

    // Lowest and highest values the accessor gives for a parameter of the shown program, or 0 and
    // 0 when either is missing.
    Bounds Range(const ParameterReference& reference) const
    {
        const CQ3917ProgramAccessor* accessor = CQ3917ProgramAccessor::PeekInstance();
        if (accessor == nullptr || m_layer.GetProgramRecord() == nullptr)
            return {0, 0};
        return {accessor->GetMinimum(m_layer.GetProgramRecord(), reference.address),
                accessor->GetMaximum(m_layer.GetProgramRecord(), reference.address)};
    }

    bool AddField(const layout::Control& row, const ParameterReference& reference, std::uint32_t id, std::uint32_t code)
    {
        const auto [minimum, maximum] = Range(reference);
        CustomEditTextDescriptor d;
        d.x = row.x;
        d.y = row.y;
        d.background = m_background;
        d.minimum = minimum;
        d.maximum = maximum;
        // The value step ratio follows from the range alone.
        d.ratio = value_steps::RatioForRange(minimum, maximum);
        if (IsLargeField(row)) {
            d.font = GetBitmap("LcdCharLargeWhite");
            d.selectedFont = GetBitmap("LcdCharLargeWhiteSelected");
            d.dimFont = GetBitmap("LcdCharLargeWhiteDim");
            d.characters = row.w / kLargeCellWidth;
        } else {
            d.font = m_layer.GetLcdFont(CBaseLayer::kLcdWhite);
            d.selectedFont = m_layer.GetLcdFont(CBaseLayer::kLcdWhiteSelected);
            d.dimFont = m_layer.GetLcdFont(CBaseLayer::kLcdWhiteDim);
            d.characters = row.w / kLcdCellWidth;
        }
        return Keep(std::make_unique<CCustomEditText>(), reference, [&](auto& c) {
            const bool made = c.Create(&d, id, code);
            // Every name the device holds has eight characters to type.
            c.SetFillsColumns(code == CProgramEditLayer::kEventProgramName);
            return made;
        });
    }

    template <class Graph>
    bool AddGraph(std::unique_ptr<Graph> graph, const QBFilterGraphDescriptor& d, const ParameterReference& reference,
                  std::uint32_t id)
    {
        return Keep(std::move(graph), reference, [&](auto& c) {
            const bool made = c.Create(&d, id);
            c.SetReadOnly(true);
            return made;
        });
    }

    template <class Control, class Create>
    bool Keep(std::unique_ptr<Control> control, const ParameterReference& reference, Create create)
    {
        // Binding is tried only after Create succeeds; on either failure the unique_ptr frees the
        // control when Keep returns, so the layer never owns an unbound control.
        if (!create(*control) || !AttachBoundControl(m_layer, *control, reference))
            return false;
        m_layer.KeepControl(std::move(control));
        return true;
    }

    CProgramEditLayer& m_layer;
    CHfcBmp* m_background;
};

bool CProgramEditLayer::OnCreate()
{
    // The background is chosen before any control is made, since every descriptor and each filter
    // graph's piece is taken from it.
    m_background = ThemedBackground(PageLayout().background);
    CProgramEditPageBuilder builder(*this, m_background);
    const auto words = layout::ProgramEditControlWords();
    // words[i] describes controls[i], so the word list needs an entry for every layout row; the
    // first failed row stops creation, with the controls made so far kept by the layer.
    for (std::size_t i = 0; i < PageLayout().controls.size(); ++i) {
        if (!builder.Add(PageLayout().controls[i], words[i]))
            return false;
    }
    // The flag is set before UpdateAllControls, and PaintPage then paints the page and clears it,
    // so the first timer tick does not paint again.
    m_repaint = true;
    UpdateAllControls();
    PaintPage();
    return true;
}
