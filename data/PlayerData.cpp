/*
 * Gives a new player's record its starting values and guards two operations on it: changing an
 * amount and finding the current world. Both turn bad input into something usable, so callers need
 * no checks of their own for a world id out of range or a change that is not a number.
 */
#include "data/PlayerData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/SaveCodec.h"
#include "engine/core/Log.h"

template class SaveInfo<PlayerData>;

// Each list and skin is replaced before being filled, so calling this on a used record leaves none
// of its old entries.
void PlayerData::InitDefault() {
    CurrentWorldId = 1;
    WorldDatas.assign(2, WorldData());
    for (WorldData& w : WorldDatas) w.InitDefault();
    Money = 0;
    Power = 0;
    Coin = 0;
    Score = 150;
    ShowNewPlayerTutorial = true;
    ShowBattleTutorial = true;
    AIActiveTimes = {};
    if (AIActiveTimes.empty()) AIActiveTimes.assign(kRivalCount, 0.0f);
    OfflineTime = 0;
    OffineItemLV = 1;
    MachineItemLV = 1;
    UpPowerItemLV = 1;
    OffineItemRank = 0;
    MachineItemRank = 0;
    UpPowerItemRank = 0;
    WallsLV = 1;
    FloorsLV = 1;
    FurnituresLV = 1;
    IsFristOrder = true;
    MaxPlayerHight = 0;
    MaxPlayerPower = 0;
    IsFristBattle = true;
    ItemNums = {};
    EventNum.reset();
    XWeightValue = 0;
    YWeightValue = 0;
    IsTutorialBattle = true;
    HasMusic = true;
    HasVibrations = true;
    IsBattle = false;
    EatNum = 0;
    HasReceived = false;
    HightTaskIndex = 0;
    KeyNum = 0;
    HasToTable = false;
    Glass = SkinInfo();
    Glass.InitDefault();
    Glass.InitData(-1);
    Hat = SkinInfo();
    Hat.InitDefault();
    Hat.InitData(-1);
    Color = SkinInfo();
    Color.InitDefault();
    Color.InitData(7, std::vector<bool>(SkinInfo::kSkinCount, true));
    OfflineMoney = 0;
}

// The sum is made in double, where two floats cannot overflow, then clamped before narrowing: 3e38
// + 3e38 gives about 3.4e38, not infinity.
float PlayerData::AddAmount(float amount, float delta) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(delta)) return std::isnan(amount) ? 0.0f : amount;
    if (std::isnan(amount)) amount = 0;
    return float(std::clamp(double(amount) + double(delta), -kMax, kMax));
}

WorldData& PlayerData::CurrentWorld() {
    if (WorldDatas.empty()) {
        // Unreachable after loading (an empty stored list keeps the two default worlds); kept so
        // a hand-built record cannot index an empty list.
        eng::Log::Error("PlayerData has no worlds; world 1 is created with its defaults");
        // Construction alone leaves a blank world, so the defaults are applied explicitly.
        WorldDatas.emplace_back().InitDefault();
    }
    // Ids start at 1: with two worlds, 2 gives index 1, while 0 and 3 fall back to the first
    // world.
    if (CurrentWorldId < 1 || size_t(CurrentWorldId) > WorldDatas.size()) {
        // Remembers just the last bad id, so a different one is logged again.
        if (reportedWorldId_ == CurrentWorldId) return WorldDatas[0];
        reportedWorldId_ = CurrentWorldId;
        eng::Log::Error("PlayerData.CurrentWorldId ", CurrentWorldId, " is not a world of the ",
                        WorldDatas.size(), " saved; world 1 is used");
        return WorldDatas[0];
    }
    // The reference points into the list and is invalidated if WorldDatas reallocates.
    return WorldDatas[size_t(CurrentWorldId - 1)];
}
