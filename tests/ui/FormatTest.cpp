// Number and time formatting: every amount and countdown the player sees. The tables are the
// worked examples the texts must match exactly, rounding included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ui/ShownNumber.h"
#include "ui/UIRoot.h"

namespace {

struct NumCase {
    double num;
    int index;
    const char* text;
};

TEST(GetNumStr, WorkedExamples) {
    const NumCase cases[] = {
        {0, 0, "0"},
        {7.6, 0, "8"},
        {3.14159, 1, "3.1"},
        {3.14159, 2, "3.14"},
        {999, 0, "999"},
        {999.7, 0, "1000"},
        {-5000, 0, "-5000"},
        {1000, 0, "1.00K"},
        {1234, 0, "1.23K"},
        {1234, 2, "1.23K"},
        {56789, 0, "56.79K"},
        {999999, 0, "1000.00K"},
        {1500000, 0, "1.50m"},
        {123456789, 0, "123.46m"},
        {2.5e9, 0, "2.50b"},
        {7.77e12, 0, "7.77t"},
        {1e15, 0, "1.00aa"},
        {4.2e18, 0, "4.20ab"},
        // The decimals choice applies only below 1000.
        {1000, 2, "1.00K"},
    };
    for (const NumCase& c : cases)
        EXPECT_EQ(UIRoot::GetNumStr(c.num, c.index), c.text) << c.num << " index " << c.index;
}

TEST(GetNumStr, HalvesRoundAwayFromZeroAsTheyRead) {
    const NumCase cases[] = {
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.25, 1, "0.3"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {-0.4, 0, "0"},
        {0.004, 2, "0.00"},
        {9.995, 2, "10.00"},
        {1234.5, 0, "1.23K"},
        {1235, 0, "1.24K"},
        // Money and weights are single-precision values widened to double.
        {double(0.1f), 2, "0.10"},
        {double(16777216.0f), 0, "16.78m"},
    };
    for (const NumCase& c : cases)
        EXPECT_EQ(UIRoot::GetNumStr(c.num, c.index), c.text) << c.num << " index " << c.index;
}

TEST(GetNumStr, UnitTableAndValuesBeyondIt) {
    ASSERT_EQ(UIRoot::units.size(), 57u);
    EXPECT_EQ(UIRoot::units[0], "");
    EXPECT_EQ(UIRoot::units[1], "K");
    EXPECT_EQ(UIRoot::units[4], "t");
    EXPECT_EQ(UIRoot::units[5], "aa");
    EXPECT_EQ(UIRoot::units[30], "az");
    EXPECT_EQ(UIRoot::units[31], "ba");
    EXPECT_EQ(UIRoot::units[56], "bz");
    EXPECT_EQ(UIRoot::GetNumStr(1e168, 0), "1.00bz");
    // Past the last unit the quotient keeps its integer digits instead of inventing a unit.
    EXPECT_EQ(UIRoot::GetNumStr(1e171, 0), "1000.00bz");
    EXPECT_EQ(UIRoot::GetNumStr(std::numeric_limits<double>::max(), 0).substr(0, 4), "1797");
}

TEST(GetNumStr, NotANumberAndInfinities) {
    EXPECT_EQ(UIRoot::GetNumStr(std::nan(""), 0), "0");
    EXPECT_EQ(UIRoot::GetNumStr(std::numeric_limits<double>::infinity(), 0), "∞");
    EXPECT_EQ(UIRoot::GetNumStr(-std::numeric_limits<double>::infinity(), 2), "-∞");
}

// A label's kept text must be exactly the text of the latest value, and a change reported exactly
// when that text changes: values walk in small steps across rounding boundaries (halves, the
// 1000 where the unit changes, values that round up to the next unit), each compared with a fresh
// formatting.
TEST(ShownNumber, ReportsExactlyTheChangesOfTheFormattedText) {
    struct Walk {
        double from, step;
        int steps;
    };
    const Walk walks[] = {
        {0, 0.0001, 3000},         // "0.00" .. "0.30": every half-hundredth crossed
        {0.99, 0.0000007, 30000},  // around "1.00", with steps far below the digits
        {999.98, 0.0003, 200},     // "999.98" .. "1.00K": rounding up, then the unit
        {1004.9, 0.01, 2000},      // a few K, with two decimals whatever the index
        {999994, 0.25, 100},       // "999.99K" .. "1000.00K" .. "1.00m"
        {1.0049999, 1e-9, 400},    // the neighbours of a half that reads as a half
        {12.3, -0.00049, 2000},    // downwards
        {-0.02, 0.0003, 200},      // negative values, "-0.00" never shown
    };
    for (int index : {0, 1, 2}) {
        for (const Walk& w : walks) {
            ShownNumber label(index, ShownNumber::Unit::None);
            std::string previous;
            for (int i = 0; i <= w.steps; ++i) {
                const double v = w.from + w.step * i;
                const std::string expected = UIRoot::GetNumStr(v, index);
                ASSERT_EQ(label.Update(v), i == 0 || expected != previous)
                    << v << " index " << index << " after " << previous;
                ASSERT_EQ(label.text(), expected) << v << " index " << index;
                previous = expected;
            }
        }
    }
    // Values without a range (not a number, infinite) are formatted every time.
    ShownNumber label(2, ShownNumber::Unit::None);
    EXPECT_TRUE(label.Update(std::nan("")));
    EXPECT_FALSE(label.Update(std::nan("")));
    EXPECT_TRUE(label.Update(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(label.Update(0.004));
    EXPECT_EQ(label.text(), "0.00");
}

struct TimeCase {
    float s;
    const char* text;
};

// The worked examples of the clock are in TimeStrTest.cpp.
TEST(GetTimeStr, RoundedSecondsAndLongTimes) {
    const TimeCase cases[] = {
        {59.5f, "00:60"},
        {59.49f, "00:59"},
        {119.5f, "01:60"},
        {45.0f * 86400, "45:00:00:00"},
        {100.0f * 86400 + 5, "100:00:00:05"},
    };
    for (const TimeCase& c : cases) EXPECT_EQ(UIRoot::GetTimeStr(c.s, false), c.text) << c.s;
}

TEST(GetTimeStr, MillisecondPatternAndValuesOutsideTheClock) {
    EXPECT_EQ(UIRoot::GetTimeStr(5, true), "00:00:05");
    EXPECT_EQ(UIRoot::GetTimeStr(125, true), "02:00:05");
    EXPECT_EQ(UIRoot::GetTimeStr(std::nanf(""), false), "00:00");
    EXPECT_EQ(UIRoot::GetTimeStr(std::numeric_limits<float>::infinity(), false), "∞");
    // Far beyond any int: truncation must not overflow.
    EXPECT_EQ(UIRoot::GetTimeStr(1e30f, false).substr(0, 3), "115");
}

}  // namespace
