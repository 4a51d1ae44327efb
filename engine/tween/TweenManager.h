// Tweens: placeholder until the tween system lands.
#pragma once

namespace eng {

class TweenManager {
public:
    // Stage 6 of the frame: advances game-time tweens by `dt` and real-time ones by `unscaledDt`.
    void Update(float dt, float unscaledDt);
    // Kills every tween without callbacks.
    void Clear();
};

}  // namespace eng
