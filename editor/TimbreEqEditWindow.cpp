/*
 * Opens one timbre's EQ page in a valued part window. The timbre is kept as the window's second
 * index, 1 for timbre 2 and 0 for any other value, and the page is given it as its timbre
 * override. The setup's suffix is empty because TitleSuffix builds it from that index.
 */
#include "editor/TimbreEqEditWindow.h"

#include "editor/TimbreEqEditLayer.h"
#include "framework/ui/HfcControl.h"

#include <memory>

namespace {

constexpr CPartEditWindow::Setup kTimbreEqSetup{CBaseWindow::kTimbreEqWindow, "Timbre EQ Edit",
                                                CTimbreEqEditWindow::kWidth, CTimbreEqEditWindow::kHeight, ""};

}  // namespace

CTimbreEqEditWindow::CTimbreEqEditWindow() : CValuedPartEditWindow(kTimbreEqSetup)
{}

CTimbreEqEditWindow::~CTimbreEqEditWindow() = default;

bool CTimbreEqEditWindow::CreateMdiWindow(const EditWindowContext& context, int x, int y, int program, int timbre)
{
    SetSecondIndex(timbre == 1 ? 1 : 0);
    return CValuedPartEditWindow::CreateMdiWindow(context, x, y, program);
}

std::unique_ptr<CBaseLayer> CTimbreEqEditWindow::MakeMainLayer()
{
    auto page = std::make_unique<CTimbreEqEditLayer>();
    // Every parameter of the page is of the window's timbre.
    page->SetTimbreOverride(GetSecondIndex());
    return page;
}

std::string CTimbreEqEditWindow::TitleSuffix() const
{
    // The index is shown from 1: second index 1 gives "] Timbre 2 EQ".
    return "] Timbre " + std::to_string(GetSecondIndex() + 1) + " EQ";
}
