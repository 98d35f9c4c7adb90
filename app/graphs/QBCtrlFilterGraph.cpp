/*
 * Draws a filter's magnitude response, computed from a table row chosen by the cutoff, together
 * with handles that drag cutoff and resonance over one shared minimum-to-maximum range. SetData, a
 * drag or an arrow key stores values in m_handles, UpdateHandlePositions turns them into pixel
 * centres in m_positions, and Draw, HitHandle and the focus marker all read those centres. Drags
 * and keys go through SetHandleValues, which clamps, repositions, repaints and reports to the
 * owner. A press and the release of capture bracket a drag with ReportEditBegin and ReportEditEnd.
 * The handle being worked on is m_activeHandle during a drag and m_lastActiveHandle after it.
 */
#include "app/graphs/QBCtrlFilterGraph.h"

#include "app/graphs/FilterGraphTables.h"

#include "framework/ui/HfcControlListener.h"
#include "framework/ui/HfcDrawContext.h"
#include "framework/ui/HfcModifiers.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// While disabled, the overlay fades to this fixed 40%, whereas curve and handles use
// GetDisabledOpacity.
constexpr float kDisabledOverlayOpacity = 0.4f;
// Values ride in the drag accumulators at this many steps per value.
constexpr float kDragScale = 16.0f;
constexpr int kKeyLeft = 28;
constexpr int kKeyRight = 29;
constexpr int kKeyUp = 30;
constexpr int kKeyDown = 31;
// The sweep's sample rate and its highest frequency.
constexpr double kSweepRate = 31250.0;
constexpr double kSweepTop = 15625.0;
// The focus marker is a 10-pixel square outlined only at its corners, by arms 2 pixels long.
constexpr int kMarkerSize = 10;
constexpr int kMarkerArm = 2;

using Complex = std::complex<double>;

}  // namespace

bool CQBCtrlFilterGraph::Create(const QBFilterGraphDescriptor* descriptor, std::uint32_t id, std::uint32_t eventCode)
{
    if (descriptor == nullptr || descriptor->width <= 0 || descriptor->height <= 0)
        return false;
    m_descriptor = *descriptor;
    m_handles = {};
    m_positions = {};
    // Only handle 0 counts, and the selection and the last-used handle both start on it.
    m_handleCount = 1;
    m_selectedHandle = 0;
    m_activeHandle = kNoHandle;
    m_lastActiveHandle = 0;
    // The control's rectangle reaches 2 pixels past the drawing area on the left and top, and 4
    // pixels past it on the right and bottom.
    FinishCreate({m_descriptor.x - 2, m_descriptor.y - 2, m_descriptor.x + m_descriptor.width + 4,
                  m_descriptor.y + m_descriptor.height + 4},
                 id, eventCode);
    UpdateHandlePositions();
    SetDirty(true);
    return true;
}

void CQBCtrlFilterGraph::Destroy()
{
    m_handles = {};
    m_positions = {};
    ResetParameters();
    CHfcControl::Destroy();
}

void CQBCtrlFilterGraph::ResetParameters()
{
    m_descriptor = QBFilterGraphDescriptor{};
}

ARGB CQBCtrlFilterGraph::AtOpacity(ARGB color) const
{
    if (m_bEnabled)
        return color;
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(color >> 24) * GetDisabledOpacity());
    return (alpha << 24) | (color & 0x00FFFFFFu);
}

void CQBCtrlFilterGraph::SetData(const void* data, bool redraw)
{
    const auto* values = static_cast<const QBFilterGraphValues*>(data);
    if (values == nullptr)
        return;
    // Only handle 0 takes values; the handle index in the record becomes the selection that
    // HitHandle consults.
    m_handles[0].resonance = values->resonance;
    m_handles[0].cutoff = values->cutoff;
    m_selectedHandle = values->handle;
    UpdateHandlePositions();
    if (redraw)
        SetDirty(true);
}

void CQBCtrlFilterGraph::SetFilterType(int type, bool redraw)
{
    m_descriptor.filterType = type;
    // Types 0 to 3 all use one handle. Any other type keeps the count and draws neither a response
    // nor an active band.
    if (type >= 0 && type <= 3)
        m_handleCount = 1;
    if (redraw)
        SetDirty(true);
}

