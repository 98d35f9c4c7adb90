/*
 * Runs test code as an unprivileged user when the tests run as root. Ownership of files is handed
 * over with lchown. The body runs in a forked child that drops its groups and identity before
 * calling it, and the child's exit status reports any failure to the parent.
 */
#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace test_support {

void GiveToOrdinaryUser(const std::filesystem::path& path)
{
    if (geteuid() != 0)
        return;
    // lchown changes a link itself, not what it points to.
    ASSERT_EQ(lchown(path.c_str(), kOrdinaryUser, kOrdinaryUser), 0) << path << ": " << std::strerror(errno);
    if (!std::filesystem::is_directory(path))
        return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        ASSERT_EQ(lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0)
            << entry.path() << ": " << std::strerror(errno);
}

void RunAsOrdinaryUser(const std::function<void()>& body)
{
    // Flushing before fork keeps buffered output from being printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        // The groups and the group are set first, since after setuid the child can no longer
        // change them.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
            std::printf("cannot become user %u: %s\n", static_cast<unsigned>(kOrdinaryUser), std::strerror(errno));
            std::fflush(nullptr);
            _exit(2);
        }
        body();
        std::fflush(nullptr);
        // No exit handlers: the parent's objects are the parent's to end.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child) << std::strerror(errno);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an ordinary user failed (status " << status << "; its failures are above)";
}

}  // namespace test_support
