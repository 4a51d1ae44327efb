/*
 * Runs one home decoration: the ID picks a level field of the saved record, and the level picks
 * the price from a fixed list. AddLV is the path for a purchase, and its order matters: the charge
 * uses the old level, while the scene refresh and the event come after the new level is stored.
 */
#include "data/HomeItemModel.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "data/PlayerData.h"
#include "gameplay/HomeControl.h"
#include "ui/MainPanel.h"

HomeItemModel::HomeItemModel(int32_t id, std::array<float, 3> consumeList, PlayerData& data)
    : ConsumeList(consumeList), ID(id), data_(&data) {}

int32_t& HomeItemModel::LevelField() const {
    switch (ID) {
        case 1:
            return data_->WallsLV;
        case 2:
            return data_->FurnituresLV;
        default:
            return data_->FloorsLV;
    }
}

int32_t HomeItemModel::LV() const {
    return LevelField();
}

void HomeItemModel::SetLV(int32_t lv) {
    LevelField() = lv;
}

float HomeItemModel::Consume() const {
    // MaxLv - 2 is the last index of the price list, as four levels have three steps between them.
    // Level 1 gives index 0, level 3 gives 2, and level 4 is held at 2. Changing MaxLv means
    // changing the length of ConsumeList with it.
    int32_t i = std::clamp(LV() - 1, 0, MaxLv - 2);
    return ConsumeList[size_t(i)];
}

std::string HomeItemModel::ValueStr() const {
    switch (ID) {
        case 1:
            return std::to_string(LV());
        case 2: {
            std::string text = "+";  // built step by step: GCC 12 misreads "+" + to_string()
            text += std::to_string(LV());
            text += "%";
            return text;
        }
        default:
            return "";
    }
}

bool HomeItemModel::CanUp() const {
    return Consume() <= data_->Money && LV() < MaxLv;
}

bool HomeItemModel::IsMax() const {
    return LV() >= MaxLv;
}

void HomeItemModel::AddLV() {
    if (LV() >= MaxLv) return;
    // Charged before the level rises because Consume follows it: walls at level 1 pay 800, but
    // after the raise this would read 40000.
    MainPanel::SetMoney(-Consume());
    SetLV(LV() + 1);
    if (HomeControl* home = HomeControl::Inst) {
        switch (ID) {
            case 1:
                home->RefreshWalls();
                home->ShowEffect(0);
                break;
            case 2:
                home->RefreshFurnitures();
                home->ShowEffect(1);
                break;
            default:
                home->RefreshFloors();
                home->ShowEffect(2);
                break;
        }
    }
    EvtDispatcher::Trigger(Events::OnHomeItemLvUp);
}
