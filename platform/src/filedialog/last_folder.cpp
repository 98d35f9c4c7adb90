/*
 * Stores each program's last dialog folder as a string value named after the executable, under one
 * key in the current user's registry hive. LastFolder first asks for the value's type and size,
 * then reads it. It answers only an absolute path that is still a folder, otherwise empty.
 * KeepLastFolder writes only when the folder differs from what LastFolder answers, so choosing in
 * the same folder again writes nothing.
 */
#include "last_folder.h"

#include <platform/registry.h>

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <string>
#include <vector>

namespace platform::filedialog {
namespace {

constexpr char kLastFoldersKey[] = "Platform\\File dialogs\\Last folders";

// The executable's own name, whatever name started it.
std::string ProgramName()
{
    std::error_code error;
    // /proc/self/exe links to the executable itself, so a program started through a symlink or
    // another argv[0] still gets one value.
    std::string name = std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
    // A program replaced on disk while it runs.
    const std::string replaced = " (deleted)";
    // For example, "app (deleted)" becomes "app".
    if (name.size() > replaced.size() && name.compare(name.size() - replaced.size(), replaced.size(), replaced) == 0)
        name.resize(name.size() - replaced.size());
    // When the link cannot be read, glibc's short invocation name is used instead.
    return name.empty() ? program_invocation_short_name : name;
}

}  // namespace

std::filesystem::path LastFolder()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kLastFoldersKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    const std::string name = ProgramName();
    DWORD type = 0, size = 0;
    std::vector<BYTE> bytes;
    // The first query fetches only the type and size. Any type other than REG_SZ leaves bytes
    // empty and gives an empty path.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        bytes.resize(size);
        if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
            bytes.clear();
    }
    RegCloseKey(key);
    // The folder's bytes as the system holds them, up to the text's zero.
    const std::filesystem::path folder(std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0)));
    std::error_code error;
    return folder.is_absolute() && std::filesystem::is_directory(folder, error) ? folder : std::filesystem::path();
}

void KeepLastFolder(const std::filesystem::path& folder)
{
    // A kept folder that no longer exists reads as empty, so it is overwritten.
    if (folder.empty() || folder == LastFolder())
        return;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kLastFoldersKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::string& bytes = folder.native();
    RegSetValueExA(key, ProgramName().c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.c_str()),
                   static_cast<DWORD>(bytes.size() + 1));
    RegCloseKey(key);
}

}  // namespace platform::filedialog
