// The edit windows worked with the mouse as a musician works them, in each
// colour theme, with Show Values and tips on: a section label dragged out of
// the program window, a vocoder band fader turned and let go, and the
// pointer taken off the vocoder window, and off the editor onto the desktop.
// The screens are kept in the gallery and what reached the device is read
// back from the simulator's record.
// The device's headers come before X11's, whose macros clash with their names.
#include "support/ParameterChangeBytes.h"
#include "support/SimulatorProcess.h"
#include "support/WaitUntil.h"

#include "desktop_editor_fixture.h"
#include "editor/ProgramListGeometry.h"
#include "editor/layout/Layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <thread>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;
using Bytes = SimulatorProcess::Bytes;

constexpr int kTimbre1Area = 59;
constexpr int kVocoderButton = 5;
constexpr int kVocoderSwitch = 35;
constexpr int kBand1Fader = 30;
constexpr int kBand1Pan = 14;
// Each part window opens this far right of and below the program window.
constexpr int kPartWindowOffset = 30;

// The smallest rectangle around the pixels within reach of the point that
// are pure white now and were not before; width 0 when there are none.
Area NewWhiteAround(const RgbImage& before, const RgbImage& now, Point at, int reach)
{
    int left = now.width, top = now.height, right = -1, bottom = -1;
    for (int y = std::max(at.y - reach, 0); y < std::min(at.y + reach, now.height); ++y)
        for (int x = std::max(at.x - reach, 0); x < std::min(at.x + reach, now.width); ++x) {
            if (!IsColour(now.At(x, y), 0xFFFFFF) || IsColour(before.At(x, y), 0xFFFFFF))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    return right < 0 ? Area{} : Area{left, top, right - left + 1, bottom - top + 1};
}

class EditWindowJourney : public JourneyInFolder
{
protected:
    explicit EditWindowJourney(const char* screen = "1024x768x24") : JourneyInFolder("edit_window_journey", screen) {}

    // The editor in the theme on the simulator, with value boxes and tips,
    // and the first program's edit window open over the library window,
    // whose inside is answered.
    Point StartWithProgramWindow(int theme)
    {
        const std::string name = "journey_edit_windows_theme" + std::to_string(theme);
        editor_ = StartEditor(
            MakeRegistry(name, 0, 0, 1000, 740,
                         {{"BackgroundColour", theme}, {"ShowValueLayer", 1}, {"ShowTipsLayer", 1}},
                         {{"MidiInDevice", "VQ-700Z In"}, {"MidiOutDevice", "VQ-700Z Out"}}),
            fs::path(VQ_TEST_OUTPUT_DIR) / (name + ".log"),
            {"VQ_MIDI_BACKEND=bridge", "VQ_MIDI_BRIDGE_SOCKET=" + device_.SocketPath(), "LC_ALL=en_US.UTF-8"});
        EXPECT_TRUE(editor_->Started());
        frame_ = WaitForFrame();
        EXPECT_NE(frame_, 0u) << "the main window did not come up";
        const RgbImage stripPicture = LoadSkinBitmap(kStripBitmaps[theme]);
        const std::optional<Point> strip = WaitForPicture(stripPicture, kStripFreeFrom, kStripFreeTo);
        EXPECT_TRUE(strip.has_value()) << "the library window is not shown";
        if (!strip)
            return {};
        const Point firstRow{strip->x + program_list::kListX + 40,
                             strip->y + kStripHeight + program_list::kListY + program_list::kRowHeight / 2};
        DoubleClickUntil(firstRow, [&](const RgbImage& shown) {
            return !ShowsAt(shown, stripPicture, *strip, kStripFreeFrom, kStripFreeTo);
        });
        return *strip;
    }

    void MoveTo(Point at) { Tool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)}); }

    // The parameter changes the device heard from the first on, once they
    // hold what is looked for.
    std::vector<Bytes> ChangesHeardUntil(std::size_t from, const std::function<bool(const std::vector<Bytes>&)>& done)
    {
        std::vector<Bytes> changes;
        test_support::WaitUntil(
            [&] {
                const std::vector<Bytes> heard = device_.Heard();
                changes.clear();
                std::copy_if(heard.begin() + static_cast<std::ptrdiff_t>(std::min(from, heard.size())), heard.end(),
                             std::back_inserter(changes), [](const Bytes& bytes) { return bytes.size() == 14u; });
                return done(changes);
            },
            kPatience);
        return changes;
    }

    SimulatorProcess device_{VQ_DEVICE_SIMULATOR};
};

