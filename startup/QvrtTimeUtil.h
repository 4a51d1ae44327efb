// QvrtTimeUtil: the time helpers of the compliance module: epoch seconds by the device clock, and
// the general date parser that the holiday list, the identity numbers and the web
// server's "Date" header go through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

struct QvrtTimeUtil {
    // Whole seconds since 1970-01-01 00:00 UTC, by the device clock of the current engine.
    static int64_t GetNow();
    // True when less than a day has passed since `recodeTime` (epoch seconds).
    static bool LessOneDay(int64_t recodeTime);

    // The general date parser. Accepts, with surrounding spaces:
    //   - HTTP dates (RFC 1123): "Tue, 15 Nov 1994 08:12:31 GMT" (the weekday is optional and,
    //     when given, must match; the zone is GMT, UTC, Z or +hhmm/-hhmm). They name a moment,
    //     returned as the device's local date and time;
    //   - calendar dates "yyyy-MM-dd", "yyyy/MM/dd" or "yyyy.MM.dd", optionally followed by
    //     "HH:mm" or "HH:mm:ss" (after a space or "T"), taken as local date and time as written.
    // Dates that do not exist (February 30, month 13, year 0) and anything else give nullopt.
    static std::optional<eng::LocalDateTime> ParseDate(std::string_view text);

    // True when the day exists in the proleptic Gregorian calendar (years 1 to 9999).
    static bool IsValidDate(int year, int month, int day);
    // Days from 1970-01-01 to the given (valid) date; negative before it.
    static int64_t DaysFromCivil(int year, int month, int day);
    static bool SameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
};
