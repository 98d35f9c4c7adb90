/*
 * Provides the doubles and the fixture that the program edit window tests share. CPartWindowDouble
 * stands in for each part window: it appends every Show, Activate and close to the shared Log and
 * tells its opener to forget it. RecordingEditFactory notes each creation request, builds the
 * double and keeps ownership of it. CTitleCountingWindow counts title sets, and COwnerWindow
 * records which window it was told to forget. SetUp builds a library whose program is named "Lead"
 * and an owner with document id 5, then installs the accessor and factory; TearDown undoes this in
 * reverse. OpenWindow empties the log and the recorded events, so tests see only what follows
 * activation.
 */
#include "program_edit_fixture.h"

#include "framework/ui/HfcKnobMode.h"
#include "framework/ui/HfcOle.h"
#include "model/LibraryData.h"
#include "model/Program.h"
#include "model/Q3917ProgramAccessor.h"

#include <platform/testing.h>

#include <chrono>

namespace editor_test {

// Logs "<name>:Show" before the base call, so the log keeps the order in which the edit window
// shows and activates its parts.
bool CPartWindowDouble::Show()
{
    Log().push_back(name + ":Show");
    return CBaseWindow::Show();
}

bool CPartWindowDouble::Activate()
{
    Log().push_back(name + ":Activate");
    return CBaseWindow::Activate();
}

// Logs "<name>:close" and detaches from the opener before asking the base; this is how a part that
// closes by itself empties its slot in the edit window.
bool CPartWindowDouble::CanClose()
{
    Log().push_back(name + ":close");
    if (opener != nullptr)
        opener->ForgetDependentWindow(this);
    return CBaseWindow::CanClose();
}

std::string RecordingEditFactory::NameOf(Kind kind, int timbre)
{
    // kind indexes this table directly, so it must be one of the six kinds in this order;
    // NameOf(kTimbreEq, 1) gives "eq" plus " 2", that is "eq 2".
    const char* names[] = {"program", "synth", "eq", "arpeggiator", "vocoder", "master effect"};
    std::string name = names[kind];
    // Timbres are zero-based and shown one-based; -1, used for parts without a timbre, adds no
    // suffix, giving for example "arpeggiator".
    if (timbre >= 0)
        name.append(" ").append(std::to_string(timbre + 1));
    return name;
}

CBaseWindow* RecordingEditFactory::CreateEditWindow(Kind kind, const EditWindowContext& context, int x, int y,
                                                    int program, int timbre)
{
    // The request is recorded before creation, so calls also lists requests whose window then
    // failed to create.
    calls.push_back({kind, context, x, y, program, timbre});
    auto part = std::make_unique<CPartWindowDouble>(NameOf(kind, timbre));
    // The part reports its own close to this opener; OpenWindow sets it to the edit window under
    // test.
    part->opener = opener;
    // Each double is a 200 by 100 captioned window in the context's menu bar and frame; on failure
    // null is returned and the unique_ptr destroys the double.
    if (!part->Create(part->name.c_str(), x, y, 200, 100, CHfcWindow::kCaption, context.menuBar, context.frame))
        return nullptr;
    // The factory keeps ownership; the raw pointer it returns stays valid until TearDown clears
    // windows.
    windows.push_back(std::move(part));
    return windows.back().get();
}

LRESULT CTitleCountingWindow::Win32SetText(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counted on every title set, so tests can compare the count before and after a broadcast.
    ++titlesSet;
    return CProgramEditWindow::Win32SetText(message, wParam, lParam);
}

void COwnerWindow::ForgetDependentWindow(CBaseWindow* window)
{
    Record("ForgetDependentWindow");
    // Only the last window is kept; tests compare it with the edit window.
    forgotten = window;
}

void ProgramEditTest::SetUp()
{
    EditorBaseTest::SetUp();
    // OLE is set up before any window exists and is torn down last in TearDown, where its result
    // is checked.
    ASSERT_TRUE(HfcOleInitialize());
    library.AddItem(LibraryDataItem::kProgramBank);
    library.AddItem(LibraryDataItem::kGlobal);
    bank = library.GetProgramBank();
    // Every program starts from initial data, so a test only differs by what it sets itself.
    for (CProgram& program : *bank)
        program.Initialize();
    SetProgramRecordName(Program(), "Lead");
    owner = std::make_unique<COwnerWindow>("library");
    owner->SetKind(CBaseWindow::kLibraryWindow);
    // Document id 5 matches Context and the broadcasts the tests post with 5 as the library.
    owner->SetDocumentId(5);
    owner->SetDocumentList(&library);
    blocks = std::make_unique<CBlockAccessor>();
    // The singleton points at the fixture's accessor; TearDown clears it before resetting the
    // object.
    CBlockAccessor::SetInstance(blocks.get());
    SetEditWindowFactory(&factory);
    shell->Connect();
    ASSERT_TRUE(shell->windowManager.AddListener(&m_recorder));
}

void ProgramEditTest::TearDown()
{
    // The listener is removed first, so events raised while windows are taken down do not reach
    // the recorder.
    shell->windowManager.RemoveListener(&m_recorder);
    platform::testing::DiscardDragScripts();
    for (auto& part : factory.windows)
        if (part->GetHandle() != nullptr)
            part->Destroy();
    if (window != nullptr && window->GetHandle() != nullptr)
        window->Destroy();
    // Pumping before the objects are freed lets the destruction messages reach windows that still
    // exist.
    Pump();
    window.reset();
    factory.windows.clear();
    SetEditWindowFactory(nullptr);
    CBlockAccessor::SetInstance(nullptr);
    blocks.reset();
    owner.reset();
    EditorBaseTest::TearDown();
    EXPECT_TRUE(HfcOleUninitialize());
}

EditWindowContext ProgramEditTest::Context()
{
    // The fields are the document id, owner, program-bank item, library, child menu bar and frame;
    // the factory tests compare each one.
    return {5, owner.get(), library.FindItem(LibraryDataItem::kProgramBank), &library, &childBar, &frame};
}

CTitleCountingWindow& ProgramEditTest::OpenWindow()
{
    window = std::make_unique<CTitleCountingWindow>();
    EXPECT_TRUE(window->CreateMdiWindow(Context(), kX, kY, kProgram));
    // Set only after creation, so parts made afterwards report their closing to this window.
    factory.opener = window.get();
    window->Show();
    window->Activate();
    Pump();
    // Opening logs and broadcasts by itself; clearing here leaves only what the test does next.
    Log().clear();
    m_recorder.events.clear();
    return *window;
}

CHfcControl& ProgramEditTest::Control(int id)
{
    CHfcControl* control = Page().GetControl(id);
    // The id is streamed into the failure message, so a missing control names itself.
    EXPECT_NE(control, nullptr) << id;
    return *control;
}

CCustomControl& ProgramEditTest::Binding(int id)
{
    CCustomControl* binding = Page().GetBoundControl(id);
    EXPECT_NE(binding, nullptr) << id;
    return *binding;
}

std::int32_t ProgramEditTest::Value(std::uint32_t group, std::uint32_t index, std::uint32_t timbre)
{
    // Reads through the accessor singleton at group, index and timbre of the fixture's program.
    return CQ3917ProgramAccessor::PeekInstance()->GetValue(&Program(), ParameterAddress{group, index, timbre});
}

void ProgramEditTest::SetValue(std::uint32_t group, std::uint32_t index, std::int32_t value, std::uint32_t timbre)
{
    CQ3917ProgramAccessor::PeekInstance()->SetValue(&Program(), ParameterAddress{group, index, timbre}, value);
}

std::vector<std::string> ProgramEditTest::TakeEvents()
{
    // Posted messages reach the recorder only once pumped; the swap then leaves the recorder empty
    // for the next call.
    Pump();
    std::vector<std::string> events;
    events.swap(m_recorder.events);
    return events;
}

std::vector<std::vector<std::uint8_t>> ProgramEditTest::Received(std::size_t count)
{
    shell->device->WaitForReceived(count);
    // After the expected count, a further short wait lets a surplus message arrive, so the
    // returned list shows it too.
    shell->device->WaitForReceived(count + 1, std::chrono::milliseconds(100));
    return shell->device->Received();
}

int ProgramEditTest::CurrentProgramDumps()
{
    int dumps = 0;
    for (const auto& message : shell->device->Received())
        dumps += message.size() > 7 && message[6] == 0x40;
    return dumps;
}

void ProgramEditTest::EventRecorder::OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2,
                                                            LONG_PTR p3, LONG_PTR p4, CWindowManagerListener*)
{
    // Each event becomes decimal fields joined by single spaces; for example event 3 with 4, -1,
    // 5, -1 gives "3 4 -1 5 -1".
    events.push_back(std::to_string(event) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                     std::to_string(p3) + " " + std::to_string(p4));
}

}  // namespace editor_test
