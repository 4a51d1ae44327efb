// ClickBuff: faster eating (the fast pace of a tap, held) for 45 seconds (granted by the game
// controller after a rewarded video), shown on the main panel: while it runs its offer button is
// hidden and its timer badge counts down; when it ends the badge is hidden and the main panel
// offers it again. Paused during a battle, with its effect off.
#pragma once

#include "gameplay/BaseBuff.h"

class ClickBuff : public BaseBuff {
  public:
    using BaseBuff::BaseBuff;
    void Start() override;
    void Update(float time) override;
    void End() override;
    void Pause() override;
    void Restore() override;
};
