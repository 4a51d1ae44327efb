// AgeChecker: the birth date in a citizen identity number and the age it gives.
#pragma once

#include <optional>
#include <string>

namespace eng {
struct LocalDateTime;
}

struct AgeChecker {
    // "yyyy-MM-dd" from an 18-character number (characters 7-14) or a 15-character one ("19" +
    // characters 7-8, then 9-10 and 11-12); none for an empty text or any other length. The
    // characters are taken as they are: the result is only a date if the number passed
    // IDCardValidation.
    static std::optional<std::string> GetBirthDay(const std::string& identityCard);
    // Whole years from `birthDay` ("yyyy-MM-dd", or any text the general date parser reads) to
    // the device's local date today; 0 for none, an empty text or a text that is not a date.
    // Someone born on this day 18 years ago is 18.
    static int CalculateAge(const std::optional<std::string>& birthDay);
    static int CalculateAge(const std::optional<std::string>& birthDay,
                            const eng::LocalDateTime& today);
    // CalculateAge(GetBirthDay(identityCard)) > 17.
    static bool isAdult(const std::string& identityCard);
};
