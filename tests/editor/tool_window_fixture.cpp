/*
 * Sets up the tool window tests. SetUp builds, after the editor base, a log manager on the shell's
 * window manager with a fixed clock, then the tool window factory. TearDown frees them in reverse
 * order and restores theme 0 before the base teardown. The helpers place, show, tick and measure
 * windows, read static text, and compare a page's pixels with a stored reference image.
 */
#include "tool_window_fixture.h"

#include "app/SkinTable.h"
#include "framework/ui/HfcCtrlCharStaticText.h"
#include "support/ReferencePng.h"

namespace editor_test {
namespace {

// A fixed clock of 9:59:07, so log times come out the same on every run.
void NineFiftyNine(int& hour, int& minute, int& second)
{
    hour = 9;
    minute = 59;
    second = 7;
}

}  // namespace

void ToolWindowTest::SetUp()
{
    EditorBaseTest::SetUp();
    log = std::make_unique<CLogManager>(&shell->windowManager, &NineFiftyNine);
    tools = std::make_unique<CEditorToolWindows>();
}

void ToolWindowTest::TearDown()
{
    // The factory goes first, the reverse of creation in SetUp.
    tools.reset();
    log.reset();
    // A test that changes the theme leaves theme 0 for the next one.
    SetColourTheme(0);
    EditorBaseTest::TearDown();
}

ToolWindowSetup ToolWindowTest::At(int x, int y)
{
    return {&frame, &childBar, &owner, x, y};
}

void ToolWindowTest::ShowWindow(CBaseWindow* window)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Show());
    window->Activate();
    Pump();
}

void ToolWindowTest::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        shell->Tick();
        Pump();
    }
}

SIZE ToolWindowTest::ClientSize(CBaseWindow& window)
{
    RECT client{};
    EXPECT_TRUE(window.GetClientRect(client));
    return {client.right - client.left, client.bottom - client.top};
}

std::string ToolWindowTest::Text(const CHfcCtrlCharStaticText* text)
{
    if (text == nullptr || text->GetText() == nullptr)
        return "<none>";
    // strnlen stops at GetLineBytes, so text not ended within its line is cut there.
    return std::string(text->GetText(), strnlen(text->GetText(), static_cast<std::size_t>(text->GetLineBytes())));
}

::testing::AssertionResult ToolWindowTest::MatchesReference(CBaseWindow& window, const std::string& name)
{
    CHfcWindowLayer* layer = window.GetMainLayer();
    if (layer == nullptr)
        return ::testing::AssertionFailure() << "no page";
    return MatchesReferencePng("editor/reference", name, layer->GetWidth(), layer->GetHeight(),
                               [&](int x, int y) { return Pixel(*layer, x, y); });
}

}  // namespace editor_test
