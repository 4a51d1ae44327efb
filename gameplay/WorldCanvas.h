// WorldCanvas: the world-space canvas of the main scene under which world tips are placed.
//
// Elements: "Tip" (the place of world tips), the power gauge's bars "Power/Green" and
// "Power/Red" (images with a fill).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Image;
}

class WorldCanvas : public eng::Behaviour {
  public:
    // The canvas of the loaded main scene; null outside it.
    static WorldCanvas* Inst;
    eng::Ref<eng::Transform> Tip;
    eng::Ref<eng::Image> PowerUI;
    eng::Ref<eng::Image> FinalPowerUI;

    // A "WorldTip" at (pos.x, 0.1, pos.z) showing `level` (number format 1); nothing for 0.
    void ShowTip(int level, eng::Vec3 pos);
    // The two bars: green 2 / (2 - power) x 0.25 x 0.6666, red the same with power + finalPower;
    // both empty when power is 0.
    void RefreshPowerUI(float power, float finalPower);

    void Awake() override;
    void OnDestroy() override;
};
