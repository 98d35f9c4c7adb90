// Run by the test command's test under the real ctest among the
// ThreadSanitizer tests: two threads write one variable unguarded, a data
// race that the command's verdict must catch whatever the caller's
// environment holds.
#include <thread>

namespace {

int shared_count = 0;

__attribute__((noinline)) void Race()
{
    ++shared_count;
}

}  // namespace

int main()
{
    std::thread first(Race);
    std::thread second(Race);
    first.join();
    second.join();
    return 0;
}
