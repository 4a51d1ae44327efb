// The identity number check (GB 11643-1999 with its MOD 11-2 check character, the 15-character
// form, region codes, dates that must exist) and the birth date and age taken from a number.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "startup/AgeChecker.h"
#include "startup/IDCardValidation.h"

namespace {

// Checks IDCardValidation and AgeChecker against tables of numbers with known results. Many of the
// invalid rows break a single rule, and some keep a right check character so that only the region
// or the date can cause the refusal. CalculateAge is given today's date by the test, while isAdult
// takes it from the clock of a running Engine.
TEST(IDCardValidationTest, Cases) {
    struct Case {
        const char* id;
        bool valid;
        const char* why;
    };
    // In the first row the weighted sum of the 17 digits is 190; 190 mod 11 is 3, which stands for
    // check character 9. For 11010519900307005x the sum is 178, the remainder 2, and the character
    // X in either case. The 15-character form has no check character and its two-digit year means
    // 19xx, so 000229 is a day in 1900, which was no leap year. Length counts bytes, so six
    // Chinese characters reach 18 and must fail on their content.
    const Case cases[] = {
        {"110105199003071239", true, "valid, Beijing"},
        {"440306198511200016", true, "valid, Guangdong"},
        {"320102198808088885", true, "valid, Jiangsu"},
        {"110105200002291235", true, "leap day 2000"},
        {"910105199003071238", true, "region 91"},
        {"710105199003071230", true, "region 71"},
        {"810105199003071234", true, "region 81"},
        {"11010519900307005x", true, "check character x"},
        {"11010519900307005X", true, "check character X"},
        {"110105199003071230", false, "wrong check character"},
        {"1101051990030700X5", false, "X before the last place"},
        {"X10105199003071239", false, "X in front"},
        {"010105199003071239", false, "leading zero"},
        {"100105199003071237", false, "unknown region 10 (check character right)"},
        {"110105199002301231", false, "February 30 (check character right)"},
        {"110105190002291239", false, "February 29, 1900 (check character right)"},
        {"110105199013071238", false, "month 13"},
        {"11010519900307123 ", false, "space for the check character"},
        {"+10105199003071239", false, "sign"},
        {"110105900307123", true, "15 characters, born 1990"},
        {"440306851120001", true, "15 characters, born 1985"},
        {"110105900230123", false, "15 characters, February 30"},
        {"110105000229123", false, "15 characters, February 29, 1900"},
        {"100105900307123", false, "15 characters, unknown region"},
        {"11010590030712x", false, "15 characters with a letter"},
        {"1101051990030712", false, "16 characters"},
        {"11010519900307123", false, "17 characters"},
        {"1101051990030712390", false, "19 characters"},
        {"", false, "empty"},
        {"一二三四五六", false, "18 bytes of UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IDCardValidation::CheckIDCard(c.id), c.valid) << c.id;
    }
}

// Changing one digit shifts the weighted sum by its weight times 1 to 9. Since 11 is prime and
// divides neither factor, the remainder changes and the old check character no longer fits. All 17
// x 9 = 153 variants are tried.
TEST(IDCardValidationTest, ChangingAnyOfTheFirstSeventeenDigitsFails) {
    const std::string valid = "110105199003071239";
    ASSERT_TRUE(IDCardValidation::CheckIDCard(valid));
    for (size_t pos = 0; pos < 17; ++pos) {
        for (char d = '0'; d <= '9'; ++d) {
            // Putting the same digit back would leave the number valid.
            if (d == valid[pos]) continue;
            std::string changed = valid;
            changed[pos] = d;
            EXPECT_FALSE(IDCardValidation::CheckIDCard(changed)) << changed;
        }
    }
}

// The count over 00 to 99 catches a code added or dropped anywhere, and the lists below catch a
// swap that would keep the count at 35.
TEST(IDCardValidationTest, RegionCodes) {
    int known = 0;
    for (int code = 0; code < 100; ++code) {
        char two[3];
        // The padding keeps codes two characters long, so 5 is tried as "05".
        std::snprintf(two, sizeof two, "%02d", code);
        if (IDCardValidation::IsRegionCode(two)) ++known;
    }
    EXPECT_EQ(known, 35);
    for (const char* code : {"11", "46", "50", "54", "65", "71", "82", "91"})
        EXPECT_TRUE(IDCardValidation::IsRegionCode(code)) << code;
    for (const char* code : {"10", "16", "24", "47", "55", "66", "72", "83", "90"})
        EXPECT_FALSE(IDCardValidation::IsRegionCode(code)) << code;
}

// Both lengths give the same yyyy-mm-dd form: 851120 in a 15-character number becomes 1985-11-20.
// Any other length tried here gives no value rather than an empty string.
TEST(AgeCheckerTest, BirthDay) {
    EXPECT_EQ(AgeChecker::GetBirthDay("110105199003071239"), "1990-03-07");
    EXPECT_EQ(AgeChecker::GetBirthDay("11010519900307005x"), "1990-03-07");
    EXPECT_EQ(AgeChecker::GetBirthDay("440306851120001"), "1985-11-20");
    EXPECT_EQ(AgeChecker::GetBirthDay(""), std::nullopt);
    EXPECT_EQ(AgeChecker::GetBirthDay("1101051990030712"), std::nullopt);
}

TEST(AgeCheckerTest, AgeCountsWholeYears) {
    eng::LocalDateTime today;
    today.year = 2024;
    today.month = 6;
    today.day = 15;
    struct Case {
        std::optional<std::string> birthDay;
        int age;
    };
    // Against 2024-06-15 the year difference for 2006 is 18, and it drops to 17 while the birthday
    // is still ahead. A missing, malformed or impossible date counts as age 0, hence as a minor.
    const Case cases[] = {
        {"2006-06-15", 18},  // the 18th birthday counts as 18
        {"2006-06-16", 17},  // the day before it
        {"2006-07-01", 17},
        {"2006-05-31", 18},
        {"1990-03-07", 34},
        {"2024-06-15", 0},
        {"2008-02-29", 16},
        {std::nullopt, 0},
        {"", 0},
        {"2006-02-30", 0},  // not a date
        {"soon", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeChecker::CalculateAge(c.birthDay, today), c.age)
            << c.birthDay.value_or("none");
}

// isAdult takes no date argument, so an engine with a fixed clock must exist before it is called.
TEST(AgeCheckerTest, AdultByTheDeviceDate) {
    eng::EngineConfig cfg;
    cfg.clockStart = "2024-11-15T10:00:00";
    eng::Engine engine(cfg);
    EXPECT_TRUE(AgeChecker::isAdult("110105200611153217"));   // 18 today
    EXPECT_FALSE(AgeChecker::isAdult("110105200611163212"));  // 18 tomorrow
    EXPECT_TRUE(AgeChecker::isAdult("110105200611143211"));
    EXPECT_FALSE(AgeChecker::isAdult("1101052006111432"));  // no birth date: age 0
    // 86400 seconds is one day, which brings the clock to the 18th birthday of the number refused
    // above.
    engine.clock().Shift(86400);
    EXPECT_TRUE(AgeChecker::isAdult("110105200611163212"));
}

}  // namespace
