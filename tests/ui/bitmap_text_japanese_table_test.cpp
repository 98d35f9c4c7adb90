// Every text of the Japanese string table in every LCD font of the skin,
// over the Log page of every colour theme: ASCII exactly as the font's
// cells, every other character standing out from what is behind it over
// the cells it takes, and the line cut to any width between characters.
#include "png_fixture.h"

#include "app/SkinTable.h"
#include "framework/ui/BitmapText.h"
#include "framework/ui/HfcBmp.h"
#include "framework/ui/HfcOffscreenContext.h"

#include <platform/resources.h>
#include <platform/testing.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Font
{
    const char* name;
    int cellWidth, cellHeight;
};

constexpr Font kFonts[] = {
    {"LcdChar", 6, 9},
    {"LcdCharDim", 6, 9},
    {"LcdCharSelected", 6, 9},
    {"LcdCharBack", 6, 9},
    {"LcdCharWhite", 6, 9},
    {"LcdCharWhiteDim", 6, 9},
    {"LcdCharWhiteSelected", 6, 9},
    {"LcdCharWhiteBack", 6, 9},
    {"LcdCharLarge", 7, 11},
    {"LcdCharLargeDim", 7, 11},
    {"LcdCharLargeSelected", 7, 11},
    {"LcdCharLargeWhite", 7, 11},
    {"LcdCharLargeWhiteDim", 7, 11},
    {"LcdCharLargeWhiteSelected", 7, 11},
    {"LcdCharStrong", 6, 9},
    {"LcdCharStrongDim", 6, 9},
};

// Where the Log's first line sits on its page, and how wide it is.
constexpr int kLineX = 19;
constexpr int kLineY = 65;
constexpr int kLineWidth = 92 * 6;
constexpr int kMostCells = 256;

