// S0: the boot scene's controller. When the scene starts it makes sure the long-lived services
// exist (the interface root "UIRoot", and under "Persistent/" the effect pool, the game clock and
// autosave and the ranking list: each built from its prefab unless an earlier scene made it),
// then its boot
// routine runs: multi-touch off, the loading overlay, the tables and the saved record
// (DataContral::LoadData), the ad scheduler, the ranking list and the game clock, then the world
// scene "S1" (a direct load) with the overlay closed half a second later over it.
//
// Data fields: "isLoad" (true): the boot waits until it is true; nothing in the game clears it.
#pragma once

#include "engine/core/Behaviour.h"

class S0 : public eng::Behaviour {
  public:
    bool isLoad = true;

    bool FcmLoad() const { return isLoad; }

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void Start() override;

  private:
    eng::Routine IBoot();
    bool loaded_ = false;
};
