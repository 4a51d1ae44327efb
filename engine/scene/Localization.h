// Localization: placeholder until the localization table lands.
#pragma once

#include <string>

namespace eng {

class Localization {
public:
    std::string Get(const std::string& term) const { return term; }
};

}  // namespace eng
