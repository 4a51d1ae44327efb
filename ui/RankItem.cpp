#include "ui/RankItem.h"

#include <string>

#include "data/Const.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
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
    if (Mine) Mine->gameObject()->SetActive(member.IsPlayer);
    if (Rank) Rank->SetText(std::to_string(member.Rank()));
    // The badge behind the number: gold, silver and bronze for the first three, plain after.
    if (eng::Transform* medal = transform()->Find("Medal"))
        if (eng::Image* img = medal->gameObject()->GetComponent<eng::Image>()) {
            const int rank = member.Rank();
            img->SetSprite(rank >= 1 && rank <= 3 ? "Panels/Medal" + std::to_string(rank)
                                                  : std::string("Panels/Medal"));
        }
    // The player's own row is named in the player's language; rivals keep their nicknames.
    if (Name) Name->SetText(member.IsPlayer ? UIRoot::Term(member.Name()) : member.Name());
    if (Score) Score->SetText(UIRoot::HightStr(member.Score(), 0));
}
