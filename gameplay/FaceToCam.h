// FaceToCam: keeps a world-space label turned towards the main camera (its readable side to the
// camera), every frame after animation. While nothing draws (Engine::lazyVisuals) the label is
// marked pending instead and turned when its values, or those of its texts, are read.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class FaceToCam : public eng::Behaviour, private eng::TransformCatchUp {
  public:
    // The main camera's transform, taken when set up (again later if there was none then).
    eng::Ref<eng::Transform> cam;
    eng::Ref<eng::Transform> Tra;

    void Awake() override;
    void LateUpdate() override;

  protected:
    void OnDetached() override;

  private:
    void Turn();
    void CatchUp() override { Turn(); }

    // The positions it was last turned for: nothing to do while neither moved.
    eng::Vec3 lastCam_, lastSelf_;
    bool turned_ = false;
};
