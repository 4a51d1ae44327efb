/*
 * Looks up the row's children by name in Awake, and Refresh then copies one member's values into
 * them without keeping the member.
 */
#include "ui/RankItem.h"

#include <string>

#include "data/Const.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Text.h"
#include "gameplay/BaseMember.h"
#include "gameplay/ChildLookup.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(RankItem);

void RankItem::Awake() {
    const eng::Transform* t = transform();
    Mine = ChildLookup::Find(t, "Mine");
    Rank = ChildLookup::Get<eng::Text>(t, "Rank");
    Name = ChildLookup::Get<eng::Text>(t, "Name");
    Score = ChildLookup::Get<eng::Text>(t, "Score");
}

void RankItem::Refresh(const BaseMember& member) {
    // Set both ways, because the same row can show the player now and another member after the
    // next update.
    if (Mine) Mine->gameObject()->SetActive(member.IsPlayer);
    if (Rank) Rank->SetText(std::to_string(member.Rank()));
    if (Name) Name->SetText(member.Name());
    if (Score)
        Score->SetText(UIRoot::GetNumStr(member.Score(), 0) + " " + std::string(Const::WeightUnit));
}
