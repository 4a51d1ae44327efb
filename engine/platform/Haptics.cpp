/*
 * Maps pattern names to HapticPattern values and back through one table; Play resolves a name and
 * hands the pattern to PlayPattern, which the subclass supplies.
 */
#include "engine/platform/Haptics.h"

#include <iterator>

namespace eng {
namespace {

// Must keep the enum's order, as an entry's index is its pattern's value: "light" at index 3 is
// Light.
constexpr const char* kNames[] = {"warning", "failure", "success", "light",    "medium",
                                  "heavy",   "default", "vibrate", "selection"};
// Catches a missing or extra name, but not two swapped ones.
static_assert(std::size(kNames) == size_t(HapticPattern::Selection) + 1);

}  // namespace

Haptics::~Haptics() = default;

std::optional<HapticPattern> Haptics::PatternByName(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return HapticPattern(i);
    return std::nullopt;
}

const char* Haptics::NameOf(HapticPattern pattern) {
    return kNames[size_t(pattern)];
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
