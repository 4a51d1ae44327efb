// Animation: placeholder until the animation controller lands.
#pragma once

namespace eng {

class AnimationSystem {
public:
    // Stage 8 of the frame: advances every animator by the game-time delta and raises events.
    void Update(float dt);
};

}  // namespace eng
