/*
 * Test doubles and the fixture for edit-layer tests. The layer subclass writes each step into the
 * shared log, then hands the call on to CEditLayerBase, so tests can check the order of steps. The
 * knob, switch and drop area build the word arrays their framework controls are created from, and
 * CTypedControl logs every call the layer makes on it. EditLayerTest sets up OLE, a connected
 * device and a shown window on program 3, in that order, and undoes them in reverse. Its helpers
 * read program 3, wait for device bytes and drain the events a listener recorded.
 */
#include "edit_layer_fixture.h"

#include "control_fixture.h"
#include "framework/ui/HfcDragData.h"
#include "framework/ui/HfcKnobMode.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcOle.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"
#include "support/ParameterChangeBytes.h"

#include <platform/testing.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace editor_test {

namespace input = platform::testing;

namespace {

// Pixels per value step before the ratio is applied; CTestKnob's mapping and its creation words
// both use it.
constexpr int kStepPixels = 7;
// Width and height of the knob, and of each frame of its strip.
constexpr int kKnobSize = 20;

}  // namespace

void CTestEditLayer::ShowParameterMessage(CHfcControl* control)
{
    // Reads the watched address before the base shows the message, so a test can tell whether the
    // value was already written at that step.
    valueAtMessage = CQ3917ProgramAccessor::PeekInstance()->GetValue(GetProgramRecord(), watched);
    Log().push_back("layer:message");
    CEditLayerBase::ShowParameterMessage(control);
}

void CTestEditLayer::PostDataChanged(bool wholeProgram)
{
    // Records whether the host had sent any bytes before the data-change event, which lets tests
    // check that the device hears of a change first.
    Log().push_back(std::string("layer:event 7, sent before it: ") + (shell.host.sent.empty() ? "nothing" : "bytes"));
    CEditLayerBase::PostDataChanged(wholeProgram);
}

bool CTestEditLayer::OnControlHoverBegin(CHfcControl* control)
{
    Log().push_back("layer:hover begin " + std::to_string(control->GetId()));
    // Answers false after logging, so the base gets no handling from the hover.
    return false;
}

bool CTestEditLayer::OnControlHoverEnd(CHfcControl* control)
{
    Log().push_back("layer:hover end " + std::to_string(control->GetId()));
    return false;
}

bool CTestEditLayer::StartBlockDrag(CHfcControl* control, int x, int y)
{
    Log().push_back("layer:start drag " + std::to_string(control->GetId()) + " at " + std::to_string(x) + "," +
                    std::to_string(y));
    return CEditLayerBase::StartBlockDrag(control, x, y);
}

bool CTestEditLayer::PasteBlock(CHfcControl* control, CHfcDragData* data, const CBlockData& block, int mode)
{
    // Taken during the paste, while the drag is still under way.
    sourceDuringDrag = GetDragSource();
    droppedItems.clear();
    for (const SHfcDragItem& item : data->GetItems())
        droppedItems.emplace_back(item.format, std::vector<std::uint8_t>(item.data, item.data + item.size));
    Log().push_back("layer:paste kind " + std::to_string(block.GetKind()) + " mode " + std::to_string(mode) + " on " +
                    std::to_string(control->GetId()));
    // Only kinds the test put in acceptedKinds are taken; any other kind is logged but refused.
    return acceptedKinds.count(block.GetKind()) != 0;
}

void CTestEditLayer::UpdateAllControls()
{
    Log().push_back("layer:update all");
    CEditLayerBase::UpdateAllControls();
}

CTestKnob::CTestKnob(CHfcBmp& strip, int x, int y, int minimum, int maximum, int ratio, std::uint32_t id,
                     std::uint32_t eventCode)
    : m_iMin(minimum), m_iMax(maximum), m_ratio(ratio * 2)
{
    // After position, size and strip, the last two words are the span of positions for the whole
    // range, (max - min) steps, and for one value step; 0 to 127 at ratio 1 gives 1778 and 14.
    const std::vector<HfcWord> words{x,
                                     y,
                                     kKnobSize,
                                     kKnobSize,
                                     HfcBitmapWord(&strip),
                                     0,
                                     0,
                                     0,
                                     1,
                                     0,
                                     0,
                                     (maximum - minimum) * kStepPixels * m_ratio,
                                     kStepPixels * m_ratio};
    EXPECT_TRUE(Create(words.data(), id, eventCode));
}

