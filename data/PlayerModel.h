// PlayerModel: the rules over the saved PlayerData. It owns the upgrade tracks, the home items
// and the skin models (which only read and write the record), answers which buttons and red
// points the interface shows, and makes the state changes that carry rules: keys, event counters,
// eat counts and height tasks. One instance, DataContral::Player, built after loading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/HighItemModel.h"
#include "data/HomeItemModel.h"
#include "data/SkinModel.h"

class PlayerData;
class WorldData;
class HightTaskData;

class PlayerModel {
  public:
    // Builds the tracks and skin models on `data`, then raises MaxPlayerPower to Power if lower.
    explicit PlayerModel(PlayerData& data);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    PlayerData* Data;
    HighItemModel MachineItem, UpPowerItem, OffineItem;
    HomeItemModel WallsItem, FurnituresItem, FloorsItem;
    // MachineItem, UpPowerItem (the offline track is not listed).
    std::vector<HighItemModel*> HighItems;
    // WallsItem, FurnituresItem, FloorsItem.
    std::vector<HomeItemModel*> HomeItems;
    SkinModel ColorModel, HatModel, GlassModel;

    bool CanUpHomeItem() const;
    bool CanUpHighItem() const;
    // How many of the machine and power tracks can level up (0 to 2).
    int CanUpHighItemNum() const;
    // A next food item exists and its price is within the money.
    bool CanUnlockNewItem() const;
    WorldData& CurrentWorld() const;
    bool CanUnlockNewSkin() const;
    // One more item eaten; every 50th reports "level_loop".
    void AddItemEatNum();
    // The counter of a named game event (created at 0 when missing), raised by one with `isAdd`.
    int32_t GetEventNum(const std::string& name, bool isAdd);
    // Keys change by `delta` (no lower bound); raises OnKeyChange.
    void SetKey(int32_t delta);
    // The current height task, or nullptr when all are done.
    const HightTaskData* GetCurrentHightTask() const;
    bool IsHightTaskOver() const;
    // Completes, in order, every task whose target height `h` reaches: grants its keys, moves to
    // the next task and raises OnComplteHightTask for each.
    void ChackHightTask(float h);
};
