/*
 * Lists a folder's C and C++ sources recursively, root-relative and sorted, by matching each
 * regular file's suffix against a fixed list.
 */
#include "SourceFiles.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace fs = std::filesystem;

namespace layering {

bool IsSourceName(const fs::path& path)
{
    static constexpr std::array<std::string_view, 12> kSuffixes{".c",   ".cc",  ".cpp", ".cxx", ".h",   ".hh",
                                                                ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".tcc"};
    // The match is case-sensitive, so a name ending in .CPP is not a source; a name with no dot
    // has an empty suffix and fails.
    const std::string suffix = path.extension().string();
    return std::find(kSuffixes.begin(), kSuffixes.end(), suffix) != kSuffixes.end();
}

std::vector<std::string> SourceFilesUnder(const fs::path& root, const std::string& folder)
{
    std::vector<std::string> files;
    if (!fs::is_directory(root / folder))
        return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && IsSourceName(entry.path()))
            files.push_back(fs::relative(entry.path(), root).generic_string());
    // The directory iterator's order is unspecified; sorting keeps results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace layering