TEST_F(EditWindowJourney, DraggedLabelsValueBoxesAndMessagesTellTheTruthInEachTheme)
{
    const fs::path gallery = fs::path(VQ_TEST_OUTPUT_DIR) / "gallery";
    fs::create_directories(gallery);
    ASSERT_TRUE(device_.Start({}));
    for (int theme = 0; theme < kThemes; ++theme) {
        const std::string suffix = "_theme" + std::to_string(theme);
        SCOPED_TRACE(suffix);
        const Point program = StartWithProgramWindow(theme);
        ASSERT_FALSE(HasFailure());

        // "TIMBRE 1" pressed 40 pixels into its label and dragged: its
        // white picture hangs from the pointer at that press point.
        const layout::Control& timbre1 = layout::ProgramEditLayout().controls[kTimbre1Area];
        const Point press{program.x + timbre1.x + 40, program.y + timbre1.y + 7};
        MoveTo(press);
        const RgbImage undragged = WaitForScreen([](const RgbImage&) { return true; });
        Tool({"mousedown", "1"});
        const Point dragged{press.x + 60, press.y + 120};
        for (int step = 1; step <= 4; ++step) {
            MoveTo({press.x + 60 * step / 4, press.y + 120 * step / 4});
            std::this_thread::sleep_for(100ms);
        }
        const RgbImage dragging =
            WaitForScreen([&](const RgbImage& now) { return NewWhiteAround(undragged, now, dragged, 150).width > 0; });
        SavePng(dragging, gallery / ("section_drag_picture" + suffix + ".png"));
        const Area picture = NewWhiteAround(undragged, dragging, dragged, 150);
        EXPECT_EQ(picture.x, dragged.x - 40) << "the picture is not held at the press point";
        EXPECT_EQ(picture.y, dragged.y - 7);
        EXPECT_EQ(picture.width, timbre1.w);
        EXPECT_EQ(picture.height, timbre1.h);
        Tool({"key", "Escape"});
        Tool({"mouseup", "1"});
        WaitForScreen([&](const RgbImage& now) { return NewWhiteAround(undragged, now, dragged, 150).width == 0; });

        // The vocoder switched on: its message shows beside the switch
        // and goes once the vocoder window opens over the program window.
        const layout::Control& vocoderSwitch = layout::ProgramEditLayout().controls[kVocoderSwitch];
        const Area switchMessage{program.x + vocoderSwitch.x + vocoderSwitch.w + 6, program.y + vocoderSwitch.y,
                                 6 * 10 + 12, 30};
        const RgbImage switchedOff = CaptureScreen(x_);
        ClickControl(program, vocoderSwitch, switchedOff);
        const RgbImage switchedOn = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, switchMessage).rgb != Crop(switchedOff, switchMessage).rgb; });
        SavePng(switchedOn, gallery / ("vocoder_switched_on" + suffix + ".png"));
        ClickControl(program, layout::ProgramEditLayout().controls[kVocoderButton], switchedOn);
        // The part of the message's place that the vocoder window leaves uncovered.
        const Area uncovered{switchMessage.x, program.y + kPartWindowOffset + 408 + 8, switchMessage.width,
                             switchMessage.y + switchMessage.height - (program.y + kPartWindowOffset + 408 + 8)};
        const RgbImage opened = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, uncovered).rgb == Crop(switchedOff, uncovered).rgb; });
        SavePng(opened, gallery / ("vocoder_window_opened" + suffix + ".png"));
        EXPECT_EQ(Crop(opened, uncovered).rgb, Crop(switchedOff, uncovered).rgb)
            << "the switch's message stayed under the vocoder window";

        const Point vocoder{program.x + kPartWindowOffset, program.y + kPartWindowOffset};
        const Point away{vocoder.x + 690 + 60, vocoder.y + 200};
        MoveTo(away);
        const layout::Control& fader = layout::VocoderEditLayout().controls[kBand1Fader];
        // Where the message line's box shows beside the fader, and the
        // value box below it.
        const Area messageBox{vocoder.x + fader.x + fader.w, vocoder.y + fader.y, 180, 32};
        const Area valueBox{vocoder.x + fader.x - 10, vocoder.y + fader.y + fader.h, fader.w + 20, 11};
        const RgbImage untouched = WaitForScreen([](const RgbImage&) { return true; });

        // Band 1's level pushed up in three steps and held: its value
        // shows below the fader and every step reaches the device once.
        const std::size_t heard = device_.Heard().size();
        const Point thumb{vocoder.x + fader.x + fader.w / 2, vocoder.y + fader.y + fader.h / 2};
        MoveTo(thumb);
        Tool({"mousedown", "1"});
        for (int step = 1; step <= 3; ++step)
            MoveTo({thumb.x, thumb.y - 4 * step});
        const RgbImage held = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, valueBox).rgb != Crop(untouched, valueBox).rgb; });
        SavePng(held, gallery / ("vocoder_band_fader_value" + suffix + ".png"));
        EXPECT_NE(Crop(held, valueBox).rgb, Crop(untouched, valueBox).rgb) << "no value box below the fader";
        Tool({"mouseup", "1"});
        const RgbImage released = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, valueBox).rgb == Crop(untouched, valueBox).rgb; });
        EXPECT_EQ(Crop(released, valueBox).rgb, Crop(untouched, valueBox).rgb) << "the value box stayed";
        EXPECT_NE(Crop(released, messageBox).rgb, Crop(untouched, messageBox).rgb) << "no message beside the fader";
        SavePng(released, gallery / ("vocoder_band_fader_released" + suffix + ".png"));

        // Off the window in one move: the message goes all the same.
        MoveTo(away);
        const RgbImage left = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, messageBox).rgb == Crop(untouched, messageBox).rgb; });
        SavePng(left, gallery / ("vocoder_pointer_left" + suffix + ".png"));
        EXPECT_EQ(Crop(left, messageBox).rgb, Crop(untouched, messageBox).rgb) << "the message stayed";

        // A pan turned after the fader marks the end of its messages: one
        // per changed value, none again on the release.
        const layout::Control& pan = layout::VocoderEditLayout().controls[kBand1Pan];
        const Point knob{vocoder.x + pan.x + pan.w / 2, vocoder.y + pan.y + pan.h / 2};
        MoveTo(knob);
        Tool({"mousedown", "1"});
        MoveTo({knob.x, knob.y - 30});
        Tool({"mouseup", "1"});
        const ParameterAddress level{static_cast<std::uint32_t>(fader.parameter.group),
                                     static_cast<std::uint32_t>(fader.parameter.index), 0};
        const auto isLevel = [&](const Bytes& bytes) {
            return bytes == ParameterChangeBytes(level, bytes[11] | (bytes[12] << 7));
        };
        // A change of the switch may reach the device's record after the
        // count was taken: the fader's run starts at its first level.
        const auto levelsAndPan = [&](const std::vector<Bytes>& heardSince) {
            const auto firstLevel = std::find_if(heardSince.begin(), heardSince.end(), isLevel);
            return std::make_pair(firstLevel, std::find_if_not(firstLevel, heardSince.end(), isLevel));
        };
        const std::vector<Bytes> changes = ChangesHeardUntil(heard, [&](const std::vector<Bytes>& heardSince) {
            return levelsAndPan(heardSince).second != heardSince.end();
        });
        const auto [firstLevel, firstPan] = levelsAndPan(changes);
        ASSERT_NE(firstPan, changes.end()) << "the pan was not heard after the fader";
        EXPECT_GE(firstPan - firstLevel, 3) << "three steps, three values at least";
        for (auto change = firstLevel + 1; change < firstPan; ++change)
            EXPECT_NE(*change, *(change - 1)) << "a value sent twice";

        RequestClose(frame_);
        const Window question =
            WaitForDialog(ExactTitle(InterfaceText("en_US.UTF-8", "TitleSaveChanges")), DialogKind::MessageBox);
        ASSERT_NE(question, 0u) << "closing the changed library did not ask";
        Keys(question, {"Tab", "Return"});
        EXPECT_TRUE(WaitUntilGone(question));
        EXPECT_EQ(editor_->Wait(kPatience), 0);
        editor_.reset();
    }
}

