/*
 * Checks the date and time stamps against the system clock.
 */
#include "support/date_time.h"

#include <windows.h>

#include <gmock/gmock.h>

#include <cstdio>

namespace qvrtc::test {
namespace {

std::string ClockStamp() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d.%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute);
    return text;
}

TEST(DateTime, StampsHaveFixedPositionsAndCountTwentyFourHours) {
    const std::string before = ClockStamp();
    const std::string stamp = StrFormatDate() + ' ' + StrFormatTime();
    EXPECT_EQ(stamp.size(), 19u);
    // The first 16 characters reach as far as the minutes. The clock is read before and after the
    // stamp, as the minute may change in between.
    EXPECT_THAT(stamp.substr(0, 16), testing::AnyOf(before, ClockStamp()));
}

} // namespace
} // namespace qvrtc::test
