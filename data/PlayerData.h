// PlayerData: the whole saved progress of the player, one record under the store key
// "PlayerData". It stays in memory while the game runs (DataContral::playerData), is changed in
// place by the gameplay code and written at the save points.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BaseSaveInfo.h"
#include "data/SkinInfo.h"
#include "data/WorldData.h"

// The values written below are a blank record's (BaseSaveInfo.h: plain construction applies no
// defaults); a new player's values are the ones InitDefault (PlayerData.cpp) sets.
class PlayerData : public SaveInfo<PlayerData> {
  public:
    static constexpr const char* kRecordName = "PlayerData";
    // The save store key.
    static constexpr const char* kSaveKey = "PlayerData";
    // Number of simulated ranking rivals, each with an activity time.
    static constexpr size_t kRivalCount = 999;

    // 1-based index of the current world in WorldDatas.
    int32_t CurrentWorldId = 0;
    std::vector<WorldData> WorldDatas;
    float Money = 0;
    // The player character's current weight.
    float Power = 0;
    float Coin = 0;
    // Total money ever earned.
    double Score = 0;
    bool ShowNewPlayerTutorial = false;
    bool ShowBattleTutorial = false;
    // Accumulated activity time of each ranking rival, by rival index.
    std::vector<float> AIActiveTimes;
    // Last recorded moment of play as a binary date stamp (OfflineControl); 0 = never.
    int64_t OfflineTime = 0;
    int32_t OffineItemLV = 0;
    int32_t MachineItemLV = 0;
    int32_t UpPowerItemLV = 0;
    int32_t OffineItemRank = 0;
    int32_t MachineItemRank = 0;
    int32_t UpPowerItemRank = 0;
    int32_t WallsLV = 0;
    int32_t FloorsLV = 0;
    int32_t FurnituresLV = 0;
    bool IsFristOrder = false;
    // Best height reached: the ranking score.
    float MaxPlayerHight = 0;
    // Highest weight ever reached.
    float MaxPlayerPower = 0;
    bool IsFristBattle = false;
    std::vector<int32_t> ItemNums;
    // Counters of named game events; absent until the first counter is asked for.
    std::optional<std::map<std::string, int32_t>> EventNum;
    float XWeightValue = 0;
    float YWeightValue = 0;
    bool IsTutorialBattle = false;
    bool HasMusic = false;
    bool HasVibrations = false;
    bool IsBattle = false;
    int32_t EatNum = 0;
    bool HasReceived = false;
    int32_t HightTaskIndex = 0;
    int32_t KeyNum = 0;
    bool HasToTable = false;
    SkinInfo Color;
    SkinInfo Hat;
    SkinInfo Glass;
    // Offline earnings shown by the offline panel and not collected yet (0: none). Kept in the
    // record with the offline stamp that measured them, so a run that ends with the panel open
    // shows them again at the next start, and they are paid exactly once.
    float OfflineMoney = 0;

    void InitDefault() override;

    // `amount` changed by `delta`, as money, weight and coins change: the sum saturates at the
    // largest finite float (either sign), so an amount never becomes infinite; a change that is
    // not a number changes nothing, and an amount that is not a number starts again from 0.
    static float AddAmount(float amount, float delta);

    // WorldDatas[CurrentWorldId - 1]. An id outside the list (a record edited by hand) is
    // reported and world 1 is used; the stored id is left as it is.
    WorldData& CurrentWorld();

    template <class Self, class V>
    static void Fields(Self& s, V& v) {
        v("CurrentWorldId", s.CurrentWorldId);
        v("WorldDatas", s.WorldDatas);
        v("Money", s.Money);
        v("Power", s.Power);
        v("Coin", s.Coin);
        v("Score", s.Score);
        v("ShowNewPlayerTutorial", s.ShowNewPlayerTutorial);
        v("ShowBattleTutorial", s.ShowBattleTutorial);
        v("AIActiveTimes", s.AIActiveTimes);
        v("OfflineTime", s.OfflineTime);
        v("OffineItemLV", s.OffineItemLV);
        v("MachineItemLV", s.MachineItemLV);
        v("UpPowerItemLV", s.UpPowerItemLV);
        v("OffineItemRank", s.OffineItemRank);
        v("MachineItemRank", s.MachineItemRank);
        v("UpPowerItemRank", s.UpPowerItemRank);
        v("WallsLV", s.WallsLV);
        v("FloorsLV", s.FloorsLV);
        v("FurnituresLV", s.FurnituresLV);
        v("IsFristOrder", s.IsFristOrder);
        v("MaxPlayerHight", s.MaxPlayerHight);
        v("MaxPlayerPower", s.MaxPlayerPower);
        v("IsFristBattle", s.IsFristBattle);
        v("ItemNums", s.ItemNums);
        v("EventNum", s.EventNum);
        v("XWeightValue", s.XWeightValue);
        v("YWeightValue", s.YWeightValue);
        v("IsTutorialBattle", s.IsTutorialBattle);
        v("HasMusic", s.HasMusic);
        v("HasVibrations", s.HasVibrations);
        v("IsBattle", s.IsBattle);
        v("EatNum", s.EatNum);
        v("HasReceived", s.HasReceived);
        v("HightTaskIndex", s.HightTaskIndex);
        v("KeyNum", s.KeyNum);
        v("HasToTable", s.HasToTable);
        v("Color", s.Color);
        v("Hat", s.Hat);
        v("Glass", s.Glass);
        v("OfflineMoney", s.OfflineMoney);
    }

  private:
    // A bad CurrentWorldId is reported once, not on every use.
    int32_t reportedWorldId_ = std::numeric_limits<int32_t>::min();
};
