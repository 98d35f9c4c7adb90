// Where the caret stands between the characters of a line: with kerning
// off, before a left-to-right character it is the width of the text before
// it; in a right-to-left run it is the run's right edge less the run's
// text before it.
#include "platform/src/gdi/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::gdi::CaretOffsets;
using platform::gdi::kUiFont;
using platform::gdi::TextWidth;

int Width(const std::string& utf8)
{
    return TextWidth(kUiFont, utf8);
}

// The byte offset of each character's start, and the text's end.
std::vector<std::size_t> Starts(const std::string& utf8)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    starts.push_back(utf8.size());
    return starts;
}

// Rounded separately, a difference of two widths may be a pixel off.
void ExpectCarets(const std::string& text, const std::vector<std::size_t>& at, const std::vector<int>& expected)
{
    const std::vector<int> carets = CaretOffsets(kUiFont, text, at);
    ASSERT_EQ(carets.size(), expected.size());
    for (std::size_t i = 0; i < carets.size(); ++i)
        EXPECT_NEAR(carets[i], expected[i], 1) << "before byte " << at[i];
}

TEST(CaretOffsets, LeftToRightTextsStandAtTheWidthOfWhatComesBefore)
{
    for (const std::string text : {"Lead 01 bright", "セッション1 ベース", "caf\xC3\xA9 \xF0\x9F\x8E\xB9 ok", ""}) {
        SCOPED_TRACE(text);
        const std::vector<std::size_t> at = Starts(text);
        std::vector<int> expected;
        for (std::size_t offset : at)
            expected.push_back(Width(text.substr(0, offset)));
        ExpectCarets(text, at, expected);
    }
}

TEST(CaretOffsets, ARightToLeftWordStandsFromItsRightEdge)
{
    const std::string before = "ab ", word = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", after = " cd";
    const std::string text = before + word + after;
    const std::vector<std::size_t> at = Starts(text);
    std::vector<int> expected;
    for (std::size_t offset : at) {
        if (offset < before.size())
            expected.push_back(Width(text.substr(0, offset)));
        else if (offset < before.size() + word.size())
            expected.push_back(Width(before) + Width(word) - Width(word.substr(0, offset - before.size())));
        else
            expected.push_back(Width(text.substr(0, offset)));
    }
    ExpectCarets(text, at, expected);
}

}  // namespace
