/*
 * Reads each kEventX = N entry from the table file, then scans every source under the listed
 * folders, line by line, for a constant whose name ends in X and whose value is N. Every line is
 * tested against every entry.
 */
#include "EventCodes.h"

#include "SourceFiles.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace layering {
namespace {

struct Entry
{
    std::string name;  // X of kEventX
    std::string code;
};

std::vector<Entry> TableEntries(const fs::path& table)
{
    // Only the first match on a line is taken, so a table line holding two entries yields just the
    // first.
    static const std::regex kEntry(R"(\bkEvent(\w+)\s*=\s*(\d+))");
    std::vector<Entry> entries;
    std::ifstream in(table);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch match;
        if (std::regex_search(text, match, kEntry))
            entries.push_back({match[1], match[2]});
    }
    return entries;
}

// The constant on the line that copies entry: k...X = the entry's code.
bool FindCopy(const std::string& text, const Entry& entry, std::string& name)
{
    if (text.find(entry.name) == std::string::npos)
        return false;  // most lines: the regex is slow
    // The name must end in the entry's name and be followed by "=", and the code must stand whole:
    // for NameChanged = 3, kProgramNameChanged = 3 matches, while kNameChangedCount = 3 and
    // kNameChanged = 30 do not.
    const std::regex copy(R"(\b(k\w*)" + entry.name + R"()\s*=\s*)" + entry.code + R"(\b)");
    std::smatch match;
    if (!std::regex_search(text, match, copy))
        return false;
    name = match[1];
    return true;
}

}  // namespace

std::vector<CodeDefinition> FindSecondEventCodes(const std::string& rootText, const std::string& table)
{
    static constexpr std::array<const char*, 8> kFolders{"platform", "framework", "model", "app",
                                                         "editor",   "tools",     "bench", "tests"};
    const fs::path root(rootText);
    const std::vector<Entry> entries = TableEntries(root / table);
    std::vector<CodeDefinition> out;
    for (const char* folder : kFolders) {
        for (const std::string& file : SourceFilesUnder(root, folder)) {
            // The layering tests' own fixtures write such constants.
            if (file == table || file.rfind("tests/layering/", 0) == 0)
                continue;
            std::ifstream in(root / file);
            std::string text, name;
            // Lines count from 1; results come in folder order, then in SourceFilesUnder's sorted
            // file order, then in line order.
            for (int line = 1; std::getline(in, text); ++line)
                for (const Entry& entry : entries)
                    if (FindCopy(text, entry, name))
                        out.push_back({file, line, name});
        }
    }
    return out;
}

}  // namespace layering
