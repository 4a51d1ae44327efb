// The compliance module's time helpers: epoch seconds by the device clock and the general date
// parser (HTTP dates become local time; calendar dates are taken as written).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "startup/QvrtTimeUtil.h"

namespace {

// 1994-11-15 08:12:31 UTC.
constexpr double kRfcMoment = 784887151;

// Gives a failed parse a printable value, so one string comparison covers both accepted and
// rejected input.
std::string Text(const std::optional<eng::LocalDateTime>& t) {
    return t ? eng::Clock::FormatLocal(*t) : "none";
}

// The expected text goes through ToLocal too, so the test holds in any time zone. The offsets are
// undone to reach UTC: 10:12:31 +0200 and 03:12:31 -0500 are both 08:12:31. Letter case, outer
// blanks, a missing weekday and its full name make no difference.
TEST(QvrtTimeUtilTest, HttpDatesNameAMomentShownInLocalTime) {
    const std::string expected = eng::Clock::FormatLocal(eng::Clock::ToLocal(kRfcMoment));
    for (const char* text : {"Tue, 15 Nov 1994 08:12:31 GMT", "15 Nov 1994 08:12:31 GMT",
                             "  tue, 15 nov 1994 08:12:31 UTC ", "Tuesday, 15 Nov 1994 08:12:31 Z",
                             "Tue, 15 Nov 1994 10:12:31 +0200", "Tue, 15 Nov 1994 03:12:31 -0500"})
        EXPECT_EQ(Text(QvrtTimeUtil::ParseDate(text)), expected) << text;
    auto t = QvrtTimeUtil::ParseDate("Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_TRUE(t);
    // FormatLocal's text is compared above without a weekday, so it is checked apart. It must
    // belong to the local day, not to the "Tue" in the text: at UTC-10 this moment is still Monday
    // the 14th, 22:12:31.
    EXPECT_EQ(t->weekday, eng::Clock::ToLocal(kRfcMoment).weekday);
}

TEST(QvrtTimeUtilTest, CalendarDatesAreTakenAsWritten) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A calendar date needs the same separator twice and nothing but blanks around it; a missing
    // time is midnight and missing seconds are 0. Days are checked against the calendar, so 29
    // February passes in 2024 and fails in 2023.
    const Case cases[] = {
        {"2024-10-01", "2024-10-01 00:00:00"},
        {"2024/10/1", "2024-10-01 00:00:00"},
        {"2024.10.01", "2024-10-01 00:00:00"},
        {" 2024-02-29 ", "2024-02-29 00:00:00"},
        {"2024-10-01 20:30", "2024-10-01 20:30:00"},
        {"2024-10-01T20:30:15", "2024-10-01 20:30:15"},
        {"0001-01-01", "0001-01-01 00:00:00"},
        {"2023-02-29", "none"},
        {"2024-13-01", "none"},
        {"0000-01-01", "none"},
        {"2024-10-01 24:00", "none"},
        {"2024-10/01", "none"},
        {"2024-10-01x", "none"},
        {"Wed, 15 Nov 1994 08:12:31 GMT", "none"},  // the 15th was a Tuesday
        {"Tue, 31 Nov 1994 08:12:31 GMT", "none"},
        {"Tue, 15 Nov 1994 08:12:31 PST", "none"},
        {"", "none"},
        {"null", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(QvrtTimeUtil::ParseDate(c.text)), c.expected) << c.text;
    auto tuesday = QvrtTimeUtil::ParseDate("2024-10-01");
    ASSERT_TRUE(tuesday);
    EXPECT_EQ(tuesday->weekday, 2);
    // Counted from 0: the nine months before October have 274 days in a leap year, so 1 October is
    // 274, not 275.
    EXPECT_EQ(tuesday->yearDay, 274);
}

TEST(QvrtTimeUtilTest, EpochSecondsFollowTheDeviceClock) {
    eng::EngineConfig cfg;
    cfg.clockStart = "2024-11-08T20:15:00";
    eng::Engine engine(cfg);
    // GetNow takes no engine, yet it must follow this one's clock, including the Shift below.
    int64_t now = QvrtTimeUtil::GetNow();
    EXPECT_EQ(double(now), *eng::Clock::ParseLocal("2024-11-08T20:15:00"));
    // The limit is exclusive: 86399 seconds ago is less than a day, 86400 is a full day.
    EXPECT_TRUE(QvrtTimeUtil::LessOneDay(now - 86399));
    EXPECT_FALSE(QvrtTimeUtil::LessOneDay(now - 86400));
    engine.clock().Shift(3600.7);
    // The fraction is dropped, not rounded: a shift of 3600.7 seconds adds 3600.
    EXPECT_EQ(QvrtTimeUtil::GetNow(), now + 3600);
}

}  // namespace
