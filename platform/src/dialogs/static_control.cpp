// STATIC: a label, wrapped at word boundaries and placed as its style says,
// or a path on one line.
#include "basic_controls.h"
#include "control_paint.h"

#include "platform/src/menus/mnemonic.h"

#include <platform/painting.h>

namespace platform::dialogs {
namespace {

// Only SS_CENTER and SS_RIGHT change the alignment; every other type under SS_TYPEMASK, SS_LEFT
// among them, draws left-aligned.
Align AlignOf(DWORD style)
{
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return Align::Centre;
    case SS_RIGHT: return Align::Right;
    }
    return Align::Left;
}

void PaintStatic(HWND label)
{
    const DWORD style = DWORD(GetWindowLongPtrA(label, GWL_STYLE));
    std::string text = WindowTextOf(label);
    menus::Mnemonic mnemonic;
    // Without SS_NOPREFIX the mnemonic is found before the markers are taken out of the shown
    // text. With SS_NOPREFIX the text is drawn as written and mnemonic keeps its default value.
    if (!(style & SS_NOPREFIX)) {
        mnemonic = menus::MnemonicOf(text);
        text = menus::ShownTitle(text);
    }
    const COLORREF color = GetSysColor(IsWindowEnabled(label) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    PaintWindow(label, [&](cairo_t* cr, const RECT& client) {
        FillBox(cr, client, GetSysColor(COLOR_BTNFACE));
        const int width = client.right - client.left;
        // SS_PATHELLIPSIS fits the text to the width on a single line; any other label wraps to
        // the client width.
        const std::vector<std::string> lines = (style & SS_PATHELLIPSIS)
                                                   ? std::vector{gdi::FitEndWithEllipsis(kControlFont, text, width)}
                                                   : WrapLines(text, width);
        DrawLines(cr, lines, client, AlignOf(style), color, UnderlineIn(lines, text, mnemonic.at));
    });
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: PaintStatic(label); return 0;
    // Nothing is erased here because PaintStatic fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    // Enabling or disabling changes only the text colour, so the label is invalidated without
    // erasing.
    case WM_ENABLE: InvalidateRect(label, nullptr, FALSE); return 0;
    case WM_SETTEXT: return SetTextAndRepaint(label, wParam, lParam);
    }
    return DefWindowProcW(label, message, wParam, lParam);
}

}  // namespace platform::dialogs
