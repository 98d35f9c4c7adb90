// What a desktop test says of an editor that ended badly: the last lines of
// its standard error, however few it wrote.
#include "desktop_editor_fixture.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop_test {
namespace {

using namespace std::chrono_literals;

struct EndingCase
{
    const char* name;
    std::string log;
    std::string shown;  // the lines quoted, each as "\n    line"
};

// A log of the lines "line 1" to "line N", each ended.
std::string NumberedLines(int count)
{
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "line " + std::to_string(n) + "\n";
    return text;
}

std::string QuotedLines(int first, int last)
{
    std::string quoted;
    for (int n = first; n <= last; ++n)
        quoted += "\n    line " + std::to_string(n);
    return quoted;
}

TEST(EditorEnding, QuotesTheLastLinesOfAShortOrLongLog)
{
    const EndingCase cases[] = {
        {"empty", "", ""},
        {"one line, unended", "the only line", "\n    the only line"},
        {"one line", "the only line\n", "\n    the only line"},
        {"twelve lines", NumberedLines(12), QuotedLines(1, 12)},
        {"twenty lines", NumberedLines(20), QuotedLines(9, 20)},
    };
    const fs::path log = fs::path(testing::TempDir()) / "editor_ending_test.log";
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(log, std::ios::binary | std::ios::trunc) << c.log;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            _exit(3);
        std::string ending;
        EXPECT_TRUE(test_support::WaitUntil([&] { return !(ending = EndingOf(pid, log)).empty(); }, 10s, 10ms));
        waitpid(pid, nullptr, 0);
        EXPECT_EQ(ending, "the editor (process " + std::to_string(pid) +
                              ") ended with exit status 3; its standard error, " + log.string() + ", ends:" + c.shown);
    }
    fs::remove(log);
}

}  // namespace
}  // namespace desktop_test
