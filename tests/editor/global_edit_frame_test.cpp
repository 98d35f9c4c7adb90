// The frame of the global page: where its buttons sit, that they act on
// release, the device transfers of the global data byte for byte, the
// global data files, Revert to Saved, and the refusals while a dialog is
// open.
#include "app/DialogRefCount.h"
#include "app/controls/CustomEditText.h"
#include "app/controls/CustomList.h"
#include "app/controls/CustomPageButton.h"
#include "app/controls/CustomSwitches.h"
#include "framework/ui/HfcCtrlListItem.h"
#include "global_page_fixture.h"
#include "model/Q3917GlobalAccessor.h"

#include <platform/testing.h>

#include <algorithm>

namespace library_test {
namespace {

namespace input = platform::testing;
using Bytes = DeviceSimulator::Bytes;

// The simulator is set to this channel in Connect, and DeviceHeader ORs it into its third byte, so
// the expected messages match only when both use the same channel.
constexpr int kChannel = 5;
// The message-box answers OK and Cancel.
constexpr int kFrameIdOk = 1;
constexpr int kFrameIdCancel = 2;
constexpr ParameterAddress kMasterTune{0, 0, 0};

// Reads one parameter of any CGlobal through the accessor instance, whether it is the window's
// data or a free-standing one standing for the device.
std::int32_t FrameRead(CGlobal& global, const ParameterAddress& address)
{
    return CQ3917GlobalAccessor::PeekInstance()->GetValue(&global, address);
}

void FrameWrite(CGlobal& global, const ParameterAddress& address, std::int32_t value)
{
    CQ3917GlobalAccessor::PeekInstance()->SetValue(&global, address, value);
}

// Copies every byte of the data, so two globals compare equal only when the whole image matches,
// not just the parameters a test set.
Bytes Image(const CGlobal& global)
{
    return Bytes(global.GetData(), global.GetData() + global.GetDataSize());
}

// The header every message of the device's own starts with, on the channel.
Bytes DeviceHeader()
{
    return {0xF0, 0x7D, 0x30 | kChannel, 0x00, 0x01, 0x6E};
}

// The first message each transfer sends, before its request or dump, as the expected Received
// lists show.
const Bytes kInquiry{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

// The request that a receive sends after the inquiry: the header followed by two bytes.
Bytes GlobalRequest()
{
    Bytes message = DeviceHeader();
    message.insert(message.end(), {0x0E, 0xF7});
    return message;
}

// Each group of seven bytes after a byte of their top bits, lowest first.
Bytes GlobalDump(const Bytes& image)
{
    Bytes message = DeviceHeader();
    message.push_back(0x51);
    // Worked example: the image {0x80, 0x01} forms one group, and tops takes bit 0 from 0x80, so
    // the body is 0x01, 0x00, 0x01. An eighth byte would start a second group with its own tops
    // byte.
    for (std::size_t start = 0; start < image.size(); start += 7) {
        // The last group may be shorter than seven, and its tops byte then has only as many bits
        // as the group has bytes.
        const std::size_t end = std::min(image.size(), start + 7);
        std::uint8_t tops = 0;
        for (std::size_t i = start; i < end; ++i)
            tops = static_cast<std::uint8_t>(tops | ((image[i] >> 7) << (i - start)));
        message.push_back(tops);
        for (std::size_t i = start; i < end; ++i)
            message.push_back(image[i] & 0x7F);
    }
    message.push_back(0xF7);
    return message;
}

class GlobalEditFrameTest : public GlobalPageTest
{
protected:
    void Connect()
    {
        // The channel is set before Connect so the simulator is already on kChannel when the
        // connection is made.
        shell->device->SetChannel(kChannel);
        shell->Connect();
    }
    CHfcControl& Button(CLibraryWindow& window, int id) { return *Frame(window).GetButton(id); }
    std::string MasterTuneText(CLibraryWindow& window)
    {
        char text[32] = {};
        // Control 2 of the settings sheet is used as Master Tune's field. The cast to a reference
        // throws std::bad_cast if that control is another kind.
        dynamic_cast<CCustomEditText&>(*Settings(window).GetControl(2)).GetText(text, sizeof text);
        return text;
    }
};

TEST_F(GlobalEditFrameTest, FrameHoldsAnEmptyTabStripAndFourButtonsInARow)
{
    CLibraryWindow& window = OpenGlobalPage();
    CGlobalEditLayer& frame = Frame(window);
    EXPECT_EQ(frame.GetRect(), (RECT{0, 37, 982, 667}));
    EXPECT_EQ(frame.GetTabs()->GetRect(), (RECT{27, 114, 427, 134}));
    EXPECT_EQ(frame.GetTabs()->GetTabCount(), 0);
    // Each button sits 52 pixels right of the one before it, and all have their tops at 69.
    const std::pair<int, int> buttons[] = {{CGlobalEditLayer::kReceiveId, 291},
                                           {CGlobalEditLayer::kWriteId, 343},
                                           {CGlobalEditLayer::kLoadId, 395},
                                           {CGlobalEditLayer::kSaveId, 447}};
    for (auto [id, x] : buttons) {
        ASSERT_NE(frame.GetButton(id), nullptr) << id;
        EXPECT_EQ(frame.GetButton(id)->GetRect().left, x) << id;
        EXPECT_EQ(frame.GetButton(id)->GetRect().top, 69) << id;
        EXPECT_EQ(static_cast<int>(frame.GetButton(id)->GetId()), id);
    }
    EXPECT_TRUE(window.IsContentReady());
}

TEST_F(GlobalEditFrameTest, ReceiveAsksOnReleaseAndCancelLeavesEverything)
{
    CLibraryWindow& window = OpenGlobalPage();
    Connect();
    // An answer is queued ahead of the press so that any box shown on the press would be answered
    // rather than left waiting. The test expects none.
    input::QueueMessageBoxAnswers({kFrameIdCancel});
    Press(Button(window, CGlobalEditLayer::kReceiveId), 2, 2);
    EXPECT_TRUE(input::TakeShownMessageBoxes().empty()) << "nothing while the button is held";
    input::QueueMessageBoxAnswers({kFrameIdCancel});
    // The box must come on the release. Cancel leaves the device unasked, the window unmodified
    // and no change posted.
    Release(Button(window, CGlobalEditLayer::kReceiveId), 2, 2);
    const auto boxes = input::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Receive Global Data");
    EXPECT_EQ(boxes[0].text, "Are you sure to receive global data?");
    EXPECT_TRUE(shell->device->Received().empty());
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(TakePosts(kEventGlobalChanged).empty());
}

TEST_F(GlobalEditFrameTest, ReceiveTakesTheDevicesGlobalDataAndRefreshesThisWindowsPages)
{
    CLibraryWindow& window = OpenGlobalPage();
    Connect();
    CGlobal device;
    FrameWrite(device, kMasterTune, -37);
    FrameWrite(device, ParameterAddress{5, 2, 0}, 111);
    // The simulator takes a fixed-size image, filled from the start of a CGlobal that carries the
    // two values.
    DeviceSimulator::GlobalImage image{};
    std::copy_n(device.GetData(), image.size(), image.begin());
    shell->device->SetGlobal(image);

    input::QueueMessageBoxAnswers({kFrameIdOk});
    Click(Button(window, CGlobalEditLayer::kReceiveId));
    // Receive sends the inquiry and then the request, and the device's answer replaces the
    // window's whole image.
    EXPECT_EQ(shell->device->Received(), (std::vector<Bytes>{kInquiry, GlobalRequest()}));
    EXPECT_EQ(Image(Global(window)), Image(device));
    // A receive marks the window and posts one change, which refreshes both the Master Tune field
    // and the CC map list.
    EXPECT_TRUE(window.IsModified());
    ExpectGlobalChangedOnce(window);
    EXPECT_EQ(MasterTuneText(window), "436.3 Hz");
    // Item 2 of the CC map is the entry written at group 5, index 2.
    EXPECT_EQ(CcMap(window).GetList()->GetItem(2)->GetText(), "OSC 1 Wave               : CC# 111");
}

TEST_F(GlobalEditFrameTest, WriteSendsTheImageAndNeverMarksTheWindow)
{
    CLibraryWindow& window = OpenGlobalPage();
    Connect();
    FrameWrite(Global(window), kMasterTune, 55);
    input::QueueMessageBoxAnswers({kFrameIdOk});
    Click(Button(window, CGlobalEditLayer::kWriteId));
    // The test waits because the two messages may reach the simulator after Click returns.
    ASSERT_TRUE(shell->device->WaitForReceived(2));
    // The dump is built from the window's own image, so the 55 written above must be in it.
    EXPECT_EQ(shell->device->Received(), (std::vector<Bytes>{kInquiry, GlobalDump(Image(Global(window)))}));
    const auto boxes = input::TakeShownMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Write Global Data");
    EXPECT_EQ(boxes[0].text, "Are you sure to write global data to the VQ-700Z?");
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(TakePosts(kEventGlobalChanged).empty());

    // The menu's Transmit All on this page writes the global data too.
    input::QueueMessageBoxAnswers({kFrameIdOk});
    window.OnTransmitAll();
    // The count reaches four, and the last message must again be the dump of the window's data.
    ASSERT_TRUE(shell->device->WaitForReceived(4));
    EXPECT_EQ(shell->device->Received().back(), GlobalDump(Image(Global(window))));
    EXPECT_FALSE(window.IsModified());
}

TEST_F(GlobalEditFrameTest, EveryDataOperationButRevertRefusesWhileADialogIsOpen)
{
    CLibraryWindow& window = OpenGlobalPage();
    Connect();
    // While the count is raised, the four buttons and the menu's receive and send must show no box
    // and no file dialog, and must send nothing.
    RaiseDialogRefCount();
    for (int id : {CGlobalEditLayer::kReceiveId, CGlobalEditLayer::kWriteId, CGlobalEditLayer::kLoadId,
                   CGlobalEditLayer::kSaveId})
        Click(Button(window, id));
    window.OnReceiveAll();
    window.OnTransmitAll();
    EXPECT_TRUE(input::TakeShownMessageBoxes().empty());
    EXPECT_TRUE(input::TakeShownFileDialogs().empty());
    EXPECT_TRUE(shell->device->Received().empty());

    // Revert does not check the count and still asks. Cancel is queued so that its box is
    // answered.
    input::QueueMessageBoxAnswers({kFrameIdCancel});
    window.OnRevertToSaved();
    const auto boxes = input::TakeShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "Revert still asks";
    EXPECT_EQ(boxes[0].caption, "Revert to Saved Global Data");
    EXPECT_EQ(boxes[0].text, "Global data will revert to saved data. Are you sure?");
    // Lowered to pair with the raise above.
    LowerDialogRefCount();
}

TEST_F(GlobalEditFrameTest, SaveAndLoadGlobalDataFiles)
{
    CLibraryWindow& window = OpenGlobalPage();
    // The file lives in the test's folder, and the same path is used by the save and by both loads
    // below.
    const std::string path = folder.File("settings.vq700z_global");
    FrameWrite(Global(window), kMasterTune, 21);
    const Bytes saved = Image(Global(window));
    input::QueueFileDialogSteps({input::TypeFileName(path)});
    Click(Button(window, CGlobalEditLayer::kSaveId));
    auto dialogs = input::TakeShownFileDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].title, "Save Global Data File");
    EXPECT_FALSE(window.IsModified()) << "saving a global file leaves the library's mark alone";
    EXPECT_TRUE(TakePosts(kEventGlobalChanged).empty());

