// Gradient: a colour that varies over 0..1, given by keys (time, colour) and blended linearly
// between them (alpha too). Before the first key and after the last the end colours hold; a
// gradient without keys is white. Used for tints that follow a value, such as the sky colour
// following the player's height.
//
// Data file form (a component field): [{"time": 0, "color": "#8CC8FF"}, {"time": 1, "color":
// "#1A2440"}] Keys may come in any order.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace eng {

class FieldReader;

class Gradient {
  public:
    struct Key {
        float time;
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys) { SetKeys(std::move(keys)); }

    // The colour at `t` (clamped to the keys' range).
    Color Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }
    void SetKeys(std::vector<Key> keys);

    // Reads a gradient field; a wrong shape is reported and leaves `out` unchanged.
    static bool Read(FieldReader& fields, const char* key, Gradient& out);

  private:
    std::vector<Key> keys_;  // sorted by time
};

}  // namespace eng
