// HomeItemModel: one decoration of the home scene (walls, furniture, floors) with four levels and
// a fixed price list. The level lives in PlayerData.
//
//   ID 1  WallsItem       WallsLV       800, 40000, 200000     home part walls, effect 0
//   ID 2  FurnituresItem  FurnituresLV  2000, 100000, 800000   furniture, effect 1
//   ID 3  FloorsItem      FloorsLV      1500, 14000, 550000    floors, effect 2
#pragma once

#include <array>
#include <cstdint>
#include <string>

class PlayerData;

class HomeItemModel {
  public:
    HomeItemModel(int32_t id, std::array<float, 3> consumeList, PlayerData& data);

    int32_t MaxLv = 4;
    // Prices of the level-ups 1 to 2, 2 to 3 and 3 to 4.
    std::array<float, 3> ConsumeList;
    int32_t ID;

    int32_t LV() const;
    void SetLV(int32_t lv);
    // Level 1 costs the first price, level 2 the second, level 3 and above the third (a level
    // below 1, from a record saved without it, costs the first).
    float Consume() const;
    float Value() const { return float(LV()); }
    // ID 1: the level; ID 2: "+<level>%"; ID 3: empty.
    std::string ValueStr() const;
    bool CanUp() const;
    bool IsMax() const;
    // Unless at the top level: charges the price through the money setter, raises the level,
    // shows the new version of the part in the home scene (when it is loaded) with its effect,
    // then raises OnHomeItemLvUp.
    void AddLV();

  private:
    int32_t& LevelField() const;
    PlayerData* data_;
};
