// The editor as a user starts it, on the headless display, with whatever
// MIDI ports the system has: passes once its status log says that the
// start-up receive brought all the data, fails on a failure line, a message
// box or when that takes too long. Prints the status log either way.
#include "app/AppMain.h"
#include "app/LogManager.h"
#include "editor/EditorEditWindows.h"
#include "editor/EditorLibraryWindows.h"
#include "editor/EditorToolWindows.h"

#include <platform/dialogs.h>
#include <platform/display.h>
#include <platform/kernel.h>
#include <platform/testing/dialogs.h>
#include <platform/timer.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD kPatienceMs = 900'000;
constexpr const char* kDone = "All data received";
constexpr const char* kFailures[] = {"Failed", "canceled", "not found", "not connected"};

DWORD g_started = 0;

// Nobody is there to close a message box: each answers itself and is told.
void AnswerMessageBoxes()
{
    platform::testing::QueueMessageBoxAnswers(std::vector<int>(16, IDOK));
}

void Finish(bool passed, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::printf("vm-editor: log: %s\n", line.c_str());
    std::printf("vm-editor: %s\n", passed ? "received all data" : "FAILED");
    std::fflush(stdout);
    // The verdict is all that is wanted: no exit questions on a screen
    // nobody sees.
    _exit(passed ? 0 : 1);
}

void CALLBACK Watch(HWND, UINT, UINT_PTR, DWORD)
{
    const auto* log = dynamic_cast<CLogManager*>(GetStatusLog());
    const std::vector<std::string> lines =
        log ? log->GetNewestLines(CLogManager::kLineCount) : std::vector<std::string>{};
    const std::vector<platform::testing::ShownMessageBox> boxes = platform::testing::TakeShownMessageBoxes();
    AnswerMessageBoxes();
    for (const auto& box : boxes)
        std::printf("vm-editor: box: %s: %s\n", box.caption.c_str(), box.text.c_str());
    if (!boxes.empty())
        Finish(false, lines);
    for (const std::string& line : lines) {
        if (line.find(kDone) != std::string::npos)
            Finish(true, lines);
        for (const char* failure : kFailures)
            if (line.find(failure) != std::string::npos)
                Finish(false, lines);
    }
    if (GetTickCount() - g_started > kPatienceMs)
        Finish(false, lines);
}

}  // namespace

int main()
{
    if (!platform::StartDisplay(platform::DisplayKind::Headless)) {
        std::fprintf(stderr, "vm-editor: no display: %s\n", platform::DisplayFailure());
        return 1;
    }
    g_started = GetTickCount();
    AnswerMessageBoxes();
    SetTimer(nullptr, 0, 500, Watch);
    CEditorToolWindows toolWindows;
    CEditorLibraryWindows libraryWindows;
    CEditorEditWindows editWindows;
    CAppMain app;
    CHfcAppBase::Run(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    Finish(false, {});
}
