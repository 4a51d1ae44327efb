// SoundEffect: the sound of a pooled sound template. It plays its sound through the engine's audio
// service each time its object becomes active (each time it is taken from the pool); the
// template's ParticleDestroySelf returns it to the pool afterwards.
//
// Data fields: "sound" (the sound's name, for the audio service), "volume" (0..1, 1).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class SoundEffect : public eng::Behaviour {
  public:
    std::string sound;
    float volume = 1;

    void Deserialize(eng::FieldReader& fields) override;
    void OnEnable() override;
};
