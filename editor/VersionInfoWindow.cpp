/*
 * A tool window showing the program's version. After its page is painted, the layer writes
 * "Version " and kVersion in white LCD cells at the first layout control's place, then marks that
 * strip for update; without a drawing context it draws nothing.
 */
#include "editor/VersionInfoWindow.h"

#include "editor/layout/Layouts.h"
#include "framework/ui/HfcOffscreenContext.h"

#include <cstdio>

namespace {

constexpr int kVersionCellWidth = 6;
constexpr int kLcdCellHeight = 9;

const layout::Window& VersionInfoPage()
{
    static const layout::Window page = layout::VersionInfoLayout();
    return page;
}

}  // namespace

CVersionInfoLayer::CVersionInfoLayer() : CToolLayer(VersionInfoPage(), 0)
{}

void CVersionInfoLayer::OnPagePainted()
{
    CHfcOffscreenContext* context = GetContext();
    if (context == nullptr)
        return;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "Version %s", kVersion);
    const layout::Control& place = Layout().controls[0];
    context->DrawBitmapText(place.x, place.y, text, length, GetLcdFont(kLcdWhite), kVersionCellWidth, kLcdCellHeight);
    // Each character fills a 6 by 9 cell, so the updated width is the text length times 6.
    UpdateArea(place.x, place.y, length * kVersionCellWidth, kLcdCellHeight, false);
}

CVersionInfoWindow::CVersionInfoWindow() : CToolWindow(kVersionWindow, VersionInfoPage(), false)
{}

bool CVersionInfoWindow::CreateMdiWindow(const ToolWindowSetup& setup)
{
    return CToolWindow::CreateMdiWindow("Version", kCaption, setup);
}

std::unique_ptr<CToolLayer> CVersionInfoWindow::MakeLayer()
{
    return std::make_unique<CVersionInfoLayer>();
}

void CVersionInfoWindow::UpdateTitle()
{
    // The title is fixed, whatever the page shows.
    SetTitle("Version");
}
