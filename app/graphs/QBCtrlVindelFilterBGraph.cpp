/*
 * Draws the B model's response curves. Comb types use a delay-and-feedback formula. Low-, high-
 * and band-pass types use one second-order section from the shared SectionOf and DrawSection. Each
 * is swept and plotted by the inherited Sweep.
 */
#include "app/graphs/QBCtrlVindelFilterBGraph.h"

#include "app/graphs/VindelFilterTables.h"

#include <cmath>
#include <numbers>

namespace {}  // namespace

void CQBCtrlVindelFilterBGraph::DrawResponse(CHfcDrawContext* context, int cutoff, int resonance, int type)
{
    // Types other than comb and the low-pass to band-pass range draw nothing.
    if (type == kComb)
        DrawCombResponse(context, cutoff, resonance);
    else if (type >= kLowPass && type <= kBandPass)
        DrawFilterResponse(context, cutoff, resonance, type);
}

void CQBCtrlVindelFilterBGraph::DrawFilterResponse(CHfcDrawContext* context, int cutoff, int resonance, int type)
{
    const VindelSection s = SectionOf(cutoff, resonance);
    switch (type) {
    // The numerators over the same denominator are k² for low-pass, 1 − 2z⁻¹ + z⁻² for high-pass
    // and k − k·z⁻¹ for band-pass.
    case kLowPass: DrawSection(context, s, s.k * s.k, 0.0, 0.0); break;
    case kHighPass: DrawSection(context, s, 1.0, -2.0, 1.0); break;
    case kBandPass: DrawSection(context, s, s.k, -s.k, 0.0); break;
    default: break;
    }
}

void CQBCtrlVindelFilterBGraph::DrawCombResponse(CHfcDrawContext* context, int cutoff, int resonance)
{
    const double delay = VindelCombDelay(cutoff);
    const double g = VindelCombFeedback(resonance);
    const bool large = m_descriptor.width > 50;
    const double height = m_descriptor.height;
    Sweep(context, [&](int, double f) {
        // The level equals −5·ln(1 − 2g·cos + g²). It is highest where the cosine is 1 and lowest
        // where it is −1. Level 0 sits at 60% of the height, at 0.006 of the height per unit.
        const double level =
            -10.0 * std::log(std::sqrt(1.0 - 2.0 * g * std::cos(2.0 * std::numbers::pi * f * delay) + g * g));
        const double x = large ? 21.0 * (std::log10(m_descriptor.width * f) + 1.8) : SmallGraphX(f);
        return SweepPoint{static_cast<float>(x), static_cast<float>(height * 0.6 - height * level * 0.006), level};
    });
}
