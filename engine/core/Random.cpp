/*
 * Draws integers, reals and points from a 64-bit generator. The Random functions forward to the
 * current engine's source, so they all advance one shared sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace eng {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 random bits give every float step of [0, 1] the same chance, both ends included.
    uint64_t bits = gen_() >> 40;
    // The divisor is 16777215, the largest 24-bit value, so t can reach exactly 1.
    float t = float(bits) / float((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Vec2 RandomSource::InsideUnitCircle() {
    // Redrawing points that fall in the square's corners keeps the density even, so the number of
    // draws varies.
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

int Random::Range(int a, int b) {
    return Engine::Current().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return Engine::Current().random().Range(a, b);
}
float Random::Value() {
    return Engine::Current().random().Value();
}
Vec2 Random::InsideUnitCircle() {
    return Engine::Current().random().InsideUnitCircle();
}

}  // namespace eng
