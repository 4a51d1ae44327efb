/*
 * Sets a world record's starting values, with levels at 1 and three LockAreas entries, and
 * instantiates its JSON code.
 */
#include "data/WorldData.h"

#include "data/SaveCodec.h"

template class SaveInfo<WorldData>;

void WorldData::InitDefault() {
    IncomeLV = 1;
    NumLV = 1;
    SpeedLV = 1;
    ItemIndex = 0;
    CurrentItemIndex = 0;
    MoneyPileNum = 0;
    InitLockAreas(3);
    GearPoss = {};
    GearLvs = {};
}

void WorldData::InitLockAreas(int num) {
    LockAreas.assign(size_t(num < 0 ? 0 : num), false);
}
