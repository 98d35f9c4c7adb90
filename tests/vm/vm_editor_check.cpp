// The editor as a user starts it, on the headless display, with whatever
// MIDI ports the system has: once its start-up receive has ended, passes
// when that brought every program; with --write-all, and then Write All
// Data sent every program and the global data back to the device. A
// transfer that showed a failure box fails, whatever data arrived. The
// receive ends by itself, as each request has its reply timeout; the
// machine's own time limit catches an editor that hangs. Prints the status
// log as it grows, and each message box, which answers itself as nobody is
// there to close it. The editor then ends as it does when quit, so that
// the leak check at exit sees what it left.
#include "app/AppMain.h"
#include "app/BaseWindow.h"
#include "app/LogManager.h"
#include "editor/EditorEditWindows.h"
#include "editor/EditorLibraryWindows.h"
#include "editor/EditorToolWindows.h"
#include "framework/services/EfTrace.h"
#include "model/MidiManager.h"

#include <platform/dialogs.h>
#include <platform/display.h>
#include <platform/kernel.h>
#include <platform/testing/dialogs.h>
#include <platform/timer.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

CAppMain* g_app = nullptr;
bool g_writeAll = false;
std::optional<std::string> g_lastPrinted;
// The first box with a warning or stop icon: a transfer that failed.
std::optional<std::string> g_failureBox;
std::optional<bool> g_passed;  // set with the verdict
bool g_writing = false;

// A debug build's traces are the developer's record, not words for the
// user: they go with the log, so that standard error holds only what the
// editor tells its user.
void PrintTrace(const char* line)
{
    std::printf("vm-editor: trace: %s\n", line);
    std::fflush(stdout);
}

// Prints the status log's lines that came since the last look, so that an
// editor that hangs shows how far it got.
void PrintNewLines()
{
    const auto* log = dynamic_cast<CLogManager*>(GetStatusLog());
    if (log == nullptr)
        return;
    const std::vector<std::string> lines = log->GetNewestLines(CLogManager::kLineCount);
    auto from = lines.begin();
    if (g_lastPrinted) {
        const auto last = std::find(lines.rbegin(), lines.rend(), *g_lastPrinted);
        if (last != lines.rend())
            from = last.base();
    }
    for (; from != lines.end(); ++from)
        std::printf("vm-editor: log: %s\n", from->c_str());
    if (!lines.empty())
        g_lastPrinted = lines.back();
    std::fflush(stdout);
}

void AnswerMessageBoxes()
{
    platform::testing::QueueMessageBoxAnswers(std::vector<int>(16, IDOK));
}

void PrintMessageBoxes()
{
    const std::vector<platform::testing::ShownMessageBox> boxes = platform::testing::TakeShownMessageBoxes();
    AnswerMessageBoxes();
    for (const auto& box : boxes) {
        std::printf("vm-editor: box: %s: %s\n", box.caption.c_str(), box.text.c_str());
        const UINT icon = box.type & MB_ICONMASK;
        if (!g_failureBox && (icon == MB_ICONWARNING || icon == MB_ICONERROR))
            g_failureBox = box.caption + ": " + box.text;
    }
}

// Says the verdict. A failure box fails a transfer whatever data arrived.
void Finish(const std::string& problem)
{
    PrintMessageBoxes();
    PrintNewLines();
    std::string failure = problem;
    if (g_failureBox)
        failure += (failure.empty() ? "" : "; ") + ("a box said " + *g_failureBox);
    g_passed = failure.empty();
    const std::string verdict = failure.empty() ? "passed" : "FAILED: " + failure;
    std::printf("vm-editor: %s\n", verdict.c_str());
    std::fflush(stdout);
}

// Ends the editor by a user's way out, the main window's close, which closes
// its windows before the loop ends; a question to save is answered No.
void CloseEditor()
{
    const CHfcWindow* frame = g_app->GetMainWindow();
    if (frame == nullptr || frame->GetHandle() == nullptr)
        return;
    (void)platform::testing::TakeShownMessageBoxes();
    platform::testing::QueueMessageBoxAnswers(std::vector<int>(16, IDNO));
    PostMessageA(frame->GetHandle(), WM_CLOSE, 0, 0);
}

// Once the start-up receive has ended: what failed of it and, with
// --write-all, of the Write All Data that follows; empty when nothing did.
std::string FailedTransfers()
{
    CMidiManager* midi = g_app->GetMidiManager();
    if (midi == nullptr || !midi->GetReceivedPrograms().all())
        return "not every program arrived";
    if (!g_writeAll || g_failureBox)
        return "";
    const std::vector<CBaseWindow*> libraries = g_app->GetLibraryWindows();
    if (libraries.empty() || libraries.front()->GetDocumentList() == nullptr)
        return "no library to write from";
    std::printf("vm-editor: received all data; writing all data\n");
    std::fflush(stdout);
    g_writing = true;
    return midi->WriteAll(*libraries.front()->GetDocumentList()) ? "" : "Write All Data failed";
}

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD)
{
    // A transfer runs the message loop, and this timer with it.
    if (g_writing || g_passed.has_value())
        return;
    PrintMessageBoxes();
    PrintNewLines();
    if (!g_app->IsFirstLibraryWindowReady())
        return;
    Finish(FailedTransfers());
    CloseEditor();
}

}  // namespace

int main(int argc, char** argv)
{
    g_writeAll = argc == 2 && std::string(argv[1]) == "--write-all";
    SetEfTraceSink(PrintTrace);
    if (!platform::StartDisplay(platform::DisplayKind::Headless)) {
        std::fprintf(stderr, "vm-editor: no display: %s\n", platform::DisplayFailure());
        return 1;
    }
    {
        CEditorToolWindows toolWindows;
        CEditorLibraryWindows libraryWindows;
        CEditorEditWindows editWindows;
        CAppMain app;
        g_app = &app;
        AnswerMessageBoxes();
        SetTimer(nullptr, 0, 500, Watch);
        CHfcAppBase::Run(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
        if (!g_passed.has_value())
            Finish("the editor ended before the receive did");
        PrintMessageBoxes();
    }
    platform::StopDisplay();
    return *g_passed ? 0 : 1;
}
