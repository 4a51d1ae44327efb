// VFX: the static front of the object pool that every short-lived effect, floating text and
// sound is taken from by template name ("ClickEffect", "WeightTips", "EatSound3", ...) and
// returned to.
//
// The component sits on the persistent object that carries the Pool; when that object is set up
// the front takes its pool, remembers its transform (where returned instances are parked) and
// keeps the object across scene changes. Once the object is destroyed (at the end of the run)
// IsDestroy is set and every request returns nothing: callers accept an empty result and go on
// without the effect. The static state is cleared when an engine is torn down.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class Pool;
}

class VFX : public eng::Behaviour {
  public:
    static eng::Ref<eng::Pool> pool;
    static eng::Ref<eng::Transform> Tra;
    // True once the pool object has been destroyed.
    static bool IsDestroy;

    // A pooled instance of `Name` placed under `parent` (the pool's object when null), active;
    // null once IsDestroy, without a pool, or for an unknown template (logged by the pool).
    static eng::Transform* GetResources(const std::string& Name, eng::Transform* parent = nullptr);
    // Returns an instance to the pool, parked inactive under Tra.
    static void RemoveResources(eng::Transform* tra);
    // A pooled sound instance (it plays when taken and returns itself), or null: after IsDestroy
    // and while sound is switched off in the saved settings (PlayerData::HasMusic).
    static eng::Transform* GetSound(const std::string& Name);
    // A "PowerTip" under the world canvas at (pos.x, 0.1, pos.z) showing `num`; nothing for 0.
    static void CreatPowerTip(int num, eng::Vec3 pos);

    void Awake() override;
    void OnDestroy() override;
};
