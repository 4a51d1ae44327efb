/*
 * Translates between pattern names, HapticPattern values and the strength and length of a rumble.
 * Play looks up the name and hands the value to the virtual PlayPattern, so a subclass supplies
 * only the output. A name's index in kNames is its enum value, so the table and the enum must keep
 * the same order.
 */
#include "engine/platform/Haptics.h"

#include <iterator>

namespace eng {
namespace {

constexpr const char* kNames[] = {"warning", "failure", "success", "light",    "medium",
                                  "heavy",   "default", "vibrate", "selection"};
// Catches a missing or extra name while Selection stays the last enumerator; two names in swapped
// places would still compile.
static_assert(std::size(kNames) == size_t(HapticPattern::Selection) + 1);

}  // namespace

Haptics::~Haptics() = default;

std::optional<HapticPattern> Haptics::PatternByName(const std::string& name) {
    // "success" matches at index 2, which is HapticPattern::Success; the comparison is
    // case-sensitive.
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return HapticPattern(i);
    return std::nullopt;
}

const char* Haptics::NameOf(HapticPattern pattern) {
    return kNames[size_t(pattern)];
}

Haptics::Rumble Haptics::RumbleOf(HapticPattern p) {
    switch (p) {
        case HapticPattern::Selection:
            return {0.2f, 15};
        case HapticPattern::Light:
            return {0.3f, 20};
        case HapticPattern::Medium:
        case HapticPattern::Default:
            return {0.5f, 35};
        case HapticPattern::Heavy:
            return {0.85f, 50};
        case HapticPattern::Success:
            return {0.45f, 60};
        case HapticPattern::Warning:
            return {0.65f, 90};
        case HapticPattern::Failure:
            return {0.8f, 140};
        case HapticPattern::Vibrate:
            return {1.0f, 400};
    }
    // Reached only by a value outside the enumerators, which gets the Medium rumble.
    return {0.5f, 35};
}

bool Haptics::Play(const std::string& name) {
    std::optional<HapticPattern> p = PatternByName(name);
    if (!p) return false;
    PlayPattern(*p);
    return true;
}

std::vector<HapticPattern> RecordingHaptics::TakePlayed() {
    std::vector<HapticPattern> out;
    out.swap(played_);
    return out;
}

}  // namespace eng
