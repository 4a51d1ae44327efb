// ParticleDestroySelf: returns a pooled effect to the pool `Time` seconds (game time) after each
// activation, that is after each time it is taken from the pool, whether or not its particles
// are still playing.
//
// Data fields: "Time" (seconds, 1).
#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class ParticleSystem;
}

class ParticleDestroySelf : public eng::Behaviour {
  public:
    // Its own particle system, or the first one among its children (may be empty).
    eng::Ref<eng::ParticleSystem> particle;
    float Time = 1;

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;

  private:
    eng::Routine IReturn();
};
