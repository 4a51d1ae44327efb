// The device clock's text form: what the console and --clock accept.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

// Parses a leap-day time and formats it back unchanged, then expects a false result for impossible
// days, months, hours, separators and years. 2023 has no 29 February, so the leap-year rule is
// tested both ways.
TEST(ClockTest, ParseLocalAcceptsRealDatesOnly) {
    const auto t = eng::Clock::ParseLocal("2024-02-29T23:59:59");
    ASSERT_TRUE(t);
    EXPECT_EQ(eng::Clock::FormatLocal(eng::Clock::ToLocal(*t)), "2024-02-29 23:59:59");
    for (const char* bad :
         {"2023-02-29T00:00:00", "2024-13-01", "2024-01-01T24:00:00", "2024-01-01X10:00:00",
          "-2147483648-01-01T00:00:00", "2147483647-01-01T00:00:00", "0-01-01", "10000-01-01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(eng::Clock::ParseLocal(bad));
    }
}

}  // namespace
