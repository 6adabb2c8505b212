/*
 * Pins down the edges of DateTime: arithmetic that stops at both ends of the calendar, parsing
 * that gives nothing for malformed text, and conversion between local time and GMT. The time zone
 * and the wall clock belong to the whole process, so the tests that depend on them set them first.
 */
#include "engine/system/date_time.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DateTime, CountsTicksFromYearOneAndStopsAtTheCalendarsEnds) {
    EXPECT_EQ(DateTime().ToString(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ((DateTime(2024, 2, 28, 23, 0, 0) + TimeSpan::FromHours(2)).Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime() - TimeSpan::FromDays(1), DateTime());
    EXPECT_EQ((DateTime(2024, 1, 1) + TimeSpan::FromSeconds(INFINITY)).ToString(), "12/31/9999 23:59:59");
    // 1234.6 milliseconds come out rounded to the nearest, not cut to 1234.
    EXPECT_EQ(TimeSpan::FromSeconds(1.2346).TotalMilliseconds(), 1235);
}

TEST(DateTime, ParsesItsOwnTextAndRefusesJunk) {
    for (const DateTime time : {DateTime(), DateTime(2024, 2, 29, 8, 9, 59)}) {
        EXPECT_EQ(DateTime::Parse(" " + time.ToString() + "\n"), time);
        EXPECT_EQ(DateTime::Parse(time.ToDateString()), time.Date());
    }
    for (const char* junk : {"", "soon", "02/30/2024", "13/01/2024", "01/01/0000", "01/01/20245", "01/01/2024 10:00",
                             "01/01/2024 24:00:00", "01/01/2024 10:00:00x", "-1/01/2024"}) {
        EXPECT_FALSE(DateTime::Parse(junk)) << junk;
    }
}

TEST(DateTime, ReadsHttpDatesIntoLocalTime) {
    // The POSIX sign is reversed: CET-1 is one hour ahead of GMT, and summer time, two ahead, runs
    // from March's last Sunday to October's.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    EXPECT_EQ(DateTime::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), DateTime(1994, 11, 6, 9, 49, 37));
    EXPECT_EQ(DateTime::ParseHttpDate("Mon, 01 Jul 2024 23:00:00 GMT"), DateTime(2024, 7, 2, 1, 0, 0));
    // Half an hour before that day's change to summer time, so only one hour is taken off.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0).ToHttpDate(), "Sun, 31 Mar 2024 00:30:00 GMT");
    for (const char* junk : {"", "Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT",
                             "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 06 Now 1994 08:49:37 GMT"}) {
        EXPECT_FALSE(DateTime::ParseHttpDate(junk)) << junk;
    }
}

TEST(DateTime, FollowsAReplacedWallClockUntilItIsRestored) {
    SetWallClock([] { return DateTime(2001, 2, 3, 4, 5, 6); });
    EXPECT_EQ(DateTime::Today(), DateTime(2001, 2, 3));
    // An empty function brings the real clock back.
    SetWallClock({});
    EXPECT_GT(DateTime::Now().Year(), 2020);
}

}  // namespace
}  // namespace engine
