// Two programs' master effect windows side by side, worked as a musician
// works them: a popup of program 001's window opened and dismissed with
// Escape, then program 002's first effect dragged onto 001's second panel,
// and 002's second effect after it. Each drop is a copy: the program 001
// sends after it keeps its first effect. The screens stay in the gallery.
// The device's headers come before X11's, whose macros clash with their names.
#include "model/Q3917ProgramAccessor.h"
#include "support/DeviceMemory.h"
#include "support/SimulatorProcess.h"
#include "support/WaitUntil.h"

#include "desktop_editor_fixture.h"
#include "device_library_file.h"
#include "editor/layout/Layouts.h"
#include "program_list_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;
using Bytes = SimulatorProcess::Bytes;

constexpr std::int32_t kCompressor = 1;
constexpr std::int32_t kDelay = 6;
constexpr std::int32_t kChorus = 11;
const ParameterAddress kTypes[2] = {{6, 1, 0}, {6, 25, 0}};
constexpr int kMasterEffectsButton = 6;
// Each part window opens this far right of and below the program window.
constexpr int kPartWindowOffset = 30;
// How far program 002's master effect window is moved right, clear of the
// library window.
constexpr int kMovedRight = 1000;
// The master effect window's controls, as its layout numbers them.
constexpr int kTypeField = 0;
constexpr int kPanels[2] = {2, 3};
constexpr int kFirstEffectField = 44;
constexpr int kSecondEffectField = 64;
constexpr int kRibbonAssignment = 84;
constexpr int kRibbonPolarity = 86;

using Types = std::array<std::int32_t, 2>;

Types TypesOf(const DeviceSimulatorCore::ProgramImage& image)
{
    CProgram program;
    std::memcpy(program.GetData(), image.data(), image.size());
    const CQ3917ProgramAccessor accessor;
    return {accessor.GetValue(&program, kTypes[0]), accessor.GetValue(&program, kTypes[1])};
}

class MasterFxDropJourney : public JourneyInFolder
{
protected:
    MasterFxDropJourney() : JourneyInFolder("master_fx_drop_journey", "1920x1080x24") {}