int CQBCtrlFilterGraph::CutoffToRow(int cutoff) const
{
    return FilterCutoffRow(cutoff, m_descriptor.width);
}

void CQBCtrlFilterGraph::UpdateHandlePositions()
{
    const int size = m_descriptor.handleSize;
    const int range = std::max(m_descriptor.maximum - m_descriptor.minimum, 1);
    for (int i = 0; i < m_handleCount; ++i) {
        const Handle& handle = m_handles[static_cast<std::size_t>(i)];
        // Positions count from the drawing area's top-left and keep handle centres size/2 inside
        // each edge, rounded by integer division. With width 100, height 60, size 10 and range 0
        // to 127, cutoff 127 gives x 95, and resonance 0 gives y 55 while 127 gives y 5.
        m_positions[static_cast<std::size_t>(i)] = {handle.cutoff * (m_descriptor.width - size) / range + size / 2,
                                                    size / 2 + (m_descriptor.height - size) -
                                                        handle.resonance * (m_descriptor.height - size) / range};
    }
}

int CQBCtrlFilterGraph::HitHandle(int x, int y) const
{
    // Positions count from the drawing area, points from the control.
    const int px = x - 2;
    const int py = y - 2;
    const int reach = m_descriptor.handleSize / 2 + 5;
    // The hit box is handleSize + 10 wide and centred on the handle; the strict comparisons leave
    // handleSize + 9 pixels, so 19 for a size of 10.
    const int side = m_descriptor.handleSize + 10;
    int hit = kNoHandle;
    for (int i = 0; i < m_handleCount; ++i) {
        const POINT& p = m_positions[static_cast<std::size_t>(i)];
        const int left = p.x - reach;
        const int top = p.y - reach;
        if (px > left && px < left + side && py > top && py < top + side) {
            hit = i;
            // With handle 0 selected the first hit wins; otherwise the loop runs on and the last
            // hit wins.
            if (m_selectedHandle == 0)
                break;
        }
    }
    return hit;
}

void CQBCtrlFilterGraph::Draw(CHfcDrawContext* context)
{
    if (context == nullptr || !m_bVisible)
        return;
    context->ClearRectangle(m_rcControl);
    if (m_descriptor.background != nullptr)
        context->DrawBitmap(m_rcControl, m_descriptor.background, 0, 0);
    if (m_descriptor.overlay != nullptr)
        context->DrawBitmapAlpha(m_rcControl, m_descriptor.overlay, m_bEnabled ? 1.0f : kDisabledOverlayOpacity, 0, 0);
    DrawActiveBand(context);
    // Handle 0's cutoff, halved, picks the coefficient row.
    const int cutoff = static_cast<int>(static_cast<unsigned>(m_handles[0].cutoff) / 2);
    // A negative result makes DrawResponse use the resonance-free coefficient a0.
    const int resonance = m_handles[0].resonance - ResonanceOffset();
    DrawResponse(context, CutoffToRow(cutoff), resonance, m_descriptor.filterType);
    DrawHandles(context);
}

