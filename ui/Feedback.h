// Feedback: the moment of joy after a purchase, a level-up, an unlock, a task done or a win: a
// burst of stars from the thing, a short punch of it, and a sound.
//
//   Feedback::Celebrate(NextItemBuyBtn->transform(), "Buy");
//
// The sound plays in every run (when sound is on). The burst and the punch are drawn only: they
// are made in window runs alone, take no input, and the burst's stars go away by themselves
// after 0.6 s of real time.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class Feedback {
  public:
    // Sound, burst and punch at `at`.
    static void Celebrate(eng::Transform* at, const std::string& sound, int stars = 14);
    // Only the burst, at the centre of `at`, in its panel.
    static void Burst(eng::Transform* at, int stars = 14, float reach = 170);
    // Only the punch: `at` swells by `amount` and settles back.
    static void Punch(eng::Transform* at, float amount = 0.22f);
    // `at` grows from 60 % to its size with a slight overshoot (a result appearing).
    static void PopIn(eng::Transform* at);
};
