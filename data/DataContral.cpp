#include "data/DataContral.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Localization.h"
#include "engine/storage/SaveStore.h"

std::unique_ptr<PlayerData> DataContral::playerData;
std::unique_ptr<PlayerModel> DataContral::Player;
std::unique_ptr<ResourcesConfig> DataContral::Config;
std::unique_ptr<GameConfigurations> DataContral::ExcleData;

namespace {

// The model reads the record, so it goes first.
void ReleaseAll() {
    DataContral::Player.reset();
    DataContral::playerData.reset();
    DataContral::Config.reset();
    DataContral::ExcleData.reset();
}

const bool kResetRegistered = [] {
    eng::Engine::AddStaticReset(ReleaseAll);
    return true;
}();

}  // namespace

template <class T>
std::unique_ptr<T> DataContral::Load() {
    eng::SaveStore& store = eng::Engine::Current().saveStore();
    const std::string key = T::kSaveKey;
    if (store.HasKey(key)) {
        // A stored text that is not JSON is reported and kept aside by the store (Read answers
        // nothing); the game then starts from the defaults.
        if (std::optional<nlohmann::json> stored = store.Read(key)) {
            if (stored->is_object()) {
                auto record = std::make_unique<T>();
                record->Fill(*stored);
                return record;
            }
            auto secs = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
            std::string aside = key + ".unreadable-" + std::to_string(secs);
            eng::Log::Error("Saved record ", key, " is not a record; kept aside as ", aside,
                            ", starting from defaults");
            store.Write(aside, *stored);
        } else {
            eng::Log::Error("Saved record ", key, " could not be read; starting from defaults");
        }
    }
    auto record = std::make_unique<T>();
    record->InitDefault();
    Save(*record);
    return record;
}

template <class T>
bool DataContral::Save(const T& record) {
    return eng::Engine::Current().saveStore().Write(T::kSaveKey, record.ToJson());
}

template std::unique_ptr<PlayerData> DataContral::Load<PlayerData>();
template bool DataContral::Save<PlayerData>(const PlayerData&);

void DataContral::SaveData() {
    if (playerData) Save(*playerData);
}

WorldData& DataContral::CurrentWorld() {
    return playerData->CurrentWorld();
}

std::string DataContral::ItemName(int index) {
    if (!ExcleData || index < 0 || index >= ExcleData->m_newitemdata_size()) {
        eng::Log::Error("DataContral.ItemName: no food item ", index);
        return "";
    }
    return eng::Engine::Current().localization().Get("Item/" +
                                                     ExcleData->m_newitemdata(index).id());
}

std::string DataContral::GetStreamingAssetsPath() {
    return eng::Engine::Current().settings().GetString("assets_dir");
}