    // Program 001 holds Compressor / Delay, program 002 Chorus / Delay.
    void SetUp() override
    {
        JourneyInFolder::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        DeviceSimulatorCore memory([](const Bytes&) {});
        FillFreshDeviceMemory(memory);
        const CQ3917ProgramAccessor accessor;
        const auto set = [&](int number, Types types) {
            CProgram program;
            const auto image = memory.Program(number);
            std::memcpy(program.GetData(), image.data(), image.size());
            for (int effect : {0, 1})
                accessor.SetValue(&program, kTypes[effect], types[static_cast<std::size_t>(effect)]);
            memory.SetProgram(number, ProgramImageOf(program));
        };
        set(0, {kCompressor, kDelay});
        set(1, {kChorus, kDelay});
        const Bytes file = DeviceLibraryFile(memory, false);
        std::ofstream(folder_ / "effects.vq7", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        ASSERT_TRUE(SaveDeviceMemory(device_.MemoryPath(), memory));
        ASSERT_TRUE(device_.Start({}));
    }

    // The editor on the device with the library, and both programs' master
    // effect windows open: 002's moved to the right, 001's where part
    // windows open. Where the two windows' insides are.
    void StartWithBothWindows()
    {
        editor_ = StartEditor(
            MakeRegistry("master_fx_drop", 0, 0, 1900, 1050, {{"AutoDumpEnabled", 0}},
                         {{"MidiInDevice", "VQ-700Z In"}, {"MidiOutDevice", "VQ-700Z Out"}}),
            fs::path(VQ_TEST_OUTPUT_DIR) / "master_fx_drop.log",
            {"VQ_MIDI_BACKEND=bridge", "VQ_MIDI_BRIDGE_SOCKET=" + device_.SocketPath(), "LC_ALL=en_US.UTF-8"},
            {(folder_ / "effects.vq7").string()});
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        ASSERT_NE(frame_, 0u) << "the main window did not come up";
        const std::optional<Point> strip = WaitForPicture(strip_, kStripFreeFrom, kStripFreeTo);
        ASSERT_TRUE(strip.has_value()) << "the library window is not shown";
        strip_at_ = *strip;
        mine_ = {strip->x + kPartWindowOffset, strip->y + kPartWindowOffset};
        theirs_ = {mine_.x + kMovedRight, mine_.y};

        OpenMasterEffects(1);
        ASSERT_FALSE(HasFailure());
        // Dragged by its title bar, right of the library window.
        const Point title{mine_.x + 300, mine_.y - 8};
        MoveTo(title);
        Tool({"mousedown", "1"});
        for (int step = 1; step <= 4; ++step)
            MoveTo({title.x + kMovedRight * step / 4, title.y});
        Tool({"mouseup", "1"});
        ASSERT_TRUE(ShowsAt(WaitForScreen([&](const RgbImage& now) { return ShowsAt(now, effects_, theirs_, 2, 20); }),
                            effects_, theirs_, 2, 20))
            << "program 002's master effect window did not move";
        OpenMasterEffects(0);
    }

    // Opens the program's edit window from its row, right of any edit
    // window, then its master effect window.
    void OpenMasterEffects(int program)
    {
        const Point row = ProgramRow(strip_at_, program);
        const RgbImage before = CaptureScreen(x_);
        const layout::Window& page = layout::ProgramEditLayout();
        const Area programWindow{strip_at_.x, strip_at_.y, page.width, page.height};
        DoubleClickUntil({row.x + 700, row.y}, [&](const RgbImage& now) {
            return !ShowsAt(now, strip_, strip_at_, kStripFreeFrom, kStripFreeTo) &&
                   Crop(now, programWindow).rgb != Crop(before, programWindow).rgb;
        });
        const RgbImage opened = CaptureScreen(x_);
        ClickControl(strip_at_, layout::ProgramEditLayout().controls[kMasterEffectsButton], opened);
        const RgbImage shown = WaitForScreen([&](const RgbImage& now) { return ShowsAt(now, effects_, mine_, 2, 20); });
        ASSERT_TRUE(ShowsAt(shown, effects_, mine_, 2, 20)) << "program " << program + 1 << "'s effects did not open";
    }

    void MoveTo(Point at) { Tool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)}); }

    static Point At(Point origin, const layout::Control& control, int x, int y)
    {
        return {origin.x + control.x + x, origin.y + control.y + y};
    }

    // A click on the field of program 001's window, whose popup shows over
    // it and goes with Escape.
    void PopUpAndDismiss(int field, const std::string& shot)
    {
        const layout::Control& control = layout::MasterFxLayout().controls[static_cast<std::size_t>(field)];
        const Area under{mine_.x + control.x, mine_.y + control.y, 60, 24};
        const RgbImage before = CaptureScreen(x_);
        Click(At(mine_, control, 5, 4));
        const RgbImage popped =
            WaitForScreen([&](const RgbImage& now) { return Crop(now, under).rgb != Crop(before, under).rgb; });
        SavePng(popped, fs::path(VQ_TEST_OUTPUT_DIR) / "gallery" / (shot + ".png"));
        ASSERT_NE(Crop(popped, under).rgb, Crop(before, under).rgb) << "no popup showed";
        Tool({"key", "Escape"});
        WaitForScreen([&](const RgbImage& now) { return Crop(now, under).rgb == Crop(before, under).rgb; });
    }

    // Program 002's effect dragged by its panel onto a panel of 001's
    // window and let go; the effects program 001 is then sent with, once
    // it is sent with `until` on that panel.
    Types DropTheirEffect(int effect, int panel, std::int32_t until, const std::string& shot)
    {
        const std::size_t heard = device_.Heard().size();
        const layout::Control& from = layout::MasterFxLayout().controls[static_cast<std::size_t>(kPanels[effect])];
        const layout::Control& onto = layout::MasterFxLayout().controls[static_cast<std::size_t>(kPanels[panel])];
        // Just inside the panel's top edge, above its type field.
        const Point press = At(theirs_, from, 300, 6);
        const Point drop = At(mine_, onto, 300, 6);
        MoveTo(press);
        const RgbImage still = WaitForScreen([](const RgbImage&) { return true; });
        Tool({"mousedown", "1"});
        MoveTo({press.x - 10, press.y + 4});
        // The panel's white picture follows the pointer once the drag runs.
        const Area picture{drop.x - 300, drop.y - 6, from.w, from.h};
        for (int step = 1; step <= 4; ++step)
            MoveTo({press.x + (drop.x - press.x) * step / 4, press.y + (drop.y - press.y) * step / 4});
        // The first look that shows it: a window that paints meanwhile
        // covers it until the pointer moves again.
        RgbImage dragging;
        EXPECT_TRUE(Await(
            [&] {
                dragging = CaptureScreen(x_);
                return IsColour(dragging.At(picture.x + 2, picture.y + 2), 0xFFFFFF) &&
                       IsColour(dragging.At(picture.x + picture.width - 3, picture.y + picture.height - 3), 0xFFFFFF);
            },
            kPatience, 50ms))
            << "the panel's picture did not follow the pointer";
        SavePng(dragging, fs::path(VQ_TEST_OUTPUT_DIR) / "gallery" / (shot + "_dragging.png"));
        Tool({"mouseup", "1"});
        Types sent{-1, -1};
        test_support::WaitUntil(
            [&] {
                const std::vector<Bytes> all = device_.Heard();
                DeviceSimulatorCore device([](const Bytes&) {});
                for (std::size_t i = heard; i < all.size(); ++i)
                    device.Hear(all[i].data(), all[i].size());
                const auto image = device.CurrentProgram();
                // Image bytes 0-7 hold the name.
                const std::string name = FreshDeviceProgramName(0);
                if (std::memcmp(image.data(), name.data(), name.size()) != 0)
                    return false;
                sent = TypesOf(image);
                return sent[static_cast<std::size_t>(panel)] == until;
            },
            kPatience, 200ms);
        const RgbImage dropped = WaitForScreen([&](const RgbImage& now) { return now.rgb != still.rgb; });
        SavePng(dropped, fs::path(VQ_TEST_OUTPUT_DIR) / "gallery" / (shot + ".png"));
        return sent;
    }

    SimulatorProcess device_{VQ_DEVICE_SIMULATOR};
    const RgbImage strip_ = LoadSkinBitmap("BG_PageSelect");
    const RgbImage effects_ = LoadSkinBitmap("BG_MasterFXEdit");
    Point strip_at_;
    Point mine_;
    Point theirs_;
};

