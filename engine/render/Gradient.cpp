/*
 * Holds colour keys sorted by time and blends between the two around a given value. Evaluate
 * relies on the order set up by SetKeys.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/core/Serialization.h"

namespace eng {

void Gradient::SetKeys(std::vector<Key> keys) {
    // Stable, so keys sharing a time keep their listed order and form a hard step: from that time
    // on, the later one leads.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (!(t > keys_.front().time)) return keys_.front().color;  // also for NaN
    if (t >= keys_.back().time) return keys_.back().color;
    // Finds the first key after t; the end checks above ensure it has a neighbour before it. With
    // keys at 0, 0.5 and 1, t = 0.75 blends the last two by 0.5.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
}

bool Gradient::Read(FieldReader& r, const char* key, Gradient& out) {
    if (!r.Has(key)) return false;
    const Json& list = r.fields()[key];
    const char* shape = "expected a list of {\"time\": 0..1, \"color\": \"#RRGGBB[AA]\"}";
    if (!list.is_array()) {
        r.Error(key, shape);
        return false;
    }
    // Collected apart, so a bad entry midway leaves `out` untouched.
    std::vector<Key> keys;
    for (const Json& k : list) {
        Color c;
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() ||
            !k.contains("color") || !k["color"].is_string() ||
            !Color::Parse(k["color"].get<std::string>(), c)) {
            r.Error(key, shape);
            return false;
        }
        keys.push_back({k["time"].get<float>(), c});
    }
    out.SetKeys(std::move(keys));
    return true;
}

}  // namespace eng
