// Settings given on the command line or in the environment reach the getters safely.
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, WholeNumbersOutsideInt64CountAsAbsent) {
    struct Case {
        const char* assignment;
        int64_t expected;
    };
    const Case cases[] = {
        {"n=42", 42},     {"n=2.9", 2},    {"n=-7", -7},
        {"n=1e30", -1},   {"n=-1e30", -1}, {"n=18446744073709551615", -1},
        {"n=\"12\"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        eng::Settings s;
        ASSERT_TRUE(s.ApplyOverride(c.assignment));
        EXPECT_EQ(s.GetInt("n", -1), c.expected);
    }
}

}  // namespace
