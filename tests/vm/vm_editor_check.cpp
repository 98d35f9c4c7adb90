// The editor as a user starts it, on the headless display, with whatever
// MIDI ports the system has: once its start-up receive has ended, passes
// when that brought every program; with --write-all, and then Write All
// Data sent every program and the global data back to the device. The receive ends by itself, as each
// request has its reply timeout; the machine's own time limit catches an
// editor that hangs. Prints the status log as it grows, and each message
// box, which answers itself as nobody is there to close it.
#include "app/AppMain.h"
#include "app/BaseWindow.h"
#include "app/LogManager.h"
#include "editor/EditorEditWindows.h"
#include "editor/EditorLibraryWindows.h"
#include "editor/EditorToolWindows.h"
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
#include <unistd.h>
#include <vector>

namespace {

CAppMain* g_app = nullptr;
bool g_writeAll = false;
std::optional<std::string> g_lastPrinted;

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
    for (const auto& box : boxes)
        std::printf("vm-editor: box: %s: %s\n", box.caption.c_str(), box.text.c_str());
}

void Finish(bool passed)
{
    PrintMessageBoxes();
    PrintNewLines();
    std::printf("vm-editor: %s\n", passed ? "passed" : "FAILED");
    std::fflush(stdout);
    // The verdict is all that is wanted: no exit questions on a screen
    // nobody sees.
    _exit(passed ? 0 : 1);
}

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD)
{
    // A transfer runs the message loop, and this timer with it.
    static bool writing = false;
    if (writing)
        return;
    PrintMessageBoxes();
    PrintNewLines();
    if (!g_app->IsFirstLibraryWindowReady())
        return;
    CMidiManager* midi = g_app->GetMidiManager();
    const bool receivedAll = midi != nullptr && midi->GetReceivedPrograms().all();
    const std::vector<CBaseWindow*> libraries = g_app->GetLibraryWindows();
    if (!g_writeAll || !receivedAll || libraries.empty() || libraries.front()->GetDocumentList() == nullptr) {
        Finish(receivedAll && !g_writeAll);
        return;
    }
    std::printf("vm-editor: received all data; writing all data\n");
    std::fflush(stdout);
    writing = true;
    const bool written = midi->WriteAll(*libraries.front()->GetDocumentList());
    std::printf("vm-editor: %s\n", written ? "wrote all data" : "Write All Data FAILED");
    Finish(written);
}

}  // namespace

int main(int argc, char** argv)
{
    g_writeAll = argc == 2 && std::string(argv[1]) == "--write-all";
    if (!platform::StartDisplay(platform::DisplayKind::Headless)) {
        std::fprintf(stderr, "vm-editor: no display: %s\n", platform::DisplayFailure());
        return 1;
    }
    CEditorToolWindows toolWindows;
    CEditorLibraryWindows libraryWindows;
    CEditorEditWindows editWindows;
    CAppMain app;
    g_app = &app;
    AnswerMessageBoxes();
    SetTimer(nullptr, 0, 500, Watch);
    CHfcAppBase::Run(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    Finish(false);
}