void CTestKnob::SetValue(int value)
{
    Log().push_back("knob:SetValue " + std::to_string(value));
    // The framework knob holds positions, so the value is turned into one before it is stored.
    CHfcCtrlKnob::SetValue(ValueToPosition(value), true);
}

int CTestKnob::GetValue()
{
    return PositionToValue(CHfcCtrlKnob::GetValue());
}

int CTestKnob::ValueToPosition(int value)
{
    return (value - m_iMin) * kStepPixels * m_ratio;
}

int CTestKnob::PositionToValue(int position)
{
    // Integer division rounds down, so any position from 140 to 153 at 14 pixels per step reads
    // back as 10.
    return m_iMin + position / kStepPixels / m_ratio;
}

void CTestKnob::SetMin(int minimum)
{
    Log().push_back("knob:SetMin " + std::to_string(minimum));
    m_iMin = minimum;
    // m_iMin is updated first, so the new minimum maps to position 0.
    SetMinimum(ValueToPosition(minimum), false);
}

void CTestKnob::SetMax(int maximum)
{
    Log().push_back("knob:SetMax " + std::to_string(maximum));
    m_iMax = maximum;
    // The maximum's position counts from the current minimum.
    SetMaximum(ValueToPosition(maximum), false);
}

void CTestKnob::SetRatio(int ratio)
{
    Log().push_back("knob:SetRatio " + std::to_string(ratio));
    // Doubled as in the constructor; positions already stored are not rescaled.
    m_ratio = ratio * 2;
}

void CTestKnob::SetEnabled(bool enabled)
{
    Log().push_back(std::string("knob:SetEnabled ") + (enabled ? "1" : "0"));
    CCustomControl::SetEnabled(enabled);
}

bool CTestSwitch::Create(std::uint32_t id, std::uint32_t eventCode)
{
    const std::vector<HfcWord> words{m_x, m_y, 0, 0, HfcBitmapWord(&m_strip), 0, 0, 0, 2, 0};
    return CHfcCtrlOldSwitch::Create(words.data(), id, eventCode);
}

void CTestSwitch::SetValue(int value)
{
    Log().push_back("switch " + std::to_string(GetId()) + ":SetValue " + std::to_string(value));
    CHfcCtrlOldSwitch::SetValue(value, true);
}

bool CTestDropArea::Create(const RECT& rect, std::uint32_t kind, std::uint32_t part, std::uint32_t id,
                           std::uint32_t eventCode)
{
    // The rect becomes width and height for words 2 and 3, with the block kind and part in words 4
    // and 5.
    const std::vector<HfcWord> words{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kind,
                                     part,      0};
    return CHfcCtrlDragReceiver::Create(words.data(), id, eventCode);
}

CTypedControl::CTypedControl(int type, const RECT& rect, std::uint32_t id, std::uint32_t eventCode) : m_type(type)
{
    // Built from a rect, not from a word array as the framework controls are.
    FinishCreate(rect, id, eventCode);
}

void CTypedControl::Draw(CHfcDrawContext* context)
{
    CHfcControl::Draw(context);
    // Draws are logged only on request, as they would otherwise fill the log on every repaint.
    if (logDraws)
        Record("Draw");
}

void CTypedControl::OnTimer(int milliseconds)
{
    Record("OnTimer " + std::to_string(milliseconds));
    // Marks the control dirty, as a blinking caret would, so a test can see a timer tick lead to a
    // redraw.
    if (changesOnTick)
        SetDirty(true);
}

void CTypedControl::SetData(const void* data, bool)
{
    // The data must be a NUL-terminated char string.
    text = static_cast<const char*>(data);
    Record("SetData " + text);
}

void CTypedControl::SetValue(int value)
{
    m_iShown = value;
    Record("SetValue " + std::to_string(value));
}

void CTypedControl::SetMin(int minimum)
{
    m_iMin = minimum;
    Record("SetMin " + std::to_string(minimum));
}

void CTypedControl::SetMax(int maximum)
{
    m_iMax = maximum;
    Record("SetMax " + std::to_string(maximum));
}

