// The device clock: what the game reads as "now" (local date and time, epoch seconds).
//
// In a headless run the clock is simulated: it starts at --clock (or the real time) and advances
// with the frames, so "wait 60" moves it by 60 s. In the window it follows the real clock. Either
// can be moved by the console ("clock +10m"), as a player changing the device time would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace eng {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 1;  // 0 = Sunday ... 6 = Saturday
    int yearDay = 0;  // 0-based day of the year
};

class Clock {
  public:
    // `simulated`: advance only with frames. `startLocal`: "YYYY-MM-DDTHH:MM:SS" local time.
    void Init(bool simulated, const std::optional<std::string>& startLocal);
    // Simulated clock only: restarts it at a UTC moment (seconds since 1970).
    void StartAt(double utcSeconds);
    // Called by the frame driver with the frame's unscaled seconds.
    void Advance(double seconds);
    // Moves the clock by a signed number of seconds.
    void Shift(double seconds) { offset_ += seconds; }
    // Sets the clock to a local time ("YYYY-MM-DDTHH:MM:SS"); false when the text does not parse.
    bool SetLocal(const std::string& text);

    // Seconds since 1970-01-01 00:00 UTC.
    double NowUtcSeconds() const;
    // The local date and time now.
    LocalDateTime NowLocal() const;
    // Offset of local time from UTC at the given moment, in seconds (from the system time zone).
    static int64_t UtcOffsetAt(double utcSeconds);
    static LocalDateTime ToLocal(double utcSeconds);
    static LocalDateTime ToUtc(double utcSeconds);
    // Parses "YYYY-MM-DDTHH:MM:SS" (or with a space; year 1..9999) as local time; nullopt when
    // malformed or not a real date.
    static std::optional<double> ParseLocal(const std::string& text);
    static std::string FormatLocal(const LocalDateTime& t);  // "YYYY-MM-DD HH:MM:SS"

  private:
    bool simulated_ = false;
    double base_ = 0;     // simulated: utc seconds at start
    double elapsed_ = 0;  // simulated: seconds advanced by frames
    double offset_ = 0;   // console shifts
};

}  // namespace eng
