/*
 * Parses date texts and does the calendar arithmetic behind them. ParseDate picks a parser by the
 * first character and gives it a copy of a Scanner, whose methods move forward as they match. Both
 * parsers require the whole text to be consumed and the day to exist. Calendar dates become local
 * fields as written, while HTTP dates are turned into UTC seconds first and then into the device's
 * local time.
 */
#include "startup/QvrtTimeUtil.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"

namespace {

// A cursor over the text being parsed.
struct Scanner {
    std::string_view s;
    size_t i = 0;

    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool Eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    void SkipSpaces() {
        while (!done() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    // Reads between `minDigits` and `maxDigits` decimal digits.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        // Stops at maxDigits and leaves the rest to the caller's next step: with a maximum of 2,
        // "123" gives 12 and the cursor stays on "3".
        while (n < maxDigits && !done() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    std::string Word() {
        std::string w;
        while (!done() && std::isalpha(static_cast<unsigned char>(s[i])))
            w += char(std::tolower(static_cast<unsigned char>(s[i++])));
        return w;
    }
};

constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::array<const char*, 7> kWeekdays = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// `days % 7` lies between -6 and 6, and adding 11 (4 + 7) keeps the sum positive before 1970: day
// -1 gives (-1 + 11) % 7 = 3, a Wednesday.
int WeekdayOf(int64_t days) {
    // 1970-01-01 was a Thursday (4).
    return int(((days % 7) + 11) % 7);
}

eng::LocalDateTime MakeLocal(int y, int mo, int d, int h, int mi, int s) {
    eng::LocalDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    int64_t days = QvrtTimeUtil::DaysFromCivil(y, mo, d);
    t.weekday = WeekdayOf(days);
    // Counted from zero: January 1 is 0.
    t.yearDay = int(days - QvrtTimeUtil::DaysFromCivil(y, 1, 1));
    return t;
}

bool ValidTime(int h, int mi, int s) {
    return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// "HH:mm" or "HH:mm:ss".
bool ParseTime(Scanner& sc, int& h, int& mi, int& s) {
    s = 0;
    if (!sc.Number(1, 2, h) || !sc.Eat(':') || !sc.Number(2, 2, mi)) return false;
    // Seconds are optional, but a second colon commits to them: "08:12:" is rejected.
    if (sc.Eat(':') && !sc.Number(2, 2, s)) return false;
    return ValidTime(h, mi, s);
}

std::optional<eng::LocalDateTime> ParseHttpDate(Scanner sc) {
    std::string word = sc.Word();
    int expectedWeekday = -1;
    if (!word.empty()) {
        // A prefix is enough here, so "Tuesday" passes as well as "Tue"; months must match their
        // three letters exactly.
        for (size_t k = 0; k < kWeekdays.size(); ++k)
            if (word.rfind(kWeekdays[k], 0) == 0) expectedWeekday = int(k);
        if (expectedWeekday < 0 || !sc.Eat(',')) return std::nullopt;
        sc.SkipSpaces();
    }
    int d, y, h, mi, s;
    if (!sc.Number(1, 2, d)) return std::nullopt;
    sc.SkipSpaces();
    std::string mon = sc.Word();
    int mo = 0;
    for (size_t k = 0; k < kMonths.size(); ++k)
        if (mon == kMonths[k]) mo = int(k) + 1;
    if (mo == 0) return std::nullopt;
    sc.SkipSpaces();
    if (!sc.Number(4, 4, y)) return std::nullopt;
    sc.SkipSpaces();
    if (!ParseTime(sc, h, mi, s)) return std::nullopt;
    sc.SkipSpaces();
    int offsetMinutes = 0;
    if (sc.peek() == '+' || sc.peek() == '-') {
        int sign = sc.peek() == '-' ? -1 : 1;
        ++sc.i;
        int hhmm;
        if (!sc.Number(4, 4, hhmm) || hhmm % 100 > 59) return std::nullopt;
        // The four digits are read as one number and split: "+0530" is 530, so 5 * 60 + 30 = 330
        // minutes.
        offsetMinutes = sign * ((hhmm / 100) * 60 + hhmm % 100);
    } else {
        std::string zone = sc.Word();
        if (zone != "gmt" && zone != "utc" && zone != "z") return std::nullopt;
    }
    sc.SkipSpaces();
    if (!sc.done() || !QvrtTimeUtil::IsValidDate(y, mo, d)) return std::nullopt;
    int64_t days = QvrtTimeUtil::DaysFromCivil(y, mo, d);
    if (expectedWeekday >= 0 && WeekdayOf(days) != expectedWeekday) return std::nullopt;
    // The offset is how far the written time is ahead of UTC, so it is subtracted: 09:00 +0100 is
    // 08:00 UTC.
    double utc = double(days) * 86400.0 + h * 3600.0 + mi * 60.0 + s - offsetMinutes * 60.0;
    return eng::Clock::ToLocal(utc);
}

std::optional<eng::LocalDateTime> ParseCalendarDate(Scanner sc) {
    int y, mo, d;
    if (!sc.Number(4, 4, y)) return std::nullopt;
    char sep = sc.peek();
    if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
    ++sc.i;
    // The second separator must equal the first, so "2024-10/01" is no date.
    if (!sc.Number(1, 2, mo) || !sc.Eat(sep) || !sc.Number(1, 2, d)) return std::nullopt;
    int h = 0, mi = 0, s = 0;
    // After "T" a time is required; without it the text may end after the day.
    if (sc.Eat('T')) {
        if (!ParseTime(sc, h, mi, s)) return std::nullopt;
    } else {
        sc.SkipSpaces();
        if (!sc.done() && !ParseTime(sc, h, mi, s)) return std::nullopt;
    }
    sc.SkipSpaces();
    if (!sc.done() || !QvrtTimeUtil::IsValidDate(y, mo, d)) return std::nullopt;
    return MakeLocal(y, mo, d, h, mi, s);
}

}  // namespace

int64_t QvrtTimeUtil::GetNow() {
    return int64_t(std::floor(eng::Engine::Current().clock().NowUtcSeconds()));
}

bool QvrtTimeUtil::LessOneDay(int64_t recodeTime) {
    // The limit is exclusive: 86399 seconds give true, 86400 give false.
    return GetNow() - recodeTime < 86400;
}

bool QvrtTimeUtil::IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400: 2000 is, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= last;
}

int64_t QvrtTimeUtil::DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    int64_t y = year - (month <= 2 ? 1 : 0);
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Counting months from March (0) to February (11) puts the leap day at the end of the shifted
    // year. For 1970-01-01, y is 1969, era 4, yoe 369, mp 10, doy 306 and doe 135080, so 584388 +
    // 135080 - 719468 = 0.
    int64_t mp = (month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

std::optional<eng::LocalDateTime> QvrtTimeUtil::ParseDate(std::string_view text) {
    Scanner sc{text};
    sc.SkipSpaces();
    if (sc.done()) return std::nullopt;
    // An HTTP date without a weekday also starts with a digit ("15 Nov 1994 ..."), so a failed
    // calendar parse falls through. The parser worked on a copy, so `sc` is still at the start.
    if (std::isdigit(static_cast<unsigned char>(sc.peek()))) {
        if (auto t = ParseCalendarDate(sc)) return t;
    }
    return ParseHttpDate(sc);
}
