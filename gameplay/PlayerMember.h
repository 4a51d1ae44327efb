// PlayerMember: the player's entry of the ranking list. Its score is the saved best height
// (PlayerData::MaxPlayerHight); every rank write records the movement since the previous one in
// State: 1 moved up, 0 unchanged, -1 moved down.
#pragma once

#include "gameplay/BaseMember.h"

class PlayerMember : public BaseMember {
  public:
    int State = 0;

    PlayerMember() { IsPlayer = true; }
    std::string Name() const override { return "You"; }
    double Score() const override;
    void SetRank(int value) override;
};