void CQBCtrlFilterGraph::DrawResponse(CHfcDrawContext* context, int row, int resonance, int type)
{
    if (type < 0 || type > 3)
        return;
    const FilterCoefficientRow& coefficients = FilterCoefficients(row);
    double a = coefficients.a0;
    double b = 0.0;
    double r = 0.0;
    if (resonance >= 0) {
        a = coefficients.a1;
        b = coefficients.b;
        // Resonance is capped at 99 and scaled to at most 3.9: a resonance of 50 gives about 1.97.
        r = std::min(resonance, 99) * 3.9 / 99.0;
    }
    // At DC (z1 = 1) with r = 0, the denominator is (1 - a)^4 (1 - b) and the numerator is g (1 -
    // b), so this g makes the low end 0 dB.
    const double g = std::pow(1.0 - a, 4);
    const bool large = m_descriptor.width > 50;
    CPlotter plotter(*this, context);
    for (int i = 0; i < 10 * m_descriptor.width; i += 5) {
        // Each step of 5 is a twelfth of an octave, with 440 Hz at i = 290; the sweep starts near
        // 15 Hz.
        const double f = 440.0 * std::pow(2.0, (i - 290) / 60.0);
        // 15625 Hz is half the sweep rate, where the angle reaches pi.
        if (f > kSweepTop)
            break;
        // z1 is e^(-jω) at the sweep rate, and z2 is its square.
        const Complex z1 = std::polar(1.0, -2.0 * std::numbers::pi * f / kSweepRate);
        const Complex z2 = z1 * z1;
        const Complex d = std::pow(1.0 - a * z1, 4) * (1.0 - b * z1) - g * r * b * z1 + g * r * z2;
        // Type 1 weighs the same poles against a second-order numerator of
        // our own making, 12 dB down.
        const Complex n = type == 1 ? g * (1.0 + b * z1 + z2) : g * (1.0 - b * z1);
        const double magnitude = type == 1 ? std::abs(4.0 * d) : std::abs(d);
        // The level is in dB; Add compares it against the floor before plotting.
        const double level = 20.0 * std::log10(std::abs(n) / magnitude);
        const double l = std::log10(f);
        float x;
        float y;
        if (large) {
            // Large graphs put 30 pixels to a decade, so 1 kHz (l = 3) lands at x 62 and 0 dB at y
            // 19.9. Small graphs use 25 pixels, putting them at x 55 and y 15.5.
            x = static_cast<float>(30.0 * l - 28.0);
            y = static_cast<float>(double{20.4f} - static_cast<float>(double{0.816f} * level + 0.5));
        } else {
            x = static_cast<float>(25.0 * l - 20.0);
            y = static_cast<float>(16.0 - static_cast<float>(double{0.6f} * level + 0.5));
        }
        plotter.Add(x, y, level);
    }
    plotter.DrawCurve();
}

void CQBCtrlFilterGraph::CPlotter::Add(float x, float y, double level)
{
    const QBFilterGraphDescriptor& d = m_graph.m_descriptor;
    // Points under the floor are skipped and mark a gap.
    if (level < kFloor) {
        m_gap = true;
    } else if (m_count++ > 0) {
        if (m_gap) {
            m_gap = false;
            // After a gap the segment starts at the current point, so no line bridges the gap.
            m_previousX = x;
            m_previousY = y;
        }
        // Only points inside the drawing area's margins are drawn. Each draws a 4-pixel-wide
        // stroke down to the bottom, filling the area under the curve.
        if (y > 2.0f && y < static_cast<float>(d.height + 1) && x > 2.0f && x < static_cast<float>(d.width - 1)) {
            const auto left = static_cast<float>(d.x);
            const auto top = static_cast<float>(d.y);
            m_context->SetPenWidth(4.0f);
            m_context->SetPenColor(m_graph.AtOpacity(d.fillColor));
            m_context->MoveTo(left + x, top + y);
            m_context->LineTo(left + x, top + static_cast<float>(d.height + 1));
            // Segments are queued so that the curve is drawn over every fill stroke once the sweep
            // ends.
            m_curve.push_back({left + m_previousX, top + m_previousY, left + x, top + y});
        }
    }
    m_previousX = x;
    m_previousY = y;
}

void CQBCtrlFilterGraph::CPlotter::DrawCurve()
{
    m_context->SetPenWidth(0.5f);
    m_context->SetPenColor(m_graph.AtOpacity(m_graph.m_descriptor.lineColor));
    for (const Segment& segment : m_curve) {
        m_context->MoveTo(segment.fromX, segment.fromY);
        m_context->LineTo(segment.toX, segment.toY);
    }
    // Cleared so that a plotter used again starts with no segments.
    m_curve.clear();
}

void CQBCtrlFilterGraph::DrawActiveBand(CHfcDrawContext* context)
{
    const int type = m_descriptor.filterType;
    if (m_activeHandle == kNoHandle || type < 0 || type > 3)
        return;
    const int half = m_descriptor.height / 2;
    const int size = m_descriptor.handleSize;
    const int top = type == 1 ? m_descriptor.y + half - size : m_descriptor.y - 1;
    // Type 1 highlights a band 2 × handleSize tall centred on the middle row; the other types
    // highlight the top half.
    const int height = type == 1 ? 2 * size : half;
    context->SetFillColor(kActiveBandColor);
    for (int i = 0; i < m_handleCount; ++i)
        context->FillRectangle(m_descriptor.x - 1, top, m_descriptor.width - 2, height);
}

