/*
 * Builds a library whose program is switched to layered and a connected device simulator, then
 * opens a timbre edit window on that program and gives tests access to its controls, the program's
 * values, what the device received and the window manager's events. Open records how many device
 * messages and events came with activation, so TakeHeard and TakeEvents return only what later
 * steps caused. Set writes through the accessor and then refreshes every control, so tests see the
 * page follow the program. TearDown removes the listener and destroys the window before the base
 * teardown.
 */
#include "timbre_edit_fixture.h"

#include "framework/ui/HfcKnobMode.h"
#include "framework/ui/HfcMouse.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"
#include "model/WindowEvents.h"

#include <platform/testing.h>

namespace editor_test {

namespace input = platform::testing;

void TimbreEditTest::SetUp()
{
    EditorBaseTest::SetUp();
    SetUpLibrary();
    // Layered, so that timbre 2 can be edited too.
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[kProgram], {0, 35, 0}, 1);
    shell->Connect();
    HfcSetKnobMode(kHfcKnobModeVertical);
    // The recorder collects window-manager events for TakeEvents; it is removed first in TearDown.
    ASSERT_TRUE(shell->windowManager.AddListener(&m_recorder));
}

void TimbreEditTest::TearDown()
{
    shell->windowManager.RemoveListener(&m_recorder);
    // Leftover popup answers and shown menus are cleared, so they cannot reach the next test.
    input::QueuePopupMenuAnswers({});
    input::TakeShownPopupMenus();
    // Destroyed only if it still has a handle, because some tests destroy it themselves.
    if (window != nullptr && window->GetHandle() != nullptr)
        window->Destroy();
    Pump();
    // The object is released only after pumping, once the messages from its destruction have been
    // handled.
    window.reset();
    EditorBaseTest::TearDown();
}

EditWindowContext TimbreEditTest::Context()
{
    EditWindowContext context;
    // The edit window is placed under the library window's document and owner and bound to the
    // program bank item.
    context.documentId = libraryWindow->GetDocumentId();
    context.owner = libraryWindow.get();
    context.dataContainer = library.FindItem(LibraryDataItem::kProgramBank);
    context.documentList = &library;
    context.menuBar = &childBar;
    context.frame = &frame;
    return context;
}

CTimbreEditWindow* TimbreEditTest::Open(int whichTimbre, int x, int y)
{
    timbre = whichTimbre;
    window = std::make_unique<CTimbreEditWindow>();
    EXPECT_TRUE(window->CreateMdiWindow(Context(), x, y, kProgram, whichTimbre));
    window->Show();
    window->Activate();
    Pump();
    // What the activation sent is no part of what the tests take.
    m_heard = shell->device->Received().size();
    TakeEvents();
    return window.get();
}

CHfcControl& TimbreEditTest::Control(int id) const
{
    CHfcControl* control = Page().GetControl(id);
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

CCustomControl& TimbreEditTest::Binding(int id) const
{
    CCustomControl* binding = Page().GetBoundControl(id);
    EXPECT_NE(binding, nullptr) << id;
    return *binding;
}

std::int32_t TimbreEditTest::Value(std::uint32_t group, std::uint32_t index) const
{
    return CQ3917ProgramAccessor::PeekInstance()->GetValue(&(*bank)[kProgram],
                                                           {group, index, static_cast<std::uint32_t>(timbre)});
}

void TimbreEditTest::Set(std::uint32_t group, std::uint32_t index, std::int32_t value)
{
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&(*bank)[kProgram],
                                                    {group, index, static_cast<std::uint32_t>(timbre)}, value);
    Page().UpdateAllControls();
}

void TimbreEditTest::Click(CHfcControl& control, int x, int y)
{
    Press(control, x, y);
    Release(control, x, y);
}

std::vector<DeviceSimulator::Bytes> TimbreEditTest::TakeHeard(std::size_t count)
{
    // Waits for the expected count first; the second, 100 ms wait gives one surplus message time
    // to arrive, so a test would see it.
    shell->device->WaitForReceived(m_heard + count);
    // Time for one more to arrive, which would be one too many.
    shell->device->WaitForReceived(m_heard + count + 1, std::chrono::milliseconds(100));
    const std::vector<DeviceSimulator::Bytes> heard = shell->device->Received();
    // Only messages past the last mark are returned, and the mark moves to the end.
    std::vector<DeviceSimulator::Bytes> fresh(heard.begin() + static_cast<std::ptrdiff_t>(m_heard), heard.end());
    m_heard = heard.size();
    return fresh;
}

std::vector<std::string> TimbreEditTest::TakeEvents()
{
    Pump();
    std::vector<std::string> events;
    events.swap(m_recorder.events);
    return events;
}

void TimbreEditTest::EventRecorder::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2,
                                                           LONG_PTR p3, LONG_PTR p4, CWindowManagerListener*)
{
    // Message-line events are dropped, so hovering does not fill the event list.
    if (event == kEventMessageLine)
        return;
    events.push_back(std::to_string(event) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                     std::to_string(p3) + " " + std::to_string(p4));
}

}  // namespace editor_test
