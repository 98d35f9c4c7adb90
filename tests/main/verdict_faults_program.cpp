// Run by the test command's test under the real ctest, registered as the
// test programs are: each suite holds a fault that the command's verdict
// must catch whatever the caller's environment holds.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Code under test that ends the process before main, in a static initialiser.
[[maybe_unused]] const bool kExitedBeforeMain = [] {
    if (std::getenv("VQ_EXIT_BEFORE_MAIN") != nullptr)
        std::exit(0);
    return false;
}();

class SkippingEnvironment : public testing::Environment
{
public:
    void SetUp() override { GTEST_SKIP() << "on purpose"; }
};

[[maybe_unused]] testing::Environment* const kSkippingEnvironment =
    std::getenv("VQ_SKIP_IN_ENVIRONMENT") != nullptr ? testing::AddGlobalTestEnvironment(new SkippingEnvironment)
                                                     : nullptr;

__attribute__((noinline)) void Leak()
{
    void* lost = std::malloc(64);
    std::memset(lost, 1, 64);
}

}  // namespace

TEST(Passes, Alone)
{
    SUCCEED();
}

// A caller's shard setting would leave the second out.
TEST(Halves, FirstPasses)
{
    SUCCEED();
}

TEST(Halves, SecondFails)
{
    FAIL() << "on purpose";
}

TEST(EndsEarly, ExitsWithStatusZero)
{
    std::exit(0);
}

TEST(EndsEarly, FailsAfterwards)
{
    FAIL() << "on purpose";
}

TEST(Leaks, Memory)
{
    Leak();
}

TEST(Undefined, SignedOverflow)
{
    volatile int largest = INT_MAX;
    EXPECT_NE(largest + 1, 0);
}
