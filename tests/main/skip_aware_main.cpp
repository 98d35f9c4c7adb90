// The test programs' main: GoogleTest's own, but a run in which nothing
// failed and a test skipped ends with the code ctest reads as a skip. A
// suite whose set-up failed shows its tests as skipped and fails the run.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (RUN_ALL_TESTS() != 0)
        return 1;
    return testing::UnitTest::GetInstance()->skipped_test_count() > 0 ? VQ_SKIPPED_EXIT_CODE : 0;
}