// Program 001: Compressor / Delay. Whichever popup was used, 002's Chorus
// lands on the second panel beside the Compressor, and 002's Delay after it
// puts 001 back as it was.
TEST_F(MasterFxDropJourney, AfterEachPopupAnEffectFromAnotherProgramsWindowIsCopied)
{
    fs::create_directories(fs::path(VQ_TEST_OUTPUT_DIR) / "gallery");
    StartWithBothWindows();
    ASSERT_FALSE(HasFailure());
    const struct
    {
        const char* name;
        int field;
    } popups[] = {
        {"effect_type", kTypeField},
        {"ribbon_assignment", kRibbonAssignment},
        {"ribbon_polarity", kRibbonPolarity},
        // The compressor's envelope select, a list.
        {"list_value", kFirstEffectField + 1},
        // The delay's tempo sync, a switch.
        {"switch_value", kSecondEffectField + 2},
    };
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup.name);
        const std::string shot = std::string("master_fx_drop_after_") + popup.name;
        PopUpAndDismiss(popup.field, shot + "_popup");
        ASSERT_FALSE(HasFailure());
        // Each case starts from what the one before left.
        ASSERT_EQ(DropTheirEffect(0, 1, kChorus, shot), (Types{kCompressor, kChorus}))
            << "the first effect was not kept";
        ASSERT_EQ(DropTheirEffect(1, 1, kDelay, shot + "_back"), (Types{kCompressor, kDelay}))
            << "the effect of the same number was not pasted";
    }
}

}  // namespace
}  // namespace desktop_test
