#pragma once
#include <functional>
#include <string>

namespace platform::testing {

// Called with the temporary file each time a key's values file has been
// written in full and synced, just before it is renamed into place; an
// empty function stops it. Lets tests count writes and stop a process in
// the middle of one.
void SetRegistryWriteObserver(std::function<void(const std::string& temporaryFile)> observer);

}  // namespace platform::testing
