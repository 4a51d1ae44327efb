// The configuration file as the game reads it: arbitrary bytes decoded as GameConfigurations;
// whatever decodes becomes the game's tables and the player model answers its questions over
// them (prices, values, tasks, names) without crashing.
#include <cstddef>
#include <cstdint>

#include "data/DataContral.h"
#include "data/HighItemModel.h"
#include "data/HomeItemModel.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedEngine();
    auto tables = std::make_unique<GameConfigurations>();
    if (!tables->ParseFromArray(data, int(size))) return 0;
    DataContral::ExcleData = std::move(tables);
    auto record = std::make_unique<PlayerData>();
    record->InitDefault();
    record->Money = 1e6f;
    // Levels at and around the ends of the tables the input gave.
    const int items = DataContral::ExcleData->m_newitemdata_size();
    record->MachineItemLV = DataContral::ExcleData->m_conveyordata_size();
    record->UpPowerItemLV = DataContral::ExcleData->m_uppowerdata_size() + 1;
    record->CurrentWorld().ItemIndex = items > 0 ? items - 1 : 0;
    record->HightTaskIndex = DataContral::ExcleData->m_highttaskdata_size();
    PlayerModel model(*record);
    for (HighItemModel* item : {&model.MachineItem, &model.UpPowerItem, &model.OffineItem}) {
        (void)item->MaxLv();
        (void)item->Value();
        (void)item->NextValue();
        (void)item->Consume();
        (void)item->ValueStr();
        (void)item->CanUp();
        (void)item->IsMax();
    }
    (void)model.CanUpHighItem();
    (void)model.CanUpHomeItem();
    (void)model.CanUnlockNewItem();
    (void)model.CanUnlockNewSkin();
    (void)model.GetCurrentHightTask();
    (void)model.IsHightTaskOver();
    for (int i : {-1, 0, items - 1, items}) (void)DataContral::ItemName(i);
    DataContral::ExcleData.reset();
    return 0;
}
