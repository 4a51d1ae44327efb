// Haptics: placeholder until the haptics interface lands.
#pragma once

namespace eng {

class Haptics {
public:
    virtual ~Haptics() = default;
};

}  // namespace eng
