// The C and C++ sources of a tree, whatever their suffix.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// True for a name that the compiler reads as a source or an included file:
// .c, .cc, .cpp, .cxx, .h, .hh, .hpp, .hxx, .inl, .ipp, .tpp, .tcc.
bool IsSourceName(const std::filesystem::path& path);

// Every source file under folder, root-relative with '/' separators and
// sorted; nothing when folder does not exist.
std::vector<std::string> SourceFilesUnder(const std::filesystem::path& root, const std::string& folder);

}  // namespace layering