std::vector<std::string> JapaneseTexts()
{
    platform::testing::SetUserLocale("ja_JP.UTF-8");
    HRSRC found = FindResourceA(nullptr, "LocalizableStrings", "xml");
    platform::testing::SetUserLocale(nullptr);
    if (found == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    std::unique_ptr<juce::XmlElement> root =
        juce::XmlDocument::parse(juce::String::fromUTF8(bytes, static_cast<int>(SizeofResource(nullptr, found))));
    std::vector<std::string> texts;
    if (root == nullptr)
        return texts;
    for (const juce::XmlElement* child : root->getChildIterator())
        if (child->hasAttribute("Text"))
            texts.push_back(child->getStringAttribute("Text").toStdString());
    return texts;
}

// The characters of a text with the cells each takes, decoded here apart
// from the code under test: the table's characters past ASCII are all
// kana, kanji, CJK punctuation or fullwidth forms, two cells each.
struct Character
{
    std::string bytes;
    char32_t code;
    int cells;
};

std::vector<Character> Characters(const std::string& text)
{
    std::vector<Character> characters;
    const juce::String decoded = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
    for (auto p = decoded.getCharPointer(); !p.isEmpty(); ++p) {
        const auto code = static_cast<char32_t>(*p);
        const juce::String one = juce::String::charToString(static_cast<juce::juce_wchar>(code));
        const bool wide = (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF01 && code <= 0xFF60);
        characters.push_back({one.toStdString(), code, code < 0x80 ? 1 : wide ? 2 : 1});
    }
    return characters;
}

int Luma(std::uint32_t pixel)
{
    return static_cast<int>((((pixel >> 16) & 0xFF) * 3 + ((pixel >> 8) & 0xFF) * 6 + (pixel & 0xFF)) / 10);
}

class JapaneseTable : public ::testing::Test
{
protected:
    // The Log page's first line of the theme, repeated across kMostCells
    // cells and as tall as the font's cells.
    void MakeBackdrop(int theme, const Font& font)
    {
        CHfcBmp page;
        ASSERT_TRUE(page.LoadPngResource(ThemedBitmapName("BG_StatusLog", theme).c_str()));
        const std::vector<std::uint32_t> pixels = ui_test::Pixels(page);
        const int wide = kMostCells * font.cellWidth;
        std::vector<std::uint32_t> line;
        for (int y = 0; y < font.cellHeight; ++y)
            for (int x = 0; x < wide; ++x)
                line.push_back(pixels[std::size_t((kLineY + y) * page.GetWidth() + kLineX + x % kLineWidth)]);
        backdrop.Create(wide, font.cellHeight);
        ui_test::Fill(backdrop, line);
    }

    // A target of width pixels holding the backdrop.
    std::unique_ptr<CHfcOffscreenContext> Target(const Font& font)
    {
        auto target = std::make_unique<CHfcOffscreenContext>(width, font.cellHeight);
        target->DrawBitmap(0, 0, width, font.cellHeight, &backdrop, 0, 0);
        return target;
    }

    // The text drawn over the backdrop with the font: its pixels and the
    // cells that drawing answered.
    std::vector<std::uint32_t> Draw(const std::string& text, CHfcBmp& glyphs, const Font& font, int* cells)
    {
        std::unique_ptr<CHfcOffscreenContext> target = Target(font);
        *cells = target->DrawBitmapText(0, 0, text.c_str(), static_cast<int>(text.size()), &glyphs, font.cellWidth,
                                        font.cellHeight);
        return ui_test::Pixels(*target->GetBitmap());
    }

    // The strongest change a drawing made to what was behind it, in the
    // cells from the given one on.
    std::vector<int> Changes(const std::vector<std::uint32_t>& drawn, int firstX, int cellsWide, const Font& font)
    {
        std::vector<int> changes;
        for (int y = 0; y < font.cellHeight; ++y) {
            for (int x = firstX; x < firstX + cellsWide * font.cellWidth; ++x) {
                const std::size_t i = std::size_t(y * width + x);
                changes.push_back(std::abs(Luma(drawn[i]) - Luma(behind[i])));
            }
        }
        return changes;
    }

    int width = 0;
    CHfcBmp backdrop;
    std::vector<std::uint32_t> behind;
};

TEST_F(JapaneseTable, EveryCharacterShowsInItsCellsInEveryLcdFontAndTheme)
{
    const std::vector<std::string> texts = JapaneseTexts();
    ASSERT_GT(texts.size(), 200u);
    int outlined = 0;
    for (int theme = 0; theme < 3; ++theme) {
        for (const Font& font : kFonts) {
            SCOPED_TRACE(std::string(font.name) + " in theme " + std::to_string(theme));
            CHfcBmp glyphs;
            ASSERT_TRUE(glyphs.LoadPngResource(font.name));
            MakeBackdrop(theme, font);
            // As much as the font's own H changes, half of it counts as ink.
            int cells = 0;
            width = font.cellWidth;
            behind = Draw("", glyphs, font, &cells);
            const std::vector<int> letter = Changes(Draw("H", glyphs, font, &cells), 0, 1, font);
            const int inkLevel = std::max(1, *std::max_element(letter.begin(), letter.end()) / 2);

            for (const std::string& text : texts) {
                SCOPED_TRACE(text);
                const std::vector<Character> characters = Characters(text);
                ASSERT_LE(characters.size(), std::size_t(kMostCells / 2 - 1));
                width = (static_cast<int>(characters.size()) * 2 + 2) * font.cellWidth;
                behind = Draw("", glyphs, font, &cells);
                // The ASCII characters as the strip's cells alone would draw them.
                std::unique_ptr<CHfcOffscreenContext> strip = Target(font);
                const std::vector<std::uint32_t> drawn = Draw(text, glyphs, font, &cells);
                int x = 0;
                for (const Character& c : characters) {
                    if (c.code < 0x80)
                        strip->DrawBitmap(x, 0, font.cellWidth, font.cellHeight, &glyphs, 0,
                                          static_cast<int>(c.code) * font.cellHeight);
                    x += c.cells * font.cellWidth;
                }
                const std::vector<std::uint32_t> cellsAlone = ui_test::Pixels(*strip->GetBitmap());
                x = 0;
                for (const Character& c : characters) {
                    if (c.code < 0x80) {
                        for (int y = 0; y < font.cellHeight; ++y)
                            for (int cx = x; cx < x + font.cellWidth; ++cx)
                                ASSERT_EQ(drawn[std::size_t(y * width + cx)], cellsAlone[std::size_t(y * width + cx)])
                                    << "'" << c.bytes << "' at cell " << x / font.cellWidth;
                    } else {
                        const std::vector<int> changes = Changes(drawn, x, c.cells, font);
                        const auto ink = std::count_if(changes.begin(), changes.end(),
                                                       [&](int change) { return change >= inkLevel; });
                        EXPECT_GE(ink, 2) << c.bytes << " at cell " << x / font.cellWidth;
                        ++outlined;
                    }
                    x += c.cells * font.cellWidth;
                }
                EXPECT_EQ(cells * font.cellWidth, x) << "the cells the text takes";
                for (int y = 0; y < font.cellHeight; ++y)
                    for (int rest = x; rest < width; ++rest)
                        ASSERT_EQ(drawn[std::size_t(y * width + rest)], behind[std::size_t(y * width + rest)])
                            << "nothing past the text's cells, at " << rest;
            }
        }
    }
    EXPECT_GT(outlined, 1000);
}

TEST_F(JapaneseTable, EveryTextCutToAnyWidthEndsBetweenTwoCharacters)
{
    for (const std::string& text : JapaneseTexts()) {
        SCOPED_TRACE(text);
        const std::vector<Character> characters = Characters(text);
        int total = 0;
        for (const Character& c : characters)
            total += c.cells;
        ASSERT_EQ(BitmapTextCells(text.c_str(), static_cast<int>(text.size())), total);
        for (int cells = 0; cells <= total; ++cells) {
            const BitmapTextFit fit = FitBitmapText(text.c_str(), static_cast<int>(text.size()), cells);
            // The whole characters that fit, counted from the front.
            std::string expected;
            int taken = 0;
            for (const Character& c : characters) {
                if (taken + c.cells > cells)
                    break;
                expected += c.bytes;
                taken += c.cells;
            }
            ASSERT_EQ(text.substr(0, static_cast<std::size_t>(fit.bytes)), expected) << cells << " cells";
            ASSERT_EQ(fit.cells, taken) << cells << " cells";
        }
    }
}

}  // namespace
