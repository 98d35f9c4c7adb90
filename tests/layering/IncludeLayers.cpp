#include "IncludeLayers.h"

#include "SourceFiles.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

namespace layering {
namespace {

// Bottom to top; a layer may include itself and any layer whose mask bit it holds.
struct Layer
{
    const char* folder;
    unsigned mayInclude;  // bits of kLayers
};

enum : unsigned
{
    kPlatform = 1,
    kServices = 2,
    kModel = 4,
    kUi = 8,
    kApp = 16,
    kEditor = 32
};

constexpr std::array<Layer, 6> kLayers{{
    {"platform", kPlatform},
    {"framework/services", kPlatform | kServices},
    {"model", kPlatform | kServices | kModel},
    {"framework/ui", kPlatform | kServices | kUi},
    {"app", kPlatform | kServices | kModel | kUi | kApp},
    {"editor", kPlatform | kServices | kModel | kUi | kApp | kEditor},
}};

bool InFolder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The layer that holds a root-relative path, or -1 outside every layer.
int LayerOf(const std::string& path)
{
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (InFolder(path, kLayers[i].folder))
            return static_cast<int>(i);
    return -1;
}

bool Allowed(int from, const std::string& target)
{
    const int to = LayerOf(target);
    if (to < 0)
        return true;  // a system or third-party header
    if (from == to)
        return true;
    if (to == 0 && from != 0 && InFolder(target, "platform/src"))
        return false;  // the platform's own workings are private to it
    return (kLayers[from].mayInclude & (1u << to)) != 0;
}

// The root-relative paths an include may name, each normalised whole so
// that no "x/../" hides a layer: <x/y.h> from the root; "x/y.h" from the
// including file's folder, where the compiler looks first, and from the root.
std::vector<std::string> Targets(const std::string& file, const std::string& written, bool quoted)
{
    std::vector<std::string> targets{fs::path(written).lexically_normal().generic_string()};
    if (quoted)
        targets.push_back((fs::path(file).parent_path() / written).lexically_normal().generic_string());
    return targets;
}

void CheckFile(const fs::path& root, const std::string& file, int layer, std::vector<Violation>& out)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::ifstream in(root / file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (text.find("include") == std::string::npos || !std::regex_search(text, match, kInclude))
            continue;
        const std::string written = match[2];
        const std::vector<std::string> targets = Targets(file, written, match[1] == "\"");
        if (!std::all_of(targets.begin(), targets.end(),
                         [&](const std::string& target) { return Allowed(layer, target); }))
            out.push_back({file, line, written});
    }
}

}  // namespace

std::vector<Violation> FindViolations(const std::string& rootText)
{
    const fs::path root(rootText);
    std::vector<Violation> out;
    for (size_t layer = 0; layer < kLayers.size(); ++layer)
        for (const std::string& file : SourceFilesUnder(root, kLayers[layer].folder))
            CheckFile(root, file, static_cast<int>(layer), out);
    std::sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

}  // namespace layering
