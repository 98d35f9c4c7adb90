/*
 * Checks that GetLocalTimeOfDay falls between two GetLocalTime readings taken right before and
 * after it, all compared as seconds since midnight.
 */
#include "framework/services/LocalTime.h"

#include <platform/kernel.h>

#include <gtest/gtest.h>

namespace {

int SecondOfDay(const SYSTEMTIME& time)
{
    // Seconds since midnight: 01:02:03 gives (1*60+2)*60+3 = 3723.
    return (time.wHour * 60 + time.wMinute) * 60 + time.wSecond;
}

TEST(LocalTime, TimeOfDayLiesBetweenTwoReadingsOfTheClock)
{
    SYSTEMTIME before, after;
    int hour = -1, minute = -1, second = -1;
    // A reading across midnight is taken again.
    do {
        GetLocalTime(&before);
        GetLocalTimeOfDay(hour, minute, second);
        GetLocalTime(&after);
    } while (SecondOfDay(after) < SecondOfDay(before));
    const int read = (hour * 60 + minute) * 60 + second;
    EXPECT_GE(read, SecondOfDay(before));
    EXPECT_LE(read, SecondOfDay(after));
}

}  // namespace
