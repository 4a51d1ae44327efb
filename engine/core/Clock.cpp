/*
 * Keeps time as seconds since 1970 UTC and converts it to and from calendar fields. A reading is a
 * running part, either a start moment plus accumulated frame time or the system clock, with an
 * offset added that moves it by hand. Conversions to calendar fields go through a std::tm, filled
 * by the C library or by the browser's Date, and end in FromTm. ParseLocal goes the other way, and
 * Init and SetLocal rely on it. Init picks the mode, which decides whether StartAt and Advance
 * have any effect.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace eng {
namespace {

double RealNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime FromTm(const std::tm& tm, double utcSeconds) {
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    t.yearDay = tm.tm_yday;
    // A tm holds whole seconds, so the milliseconds come from the original value. Flooring matches
    // the callers' rounding before 1970: -0.25 gives second -1 plus 750 ms.
    double frac = utcSeconds - std::floor(utcSeconds);
    t.millisecond = int(frac * 1000.0);
    return t;
}

#if defined(__EMSCRIPTEN__)
// The browser's C library has a 32-bit time_t (it ends in 2038) and reads two-digit years as
// 19xx: calendar conversions go through the page's Date, which has neither limit.
// fields: year, month (1-12), day, hour, minute, second, weekday, day of the year, UTC offset (s)
void BrowserCalendar(double utcSeconds, bool utc, int fields[9]) {
    // HEAP32 is indexed in 4-byte units, hence the shift of the address. The day of the year is
    // rounded because a daylight saving change makes the span between two local midnights an hour
    // more or less than whole days. getTimezoneOffset counts minutes from local time to UTC, so
    // UTC+2 reports -120 and is stored as 7200.
    EM_ASM(
        {
            var d = new Date(Math.floor($0) * 1000);
            var u = $1;
            var f = $2 >> 2;
            var y = u ? d.getUTCFullYear() : d.getFullYear();
            HEAP32[f] = y;
            HEAP32[f + 1] = (u ? d.getUTCMonth() : d.getMonth()) + 1;
            HEAP32[f + 2] = u ? d.getUTCDate() : d.getDate();
            HEAP32[f + 3] = u ? d.getUTCHours() : d.getHours();
            HEAP32[f + 4] = u ? d.getUTCMinutes() : d.getMinutes();
            HEAP32[f + 5] = u ? d.getUTCSeconds() : d.getSeconds();
            HEAP32[f + 6] = u ? d.getUTCDay() : d.getDay();
            var start = new Date(0);
            if (u)
                start.setUTCFullYear(y, 0, 1);
            else {
                start.setFullYear(y, 0, 1);
                start.setHours(0, 0, 0, 0);
            }
            var day = new Date(d.getTime());
            if (u)
                day.setUTCHours(0, 0, 0, 0);
            else
                day.setHours(0, 0, 0, 0);
            HEAP32[f + 7] = Math.round((day - start) / 86400000);
            HEAP32[f + 8] = u ? 0 : -d.getTimezoneOffset() * 60;
        },
        utcSeconds, utc, fields);
}

// Uses tm's own conventions (years from 1900, months from 0), so FromTm serves both platforms.
std::tm TmOf(double utcSeconds, bool utc, long* gmtoff = nullptr) {
    int f[9];
    BrowserCalendar(utcSeconds, utc, f);
    std::tm tm{};
    tm.tm_year = f[0] - 1900;
    tm.tm_mon = f[1] - 1;
    tm.tm_mday = f[2];
    tm.tm_hour = f[3];
    tm.tm_min = f[4];
    tm.tm_sec = f[5];
    tm.tm_wday = f[6];
    tm.tm_yday = f[7];
    if (gmtoff) *gmtoff = f[8];
    return tm;
}
#endif

}  // namespace

void Clock::StartAt(double utcSeconds) {
    // A NaN or infinite base would spoil every later reading.
    if (!simulated_ || !std::isfinite(utcSeconds)) return;
    base_ = utcSeconds;
    elapsed_ = 0;
    offset_ = 0;
}

void Clock::Init(bool simulated, const std::optional<std::string>& startLocal) {
    simulated_ = simulated;
    base_ = RealNow();
    elapsed_ = 0;
    offset_ = 0;
    // A text that does not parse leaves the clock at the real time.
    if (startLocal) {
        if (auto t = ParseLocal(*startLocal)) {
            if (simulated_) {
                base_ = *t;
            } else {
                // The real clock keeps running, so the start is kept as a distance from it.
                offset_ = *t - RealNow();
            }
        }
    }
}

void Clock::Advance(double seconds) {
    if (simulated_) elapsed_ += seconds;
}

bool Clock::SetLocal(const std::string& text) {
    auto t = ParseLocal(text);
    if (!t) return false;
    // Adds to the existing offset because the current reading already includes it: at reading 1000
    // with offset 50, a target of 1600 makes the offset 650.
    offset_ += *t - NowUtcSeconds();
    return true;
}

double Clock::NowUtcSeconds() const {
    return (simulated_ ? base_ + elapsed_ : RealNow()) + offset_;
}

LocalDateTime Clock::NowLocal() const {
    return ToLocal(NowUtcSeconds());
}

LocalDateTime Clock::ToLocal(double utcSeconds) {
#if defined(__EMSCRIPTEN__)
    return FromTm(TmOf(utcSeconds, false), utcSeconds);
#endif
    // A plain cast would round toward zero and put -0.25 in second 0 instead of -1.
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromTm(tm, utcSeconds);
}

LocalDateTime Clock::ToUtc(double utcSeconds) {
#if defined(__EMSCRIPTEN__)
    return FromTm(TmOf(utcSeconds, true), utcSeconds);
#endif
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm, utcSeconds);
}

int64_t Clock::UtcOffsetAt(double utcSeconds) {
#if defined(__EMSCRIPTEN__)
    long offset = 0;
    TmOf(utcSeconds, false, &offset);
    return offset;
#endif
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&tt, &tm);
    // Seconds east of UTC, with daylight saving included if it applies at that moment.
    return tm.tm_gmtoff;
}

std::optional<double> Clock::ParseLocal(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s);
    // Three fields are a date alone, meaning midnight; seven are a full date and time.
    // "2024-05-01T10:30" yields six and is refused.
    if (n != 3 && n != 7) return std::nullopt;
    if (n == 7 && sep != 'T' && sep != ' ') return std::nullopt;
    // Years of four digits only: anything else is a typing error, and a year near the int
    // limits would overflow the tm arithmetic below.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return std::nullopt;
#if defined(__EMSCRIPTEN__)
    const double at = EM_ASM_DOUBLE(
        {
            var t = new Date(2000, 0, 1);
            t.setFullYear($0, $1 - 1, $2);
            t.setHours($3, $4, $5, 0);
            // February 30 and the like roll over into the next month: not a date.
            if (t.getDate() != $2 || t.getMonth() != $1 - 1) return NaN;
            return t.getTime() / 1000;
        },
        y, mo, d, h, mi, s);
    // NaN is how the script reports a date that rolled over.
    if (!std::isfinite(at)) return std::nullopt;
    return at;
#endif
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out daylight saving; the zero left by initialisation would declare standard
    // time and shift summer times.
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    if (tt == std::time_t(-1)) return std::nullopt;
    // mktime normalises tm in place, which is what makes this comparison work. 23:59:60 passes the
    // range check but is refused here, as it rolls into the next day.
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;  // e.g. February 30
    return double(tt);
}

std::string Clock::FormatLocal(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

}  // namespace eng
