// UIRoot::GetTimeStr: seconds as the game's clock text.
#include <gtest/gtest.h>

#include "ui/UIRoot.h"

namespace {

// Compares UIRoot::GetTimeStr with a table of second counts: fractions are rounded (9.2 gives 09,
// 2.5 gives 03), and 90061, one day, hour, minute and second, fills all four fields.
TEST(TimeStrTest, ClockTexts) {
    struct Case {
        float s;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},       {9.2f, "00:09"},        {45, "00:45"},          {59.6f, "00:60"},
        {61, "01:01"},      {3599, "59:59"},        {3540, "59:00"},        {3600, "01:00:00"},
        {3725, "01:02:05"}, {86400, "01:00:00:00"}, {90061, "01:01:01:01"}, {2.5f, "00:03"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIRoot::GetTimeStr(c.s, false), c.text) << c.s;
    EXPECT_EQ(UIRoot::GetTimeStr(65, true), "01:00:05");
}

}  // namespace
