/*
 * Builds, for each test, an editor on the headless platform and takes it down again in reverse.
 * SetUp gets the mouse, key and resource singletons, makes the data model instances, installs a
 * FakeEditorShell and creates the MDI frame. TearDown drops the library window and frame before
 * the shell and singletons. The recording layers, windows and value displays write "name:what"
 * lines into the one shared log before handing on to their base classes. The input helpers turn
 * control points into screen points, drive the virtual mouse and keys, and pump, so effects have
 * landed when the test checks.
 */
#include "editor_base_fixture.h"

#include "app/ControlBinding.h"
#include "app/SkinTable.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcKey.h"
#include "framework/ui/HfcMouse.h"
#include "framework/ui/HfcOffscreenContext.h"
#include "framework/ui/HfcWindowLayer.h"
#include "model/DataModelInstances.h"

#include <platform/midi.h>
#include <platform/testing.h>

#include "support/CropPng.h"

#include <algorithm>

namespace editor_test {

std::vector<std::string>& Log()
{
    // A function-local static, made on first use and shared by every recorder. Only TearDown,
    // SetUp and the tests clear it.
    static std::vector<std::string> log;
    return log;
}

FakeEditorShell::FakeEditorShell()
{
    // Virtual MIDI is chosen before the MIDI object and the manager are created, so both run on
    // it. The device simulator exists before the manager, so Connect can open its ports.
    platform::testing::UseVirtualMidi();
    device = std::make_unique<DeviceSimulator>();
    EXPECT_TRUE(midi.Create("test"));
    midiManager = std::make_unique<CMidiManager>(&midi, &host);
    EXPECT_TRUE(midiManager->Create());
    EXPECT_TRUE(timer.Start());
}

FakeEditorShell::~FakeEditorShell()
{
    // MIDI is closed before the manager and the device go, the reverse of construction.
    EXPECT_TRUE(midi.Destroy());
    midiManager.reset();
    device.reset();
    platform::testing::UseVirtualMidi();
}

CEfSemaphore& FakeEditorShell::GetDrawingSemaphore()
{
    // Each request is recorded, so tests can check the order in which the two semaphores were
    // taken.
    semaphoreOrder.push_back("Semaphore");
    return drawing;
}

CEfSemaphore& FakeEditorShell::GetValueLayerSemaphore()
{
    semaphoreOrder.push_back("ValueLayerSemaphore");
    return valueLayer;
}

void FakeEditorShell::RemoveChildWindow(CBaseWindow* window)
{
    // Erase-remove drops every entry for the window; a window never added changes nothing.
    children.erase(std::remove(children.begin(), children.end(), window), children.end());
}

void FakeEditorShell::Connect()
{
    // An ASSERT failure here ends only Connect, not the calling test.
    ASSERT_TRUE(midiManager->OpenInPort(static_cast<int>(device->InPort())));
    ASSERT_TRUE(midiManager->OpenOutPort(static_cast<int>(device->OutPort())));
    ASSERT_TRUE(midiManager->IsReady());
}

CRecordingLayer::CRecordingLayer(std::string name, int dataKind) : name(std::move(name))
{
    SetDataKind(dataKind);
}

bool CRecordingLayer::Close(bool flag)
{
    // Records whether the message layer is already gone and whether the window is still its
    // parent's dependent. The base Close then runs. A layer with no window counts as message gone
    // and not a dependent.
    auto* window = GetWindow();
    const bool messageGone = window == nullptr || window->GetMessageLayer() == nullptr;
    Record(std::string("Close, message line gone: ") + (messageGone ? "yes" : "no") + ", still a dependent: " +
           (window != nullptr && window->GetParentWindow() != nullptr &&
                    std::count(window->GetParentWindow()->GetDependentWindows().begin(),
                               window->GetParentWindow()->GetDependentWindows().end(), window) != 0
                ? "yes"
                : "no"));
    return CBaseLayer::Close(flag);
}

void CRecordingLayer::OnTimerTick()
{
    // With a message layer present, the tick's line also carries the layer's remaining
    // milliseconds.
    const CMessageWindowLayer* message = GetWindow() != nullptr ? GetWindow()->GetMessageLayer() : nullptr;
    Record("OnTimerTick" +
           (message != nullptr ? ", message remaining " + std::to_string(message->GetRemainingMs()) : ""));
}

void CRecordingLayer::NotifyProgramChanged(int a, int b, int c)
{
    Record("NotifyProgramChanged " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

bool CRecordingLayer::OnHfcMouseLButtonDown(CHfcMouse*, int x, int y, int)
{
    Record("LButtonDown " + std::to_string(x) + "," + std::to_string(y));
    // Reports the press as handled.
    return true;
}

bool CRecordingValueDisplay::Close(bool flag)
{
    Log().push_back(name + ":Close");
    return CValueDisplayLayer::Close(flag);
}

bool CRecordingValueDisplay::Show(bool now)
{
    // "Attached" means the owner is a CBaseWindow whose parent has any dependents at all, not
    // necessarily this window.
    auto* window = dynamic_cast<CBaseWindow*>(GetOwner());
    const bool attached = window != nullptr && window->GetParentWindow() != nullptr &&
                          !window->GetParentWindow()->GetDependentWindows().empty();
    Log().push_back(name + ":Show, attached to parent: " + (attached ? "yes" : "no"));
    return CValueDisplayLayer::Show(now);
}

bool CRecordingValueDisplay::Hide(bool now)
{
    Log().push_back(name + ":Hide");
    return CValueDisplayLayer::Hide(now);
}

void CRecordingWindow::SetModified(bool modified)
{
    Record("SetModified " + std::to_string(modified));
    // The base runs before onModified, so the callback sees the new state.
    CBaseWindow::SetModified(modified);
    if (onModified)
        onModified();
}

bool CRecordingWindow::IsModified()
{
    Record("IsModified");
    // A window with no owner answers from its own modified field, which is true unless a test
    // changes it.
    return GetOwnerWindow() != nullptr ? CBaseWindow::IsModified() : modified;
}

void CRecordingWindow::OnFileSave()
{
    Record("OnFileSave");
    CBaseWindow::OnFileSave();
}

void CRecordingWindow::OnFileSaveAs()
{
    Record("OnFileSaveAs");
    CBaseWindow::OnFileSaveAs();
}

void CRecordingWindow::OnReceiveAllData()
{
    Record("OnReceiveAllData");
    CBaseWindow::OnReceiveAllData();
}

void CRecordingWindow::OnWriteAllData()
{
    Record("OnWriteAllData");
    CBaseWindow::OnWriteAllData();
}

void CRecordingWindow::CloseDependentWindows()
{
    // Only records, and does not call the base.
    Record("CloseDependentWindows");
}

bool CRecordingWindow::CanClose()
{
    Record("CanClose");
    // When canClose is false, the base CanClose is never asked.
    return canClose && CBaseWindow::CanClose();
}

bool CRecordingWindow::Activate()
{
    Record("Activate");
    return CBaseWindow::Activate();
}

int CRecordingWindow::GetClassNumber()
{
    Record("GetClassNumber");
    return CBaseWindow::GetClassNumber();
}

bool CRecordingWindow::CreateRootLayer()
{
    if (!CBaseWindow::CreateRootLayer())
        return false;
    // Without buildLayers only the base root layer is made. Otherwise a main layer fills the
    // client area and is shown, kValueDisplays value displays are attached to it, and the message
    // line follows; a failed step returns false.
    if (!buildLayers)
        return true;
    RECT client{};
    GetClientRect(client);
    auto* main = static_cast<CRecordingLayer*>(SetMainLayer(std::make_unique<CRecordingLayer>(name + " main")));
    if (!main->Create(0, 0, client.right, client.bottom, this))
        return false;
    main->Show(false);
    for (int i = 0; i < kValueDisplays; ++i) {
        auto* display = static_cast<CRecordingValueDisplay*>(
            SetValueDisplayLayer(i, std::make_unique<CRecordingValueDisplay>(name + " values " + std::to_string(i))));
        if (!display->Attach(main, this))
            return false;
    }
    CreateMessageWindowLayer(messageSetup);
    return true;
}

CRecordingLayer* CRecordingWindow::BindMainLayer(int x, int y, int width, int height)
{
    auto* layer = static_cast<CRecordingLayer*>(SetMainLayer(std::make_unique<CRecordingLayer>(name + " main")));
    // An EXPECT, so a failed Create is reported but the layer is still returned.
    EXPECT_TRUE(layer->Create(x, y, width, height, this));
    return layer;
}

CRecordingValueDisplay* CRecordingWindow::AddValueDisplay(int index)
{
    auto* display = static_cast<CRecordingValueDisplay*>(SetValueDisplayLayer(
        index, std::make_unique<CRecordingValueDisplay>(name + " values " + std::to_string(index))));
    EXPECT_TRUE(display->Attach(GetMainLayer(), this));
    return display;
}

CTestControl::CTestControl(CBaseLayer& layer, const RECT& rect, const ParameterReference& parameter)
{
    // The id is the layer's bound-control count before attaching, so the first control gets 0, the
    // next 1, and so on.
    FinishCreate(rect, static_cast<std::uint32_t>(layer.GetBoundControlCount()), 0);
    AttachBoundControl(layer, *this, parameter);
}

void EditorBaseTest::SetUp()
{
    // A fatal failure in SetUp stops SetUp, and gtest then skips the test body.
    ASSERT_TRUE(CHfcMouse::Acquire());
    ASSERT_TRUE(CHfcKey::Acquire());
    ASSERT_NE(CResourceManager::Acquire(), nullptr);
    CreateDataModelInstances();
    shell = std::make_unique<FakeEditorShell>();
    SetEditorShell(shell.get());
    ASSERT_TRUE(frameBar.LoadFromName(nullptr, "MdiFrameBar"));
    ASSERT_TRUE(childBar.LoadFromName(nullptr, "MdiChildBar"));
    ASSERT_TRUE(frame.Create("Frame", 20, 20, 800, 600, 0, &frameBar));
    ASSERT_TRUE(frame.SetClientSize(1000, 700));
    // Frame creation is pumped and its log lines are cleared, so tests see only their own.
    Pump();
    Log().clear();
}

void EditorBaseTest::TearDown()
{
    // Capture is released first, so no mouse state outlives the windows destroyed next.
    ReleaseCapture();
    if (CHfcMouse* mouse = CHfcMouse::GetInstance())
        mouse->CancelCapture();
    libraryWindow.reset();
    frame.Destroy();
    Pump();
    MSG quit{};
    // Removes any WM_QUIT left queued, so it does not reach the next test.
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    SetEditorShell(nullptr);
    shell.reset();
    ReleaseDataModelInstances();
    CResourceManager::Release();
    CHfcKey::Release();
    CHfcMouse::Release();
    Log().clear();
}

void EditorBaseTest::SetUpLibrary()
{
    library.AddItem(LibraryDataItem::kProgramBank);
    library.AddItem(LibraryDataItem::kGlobal);
    bank = library.GetProgramBank();
    libraryWindow = std::make_unique<CRecordingWindow>("library");
    libraryWindow->SetKind(CBaseWindow::kLibraryWindow);
    // Document id 5 is the id that program events must carry to reach this library's windows.
    libraryWindow->SetDocumentId(5);
    libraryWindow->SetDocumentList(&library);
    libraryWindow->SetDataContainer(library.FindItem(LibraryDataItem::kProgramBank));
}

std::unique_ptr<CRecordingWindow> EditorBaseTest::MakeEditWindow(const std::string& name, int programIndex)
{
    // Needs SetUpLibrary first, since it reads libraryWindow. The window is owned by the library
    // window and shares its document id, list and bank.
    auto window = std::make_unique<CRecordingWindow>(name);
    window->SetKind(CBaseWindow::kProgramEditWindow);
    window->dataKind = CBaseLayer::kProgramEditKind;
    window->SetOwnerWindow(libraryWindow.get());
    window->SetDocumentId(libraryWindow->GetDocumentId());
    window->SetDocumentList(&library);
    window->SetDataContainer(library.FindItem(LibraryDataItem::kProgramBank));
    window->SetProgramIndex(programIndex);
    return window;
}

bool EditorBaseTest::Open(CRecordingWindow& window, int x, int y, int width, int height)
{
    // If Create fails, Show is skipped; the queue is pumped either way.
    const bool made =
        window.Create(window.name.c_str(), x, y, width, height, CHfcWindow::kCaption, &childBar, &frame) &&
        window.Show();
    Pump();
    return made;
}

void EditorBaseTest::Pump()
{
    platform::testing::PumpMessages();
}

namespace {

POINT ScreenPoint(CHfcControl& control, int x, int y)
{
    POINT point{x, y};
    control.ControlToScreen(point);
    return point;
}

}  // namespace

void EditorBaseTest::Press(CHfcControl& control, int x, int y)
{
    // The virtual clock moves 1000 ms before each press, so presses made one after another are a
    // second apart.
    platform::testing::AdvanceClock(1000);
    const POINT at = ScreenPoint(control, x, y);
    platform::testing::PressMouse(platform::testing::MouseButton::Left, at.x, at.y);
    Pump();
}

void EditorBaseTest::MoveTo(CHfcControl& control, int x, int y)
{
    const POINT at = ScreenPoint(control, x, y);
    platform::testing::MoveMouse(at.x, at.y);
    Pump();
}

void EditorBaseTest::Release(CHfcControl& control, int x, int y)
{
    const POINT at = ScreenPoint(control, x, y);
    platform::testing::ReleaseMouse(platform::testing::MouseButton::Left, at.x, at.y);
    Pump();
}

void EditorBaseTest::PressIntoPopup(CHfcControl& control, int x, int y, const std::vector<UINT>& keys)
{
    platform::testing::AdvanceClock(1000);
    // Press, release and keys are all queued before the single Pump, so the popup's own loop takes
    // them in order.
    const POINT at = ScreenPoint(control, x, y);
    platform::testing::PressMouse(platform::testing::MouseButton::Left, at.x, at.y);
    platform::testing::ReleaseMouse(platform::testing::MouseButton::Left, at.x, at.y);
    for (UINT key : keys)
        platform::testing::TypeKey(key);
    Pump();
}

COLORREF EditorBaseTest::ShownAt(CHfcControl& control, int x, int y)
{
    CHfcWindow* window = control.GetLayer() != nullptr ? control.GetLayer()->GetOwner() : nullptr;
    // With no layer or owning window there is nothing to read, and 0 is returned.
    if (window == nullptr)
        return 0;
    POINT at = ScreenPoint(control, x, y);
    ScreenToClient(window->GetHandle(), &at);
    return platform::testing::PixelAt(window->GetHandle(), at.x, at.y);
}

std::uint32_t EditorBaseTest::Pixel(CHfcWindowLayer& layer, int x, int y)
{
    CHfcBmp* bitmap = layer.GetContext()->GetBitmap();
    const BYTE* bits = bitmap->LockBits();
    // Rows are stride bytes apart and pixels 4 bytes, stored B, G, R, A. So bytes 10, 20, 30, 255
    // give 0xFF1E140A.
    const BYTE* p = bits + static_cast<std::ptrdiff_t>(y) * bitmap->GetStride() + x * 4;
    const std::uint32_t pixel =
        (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
    bitmap->UnlockBits();
    return pixel;
}

void EditorBaseTest::SaveCrop(CHfcWindowLayer& layer, const RECT& rect, const std::string& name)
{
    // The path is relative to the working directory.
    const std::string path = "editor_base_crops/" + name + ".png";
    // Pixel is called for each crop pixel, so the bitmap is locked and unlocked once per pixel.
    EXPECT_TRUE(WriteCropPng(path, rect.right - rect.left, rect.bottom - rect.top, 4, [&](int x, int y) {
        return Pixel(layer, rect.left + x, rect.top + y);
    })) << path;
}

}  // namespace editor_test
