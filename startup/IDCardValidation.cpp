#include "startup/IDCardValidation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "startup/QvrtTimeUtil.h"

namespace {

constexpr std::array<std::string_view, 35> kRegions = {
    "11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34",
    "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52",
    "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};

constexpr std::array<int, 17> kWeights = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
constexpr std::string_view kCheckCharacters = "10x98765432";

// All decimal digits and the first one not '0': a whole number of exactly that many digits.
bool IsNumberWithoutLeadingZero(std::string_view s) {
    if (s.empty() || s[0] == '0') return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

int TwoDigits(std::string_view s, size_t at) {
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

}  // namespace

bool IDCardValidation::CheckIDCard(const std::string& Id) {
    if (Id.size() == 18) return CheckIDCard18(Id);
    if (Id.size() == 15) return CheckIDCard15(Id);
    return false;
}

bool IDCardValidation::IsRegionCode(const std::string& twoDigits) {
    return std::find(kRegions.begin(), kRegions.end(), twoDigits) != kRegions.end();
}

char IDCardValidation::CheckCharacter(const std::string& id) {
    if (id.size() < 17) return '\0';
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(id[i]))) return '\0';
        sum += (id[i] - '0') * kWeights[i];
    }
    return kCheckCharacters[size_t(sum % 11)];
}

bool IDCardValidation::CheckIDCard18(const std::string& Id) {
    std::string_view s(Id);
    // 17 digits of at least 10^16, then a digit or the check letter.
    if (!IsNumberWithoutLeadingZero(s.substr(0, 17))) return false;
    char last = s[17];
    if (!std::isdigit(static_cast<unsigned char>(last)) && last != 'x' && last != 'X') return false;
    if (!IsRegionCode(Id.substr(0, 2))) return false;
    int year = std::stoi(Id.substr(6, 4));
    if (!QvrtTimeUtil::IsValidDate(year, TwoDigits(s, 10), TwoDigits(s, 12))) return false;
    char expected = CheckCharacter(Id);
    return char(std::tolower(static_cast<unsigned char>(last))) == expected;
}

bool IDCardValidation::CheckIDCard15(const std::string& Id) {
    std::string_view s(Id);
    if (!IsNumberWithoutLeadingZero(s)) return false;
    if (!IsRegionCode(Id.substr(0, 2))) return false;
    // The older form writes the birth year with two digits; its holders were born in 19yy, which
    // is also the year the age is computed from.
    return QvrtTimeUtil::IsValidDate(1900 + TwoDigits(s, 6), TwoDigits(s, 8), TwoDigits(s, 10));
}