// A screen wider and taller than the editor's main window, whose bottom
// right is bare desktop.
class EditWindowBesideDesktop : public EditWindowJourney
{
protected:
    EditWindowBesideDesktop() : EditWindowJourney("1600x1000x24") {}
};

TEST_F(EditWindowBesideDesktop, MessageGoesWhenThePointerJumpsOffTheEditor)
{
    const fs::path gallery = fs::path(VQ_TEST_OUTPUT_DIR) / "gallery";
    fs::create_directories(gallery);
    ASSERT_TRUE(device_.Start({}));
    const Point program = StartWithProgramWindow(0);
    ASSERT_FALSE(HasFailure());

    // The vocoder switch's message shows beside it while the pointer rests
    // on its upper half; another program's window lies over its lower half.
    const layout::Control& vocoderSwitch = layout::ProgramEditLayout().controls[kVocoderSwitch];
    const Point onSwitch{program.x + vocoderSwitch.x + vocoderSwitch.w / 2, program.y + vocoderSwitch.y + 2};
    const Area switchMessage{program.x + vocoderSwitch.x + vocoderSwitch.w + 6, program.y + vocoderSwitch.y,
                             6 * 10 + 12, 30};
    const Area otherProgram{program.x + vocoderSwitch.x - 20, program.y + vocoderSwitch.y + vocoderSwitch.h / 2,
                            vocoderSwitch.w + 20, 40};
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(x_, DefaultScreen(x_));
    const Window other =
        XCreateWindow(x_, DefaultRootWindow(x_), otherProgram.x, otherProgram.y,
                      static_cast<unsigned>(otherProgram.width), static_cast<unsigned>(otherProgram.height), 0,
                      CopyFromParent, InputOutput, nullptr, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(x_, other);
    XSync(x_, False);
    // Rests the pointer on the switch until its message shows; the screen before.
    const auto hover = [&](const std::string& shot) {
        MoveTo({program.x + vocoderSwitch.x - 40, onSwitch.y});
        RgbImage unhovered = WaitForScreen([](const RgbImage&) { return true; });
        MoveTo(onSwitch);
        const RgbImage hovered = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, switchMessage).rgb != Crop(unhovered, switchMessage).rgb; });
        SavePng(hovered, gallery / (shot + ".png"));
        EXPECT_NE(Crop(hovered, switchMessage).rgb, Crop(unhovered, switchMessage).rgb) << "no message on the switch";
        return unhovered;
    };
    const auto leaveTo = [&](Point to, const std::string& shot) {
        const RgbImage unhovered = hover(shot + "_before");
        MoveTo(to);
        const RgbImage left = WaitForScreen(
            [&](const RgbImage& now) { return Crop(now, switchMessage).rgb == Crop(unhovered, switchMessage).rgb; });
        SavePng(left, gallery / (shot + ".png"));
        EXPECT_EQ(Crop(left, switchMessage).rgb, Crop(unhovered, switchMessage).rgb)
            << "the message stayed with the pointer off the editor";
    };
    // Onto the other program's window, over the same switch, in one jump.
    leaveTo({onSwitch.x, program.y + vocoderSwitch.y + vocoderSwitch.h * 3 / 4}, "pointer_jumped_onto_another_program");
    // Onto the bare desktop, where no window is.
    leaveTo({1560, 960}, "pointer_jumped_onto_the_desktop");
    XDestroyWindow(x_, other);
    XSync(x_, False);
}

}  // namespace
}  // namespace desktop_test
