// CallBanner: reloads the banner periodically through the bridge (PZSDKManager::ShowBanner()):
// 10 s of game time after it starts, and whenever `current` (seconds counted from the start and
// from each periodic reload) reaches `time` (240 s).
#pragma once

#include "engine/core/Behaviour.h"

class CallBanner : public eng::Behaviour {
  public:
    float time = 240;
    float current = 0;

    void Start() override;
    void Update() override;
    void Deserialize(eng::FieldReader& r) override;

  private:
    eng::Routine IFirstBanner();
    static void Reload();
};
