/*
 * Implements the fixture's helpers by driving the window's program-list layer directly, never
 * through window messages. Points inside a row or favourite slot come from the layer's geometry
 * plus a small offset, and are fed to the layer's mouse and key handlers with a null first
 * argument. Selection and highlight are read back by scanning the flag word of every program in
 * the bank. SetUp must run first, because every helper dereferences window and list without a
 * check.
 */
#include "program_list_fixture.h"

#include "framework/ui/HfcCtrlCharStaticText.h"

#include <platform/testing.h>

#include <algorithm>
#include <cstring>

namespace program_list_test {

void ProgramListTest::SetUp()
{
    LibraryWindowTest::SetUp();
    window = &NewWindow();
    // The cast fails to null if the window's layer is of another type; the assertion stops the
    // test there instead of crashing later.
    list = dynamic_cast<CProgramListLayer*>(window->GetProgramListLayer());
    ASSERT_NE(list, nullptr);
}

POINT ProgramListTest::RowPoint(int program) const
{
    const POINT corner = program_list::RowCorner(list->GetGeometry(), program);
    // The offset of (30, 5) lands inside the row, for example a corner at (100, 200) gives (130,
    // 205).
    return {corner.x + 30, corner.y + 5};
}

POINT ProgramListTest::FavouritePoint(int slot) const
{
    const POINT corner = program_list::FavouriteCorner(slot);
    return {corner.x + 5, corner.y + 5};
}

void ProgramListTest::Press(int program, int modifiers)
{
    const POINT at = RowPoint(program);
    list->OnHfcMouseLButtonDown(nullptr, at.x, at.y, modifiers);
}

void ProgramListTest::Release(int program)
{
    const POINT at = RowPoint(program);
    // The release always carries modifier word 0, so a Ctrl toggle on release depends on what the
    // layer kept from the press.
    list->OnHfcMouseLButtonUp(nullptr, at.x, at.y, 0);
}

void ProgramListTest::Click(int program, int modifiers)
{
    Press(program, modifiers);
    Release(program);
}

void ProgramListTest::Key(int code)
{
    list->OnHfcKeyInput(nullptr, code, 0);
}

std::vector<int> ProgramListTest::Selected() const
{
    std::vector<int> selected;
    // The result is in ascending program order and is empty when nothing is selected.
    for (int program = 0; program < kProgramBankSize; ++program) {
        if ((list->GetProgramFlags(program) & CProgramListLayer::kSelected) != 0)
            selected.push_back(program);
    }
    return selected;
}

std::vector<int> ProgramListTest::Highlighted() const
{
    std::vector<int> highlighted;
    for (int program = 0; program < kProgramBankSize; ++program) {
        if ((list->GetProgramFlags(program) & CProgramListLayer::kHighlighted) != 0)
            highlighted.push_back(program);
    }
    return highlighted;
}

CProgram& ProgramListTest::Program(int program)
{
    // This is a reference into the library's own bank, so writes through it change the stored
    // program.
    return (*window->GetLibraryData()->GetProgramBank())[static_cast<std::size_t>(program)];
}

std::string ProgramListTest::Name(int program)
{
    return ProgramName(*window->GetLibraryData(), program);
}

std::string ProgramListTest::FieldText(CHfcCtrlCharStaticText* field) const
{
    if (field == nullptr || field->GetText() == nullptr)
        return "<none>";
    // strnlen is bounded by the field's line width, so a text filling the line without a
    // terminator is cut there.
    return std::string(field->GetText(), strnlen(field->GetText(), static_cast<std::size_t>(field->GetLineBytes())));
}

void ProgramListTest::SelectThreeFailingDuringTheSecond(DeviceSimulator::Fault fault)
{
    Click(3);
    Click(5, kCtrl);
    Click(7, kCtrl);
    // The counter is captured by value in a mutable lambda, so it counts across calls; the third
    // report sets the fault and later reports set it again.
    shell->host.onProgress = [this, fault, reports = 0](std::int32_t) mutable {
        if (++reports == 3)
            shell->device->SetFault(fault);
    };
}

void ProgramListTest::ClearRedrawMarks()
{
    // Only the redraw bit is cleared; the selection and highlight bits are kept.
    for (int program = 0; program < kProgramBankSize; ++program)
        list->SetProgramFlags(program, list->GetProgramFlags(program) & ~CProgramListLayer::kNeedsRedraw);
}

std::vector<COLORREF> ProgramListTest::ShownRows() const
{
    HWND shown = window->GetHandle();
    const POINT corner = program_list::RowCorner(list->GetGeometry(), 0);
    POINT client{0, 0};
    // Converting the layer's origin to screen and then to client coordinates gives its offset
    // inside the window, which is added to each layer-space pixel below.
    list->LayerToScreen(client);
    ScreenToClient(shown, &client);
    std::vector<COLORREF> pixels;
    // Pixels are collected row by row: 20 rows of kRowHeight each, every pixel across one column
    // width.
    for (int y = corner.y; y < corner.y + 20 * program_list::kRowHeight; ++y) {
        for (int x = corner.x; x < corner.x + list->GetGeometry().columnWidth; ++x)
            pixels.push_back(platform::testing::PixelAt(shown, client.x + x, client.y + y));
    }
    return pixels;
}

void ProgramListTest::NameOnDevice(int program, const char (&name)[9])
{
    DeviceSimulator::ProgramImage image = shell->device->Program(program);
    // Only the eight name characters are copied, without the terminator, over the start of the
    // image.
    std::copy_n(name, 8, image.begin());
    shell->device->SetProgram(program, image);
}

}  // namespace program_list_test
