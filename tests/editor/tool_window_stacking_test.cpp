// The Log, the MIDI monitor and a library window overlapping in the main
// window: whichever the user opens, picks or clicks last comes above, the
// Log's wish to stay on top notwithstanding.
#include "library_window_fixture.h"
#include "tool_window_fixture.h"

#include "app/AppMain.h"
#include "app/SemaphoreHold.h"

#include <platform/display.h>
#include <platform/testing.h>

#include <functional>
#include <vector>

namespace editor_test {
namespace {

class ToolWindowStackingTest : public ToolWindowTest
{
protected:
    void SetUp() override
    {
        ToolWindowTest::SetUp();
        services.engine = &shell->engine;
        SetLibraryWindowServices(&services);
    }
    void TearDown() override
    {
        if (library)
            library->Destroy();
        Pump();
        library.reset();
        SetLibraryWindowServices(nullptr);
        ToolWindowTest::TearDown();
    }

    // The library window at the top left, holding a new data set.
    CLibraryWindow& OpenLibrary()
    {
        library = std::make_unique<CLibraryWindow>();
        EXPECT_TRUE(library->CreateMdiWindow("Untitled", 0, 0, &childBar, &frame));
        EXPECT_TRUE(library->NewAllData());
        ShowWindow(library.get());
        return *library;
    }
    // Where the application opens a tool window by default.
    ToolWindowSetup DefaultPlace()
    {
        RECT client{};
        frame.GetClientRect(client);
        return At(client.right - CAppMain::kToolWindowWidth, 0);
    }
    // The screen point of a point of the window's inside.
    static POINT OnScreen(CBaseWindow& window, int x, int y)
    {
        POINT point{x, y};
        ClientToScreen(window.GetHandle(), &point);
        return point;
    }
    // Which of the windows the screen shows at the point; null for none.
    static CBaseWindow* ShownAt(POINT point, const std::vector<CBaseWindow*>& windows)
    {
        const HWND hit = WindowFromPoint(point);
        for (CBaseWindow* window : windows)
            if (hit == window->GetHandle() || IsChild(window->GetHandle(), hit))
                return window;
        return nullptr;
    }

    library_test::FakeLibraryServices services;
    std::unique_ptr<CLibraryWindow> library;
};

TEST_F(ToolWindowStackingTest, TheLogTheMonitorAndALibraryWindowEachComeAboveWhenOpenedPickedOrClicked)
{
    CLibraryWindow& libraryWindow = OpenLibrary();
    std::vector<CBaseWindow*> windows{&libraryWindow};
    CBaseWindow* log = nullptr;
    MidiMonitorWindow monitor;
    // Inside the library window only, left of where the tools open.
    const POINT libraryOnly = OnScreen(libraryWindow, 100, 150);
    // Inside all three: the tools open at the same place over the library's right part.
    POINT shared{};

    struct Step
    {
        const char* what;
        std::function<void()> act;
        std::function<CBaseWindow*()> above;
    };
    const Step steps[] = {
        {"the Log opened",
         [&] {
             log = tools->CreateStatusLogWindow(DefaultPlace());
             ShowWindow(log);
             windows.push_back(log);
             shared = OnScreen(*log, 100, 100);
         },
         [&] { return log; }},
        {"the MIDI monitor opened over the Log",
         [&] {
             {
                 CSemaphoreHold hold(&monitorLock);
                 monitor = tools->CreateMidiMonitorWindow(DefaultPlace(), monitorLock);
             }
             ShowWindow(monitor.window);
             windows.push_back(monitor.window);
         },
         [&] { return monitor.window; }},
        {"the library window clicked",
         [&] { platform::testing::Click(platform::testing::MouseButton::Left, libraryOnly.x, libraryOnly.y); },
         [&] { return &libraryWindow; }},
        {"the Log activated, as Window > Open Log does", [&] { log->Activate(); }, [&] { return log; }},
        {"the MIDI monitor activated", [&] { monitor.window->Activate(); }, [&] { return monitor.window; }},
        {"the library window activated", [&] { libraryWindow.Activate(); }, [&] { return &libraryWindow; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        Pump();
        CBaseWindow* above = step.above();
        ASSERT_NE(above, nullptr);
        EXPECT_EQ(GetTopWindow(frame.GetMdiClient()), above->GetHandle());
        EXPECT_EQ(ShownAt(shared, windows), above) << "what the screen shows where the windows overlap";
        EXPECT_EQ(ShownAt(libraryOnly, windows), &libraryWindow);
    }
}

}  // namespace
}  // namespace editor_test
