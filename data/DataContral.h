// DataContral: the static access point of the game's data. It owns, for the whole run, the
// configuration tables (ExcleData), the resource configuration (Config), the saved player record
// (playerData) and the player model built on it (Player), and it loads and saves the record.
//
// Everything is absent until LoadData has finished; SaveData does nothing until then. All of it
// is released when an engine is torn down, so each engine (each test, each console restart)
// loads afresh. Main thread only.
#pragma once

#include <memory>
#include <string>

class GameConfigurations;
class PlayerData;
class PlayerModel;
class ResourcesConfig;
class WorldData;

class DataContral {
  public:
    DataContral() = delete;

    static std::unique_ptr<PlayerData> playerData;
    static std::unique_ptr<PlayerModel> Player;
    static std::unique_ptr<ResourcesConfig> Config;
    static std::unique_ptr<GameConfigurations> ExcleData;

    // The record stored under T's key merged over T's defaults; on a first start (no stored
    // record) the defaults, saved at once. A stored value that is not a record is reported and
    // kept aside under "<key>.unreadable-<time>" before the defaults replace it.
    template <class T>
    static std::unique_ptr<T> Load();
    // Writes the record under T's key in one transaction. False (logged by the store) on failure.
    template <class T>
    static bool Save(const T& record);
    // Save<PlayerData>(*playerData) when the record is loaded; otherwise nothing.
    static void SaveData();

    // The current world of the loaded record.
    static WorldData& CurrentWorld();
    // The localized name of food item `index` (the text of "Item/" + its ID); empty for an index
    // outside the table.
    static std::string ItemName(int index);
    // The packaged asset folder (the setting "assets_dir").
    static std::string GetStreamingAssetsPath();
};
