/*
 * Sets up a computer opponent: the food it eats, its looks and its waiting speed. Init() reads the
 * tables and the player's progress, and changes nothing without them. The number of battles
 * started drives both the food choice and the chance of a fast wait.
 */
#include "gameplay/AI.h"

#include <algorithm>

#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerModel.h"
#include "data/WorldData.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"

ENG_REGISTER_COMPONENT(AI);

namespace {
int BattleStarts() {
    return DataContral::Player ? DataContral::Player->GetEventNum("battle_start", false) : 0;
}
}  // namespace

int AI::FastPercent(int n) {
    // Gains 5 a battle from 20 up to 80: n = 4 gives 40, n = 12 or more gives 80. The outer clamp
    // matters only for n below -4.
    return std::clamp(std::min(20 + 5 * n, 80), 0, 100);
}

int AI::ChooseFoodIndex(int n, int itemIndex, int currentItemIndex, int itemCount) {
    int index;
    if (currentItemIndex < Const::MaxItemNum - 1) {
        if (n <= 5) {
            // Up to five battles the food is one below itemIndex: 4 gives 3, and 0 gives -1, which
            // the final clamp raises to 0.
            index = itemIndex - 1;
        } else if (n <= 10) {
            index = itemIndex + eng::Random::Range(-1, 1);
        } else {
            index = itemIndex + eng::Random::Range(-1, 2);
        }
    } else {
        index = itemIndex + eng::Random::Range(-1, 1);
    }
    // The draw can land one past the last food item (every item unlocked, an earlier one eaten):
    // the opponent eats the last one instead.
    return std::clamp(index, 0, std::max(itemCount - 1, 0));
}

void AI::Awake() {
    BasePerson::Awake();
    if (Model) Skin.Find(Model.get());
}

void AI::OnEnable() {
    SwitchSpeed();
    ResetModel();
}

void AI::Init() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || !DataContral::playerData) return;
    const WorldData& w = DataContral::CurrentWorld();
    CurrentIndex = ChooseFoodIndex(BattleStarts(), w.ItemIndex, w.CurrentItemIndex,
                                   tables->m_newitemdata_size());
    // Data points into the loaded tables, so it is valid only while they stay loaded.
    if (tables->m_ainamedata_size() > 0)
        Data = &tables->m_ainamedata(eng::Random::Range(0, tables->m_ainamedata_size()));
    SelectItem(CurrentIndex);
    XWeightValue = 0;
    YWeightValue = 0;
    SetWeight(0);
    SwitchSpeed();
    RefreshHat();
    RefreshGlasses();
    RefreshColor();
}

float AI::WeightReward() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || !DataContral::Player || CurrentIndex < 0 ||
        CurrentIndex >= tables->m_newitemdata_size())
        return 0;
    // The player's own power value scales the opponent's reward too: a food worth 4 at power 1.5
    // gives 6.
    return tables->m_newitemdata(CurrentIndex).value() * DataContral::Player->UpPowerItem.Value();
}

void AI::RefreshWaitSpeed() {
    SetAnimFloat("WaitSpeed", 1 / eng::Random::Range(0.3f, 0.5f));
}

void AI::SwitchSpeed() {
    int r = eng::Random::Range(0, 100);
    // After two battles the chance is 30, so a draw of 29 picks 100 and a draw of 30 picks 2.5.
    SetAnimFloat("WaitSpeed", FastPercent(BattleStarts()) > r ? 100.0f : 2.5f);
    // The coroutine calls back here after the delay, which keeps the draws going. A disabled
    // opponent schedules none; OnEnable() starts them again.
    if (isActiveAndEnabled()) StartCoroutine(ISwitchSpeed(float(eng::Random::Range(2, 6))));
}

eng::Routine AI::ISwitchSpeed(float delay) {
    co_await eng::WaitForSeconds(delay);
    SwitchSpeed();
}

void AI::RefreshHat() {
    if (DataContral::Player) Skin.ShowHat(DataContral::Player->HatModel.GetNoSelectIndex());
}

void AI::RefreshGlasses() {
    if (DataContral::Player) Skin.ShowGlasses(DataContral::Player->GlassModel.GetNoSelectIndex());
}

void AI::RefreshColor() {
    if (DataContral::Player) Skin.SetColor(DataContral::Player->ColorModel.GetNoSelectIndex());
}
