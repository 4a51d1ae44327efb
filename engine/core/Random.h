// The engine's random source: one generator per engine, seeded from --seed, so a scripted run
// draws the same numbers every time.
#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace eng {

class RandomSource {
  public:
    explicit RandomSource(uint64_t seed = 0) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real number in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Real number in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit circle, uniformly distributed.
    Vec2 InsideUnitCircle();
    std::mt19937_64& generator() { return gen_; }

  private:
    std::mt19937_64 gen_;
};

// Static access to the current engine's random source, for game code.
struct Random {
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static Vec2 InsideUnitCircle();
};

}  // namespace eng
