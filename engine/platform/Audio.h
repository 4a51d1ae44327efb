// Audio: placeholder until the audio interface lands.
#pragma once

namespace eng {

class Audio {
public:
    virtual ~Audio() = default;
};

}  // namespace eng