void CQBCtrlFilterGraph::DrawHandles(CHfcDrawContext* context)
{
    auto draw = [&](int i) {
        const POINT& p = m_positions[static_cast<std::size_t>(i)];
        const int size = m_descriptor.handleSize;
        const int x = m_descriptor.x + p.x - size / 2;
        const int y = m_descriptor.y + p.y - size / 2;
        if (m_descriptor.handleBitmap != nullptr) {
            context->DrawBitmapAlpha(x, y, size, size, m_descriptor.handleBitmap,
                                     m_bEnabled ? 1.0f : GetDisabledOpacity(), 0, 0);
            return;
        }
        context->SetPenWidth(1.0f);
        context->SetFillColor(AtOpacity(m_descriptor.handleFill));
        context->SetPenColor(AtOpacity(m_descriptor.handleFrame));
        context->FillRectangle(x, y, size, size);
        context->DrawRectangle(x, y, size, size);
    };
    for (int i = 0; i < m_handleCount; ++i)
        if (i != m_activeHandle)
            draw(i);
    // The active handle is drawn last, so it sits on top of any handle it overlaps.
    if (m_activeHandle >= 0 && m_activeHandle < m_handleCount)
        draw(m_activeHandle);
}

void CQBCtrlFilterGraph::DrawHandleMarker(CHfcDrawContext* context, int handle)
{
    const POINT& p = m_positions[static_cast<std::size_t>(handle)];
    const int left = m_descriptor.x + p.x - kMarkerSize / 2;
    const int top = m_descriptor.y + p.y - kMarkerSize / 2;
    const int right = left + kMarkerSize - 1;
    const int bottom = top + kMarkerSize - 1;
    context->SetPenWidth(1.0f);
    context->SetPenColor(m_descriptor.markerColor);
    for (const auto& [cx, cy, sx, sy] :
         {std::array{left, top, 1, 1}, {right, top, -1, 1}, {left, bottom, 1, -1}, {right, bottom, -1, -1}}) {
        context->MoveTo(cx + sx * kMarkerArm, cy);
        context->LineTo(cx, cy);
        context->LineTo(cx, cy + sy * kMarkerArm);
    }
}

void CQBCtrlFilterGraph::DrawFocusFrame(CHfcDrawContext* context)
{
    // The marker sits on the last-used handle, and only while the graph is visible, enabled and
    // focused.
    if (context != nullptr && m_bVisible && m_bEnabled && HasFocus())
        DrawHandleMarker(context, m_lastActiveHandle);
}

void CQBCtrlFilterGraph::ReportValues()
{
    // Outside a drag, the last-used handle is the one reported and edited.
    const int handle = m_activeHandle != kNoHandle ? m_activeHandle : m_lastActiveHandle;
    const Handle& values = m_handles[static_cast<std::size_t>(handle)];
    QBFilterGraphValues report{handle, values.resonance, values.cutoff};
    if (m_pOwner != nullptr)
        m_pOwner->OnControlEvent(this, reinterpret_cast<std::intptr_t>(&report));
}

void CQBCtrlFilterGraph::SetHandleValues(int cutoff, int resonance)
{
    const int handle = m_activeHandle != kNoHandle ? m_activeHandle : m_lastActiveHandle;
    Handle& values = m_handles[static_cast<std::size_t>(handle)];
    cutoff = std::clamp(cutoff, m_descriptor.minimum, m_descriptor.maximum);
    resonance = std::clamp(resonance, m_descriptor.minimum, m_descriptor.maximum);
    // An unchanged result neither repaints nor reports, so keys at a limit and drags smaller than
    // a step send nothing.
    if (cutoff == values.cutoff && resonance == values.resonance)
        return;
    values.cutoff = cutoff;
    values.resonance = resonance;
    UpdateHandlePositions();
    SetDirty(true);
    ReportValues();
}

