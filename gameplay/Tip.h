// Tip: the animation of a floating tip (a pooled text or icon that pops, rises and fades).
//
// Each time the object becomes active (each time it is taken from the pool) the child "Tip"
// scales to 1 over 0.3 s, from 0.18 s rises to local height LocalH over 0.6 s, and from 0.6 s
// every image and text below it fades out over 0.6 s. When the object becomes inactive (returned
// to the pool) "Tip" is put back at the local origin with scale 0 and every image and text gets
// its full opacity back, so the next use pops from nothing.
//
// Data fields: "LocalH" (the local height it rises to, 100).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
}

class Tip : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> TipTra;
    std::vector<eng::Ref<eng::Graphic>> AllImages;
    std::vector<eng::Ref<eng::Graphic>> AllTexts;
    eng::Sequence sequence;
    float LocalH = 100;

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
