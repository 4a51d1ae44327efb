// The identity-number check and the age read from a number, on arbitrary text: no crash, and a
// number that passes the check has a birthday the age rules can use.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "startup/AgeChecker.h"
#include "startup/IDCardValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();  // the age rules read the device clock
    const std::string id = fuzz::AsText(data, size);
    const bool valid = IDCardValidation::CheckIDCard(id);
    (void)IDCardValidation::CheckCharacter(id);
    (void)IDCardValidation::IsRegionCode(id.substr(0, 2));
    std::optional<std::string> birthday = AgeChecker::GetBirthDay(id);
    if (valid) fuzz::Require(birthday.has_value(), "a valid number has a birthday", id);
    (void)AgeChecker::CalculateAge(birthday);
    (void)AgeChecker::isAdult(id);
    return 0;
}
