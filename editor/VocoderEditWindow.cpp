/*
 * Opens the vocoder edit page in a valued part window sized by its own constants, with "] Vocoder"
 * after its title; the page gets no timbre override.
 */
#include "editor/VocoderEditWindow.h"

#include "editor/VocoderEditLayer.h"

#include <memory>

namespace {

constexpr CPartEditWindow::Setup kVocoderSetup{CBaseWindow::kVocoderWindow, "Vocoder Edit", CVocoderEditWindow::kWidth,
                                               CVocoderEditWindow::kHeight, "] Vocoder"};

}  // namespace

CVocoderEditWindow::CVocoderEditWindow() : CValuedPartEditWindow(kVocoderSetup)
{}

CVocoderEditWindow::~CVocoderEditWindow() = default;

std::unique_ptr<CBaseLayer> CVocoderEditWindow::MakeMainLayer()
{
    return std::make_unique<CVocoderEditLayer>();
}