    FrameWrite(Global(window), kMasterTune, -80);
    // A cancelled open dialog must leave the -80 in place and the window unmodified.
    input::QueueFileDialogSteps({input::CancelFileDialog()});
    Click(Button(window, CGlobalEditLayer::kLoadId));
    EXPECT_EQ(FrameRead(Global(window), kMasterTune), -80) << "cancelled";
    EXPECT_FALSE(window.IsModified());

    input::QueueFileDialogSteps({input::TypeFileName(path)});
    Click(Button(window, CGlobalEditLayer::kLoadId));
    dialogs = input::TakeShownFileDialogs();
    ASSERT_FALSE(dialogs.empty());
    EXPECT_FALSE(dialogs.back().save);
    EXPECT_EQ(dialogs.back().title, "Open Global Data File");
    // Loading brings back the image saved while Master Tune was 21, marks the window and posts one
    // change.
    EXPECT_EQ(Image(Global(window)), saved);
    EXPECT_TRUE(window.IsModified());
    ExpectGlobalChangedOnce(window);
    EXPECT_EQ(MasterTuneText(window), "442.1 Hz");
}

// Revert goes back to the data as the last load, save or receive left it,
// not merely redraws it.
TEST_F(GlobalEditFrameTest, RevertRestoresTheGlobalDataOfTheLastLoadSaveOrReceive)
{
    CLibraryWindow& window = OpenGlobalPage();
    // The image right after the page opened, which revert returns to while nothing has been
    // loaded, saved or received.
    const Bytes created = Image(Global(window));
    FrameWrite(Global(window), kMasterTune, 30);
    input::QueueMessageBoxAnswers({kFrameIdCancel});
    window.OnRevertToSaved();
    EXPECT_EQ(FrameRead(Global(window), kMasterTune), 30) << "cancelled";

    input::QueueMessageBoxAnswers({kFrameIdOk});
    window.OnRevertToSaved();
    EXPECT_EQ(Image(Global(window)), created);
    EXPECT_FALSE(window.IsModified()) << "nothing differs from the library's file any more";
    EXPECT_EQ(window.GetWindowTitle(), "Untitled - Global");
    ExpectGlobalChangedOnce(window);
    EXPECT_EQ(MasterTuneText(window), "440.0 Hz");

    // A save keeps what it saved.
    FrameWrite(Global(window), kMasterTune, 12);
    input::QueueFileDialogSteps({input::TypeFileName(folder.File("kept.vq700z_global"))});
    // Saving to a global file makes its image, with 12, the point that revert returns to.
    Click(Button(window, CGlobalEditLayer::kSaveId));
    FrameWrite(Global(window), kMasterTune, -5);
    input::QueueMessageBoxAnswers({kFrameIdOk});
    window.OnRevertToSaved();
    EXPECT_EQ(FrameRead(Global(window), kMasterTune), 12);
    EXPECT_TRUE(window.IsModified()) << "a global file is not the library's file";

    // So does a receive.
    Connect();
    CGlobal device;
    FrameWrite(device, kMasterTune, 77);
    DeviceSimulator::GlobalImage image{};
    std::copy_n(device.GetData(), image.size(), image.begin());
    shell->device->SetGlobal(image);
    input::QueueMessageBoxAnswers({kFrameIdOk});
    // With OK queued, the receive brings in 77, and that becomes the new revert point.
    window.OnReceiveAll();
    FrameWrite(Global(window), kMasterTune, 0);
    input::QueueMessageBoxAnswers({kFrameIdOk});
    // Revert after writing 0 goes back to the received 77, not to the 12 saved earlier.
    window.OnRevertToSaved();
    EXPECT_EQ(FrameRead(Global(window), kMasterTune), 77);
}

}  // namespace
}  // namespace library_test
