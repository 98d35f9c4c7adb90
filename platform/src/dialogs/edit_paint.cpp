#include "edit_paint.h"

#include "../utf16.h"
#include "control_paint.h"
#include "edit_metrics.h"

#include <platform/painting.h>

#include <algorithm>
#include <string>

namespace platform::dialogs {
namespace {

// Positions [from, to) of the text.
struct Span
{
    std::size_t from;
    std::size_t to;
};

// The characters the text area shows, with those cut by its edges. Without
// kerning a slice of a left-to-right line draws as it does in the whole
// line, so a long text need not be laid out whole for each paint; a line
// with right-to-left runs, whose offsets do not ascend, is drawn whole.
Span Shown(const EditState& state, int width)
{
    const std::vector<int>& offsets = state.offsets;
    const std::size_t end = offsets.size() - 1;
    if (!std::is_sorted(offsets.begin(), offsets.end()))
        return {0, end};
    // The last position at or before the area's left edge, the first at or past its right.
    const auto left = std::upper_bound(offsets.begin(), offsets.end(), state.scroll);
    const std::size_t from = left == offsets.begin() ? 0 : std::size_t(left - offsets.begin()) - 1;
    const auto right = std::lower_bound(offsets.begin() + std::ptrdiff_t(from), offsets.end(), state.scroll + width);
    // The second half of a pair stands where the pair starts: start with the pair.
    return {state.text.Previous(from + 1), std::min(std::size_t(right - offsets.begin()), end)};
}

// The span's text, where it stands in the line drawn from x.
void ShowSpan(cairo_t* cr, const EditState& state, Span span, double x, double baseline)
{
    if (span.from >= span.to)
        return;
    const std::u16string text = state.text.Text().substr(span.from, span.to - span.from);
    gdi::ShowText(cr, kControlFont, x + state.offsets[span.from], baseline, Utf16ToUtf8(text.c_str()));
}

void Draw(cairo_t* cr, const RECT& client, const EditState& state, bool enabled)
{
    FillBox(cr, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    DrawBevel(cr, client, false);

    const RECT area = EditTextArea(client);
    cairo_rectangle(cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
    cairo_clip(cr);
    const gdi::FontMetrics font = gdi::MetricsOf(kControlFont);
    const double baseline = area.top + ((area.bottom - area.top) + font.ascent - font.descent) / 2.0;
    const double x = area.left - state.scroll;
    const EditText& text = state.text;
    const Span shown = Shown(state, area.right - area.left);
    SetColor(cr, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    ShowSpan(cr, state, shown, x, baseline);

    if (!state.focused)
        return;
    if (text.HasSelection()) {
        const LONG left = LONG(x) + state.offsets[text.SelectionStart()];
        const LONG right = LONG(x) + state.offsets[text.SelectionEnd()];
        FillBox(cr, {left, area.top, right, area.bottom}, GetSysColor(COLOR_HIGHLIGHT));
        SetColor(cr, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ShowSpan(cr, state, {std::max(shown.from, text.SelectionStart()), std::min(shown.to, text.SelectionEnd())}, x,
                 baseline);
    }
    const LONG caret = LONG(x) + state.offsets[text.Caret()];
    FillBox(cr, {caret, area.top + 1, caret + 1, area.bottom - 1}, GetSysColor(COLOR_WINDOWTEXT));
}

}  // namespace

void PaintEdit(HWND edit, const EditState& state)
{
    const bool enabled = IsWindowEnabled(edit);
    PaintWindow(edit, [&](cairo_t* cr, const RECT& client) { Draw(cr, client, state, enabled); });
}

}  // namespace platform::dialogs
