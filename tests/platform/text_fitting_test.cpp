// Long texts in a narrow room: a path keeps the end that names its last
// folder, and wrapping breaks a word too long for a line between its
// characters, in either script.
#include "platform/src/gdi/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gdi::kUiFont;
using platform::gdi::TextWidth;

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

bool StartsCharacter(const std::string& text, std::size_t at)
{
    return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

const std::string kEnglishPath = "/tmp/x/" + Repeated("a-folder-down/", 6) + "the-last-one";
const std::string kJapanesePath = "/tmp/x/" + Repeated("音色データの保管場所/", 4) + "最後のフォルダー";

TEST(PathLine, APathTooLongKeepsItsLongestEndThatFitsAfterAnEllipsis)
{
    using platform::gdi::FitEndWithEllipsis;
    struct Case
    {
        const char* name;
        const std::string& text;
        int width;  // from the text's own width when not above 0
        bool whole;
    };
    const Case cases[] = {
        {"roomy", kEnglishPath, 50, true},
        {"exactly as wide", kEnglishPath, 0, true},
        {"one pixel short", kEnglishPath, -1, false},
        {"a third", kEnglishPath, -2 * TextWidth(kUiFont, kEnglishPath) / 3, false},
        {"Japanese, exactly as wide", kJapanesePath, 0, true},
        {"Japanese, one pixel short", kJapanesePath, -1, false},
        {"Japanese, a third", kJapanesePath, -2 * TextWidth(kUiFont, kJapanesePath) / 3, false},
        {"narrower than the ellipsis", kEnglishPath, 3 - TextWidth(kUiFont, kEnglishPath), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = TextWidth(kUiFont, c.text) + c.width;
        const std::string shown = FitEndWithEllipsis(kUiFont, c.text, width);
        if (c.whole) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_EQ(shown.substr(0, 3), "...");
        const std::string kept = shown.substr(3);
        ASSERT_LT(kept.size(), c.text.size());
        const std::size_t from = c.text.size() - kept.size();
        EXPECT_EQ(c.text.substr(from), kept) << "an end of the path";
        EXPECT_TRUE(StartsCharacter(c.text, from)) << "whole characters";
        if (kept.empty())
            continue;
        EXPECT_LE(TextWidth(kUiFont, shown), width);
        std::size_t before = from - 1;
        while (!StartsCharacter(c.text, before))
            --before;
        EXPECT_GT(TextWidth(kUiFont, "..." + c.text.substr(before)), width) << "the longest that fits";
    }
}

// Every line fits and nothing is lost: words that fit move whole to the
// next line, a longer one is cut between characters.
TEST(WrappedText, AWordLongerThanTheLineBreaksBetweenItsCharacters)
{
    using platform::gdi::WrapText;
    constexpr int kWidth = 200;
    struct Case
    {
        const char* name;
        std::string text;
        int lines;  // at least
    };
    const Case cases[] = {
        {"a path", kEnglishPath + "\nThe file was not found.", 3},
        {"a Japanese path", kJapanesePath + "\nファイルが見つかりません。", 3},
        {"no spaces at all", std::string(300, 'W'), 300 * TextWidth(kUiFont, "W") / kWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = WrapText(kUiFont, c.text, kWidth);
        EXPECT_GE(int(lines.size()), c.lines);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(TextWidth(kUiFont, line), kWidth) << line;
            joined += line;
        }
        std::string expected = c.text;
        std::erase(expected, '\n');
        EXPECT_EQ(joined, expected);
    }
    // Words that fit are not cut: the lines are the words again.
    const std::string sentence = "Check the file name and try again.";
    const std::vector<std::string> lines = WrapText(kUiFont, sentence, TextWidth(kUiFont, "Check the file") + 1);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Check the file");
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i)
        joined += " " + lines[i];
    EXPECT_EQ(joined, sentence);
}

}  // namespace
