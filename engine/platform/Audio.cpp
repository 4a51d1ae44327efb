/*
 * Limits volumes to the range 0 to 1 and keeps a list of played sounds that TakePlayed hands over
 * and empties.
 */
#include "engine/platform/Audio.h"

#include <algorithm>
#include <cmath>

namespace eng {

Audio::~Audio() = default;

float Audio::ClampVolume(float volume) {
    // std::clamp would return NaN unchanged, so it is caught first.
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudio::Play(const std::string& sound, float volume) {
    played_.push_back({sound, ClampVolume(volume)});
}

std::vector<PlayedSound> RecordingAudio::TakePlayed() {
    std::vector<PlayedSound> out;
    out.swap(played_);
    return out;
}

}  // namespace eng
