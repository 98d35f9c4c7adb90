/*
 * Gives each display test its own windows of the two recording classes and cleans them up
 * afterwards. SetUp registers the classes once and starts from an empty log, MakeTop and MakeChild
 * record every window they create, and TearDown destroys those windows newest first.
 */
#include "display_fixture.h"

#include "platform/src/class_registration.h"

namespace display_test {

void DisplayTest::SetUp()
{
    MessagingTest::SetUp();
    using platform::detail::RegisterOwnClass;
    // Static, so the classes are registered once per process; every later SetUp reuses the result
    // and asserts on it.
    static bool registered =
        RegisterOwnClass({.name = kClickClass,
                          .procedure = messaging_test::RecordingProc,
                          .style = CS_DBLCLKS,
                          .cursor = IDC_ARROW,
                          .backgroundColor = COLOR_WINDOW}) &&
        RegisterOwnClass(
            {.name = kPlainClass, .procedure = messaging_test::RecordingProc, .backgroundColor = COLOR_HIGHLIGHT});
    ASSERT_TRUE(registered);
    // Pumping and then clearing keeps messages from setup and earlier tests out of this test's
    // log.
    Pump();
    Log().clear();
}

void DisplayTest::TearDown()
{
    Reply() = nullptr;
    ReleaseCapture();
    SetFocus(nullptr);
    // A window may already be gone, destroyed by the test itself, so each one is checked first.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if (IsWindow(*it))
            DestroyWindow(*it);
    Pump();
    MessagingTest::TearDown();
}

HWND DisplayTest::MakeTop(const RECT& rect, DWORD style, const char* className, DWORD exStyle)
{
    // The rectangle gives corners; {40, 40, 440, 340} becomes a 400 by 300 window at 40, 40.
    HWND window = CreateWindowExA(exStyle, className, "top", style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    made_.push_back(window);
    return window;
}

HWND DisplayTest::MakeChild(HWND parent, const RECT& rect, DWORD style, const char* className, DWORD exStyle)
{
    HWND window = CreateWindowExA(exStyle, className, "child", style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
    made_.push_back(window);
    return window;
}

POINT DisplayTest::OnScreen(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

void DisplayTest::PostBackWaitingMouseInput()
{
    std::vector<MSG> taken;
    MSG msg{};
    // Both client and non-client mouse messages are taken out, then posted again in the order they
    // were taken.
    while (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK, PM_REMOVE))
        taken.push_back(msg);
    for (const MSG& kept : taken)
        PostMessageA(kept.hwnd, kept.message, kept.wParam, kept.lParam);
}

}  // namespace display_test
