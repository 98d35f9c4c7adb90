// Two editors on one desktop, as a second one started from the file
// manager makes: a program copied in the first pastes in the second and
// reaches the device from there; what other programs put on the clipboard
// under the editor's name, short or never sent, pastes nothing; a request
// larger than any answer leaves the clipboard answering; a copy outlives
// the editor that made it only where a clipboard manager keeps it; and text
// the editor copied before another program's copy does not come back with
// a program copied after it.
// The device's headers come before X11's, whose macros clash with their names.
#include "support/DeviceMemory.h"
#include "support/SimulatorProcess.h"
#include "support/WaitUntil.h"

#include "desktop_editor_fixture.h"
#include "device_library_file.h"
#include "program_list_rows.h"
#include "x11_clipboard_peers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;
using test_support::WaitUntil;
using Bytes = SimulatorProcess::Bytes;
using Image = DeviceSimulatorCore::ProgramImage;

class DeviceMemoryImage : public DeviceSimulatorCore
{
public:
    DeviceMemoryImage() : DeviceSimulatorCore([](const Bytes&) {}) {}
};

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ClipboardJourney : public JourneyInFolder
{
protected:
    // Room for two library windows side by side.
    ClipboardJourney() : JourneyInFolder("clipboard_journey", "2048x768x24") {}

    void SetUp() override
    {
        JourneyInFolder::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (xvfb_test::FindProgram("xclip").empty())
            GTEST_FAIL() << "xclip is not installed (scripts/install-deps.sh installs it)";
        display_ = std::make_unique<xvfb_test::ScopedVariable>("DISPLAY", server_->Display().c_str());
        FillFreshDeviceMemory(memory_);
        WriteFile(folder_ / "first.vq7", DeviceLibraryFile(memory_, true));
        WriteFile(folder_ / "second.vq7", DeviceLibraryFile(memory_, false));
        ASSERT_TRUE(SaveDeviceMemory(device_.MemoryPath(), memory_));
        ASSERT_TRUE(device_.Start({}));
    }

    void TearDown() override
    {
        first_.reset();
        JourneyInFolder::TearDown();
        display_.reset();
    }

    // The first editor, on the left, with the device's programs in reverse
    // order and no device.
    void StartFirst()
    {
        first_ = StartEditor(MakeRegistry("clipboard_first", 0, 0, 1000, 740, {{"AutoDumpEnabled", 0}}),
                             fs::path(VQ_TEST_OUTPUT_DIR) / "clipboard_first.log", {"LC_ALL=en_US.UTF-8"},
                             {(folder_ / "first.vq7").string()});
        ASSERT_TRUE(first_->Started());
        firstFrame_ = WaitForWindow(ExactTitle(kTitle), kPatience, frame_);
        ASSERT_NE(firstFrame_, 0u) << "the first editor did not come up";
        firstStrip_ = StripIn({0, 0, 1024, 768});
        ASSERT_TRUE(firstStrip_.has_value()) << "the first library window is not shown";
    }

    // The second editor, on the right, on the device with its programs in order.
    void StartSecond()
    {
        editor_ = StartEditor(
            MakeRegistry("clipboard_second", 1024, 0, 1000, 740, {{"AutoDumpEnabled", 0}},
                         {{"MidiInDevice", "VQ-700Z In"}, {"MidiOutDevice", "VQ-700Z Out"}}),
            fs::path(VQ_TEST_OUTPUT_DIR) / "clipboard_second.log",
            {"VQ_MIDI_BACKEND=bridge", "VQ_MIDI_BRIDGE_SOCKET=" + device_.SocketPath(), "LC_ALL=en_US.UTF-8"},
            {(folder_ / "second.vq7").string()});
        ASSERT_TRUE(editor_->Started());
        frame_ = WaitForWindow(ExactTitle(kTitle), kPatience, firstFrame_);
        ASSERT_NE(frame_, 0u) << "the second editor did not come up";
        secondStrip_ = StripIn({1024, 0, 1024, 768});
        ASSERT_TRUE(secondStrip_.has_value()) << "the second library window is not shown";
    }

    // Ends the first editor as its user would; an unchanged library ends without a question.
    void CloseFirst()
    {
        RequestClose(firstFrame_);
        EXPECT_EQ(first_->Wait(kPatience), 0);
        first_.reset();
        firstFrame_ = 0;
    }

    // Where a library window's page strip shows within the area.
    std::optional<Point> StripIn(const Area& area)
    {
        const RgbImage strip = LoadSkinBitmap("BG_PageSelect");
        std::optional<Point> found;
        WaitUntil(
            [&] {
                found = FindOnScreen(Crop(CaptureScreen(x_), area), strip, kStripFreeFrom, kStripFreeTo);
                return found.has_value();
            },
            kPatience, 200ms);
        if (found)
            *found = {found->x + area.x, found->y + area.y};
        return found;
    }

    void CopyInFirst(int program, const std::string& key)
    {
        Click(ProgramRow(*firstStrip_, program));
        Keys(firstFrame_, {key});
    }

    // Pastes onto the program in the second editor and sends it to the
    // device's edit buffer (Transmit To Current): what the device then holds.
    Image PasteInSecondAndTransmit(int program)
    {
        Click(ProgramRow(*secondStrip_, program));
        Keys(frame_, {"ctrl+v"});
        // A program's dump is the only long message.
        const auto dumps = [this] {
            const auto heard = device_.Heard();
            return std::count_if(heard.begin(), heard.end(), [](const Bytes& message) { return message.size() > 400; });
        };
        const auto before = dumps();
        Keys(frame_, {"ctrl+t"});
        EXPECT_TRUE(WaitUntil([&] { return dumps() > before; }, kPatience)) << "the device heard no program";
        DeviceMemoryImage device;
        for (const Bytes& message : device_.Heard())
            device.Hear(message.data(), message.size());
        return device.CurrentProgram();
    }

    // Program n of the first editor's library and of the second's.
    Image First(int n) const { return memory_.Program(DeviceSimulatorCore::kProgramCount - 1 - n); }
    Image Second(int n) const { return memory_.Program(n); }

    DeviceMemoryImage memory_;
    SimulatorProcess device_{VQ_DEVICE_SIMULATOR};
    std::unique_ptr<xvfb_test::ScopedVariable> display_;
    std::unique_ptr<xvfb_test::ChildProcess> first_;
    Window firstFrame_ = 0;
    std::optional<Point> firstStrip_;
    std::optional<Point> secondStrip_;
};

