/*
 * Turns a tween's linear progress into eased progress with one stateless function that picks a
 * closed formula per curve. Progress at or beyond either end is answered before the formulas, so
 * they only see values strictly between 0 and 1. Bounce and elastic each have one helper; their
 * other variants mirror it with 1 - f(1 - x), or play two half-size copies that meet at 0.5. A
 * name table indexed by the enum's value serves for printing.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace eng {
namespace {

constexpr float kHalfPi = kPi * 0.5f;

float OutBounce(float t) {
    // Four parabolic hops of decreasing height; the last lands exactly on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    // n equals d * d, so the first hop reaches 1 at t = 1 / d. Each later hop is the same parabola
    // centred on its own low point: the second spans 1 / d to 2 / d around 1.5 / d, where its ends
    // add 0.25 to 0.75 and touch 1 again.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 1, u is 0 and the result reduces to a * sin(asin(1 / a)) = 1. Near t = 0 the envelope is
// still about 2^-10, so the exact 0 there comes from the caller's early return.
float InElastic(float t, float amplitude, float period) {
    // A sine of the given period inside an exponentially growing envelope; `shift` places a
    // zero crossing of the sine at t = 1 so the curve ends on the end value.
    float a = amplitude < 1 ? 1 : amplitude;
    float shift = period / (2 * kPi) * std::asin(1 / a);
    float u = t - 1;
    return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * (2 * kPi) / period));
}

}  // namespace

float EvaluateEase(Ease ease, float t, EaseParams params) {
    if (!(t > 0)) return 0;  // also NaN
    if (t >= 1) return 1;
    // The back and elastic curves' settings, worked out only by the cases that use them (most
    // tweens use the plain polynomial curves).
    auto overshoot = [&] {
        return params.overshoot > 0 ? params.overshoot : kDefaultBackOvershoot;
    };
    auto amplitude = [&] {
        // Elastic curves reuse the overshoot field as their amplitude. Zero or negative settings
        // select the default, which also keeps the period's division away from zero.
        return params.overshoot > 0 ? params.overshoot : kDefaultElasticAmplitude;
    };
    auto period = [&] { return params.period > 0 ? params.period : kDefaultElasticPeriod; };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            // The factor 4 makes the halves meet: 4 * 0.5^3 = 0.5. The other powers follow the
            // same rule, with 2, 8 and 16.
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 1 - t;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 1 - t;
            return 1 - 16 * u * u * u * u * u;
        }
        // The exponential curves are rescaled so they meet 0 and 1 exactly instead of 2^-10.
        case Ease::InExpo:
            return (std::pow(2.0f, 10 * (t - 1)) - 0.0009765625f) / 0.9990234375f;
        case Ease::OutExpo:
            return (1 - std::pow(2.0f, -10 * t)) / 0.9990234375f;
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * EvaluateEase(Ease::InExpo, 2 * t);
            return 0.5f + 0.5f * EvaluateEase(Ease::OutExpo, 2 * t - 1);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            return 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InBack: {
            const float s = overshoot();
            // Negative while t < s / (s + 1); with the default s it dips to about -0.1 near t =
            // 0.42.
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = overshoot();
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is enlarged to keep the dip near
            // 10 % with the default.
            float k = overshoot() * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
            u -= 2;
            return 0.5f * (u * u * ((k + 1) * u + k) + 2);
        }
        case Ease::InElastic:
            return InElastic(t, amplitude(), period());
        case Ease::OutElastic:
            return 1 - InElastic(1 - t, amplitude(), period());
        case Ease::InOutElastic:
            // The helper runs through its whole range in half the time, so the longer period
            // partly offsets the faster swings: 0.3 becomes 0.45 of a half, or 0.225 of the whole.
            if (t < 0.5f) return 0.5f * InElastic(2 * t, amplitude(), period() * 1.5f);
            return 1 - 0.5f * InElastic(2 - 2 * t, amplitude(), period() * 1.5f);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f + 0.5f * OutBounce(2 * t - 1);
    }
    // Reached only by a value outside the enumerators, which then acts as linear.
    return t;
}

const char* EaseName(Ease ease) {
    // The order must match the enumerators of Ease, since the value is the index.
    static const char* const kNames[] = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    auto i = size_t(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace eng