void CTypedControl::SetRatio(int ratio)
{
    Record("SetRatio " + std::to_string(ratio));
}

void CTypedControl::SetEnabled(bool enabled)
{
    Record(std::string("SetEnabled ") + (enabled ? "1" : "0"));
    CCustomControl::SetEnabled(enabled);
}

void CTypedControl::GetText(char* buffer, int size)
{
    // snprintf truncates to size and ends the buffer with a NUL whenever size is above 0.
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text.c_str());
}

void EditLayerTest::SetUp()
{
    EditorBaseTest::SetUp();
    // Drops reach the window only while drag and drop is up.
    ASSERT_TRUE(HfcOleInitialize());
    SetUpLibrary();
    // Connected before the layer is built, so the layer starts with a live device.
    shell->Connect();
    HfcSetKnobMode(kHfcKnobModeVertical);
    ui_test::FillNumberedStrip(knobStrip, kKnobSize, kKnobSize, 1);
    ui_test::FillNumberedStrip(switchStrip, 16, 10, 4);
    edit = MakeEditWindow("edit", 3);
    ASSERT_TRUE(Open(*edit, 10, 10, 400, 300));
    // The window's own main layer is replaced by the test layer, which is then created over the
    // window's full area.
    layer = static_cast<CTestEditLayer*>(edit->SetMainLayer(std::make_unique<CTestEditLayer>(*shell)));
    ASSERT_TRUE(layer->Create(0, 0, 400, 300, edit.get()));
    layer->Show(false);
    edit->CreateMessageWindowLayer(MessageLayerSetup{});
    ASSERT_TRUE(shell->windowManager.AddListener(&m_recorder));
    // Pending events from the setup are pumped and the log is cleared, so each test starts with an
    // empty log.
    Pump();
    Log().clear();
}

void EditLayerTest::TearDown()
{
    shell->windowManager.RemoveListener(&m_recorder);
    // Popup answers still queued and menus already shown are both cleared, so none of them carries
    // over into the next test.
    input::QueuePopupMenuAnswers({});
    input::TakeShownPopupMenus();
    HfcSetKnobMode(kHfcKnobModeVertical);
    // The system window goes first, taking its drop target with it.
    edit->Destroy();
    Pump();
    edit.reset();
    EditorBaseTest::TearDown();
    EXPECT_TRUE(HfcOleUninitialize());
}

std::int32_t EditLayerTest::Value(const ParameterAddress& address)
{
    // Program 3 is the one the fixture's window was opened on.
    return CQ3917ProgramAccessor::PeekInstance()->GetValue(&(*bank)[3], address);
}

void EditLayerTest::SetValue(const ParameterAddress& address, std::int32_t value)
{
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[3], address, value);
}

std::vector<DeviceSimulator::Bytes> EditLayerTest::ReceivedChanges(std::size_t count)
{
    shell->device->WaitForReceived(count);
    // Time for one more to arrive, which would be one too many.
    shell->device->WaitForReceived(count + 1, std::chrono::milliseconds(100));
    return shell->device->Received();
}

DeviceSimulator::Bytes EditLayerTest::ChangeBytes(std::uint32_t idHigh, std::uint32_t idLow, std::int32_t value)
{
    return ParameterChangeBytes(idHigh, idLow, value);
}

std::vector<std::string> EditLayerTest::TakeEvents()
{
    // Pumps first, so posted events reach the recorder before it is drained; the swap leaves its
    // list empty.
    Pump();
    std::vector<std::string> events;
    events.swap(m_recorder.events);
    return events;
}

int EditLayerTest::TakeMessageLineEvents()
{
    Pump();
    // Returns the count and resets it to 0.
    return std::exchange(m_recorder.messageLineWakes, 0);
}

void EditLayerTest::EventRecorder::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2,
                                                          LONG_PTR p3, LONG_PTR p4, CWindowManagerListener*)
{
    // Message-line events are only counted, so they never show up in the recorded event lists.
    if (event == kEventMessageLine) {
        ++messageLineWakes;
        return;
    }
    events.push_back(std::to_string(event) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                     std::to_string(p3) + " " + std::to_string(p4));
}

}  // namespace editor_test
