// BattleBothBuff: the player eats with both hands for one battle (Const::BattleTime seconds),
// granted by the battle panel's buttons. It is not paused by the battle and shows no countdown.
#pragma once

#include "gameplay/BaseBuff.h"

class BattleBothBuff : public BaseBuff {
  public:
    using BaseBuff::BaseBuff;
    void Start() override;
    void End() override;
};
