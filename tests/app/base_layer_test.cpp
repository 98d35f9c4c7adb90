// The editor's base layer: it binds to its window's data by kind, reaches a
// program's parameters by the device's ids, replaces the timbre of its
// controls' addresses, and sends its program to the device.
#include "editor_base_fixture.h"

#include "framework/ui/HfcKey.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/Q3917IdConverter.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <gmock/gmock.h>

#include <cstddef>

namespace editor_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives the tests their own route to a program's parameters, apart from the layer, so they can
// check what the layer wrote; it dereferences PeekInstance without a null check, so the accessor
// must already exist.
const CQ3917ProgramAccessor& Accessor()
{
    return *CQ3917ProgramAccessor::PeekInstance();
}

TEST_F(EditorBaseTest, ALayerBindsToItsProgramsRecordInTheBankAndToThatRecordsImage)
{
    // The window is made for program 3, and view words 0 and 2 are set before binding, so the test
    // can see which words the layer copies and which one it overwrites.
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 3);
    edit->SetViewWord(0, 11);
    edit->SetViewWord(2, 13);
    CRecordingLayer* layer = edit->BindMainLayer();
    ASSERT_EQ(layer->GetProgramRecord(), &(*bank)[3]);
    // The bank's records lie one after another: the third is three records in.
    const auto* bankStart = reinterpret_cast<const std::byte*>(bank->data());
    // Record 3 starts at 3 * sizeof(CProgram) bytes from the bank's start, so a record count of 3
    // and a byte offset must agree.
    EXPECT_EQ(reinterpret_cast<const std::byte*>(layer->GetProgramRecord()) - bankStart,
              static_cast<std::ptrdiff_t>(3 * sizeof(CProgram)));
    // The parameter region is the record's program image, where the accessor works.
    EXPECT_EQ(layer->GetParameterRegion(), (*bank)[3].GetRegion().image);
    // The region's offset inside record 3 equals the data's offset inside record 0, so every
    // record has the same layout.
    EXPECT_EQ(layer->GetParameterRegion() - reinterpret_cast<std::uint8_t*>(layer->GetProgramRecord()),
              (*bank)[0].GetData() - reinterpret_cast<std::uint8_t*>(&(*bank)[0]));
    EXPECT_EQ(layer->GetBoundDataKind(), CBaseLayer::kProgramBankData);
    EXPECT_EQ(layer->GetContainer(), library.FindItem(LibraryDataItem::kProgramBank));
    EXPECT_EQ(layer->GetDocumentList(), &library);
    // 5 is the document id the fixture gives the library; the transmit and event tests expect the
    // same 5.
    EXPECT_EQ(layer->GetDocumentId(), 5);
    EXPECT_EQ(layer->GetViewWord(0), 11);
    EXPECT_EQ(layer->GetViewWord(1), 3) << "the window keeps its program in the second view word";
    EXPECT_EQ(layer->GetViewWord(2), 13);
    // BindMainLayer asks for no particular kind, so the layer copies the window's kind instead.
    EXPECT_EQ(layer->GetWindowKind(), CBaseWindow::kProgramEditWindow) << "copied when any data will do";
    EXPECT_EQ(layer->GetGlobalData(), nullptr);

    // A switch moves the binding to another record of the same bank.
    layer->SelectProgram(7);
    EXPECT_EQ(layer->GetProgramRecord(), &(*bank)[7]);
    EXPECT_EQ(layer->GetParameterRegion(), (*bank)[7].GetData());
    EXPECT_EQ(layer->GetViewWord(1), 7);
}