TEST_F(ClipboardJourney, AProgramCopiedOrCutInOneEditorPastesInAnotherAndReachesTheDevice)
{
    StartFirst();
    StartSecond();
    struct Case
    {
        const char* key;
        int from;
        int onto;
    };
    for (const Case& copy : {Case{"ctrl+c", 4, 8}, Case{"ctrl+x", 6, 10}}) {
        SCOPED_TRACE(copy.key);
        CopyInFirst(copy.from, copy.key);
        // What the first editor offers is its program's record: its number, then its region.
        const Image copied = First(copy.from);
        const std::string image(copied.begin(), copied.end());
        std::string record;
        WaitUntil(
            [&] {
                record = clipboard_test::XclipReads("q47300DragProgram");
                return record.size() == 648 && record.compare(4, image.size(), image) == 0;
            },
            kPatience, 200ms);
        ASSERT_EQ(record.size(), 648u) << "the first editor offers no program";
        EXPECT_EQ(record.substr(4, image.size()), image);
        EXPECT_EQ(PasteInSecondAndTransmit(copy.onto), copied) << "the device holds the copied program";
    }
    Shot("clipboard_journey_pasted");
}

TEST_F(ClipboardJourney, WhatOtherProgramsOfferShortOrNeverPastesNothing)
{
    StartSecond();
    clipboard_test::XclipOffers("q47300DragProgram", std::string(100, '\x11'));
    EXPECT_EQ(PasteInSecondAndTransmit(8), Second(8)) << "a short block pasted";
    {
        clipboard_test::SilentOwner silent;
        EXPECT_EQ(PasteInSecondAndTransmit(9), Second(9)) << "a silent owner's nothing pasted";
    }
    Shot("clipboard_journey_foreign");
    // The editor goes on: its own copy pastes.
    Click(ProgramRow(*secondStrip_, 3));
    Keys(frame_, {"ctrl+c"});
    EXPECT_EQ(PasteInSecondAndTransmit(10), Second(3));
}

