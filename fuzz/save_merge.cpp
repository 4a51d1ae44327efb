// The save merge on arbitrary stored JSON: Fill never crashes; what it produces is saved and read
// back unchanged (a record survives a restart: Fill of its own JSON gives the same JSON, and the
// save store returns it as written); and the player model, built on it with the shipped tables,
// answers its questions without crashing.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/storage/SaveStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = fuzz::SharedEngine();
    nlohmann::json stored = nlohmann::json::parse(data, data + size, nullptr, false);
    if (stored.is_discarded()) return 0;

    PlayerData record;
    record.Fill(stored);
    const nlohmann::json saved = record.ToJson();
    PlayerData reloaded;
    reloaded.Fill(saved);
    fuzz::Require(reloaded.ToJson() == saved, "a saved record loads as itself", saved.dump());

    eng::SaveStore& store = engine.saveStore();
    fuzz::Require(store.Write(PlayerData::kSaveKey, saved), "the record is written");
    std::optional<nlohmann::json> back = store.Read(PlayerData::kSaveKey);
    fuzz::Require(back && *back == saved, "the store returns the record as written");

    if (!DataContral::ExcleData)
        DataContral::ExcleData = std::make_unique<GameConfigurations>(fuzz::ShippedTables());
    PlayerModel model(record);
    for (HighItemModel* item : {&model.MachineItem, &model.UpPowerItem, &model.OffineItem}) {
        (void)item->Value();
        (void)item->NextValue();
        (void)item->Consume();
        (void)item->ValueStr();
        (void)item->IsMax();
    }
    for (HomeItemModel* item : model.HomeItems) {
        (void)item->Consume();
        (void)item->ValueStr();
        (void)item->CanUp();
    }
    (void)model.CanUpHighItem();
    (void)model.CanUnlockNewItem();
    (void)model.CanUnlockNewSkin();
    (void)model.GetCurrentHightTask();
    (void)model.IsHightTaskOver();
    for (SkinModel* skin : {&model.ColorModel, &model.HatModel, &model.GlassModel})
        (void)skin->GetState(skin->CurrentIndex());
    (void)DataContral::ItemName(model.CurrentWorld().CurrentItemIndex);
    return 0;
}
