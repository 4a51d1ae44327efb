// AudioSource: a sound on a scene object, played through the engine's Audio service (Audio.h), so
// that data files can give objects their sounds (a pooled bite sound, a button's click).
//
//   {"type": "AudioSource", "clip": "EatSound1", "volume": 0.8, "playOnAwake": true}
//
// With playOnAwake (the default) the clip plays each time the component becomes enabled and
// active: a pooled sound template plays on every spawn. Play() plays it by hand; the call is
// ignored (with one error line) when the source has no clip. The Audio service decides what
// playing means: headless runs record the sound, the window front end plays it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace eng {

class AudioSource : public Behaviour {
  public:
    std::string clip;
    float volume = 1;  // 0..1 (clamped when played)
    bool playOnAwake = true;

    void Play();

    void Deserialize(FieldReader& fields) override;

  protected:
    void OnEnable() override;
};

}  // namespace eng
