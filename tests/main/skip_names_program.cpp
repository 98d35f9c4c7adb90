// Run by skip_names_test.sh: one test that skips itself, one that passes,
// one that is disabled, a disabled suite, and one whose suite's set-up
// fails, which GoogleTest marks as skipped.
#include <gtest/gtest.h>

TEST(Skips, SkipsItself)
{
    GTEST_SKIP() << "on purpose";
}

TEST(Skips, Passes)
{
    SUCCEED();
}

TEST(Skips, DISABLED_WouldFail)
{
    FAIL() << "a disabled test ran";
}

TEST(DISABLED_WholeSuite, WouldFail)
{
    FAIL() << "a disabled suite ran";
}

class FailedSetUp : public testing::Test
{
public:
    static void SetUpTestSuite() { ADD_FAILURE() << "on purpose"; }
};

TEST_F(FailedSetUp, IsNoSkip)
{
    SUCCEED();
}
