#pragma once
// Parts of tests that need a user whom file permissions bind: root reads
// and writes any folder, and the tests also run as root.
#include <filesystem>
#include <functional>

#include <sys/types.h>

namespace test_support {

// The user whom a test run as root becomes: nobody.
inline constexpr uid_t kOrdinaryUser = 65534;

// Hands the file, or the folder and all it holds, to that user when the
// test runs as root, as the user's own files would be.
void GiveToOrdinaryUser(const std::filesystem::path& path);

// Runs body in a child process, as that user when the test runs as root and
// as the test's own user otherwise. The child's failures print as they
// happen and fail the test.
void RunAsOrdinaryUser(const std::function<void()>& body);

}  // namespace test_support
