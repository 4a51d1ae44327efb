// RankItem: one row of the ranking-list panel: the member's rank, name and score (its best
// height, "<amount> kgs"), and the highlight "Mine" on the player's own row.
#pragma once

#include "engine/core/Behaviour.h"

class BaseMember;

namespace eng {
class Text;
}

class RankItem : public eng::Behaviour {
  public:
    eng::Ref<eng::Transform> Mine;          // "Mine"
    eng::Ref<eng::Text> Rank, Name, Score;  // "Rank", "Name", "Score"

    void Refresh(const BaseMember& member);

    void Awake() override;
};