TEST_F(EditorBaseTest, ALayerAskingForGlobalDataBindsToTheGlobalOfTheDocumentListAndHasNoProgram)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 3);
    // Here the layer names its kind itself, so it is bound to the document list's global data and
    // not to a bank record.
    CRecordingLayer global("global", CBaseLayer::kGlobalData);
    ASSERT_TRUE(global.Create(0, 0, 100, 100, edit.get()));
    EXPECT_EQ(global.GetGlobalData(), library.GetGlobal());
    EXPECT_EQ(global.GetProgramRecord(), nullptr);
    EXPECT_EQ(global.GetBoundDataKind(), CBaseLayer::kGlobalData);
    EXPECT_EQ(global.GetWindowKind(), 0) << "a layer that asks for a kind keeps no window kind";
    // With no program record, both the read and the write of a parameter answer -1.
    EXPECT_EQ(global.GetParameterValue(0, 0), -1);
    EXPECT_EQ(global.SetParameterValue(0, 0, 1), -1);

    // A window without a program: the bank, but no record.
    auto unbound = MakeEditWindow("unbound", -1);
    CRecordingLayer bankLayer("bank", CBaseLayer::kProgramBankData);
    ASSERT_TRUE(bankLayer.Create(0, 0, 100, 100, unbound.get()));
    EXPECT_EQ(bankLayer.GetContainer(), library.FindItem(LibraryDataItem::kProgramBank));
    EXPECT_EQ(bankLayer.GetProgramRecord(), nullptr);
    EXPECT_EQ(bankLayer.GetParameterRegion(), nullptr);
    // These two layers are on the stack and not owned by the window, so they are destroyed here,
    // before the windows they were created in.
    global.Destroy();
    bankLayer.Destroy();
}

TEST_F(EditorBaseTest, TheTimbreOverrideReplacesTheTimbreOfEveryControlsAddress)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 0);
    CRecordingLayer* layer = edit->BindMainLayer();
    // The knob is bound to timbre 0 of parameter {2, 10}; after the override of 1 it reports
    // timbre 1.
    CTestControl knob(*layer, {10, 10, 40, 40}, {{2, 10, 0}, 0, 0});
    EXPECT_EQ(layer->GetControlParameter(&knob), (ParameterAddress{2, 10, 0}));
    layer->SetTimbreOverride(1);
    const ParameterAddress address = layer->GetControlParameter(&knob);
    EXPECT_EQ(address, (ParameterAddress{2, 10, 1}));
    // A null control answers the all-zero address and not an overridden one.
    EXPECT_EQ(layer->GetControlParameter(nullptr), (ParameterAddress{0, 0, 0}));

    // What the layer reads and writes through such an address is timbre 1's.
    CProgram& program = (*bank)[0];
    CTestControl level(*layer, {50, 10, 80, 40}, {{2, 22, 0}, 0, 0});
    const ParameterAddress levelAddress = layer->GetControlParameter(&level);
    ASSERT_EQ(levelAddress, (ParameterAddress{2, 22, 1}));
    // timbre0 is the value already in timbre 0.
    const std::int32_t timbre0 = Accessor().GetValue(&program, {2, 22, 0});
    // The written value always differs from timbre 0's value: 100, or 101 if timbre 0 already
    // holds 100. The check below can then tell the two timbres apart.
    const std::int32_t written = timbre0 == 100 ? 101 : 100;
    Accessor().SetValue(&program, levelAddress, written);
    EXPECT_EQ(Accessor().GetValue(&program, {2, 22, 1}), written);
    EXPECT_EQ(Accessor().GetValue(&program, {2, 22, 0}), timbre0);
    EXPECT_EQ(layer->GetBoundControl(0), &knob);
    EXPECT_EQ(layer->GetBoundControl(1), &level);
    EXPECT_EQ(layer->GetBoundControl(2), nullptr);
    // The first removal finds the knob and answers true; the second finds nothing and answers
    // false.
    EXPECT_TRUE(layer->RemoveBoundControl(&knob));
    EXPECT_FALSE(layer->RemoveBoundControl(&knob));
    // After the knob goes, the level control moves from slot 1 to slot 0.
    EXPECT_EQ(layer->GetBoundControl(0), &level) << "the gap closes";
}