bool CQBCtrlFilterGraph::OnHfcMouseLButtonDown(CHfcMouse*, int x, int y, int modifiers)
{
    // Read-only graphs take the press and start nothing.
    if (m_readOnly)
        return true;
    const int hit = HitHandle(x, y);
    // A press off every handle is taken without starting a drag.
    if (OwnerTakesMouseDown(x, y, modifiers) || hit == kNoHandle)
        return true;
    m_activeHandle = hit;
    // The owner hears that the edit began, then the starting values, before capture is taken.
    ReportEditBegin();
    ReportValues();
    TakeCapture();
    SetFocus(0);
    SetDirty(true);
    const Handle& values = m_handles[static_cast<std::size_t>(hit)];
    // Starting half a step in keeps small jitter from changing the value. For cutoff 64 the
    // accumulator is 1032, and it reads 64 until it falls below 1024 or reaches 1040.
    m_accumulatorX = static_cast<float>(values.cutoff) * kDragScale + kDragScale / 2;
    // The vertical axis runs upward: the accumulator counts down from the top.
    m_accumulatorY = static_cast<float>(m_descriptor.maximum - values.resonance) * kDragScale + kDragScale / 2;
    m_lastPoint = {x, y};
    return true;
}

bool CQBCtrlFilterGraph::OnHfcMouseMove(CHfcMouse*, int x, int y, int modifiers)
{
    // Moves outside a drag go to the owner.
    if (!HoldsCapture() || m_activeHandle == kNoHandle)
        return OwnerTakesMouseMove(x, y, modifiers);
    float dx = static_cast<float>(x - m_lastPoint.x) * kDragScale;
    float dy = static_cast<float>(y - m_lastPoint.y) * kDragScale;
    m_lastPoint = {x, y};
    if ((modifiers & kHfcModifierShift) != 0) {
        // Shift gives 8 accumulator units per pixel, half a value.
        dx /= 2;
        dy /= 2;
    } else {
        const auto span = static_cast<float>(m_descriptor.maximum - m_descriptor.minimum + 1);
        const int size = m_descriptor.handleSize;
        // Without Shift, a pixel moves the value by the range over the track: span 128 over a
        // track of 90 pixels is about 1.4 values per pixel.
        dx *= span / static_cast<float>(std::max(m_descriptor.width - size, 1));
        dy *= span / static_cast<float>(std::max(m_descriptor.height - size, 1));
    }
    m_accumulatorX += dx;
    m_accumulatorY += dy;
    SetHandleValues(static_cast<int>(m_accumulatorX / kDragScale),
                    m_descriptor.maximum - static_cast<int>(m_accumulatorY / kDragScale));
    return true;
}

bool CQBCtrlFilterGraph::OnHfcMouseLButtonUp(CHfcMouse*, int, int, int)
{
    if (!HoldsCapture())
        return false;
    ReleaseCapture();
    return true;
}

bool CQBCtrlFilterGraph::OnHfcMouseCaptureReleased(CHfcMouse*)
{
    if (m_activeHandle == kNoHandle)
        return true;
    // The owner gets the final values, then the end of the edit, before the handle stops being
    // active.
    ReportValues();
    ReportEditEnd();
    // Keys and the focus marker now follow this handle.
    m_lastActiveHandle = m_activeHandle;
    m_activeHandle = kNoHandle;
    SetDirty(true);
    if (m_pOwner != nullptr)
        m_pOwner->OnControlCaptureReleased(this);
    return true;
}

bool CQBCtrlFilterGraph::StepValues(int key)
{
    // Keys do nothing during a drag.
    if (HoldsCapture())
        return false;
    const Handle& values = m_handles[static_cast<std::size_t>(m_lastActiveHandle)];
    // Left lowers the cutoff, as the handle then moves left.
    const int step = std::max(m_descriptor.keyStep - 2, 1);
    switch (key) {
    case kKeyLeft: SetHandleValues(values.cutoff - step, values.resonance); return true;
    case kKeyRight: SetHandleValues(values.cutoff + step, values.resonance); return true;
    case kKeyUp: SetHandleValues(values.cutoff, values.resonance + 1); return true;
    case kKeyDown: SetHandleValues(values.cutoff, values.resonance - 1); return true;
    default: return false;
    }
}

bool CQBCtrlFilterGraph::OnKeyDown(int key, int, int)
{
    return StepValues(key);
}

bool CQBCtrlFilterGraph::OnKeyRepeat(int key, int, int)
{
    // A held key repeats the same step as the first press.
    return StepValues(key);
}
