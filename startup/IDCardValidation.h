// IDCardValidation: the format check of a citizen identity number (GB 11643-1999).
//
// 18 characters: 17 digits without a leading zero, a known region code in the first two, a birth
// date (characters 7-14, yyyyMMdd) that exists, and a last character equal to the ISO 7064
// MOD 11-2 check character of the first 17 ("x" or "X" for 10). 15 characters (the older form,
// born 19yy): 15 digits without a leading zero, a known region code and a birth date (characters
// 7-12, yyMMdd) that exists; there is no check character. Every other length fails.
#pragma once

#include <string>

struct IDCardValidation {
    static bool CheckIDCard(const std::string& Id);

    // The check character ('0'-'9' or 'x') of the first 17 digits of `id`; '\0' when they are
    // not 17 digits.
    static char CheckCharacter(const std::string& id);
    // One of the 35 province-level region codes (11 Beijing ... 91 abroad).
    static bool IsRegionCode(const std::string& twoDigits);

  private:
    static bool CheckIDCard18(const std::string& Id);
    static bool CheckIDCard15(const std::string& Id);
};
