/*
 * Computes the current time as a base plus an offset: the base is the system clock or, when
 * simulated, a start moment plus the seconds fed to Advance. SetLocal changes only the offset, so
 * time keeps running from the new value. Local text becomes UTC seconds through mktime, and the
 * conversion back to local time uses the same system time zone.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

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
    // Floor keeps the fraction positive before 1970 too: -0.25 gives 0.75, so 750 ms within second
    // -1, matching the floor in the callers.
    double frac = utcSeconds - std::floor(utcSeconds);
    t.millisecond = int(frac * 1000.0);
    return t;
}

}  // namespace

void Clock::StartAt(double utcSeconds) {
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
    if (startLocal) {
        if (auto t = ParseLocal(*startLocal)) {
            if (simulated_) {
                base_ = *t;
            } else {
                // The system clock can't be rebased, so the requested start is kept as a distance
                // from it.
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
    // With an offset of 600 and a current time of 1000, a target of 1500 adds 500, making the
    // offset 1100.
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
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&tt, &tm);
    return FromTm(tm, utcSeconds);
}

LocalDateTime Clock::ToUtc(double utcSeconds) {
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    gmtime_r(&tt, &tm);
    return FromTm(tm, utcSeconds);
}

int64_t Clock::UtcOffsetAt(double utcSeconds) {
    std::time_t tt = std::time_t(std::floor(utcSeconds));
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm.tm_gmtoff;
}

std::optional<double> Clock::ParseLocal(const std::string& text) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    char sep = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s);
    // Accepts a date alone, taken as midnight, or all seven fields; "2024-05-01T10:30" yields six
    // and is refused.
    if (n != 3 && n != 7) return std::nullopt;
    if (n == 7 && sep != 'T' && sep != ' ') return std::nullopt;
    // Years of four digits only: anything else is a typing error, and a year near the int
    // limits would overflow the tm arithmetic below.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime decide whether daylight saving applies at that moment.
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    if (tt == std::time_t(-1)) return std::nullopt;
    // mktime rolls an impossible date forward instead of failing, so a changed day or month
    // reveals it.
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
