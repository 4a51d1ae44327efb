// Easing curves: map the linear progress t in [0, 1] of a tween to the progress of its value.
//
// Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1. Back and Elastic leave [0, 1] in
// between (they overshoot); the other curves stay inside it.
#pragma once

#include <cstdint>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far Back curves overshoot (about 10 % of the change).
constexpr float kDefaultBackOvershoot = 1.70158f;
// Elastic curves: amplitude (at least 1; 1 = swing exactly to the end value) and the period of
// one swing as a fraction of the tween's duration.
constexpr float kDefaultElasticAmplitude = 1.0f;
constexpr float kDefaultElasticPeriod = 0.3f;

struct EaseParams {
    // Back: the overshoot; Elastic: the amplitude. Ignored by the other curves.
    float overshoot = 0;  // 0: the curve's default
    float period = 0;     // Elastic only; 0: the default
};

// The eased progress for linear progress `t` (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t, EaseParams params = {});

// The curve's name as written in code ("OutQuad"); "?" for a value out of range.
const char* EaseName(Ease ease);

}  // namespace eng
