// HighItemModel: an upgrade track whose levels, values and prices come from a configuration
// table. The level lives in PlayerData; the model holds only which track it is.
//
//   ID 1  machine track   MachineItemLV / MachineItemRank   m_ConveyorData  pause between bites
//   ID 2  power track     UpPowerItemLV / UpPowerItemRank   m_UpPowerData   bite multiplier
//   ID 3  offline track   OffineItemLV  / OffineItemRank    m_OfflineData   shown only
//
// Level L reads table row L - 1. Rows are read clamped to the table, so a level saved beyond a
// shorter table (or a level of 0 from a record saved without it) reads the nearest row instead of
// running off the table; an empty table reads 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class PlayerData;

class HighItemModel {
  public:
    HighItemModel(int32_t id, PlayerData& data);

    int32_t ID;
    // Whether the track's free-upgrade ad offer may be shown; not saved.
    bool CanShowAD = true;

    int32_t LV() const;
    void SetLV(int32_t lv);
    // Number of rows of the track's table.
    int32_t MaxLv() const;
    // The value at the current level, and after the next level-up (the top value at the max).
    float Value() const;
    float NextValue() const;
    // The price of the next level-up.
    float Consume() const;
    // The display text of the current value.
    std::string ValueStr() const;
    // Affordable and not at the top level.
    bool CanUp() const;
    bool IsMax() const;
    // Raises the level by one unless at the top; with `useMoney` the price of the level being
    // left is charged through the money setter first. The machine and power tracks report the
    // analytics event "upgrade" ({"type", "cost", "level"}).
    void AddLV(bool useMoney);
    bool CanAdvanced() const { return false; }
    bool NeedAdvanced() const { return false; }
    // Raises the track's rank by one; the machine track then opens the new-machine panel.
    void Advanced();
    // Withholds the ad offer for 30 seconds of game time.
    void ADSleep();

  private:
    int32_t& LevelField() const;
    int32_t& RankField() const;
    // Value and price of table row `row`, clamped to the table (0 for an empty table).
    float RowValue(int32_t row) const;
    float RowConsume(int32_t row) const;
    PlayerData* data_;
    // Delayed actions hold a weak copy, so one that fires after the model is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
