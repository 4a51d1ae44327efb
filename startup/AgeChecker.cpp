/*
 * Derives a birth date from an identity number and whole years from that date. Anything unusable
 * gives age 0, so a caller that tests for adulthood treats an unknown person as a minor.
 */
#include "startup/AgeChecker.h"

#include "engine/core/Engine.h"
#include "startup/QvrtTimeUtil.h"

std::optional<std::string> AgeChecker::GetBirthDay(const std::string& identityCard) {
    const std::string& id = identityCard;
    // Positions count from 0: the digits "20100315" at 6 to 13 give "2010-03-15".
    if (id.size() == 18) return id.substr(6, 4) + "-" + id.substr(10, 2) + "-" + id.substr(12, 2);
    // The short form has a two-digit year, so "850712" gives "1985-07-12".
    if (id.size() == 15)
        return "19" + id.substr(6, 2) + "-" + id.substr(8, 2) + "-" + id.substr(10, 2);
    return std::nullopt;
}

int AgeChecker::CalculateAge(const std::optional<std::string>& birthDay) {
    return CalculateAge(birthDay, eng::Engine::Current().clock().NowLocal());
}

int AgeChecker::CalculateAge(const std::optional<std::string>& birthDay,
                             const eng::LocalDateTime& today) {
    if (!birthDay || birthDay->empty()) return 0;
    auto born = QvrtTimeUtil::ParseDate(*birthDay);
    if (!born) return 0;
    int age = today.year - born->year;
    // Takes a year off while this year's birthday is still ahead. Born 2008-05-20, on 2026-05-19
    // the result is 18 - 1 = 17, and a day later it is 18.
    if (today.month < born->month || (today.month == born->month && today.day < born->day)) --age;
    return age;
}

bool AgeChecker::isAdult(const std::string& identityCard) {
    return CalculateAge(GetBirthDay(identityCard)) > 17;
}
