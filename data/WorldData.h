// WorldData: the progress of one world. The game only plays world 1; most fields are stored for
// compatibility and not used.
#pragma once

#include <cstdint>
#include <vector>

#include "data/BaseSaveInfo.h"
#include "engine/core/Math.h"

class WorldData : public SaveInfo<WorldData> {
  public:
    static constexpr const char* kRecordName = "WorldData";

    int32_t IncomeLV = 0;
    int32_t NumLV = 0;
    int32_t SpeedLV = 0;
    // Index of the highest food item unlocked so far.
    int32_t ItemIndex = 0;
    // Index of the food item being eaten.
    int32_t CurrentItemIndex = 0;
    int32_t MoneyPileNum = 0;
    std::vector<bool> LockAreas;
    std::vector<eng::Vec3> GearPoss;
    std::vector<int32_t> GearLvs;

    void InitDefault() override;
    // LockAreas becomes `num` entries of false.
    void InitLockAreas(int num);

    template <class Self, class V>
    static void Fields(Self& s, V& v) {
        v("IncomeLV", s.IncomeLV);
        v("NumLV", s.NumLV);
        v("SpeedLV", s.SpeedLV);
        v("ItemIndex", s.ItemIndex);
        v("CurrentItemIndex", s.CurrentItemIndex);
        v("MoneyPileNum", s.MoneyPileNum);
        v("LockAreas", s.LockAreas);
        v("GearPoss", s.GearPoss);
        v("GearLvs", s.GearLvs);
    }
};
