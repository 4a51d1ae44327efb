// Move: a self-contained orbit camera. One moving touch orbits it around `target` (the pointer
// axes x xSpeed / ySpeed x 0.02 degrees), two fingers change its distance by 0.5 steps within
// (3, 18.5): spreading brings it nearer, pinching moves it away. Every frame after animation it
// takes the rotation (pitch y clamped to [yMinLimit, yMaxLimit], yaw x) and the position
// target + rotation x (0, 0, -distance).
//
// Data fields: "target" (path), "distance" (10), "xSpeed" (250), "ySpeed" (120), "yMinLimit"
// (-20), "yMaxLimit" (80).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class Move : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> target;
    float distance = 10;
    float xSpeed = 250;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float x = 0;
    float y = 0;
    eng::Vec2 oldPosition1;
    eng::Vec2 oldPosition2;

    // Wraps once by 360 beyond +-360, then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Deserialize(eng::FieldReader& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
