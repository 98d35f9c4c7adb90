#pragma once
// Where each program's file dialogs last chose a file, kept in the current
// user's registry hive (one value a program, named after its executable),
// so that the next dialog, in this run or a later one, starts there.
#include <filesystem>

namespace platform::filedialog {

// The folder of this program's last chosen file; empty when none is kept
// or the one kept is no longer a folder.
std::filesystem::path LastFolder();
// Keeps the folder of a chosen file for this program.
void KeepLastFolder(const std::filesystem::path& folder);

}  // namespace platform::filedialog