// Text copied in Program Info, then another program's copy, then a program
// copied in the list: the clipboard holds the program alone, so a paste
// over another program's name in Program Info keeps that name.
TEST_F(ClipboardJourney, AProgramCopiedAfterAnotherProgramsCopyBringsBackNoOlderText)
{
    StartSecond();
    // The name field, the dialog's first, comes with its name selected.
    const auto openInfo = [this](int program) {
        Click(ProgramRow(*secondStrip_, program));
        Keys(frame_, {"i"});
        const Window info = WaitForWindow("^Program Info$");
        if (info != 0)
            Tool({"windowfocus", "--sync", std::to_string(info)});
        return info;
    };
    const auto textOffered = [](const std::string& text) {
        return WaitUntil([&] { return clipboard_test::XclipReads("UTF8_STRING") == text; }, kPatience, 200ms);
    };

    Window info = openInfo(3);
    ASSERT_NE(info, 0u) << "no Program Info";
    Tool({"type", "Hello"});
    Tool({"key", "ctrl+a"});
    Tool({"key", "ctrl+c"});
    ASSERT_TRUE(textOffered("Hello")) << "the name field's copy did not reach the desktop";
    ASSERT_TRUE(Answer(info, "Escape")) << "Program Info stayed";

    clipboard_test::XclipOffers("UTF8_STRING", "Other");
    ASSERT_TRUE(textOffered("Other"));
    Click(ProgramRow(*secondStrip_, 5));
    Keys(frame_, {"ctrl+c"});
    ASSERT_TRUE(
        WaitUntil([] { return clipboard_test::XclipReads("q47300DragProgram").size() == 648; }, kPatience, 200ms))
        << "the editor offers no program";
    const std::string targets = clipboard_test::XclipReads("TARGETS");
    EXPECT_EQ(targets.find("UTF8_STRING"), std::string::npos) << "text is offered with the program:\n" << targets;

    info = openInfo(7);
    ASSERT_NE(info, 0u) << "no Program Info";
    Tool({"key", "ctrl+v"});
    Shot("clipboard_journey_paste_over_name");
    // What the name field holds now, copied out for the desktop to tell.
    Tool({"key", "ctrl+a"});
    Tool({"key", "ctrl+c"});
    std::string name = FreshDeviceProgramName(7);
    name.resize(8, ' ');  // a name's eight characters, padded with blanks
    EXPECT_TRUE(textOffered(name)) << "the name field holds " << clipboard_test::XclipReads("UTF8_STRING");
    EXPECT_TRUE(Answer(info, "Escape")) << "Program Info stayed";
}

TEST_F(ClipboardJourney, AnOversizedRequestLeavesTheEditorsClipboardAnswering)
{
    StartSecond();
    const auto offers = [](const Image& program) {
        const std::string image(program.begin(), program.end());
        return WaitUntil(
            [&] {
                const std::string record = clipboard_test::XclipReads("q47300DragProgram");
                return record.size() == 648 && record.compare(4, image.size(), image) == 0;
            },
            kPatience, 200ms);
    };
    Click(ProgramRow(*secondStrip_, 3));
    Keys(frame_, {"ctrl+c"});
    ASSERT_TRUE(offers(Second(3))) << "the editor offers no program";

    // More pairs than one request of the server can carry back.
    const std::optional<xcb_atom_t> answer = clipboard_test::AskForManyTargets(2'100'000);
    ASSERT_TRUE(answer.has_value()) << "no answer";
    EXPECT_EQ(*answer, static_cast<xcb_atom_t>(XCB_NONE)) << "refused";
    EXPECT_TRUE(offers(Second(3))) << "another program still gets the copy";
    Click(ProgramRow(*secondStrip_, 5));
    Keys(frame_, {"ctrl+c"});
    EXPECT_TRUE(offers(Second(5))) << "a new copy reaches the desktop";
    EXPECT_EQ(PasteInSecondAndTransmit(10), Second(5));
}

TEST_F(ClipboardJourney, ACopyOutlivesItsEditorOnlyWhereAClipboardManagerKeepsIt)
{
    StartSecond();
    StartFirst();
    CopyInFirst(4, "ctrl+c");
    ASSERT_TRUE(WaitUntil([] { return clipboard_test::XclipReads("q47300DragProgram").size() == 648; }, kPatience));
    CloseFirst();
    EXPECT_EQ(PasteInSecondAndTransmit(8), Second(8)) << "a copy pasted after its editor ended without a manager";

    auto manager = clipboard_test::TestClipboardManager::Start();
    ASSERT_NE(manager, nullptr);
    StartFirst();
    CopyInFirst(5, "ctrl+c");
    ASSERT_TRUE(WaitUntil([] { return clipboard_test::XclipReads("q47300DragProgram").size() == 648; }, kPatience));
    CloseFirst();
    EXPECT_EQ(manager->Kept(), 1);
    EXPECT_EQ(PasteInSecondAndTransmit(9), First(5)) << "the manager's copy did not paste";
    Shot("clipboard_journey_kept");
}

}  // namespace
}  // namespace desktop_test