TEST_F(EditorBaseTest, SetParameterValueAnswersMinusOneTrueOrFalse)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 2);
    CRecordingLayer* layer = edit->BindMainLayer();
    DeviceParameterId id{};
    // The layer is reached by device id, so the test turns address {0, 35, 0} into its high and
    // low parts.
    ASSERT_TRUE(CQ3917IdConverter::PeekInstance()->ToDeviceId({0, 35, 0}, id));
    const std::int32_t before = layer->GetParameterValue(id.high, id.low);
    // The new value always differs from the one before, so the write can be seen.
    const std::int32_t value = before == 1 ? 2 : 1;

    // Result codes: 1 for written, 0 for an id with no parameter, and -1 for refused once the
    // layer is not editable.
    EXPECT_EQ(layer->SetParameterValue(id.high, id.low, value), 1);
    EXPECT_EQ(Accessor().GetValue(&(*bank)[2], {0, 35, 0}), value);
    EXPECT_EQ(layer->GetParameterValue(id.high, id.low), value);
    EXPECT_EQ(layer->SetParameterValue(0x7F, 0x7F, 1), 0) << "an id without a parameter";
    EXPECT_EQ(layer->GetParameterValue(0x7F, 0x7F), 0);
    layer->SetEditable(false);
    // Writing back the old value while not editable answers -1, and the program keeps the new
    // value.
    EXPECT_EQ(layer->SetParameterValue(id.high, id.low, before), -1);
    EXPECT_EQ(Accessor().GetValue(&(*bank)[2], {0, 35, 0}), value) << "refused";
}

TEST_F(EditorBaseTest, TransmitShownProgramSendsOnlyWhenConnectedAndActivatesTheWindowWhateverComesOfIt)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 6);
    CRecordingLayer* layer = edit->BindMainLayer();
    (*bank)[6].GetRegion().image[30] = 44;

    Log().clear();
    // While not connected the send fails early: no target is stored, nothing is logged (not even
    // the activation) and the device gets nothing.
    EXPECT_FALSE(layer->TransmitShownProgram());
    EXPECT_EQ(shell->host.target.program, nullptr) << "nothing stored while not connected";
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_THAT(shell->device->Received(), IsEmpty());

    shell->Connect();
    // Once connected, the device's current program takes the record's image and the host's target
    // is record 6 with program number 6.
    EXPECT_TRUE(layer->TransmitShownProgram());
    EXPECT_THAT(Log(), ElementsAre("edit:Activate"));
    EXPECT_EQ(shell->device->CurrentProgram()[30], 44);
    EXPECT_EQ(shell->host.target.program, &(*bank)[6]);
    EXPECT_EQ(shell->host.target.programNumber, 6);

    // The device refuses: reported, and the window is active again all the same.
    shell->device->SetFault(DeviceSimulator::Fault::WriteErrorReply);
    Log().clear();
    EXPECT_FALSE(layer->TransmitShownProgram());
    EXPECT_THAT(Log(), ElementsAre("edit:Activate"));
    EXPECT_FALSE(shell->host.boxes.empty()) << "a failure of an asked-for send is reported";
}

TEST_F(EditorBaseTest, TransmitToCurrentStoresTheProgramBeforeSendingAndReportsAFailure)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 8);
    // A plain CBaseLayer, not the recording one, so nothing of the layer itself is logged.
    CBaseLayer layer;
    ASSERT_TRUE(layer.Create(0, 0, 50, 50, edit.get()));
    // The device is not connected, but the target program and its owner (document 5) are stored
    // before the attempt, and the failure gives one message box.
    layer.TransmitToCurrent();
    EXPECT_EQ(shell->host.target.program, &(*bank)[8]);
    EXPECT_EQ(shell->host.target.owner, 5);
    EXPECT_EQ(shell->host.boxes.size(), 1u) << "not connected, said to the user";
    layer.Destroy();
}

TEST_F(EditorBaseTest, ReceiveFromCurrentFillsTheProgramThenPostsTheChangeAndTheReceipt)
{
    // Keeps event, p1, p2 and p3 of each message, so the order of the two posts can be checked.
    struct Listener : CWindowManagerListener
    {
        void OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR,
                                    CWindowManagerListener*) override
        {
            received.push_back({event, p1, p2, p3});
        }
        std::vector<std::vector<LONG_PTR>> received;
    } listener;
    ASSERT_TRUE(shell->windowManager.AddListener(&listener));
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 9);
    CBaseLayer layer;
    ASSERT_TRUE(layer.Create(0, 0, 50, 50, edit.get()));
    shell->Connect();
    // Marker 77 at offset 40 of the device's program shows the received image landing in record 9.
    DeviceSimulator::ProgramImage image = shell->device->CurrentProgram();
    image[40] = 77;
    shell->device->SetCurrentProgram(image);
    layer.ReceiveFromCurrent();
    // The events are posted, so they reach the listener only once the queue is pumped.
    Pump();
    EXPECT_EQ((*bank)[9].GetData()[40], 77);
    // First the data change, for program 9 with 32768 and document 5 as in a whole-program
    // PostDataChanged, then the receipt for program 9.
    EXPECT_THAT(listener.received, ElementsAre(std::vector<LONG_PTR>{kEventProgramDataChanged, 9, 32768, 5},
                                               std::vector<LONG_PTR>{kEventProgramReceived, 9, -1, 0}));
    EXPECT_EQ(shell->host.target.program, &(*bank)[9]);
    shell->windowManager.RemoveListener(&listener);
    layer.Destroy();
}

