// The status log: a ring of 50 time-stamped lines cut to 127 characters,
// read oldest first, announced with event 15, and the target of LogPrintf
// only while it exists.
#include "app/LogManager.h"

#include "message_thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixed clock for the log, so every stored line begins with the stamp "17:07:09" followed by two
// spaces, exactly as Stamped builds its expected lines.
void SevenPastFive(int& hour, int& minute, int& second)
{
    hour = 17;
    minute = 7;
    second = 9;
}

// With zero hours and minutes, the stamp still has two digits in every field: "00:00:01".
void JustAfterMidnight(int& hour, int& minute, int& second)
{
    hour = 0;
    minute = 0;
    second = 1;
}

// Expected lines "line first" through "line last", both ends included; for example Stamped(43, 51)
// gives nine lines.
std::vector<std::string> Stamped(int first, int last)
{
    std::vector<std::string> lines;
    for (int n = first; n <= last; ++n)
        lines.push_back("17:07:09  line " + std::to_string(n));
    return lines;
}

TEST(LogManager, KeepsTheNewest50LinesOldestFirst)
{
    CLogManager log(nullptr, &SevenPastFive);
    EXPECT_TRUE(log.GetNewestLines(9).empty()) << "nothing before the first line";

    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(log.AddLine(("line " + std::to_string(n)).c_str()));
    EXPECT_EQ(log.GetNewestLines(9), Stamped(1, 3)) << "fewer lines fill the first places";

    for (int n = 4; n <= 51; ++n)
        ASSERT_TRUE(log.AddLine(("line " + std::to_string(n)).c_str()));
    EXPECT_EQ(log.GetNewestLines(9), Stamped(43, 51));
    EXPECT_EQ(log.GetNewestLines(50), Stamped(2, 51)) << "the 51st line took the first one's place";
    // A count above the 50 lines held is capped, not padded, so asking for 80 returns the same 50
    // lines as asking for 50.
    EXPECT_EQ(log.GetNewestLines(80), Stamped(2, 51));
    EXPECT_TRUE(log.GetNewestLines(0).empty());

    // Clear empties the ring, and the next line is stored again in the first place.
    log.Clear();
    EXPECT_TRUE(log.GetNewestLines(50).empty());
    log.AddLine("line 1");
    EXPECT_EQ(log.GetNewestLines(9), Stamped(1, 1));
}

// The stamp takes 10 characters, so at most 127 - 10 = 117 characters of the text are kept.
TEST(LogManager, StampsAndCutsEachLine)
{
    CLogManager log(nullptr, &JustAfterMidnight);
    const std::string text(200, 'x');
    const std::string digits = "0123456789";
    std::string kana;
    for (int i = 0; i < 150; ++i)
        kana += "\xE3\x81\x82";
    struct Case
    {
        std::string text;
        std::string stored;
    };
    // 200 x's are cut to 117, and exactly 117 y's stay whole. With a leading "A", only 116 kana
    // fit after it: 1 + 116 = 117.
    const Case cases[] = {
        {"Receive All Data complete.", "00:00:01  Receive All Data complete."},
        {"", "00:00:01  "},
        {text, "00:00:01  " + text.substr(0, 117)},
        {std::string(117, 'y'), "00:00:01  " + std::string(117, 'y')},
        // Characters, not bytes: 117 kana of three bytes each.
        {kana, "00:00:01  " + kana.substr(0, 117 * 3)},
        {"A" + kana, "00:00:01  A" + kana.substr(0, 116 * 3)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(log.AddLine(c.text.c_str()));
        const std::vector<std::string> newest = log.GetNewestLines(1);
        ASSERT_EQ(newest.size(), 1u);
        EXPECT_EQ(newest[0], c.stored);
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which is the number
        // of characters. A kana line is 10 + 351 bytes but still only 127 characters.
        EXPECT_LE(std::count_if(newest[0].begin(), newest[0].end(), [](char b) { return (b & 0xC0) != 0x80; }), 127)
            << "characters";
    }
    // A null text is refused and nothing is stored.
    EXPECT_FALSE(log.AddLine(nullptr));
}

// GetStatusLog points at a CLogManager from its construction to its destruction. With no log
// alive, LogPrintf formats nothing and returns false.
TEST(LogManager, LogPrintfWritesOnlyWhileALogExists)
{
    EXPECT_EQ(GetStatusLog(), nullptr);
    EXPECT_FALSE(LogPrintf("before %d", 1));
    {
        CLogManager log(nullptr, &SevenPastFive);
        EXPECT_EQ(GetStatusLog(), &log);
        EXPECT_TRUE(LogPrintf("%s : %s", "Failed to receive", "Timeout"));
        // A text far beyond the buffer is cut, not overrun.
        EXPECT_TRUE(LogPrintf("%s", std::string(3000, 'z').c_str()));
        // The 3000 z's arrive with the same 117-character cut that AddLine applies.
        EXPECT_EQ(log.GetNewestLines(9), (std::vector<std::string>{"17:07:09  Failed to receive : Timeout",
                                                                   "17:07:09  " + std::string(117, 'z')}));
    }
    EXPECT_EQ(GetStatusLog(), nullptr);
    EXPECT_FALSE(LogPrintf("after %d", 2));
}

// Records the parameters and sender of each line-added event. It also reads the log's newest line
// at the moment of delivery, not at the moment of the AddLine call.
class LineWatcher final : public CWindowManagerListener
{
public:
    std::vector<std::string> seen;
    std::vector<std::vector<LONG_PTR>> parameters;
    std::vector<CWindowManagerListener*> senders;
    CLogManager* log = nullptr;

    void OnWindowManagerMessage(CWindowManager*, int event, LONG_PTR p1, LONG_PTR p2, LONG_PTR, LONG_PTR,
                                CWindowManagerListener* sender) override
    {
        if (event != kEventLogLineAdded)
            return;
        parameters.push_back({p1, p2});
        senders.push_back(sender);
        // The log is free again by the time the news arrives.
        const std::vector<std::string> newest = log->GetNewestLines(1);
        // An empty string stands in if the log held no lines when the event came.
        seen.push_back(newest.empty() ? "" : newest[0]);
    }
};

// AddLine only queues the announcement, and PumpAll delivers it. Each event carries 0, 0 and names
// the log itself as sender.
TEST(LogManager, EachNewLineIsAnnouncedAfterwards)
{
    CPslMessageDispatchEngine engine;
    CWindowManager windows(engine);
    CLogManager log(&windows, &SevenPastFive);
    LineWatcher watcher;
    watcher.log = &log;
    ASSERT_TRUE(windows.AddListener(&watcher));

    log.AddLine("first");
    log.AddLine("second");
    EXPECT_TRUE(watcher.seen.empty()) << "queued, not called inside AddLine";
    PumpAll();
    // Both deliveries run after the second AddLine, so each one reads "second", not the line that
    // caused it.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>(2, "17:07:09  second")));
    EXPECT_EQ(watcher.parameters, (std::vector<std::vector<LONG_PTR>>(2, {0, 0})));
    EXPECT_EQ(watcher.senders, (std::vector<CWindowManagerListener*>(2, &log)));
}

}  // namespace