TEST_F(EditorBaseTest, TheLayerKnowsWhenOneOfItsControlsHoldsTheMouseAndTakesTheKeysBackAfterAGesture)
{
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 0);
    CRecordingLayer* layer = edit->BindMainLayer();
    CRecordingLayer other("other");
    CTestControl knob(*layer, {10, 10, 40, 40}, {{2, 10, 0}, 0, 0});
    EXPECT_FALSE(layer->IsCapturingControl());
    // The knob's capture counts for the layer and, through it, for the window.
    CHfcMouse::GetInstance()->SetCapture(&knob, nullptr);
    EXPECT_TRUE(layer->IsCapturingControl());
    EXPECT_TRUE(edit->IsLayerCapturing());
    // The layer capturing the mouse itself does not count as a control of it capturing.
    CHfcMouse::GetInstance()->SetCapture(&other, nullptr);
    EXPECT_FALSE(layer->IsCapturingControl()) << "the layer itself is not one of its controls";
    CHfcMouse::GetInstance()->ReleaseCapture();

    // Focus is cleared first, so focus on the layer afterwards can only come from
    // OnControlEditEnd.
    CHfcKey::GetInstance()->ClearFocus();
    layer->OnControlEditEnd(&knob);
    EXPECT_EQ(CHfcKey::GetInstance()->GetFocus(), static_cast<CHfcKeyListener*>(layer));
}

TEST_F(EditorBaseTest, ADragOverTheLayerIsRememberedWithoutAnEffectOfItsOwn)
{
    // No library is needed: the drag tests use only the window and its layer.
    CRecordingWindow window("window");
    CRecordingLayer* layer = window.BindMainLayer();
    int effect = 0;
    // Each drag call answers false and never writes the effect, which stays 0 throughout; only the
    // hover flag changes, set on enter and cleared on drop.
    EXPECT_FALSE(layer->OnHfcDragEnter(nullptr, nullptr, 5, 6, 0, &effect));
    EXPECT_TRUE(layer->IsDragHover());
    EXPECT_FALSE(layer->OnHfcDragOver(nullptr, nullptr, 7, 8, 0, &effect));
    EXPECT_FALSE(layer->OnHfcDrop(nullptr, nullptr, 7, 8, 0, &effect));
    EXPECT_FALSE(layer->IsDragHover());
    EXPECT_EQ(effect, 0);
}

TEST_F(EditorBaseTest, PostDataChangedBroadcastsEventSevenWithTheLayerAsSender)
{
    struct Listener : CWindowManagerListener
    {
        void OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR p3, LONG_PTR p4,
                                    CWindowManagerListener* from) override
        {
            received.push_back({event, p1, p2, p3, p4});
            sender = from;
        }
        std::vector<std::vector<LONG_PTR>> received;
        CWindowManagerListener* sender = nullptr;
    } listener;
    ASSERT_TRUE(shell->windowManager.AddListener(&listener));
    SetUpLibrary();
    auto edit = MakeEditWindow("edit", 4);
    CRecordingLayer* layer = edit->BindMainLayer();
    // true posts 32768 as the second value and false posts -1; both carry program 4, document 5
    // and -1.
    layer->PostDataChanged(true);
    layer->PostDataChanged(false);
    Pump();
    EXPECT_THAT(listener.received,
                ElementsAre(std::vector<LONG_PTR>{7, 4, 32768, 5, -1}, std::vector<LONG_PTR>{7, 4, -1, 5, -1}));
    // The sender passed to the listener is the layer itself.
    EXPECT_EQ(listener.sender, static_cast<CWindowManagerListener*>(layer));
    shell->windowManager.RemoveListener(&listener);
}

}  // namespace
}  // namespace editor_test
