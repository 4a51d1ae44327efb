// DataContral: the static access point of the game's data. It owns, for the whole run, the
// configuration tables (ExcleData), the resource configuration (Config), the saved player record
// (playerData) and the player model built on it (Player), and it loads and saves the record.
//
// Everything is absent until LoadData has finished; SaveData does nothing until then. All of it
// is released when an engine is torn down, so each engine (each test, each console restart)
// loads afresh. Main thread only.
#pragma once

#include <functional>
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

    // Start-up: loads Config from "Config/ResourcesConfig", then reads "GameConfigurations.bin"
    // from the packaged asset folder through an asynchronous web request (a file:// address on
    // the desktop) run by the ToolManager, and decodes it; only then loads the saved record
    // (Load<PlayerData>), builds Player on it and calls `finished`. A file that cannot be read or
    // decoded is logged and loading stops there: `finished` is never called and no record is
    // loaded, so nothing is saved over the player's record. When the save store takes no writes
    // in this run (see SaveStore), one toast tells the player that progress cannot be saved.
    static void LoadData(std::function<void()> finished = nullptr);
    // Starts reading and decoding "GameConfigurations.bin" of the asset folder on a thread (where
    // the platform has threads), while the boot goes on. LoadData still makes its request; when
    // the file it reads holds the same bytes, it takes the tables decoded ahead.
    static void ReadAhead();

    // The record stored under T's key merged over T's defaults; on a first start (no stored
    // record) the defaults, saved at once. A stored value that is not a record is reported and
    // kept aside under "<key>.unreadable-<time>" before the defaults replace it. When the store
    // cannot be read (an I/O error, a lock held by another process), the defaults are returned
    // and the key is not written in this run (Save refuses it), so the stored record survives for
    // the next start.
    template <class T>
    static std::unique_ptr<T> Load();
    // Writes the record under T's key in one transaction. False (logged by the store) on failure,
    // and for a key whose stored record could not be read in this run.
    template <class T>
    static bool Save(const T& record);
    // Save<PlayerData>(*playerData) when the record is loaded; otherwise nothing.
    static void SaveData();
    // Tells the player that this run's progress is not kept: the save store cannot be written,
    // or the platform could not keep what was written (a browser's storage refusing a flush).
    static void ToastCannotSave();

    // The current world of the loaded record.
    static WorldData& CurrentWorld();
    // The localized name of food item `index` (the text of "Item/" + its ID); empty for an index
    // outside the table.
    static std::string ItemName(int index);
    // The packaged asset folder (the setting "assets_dir").
    static std::string GetStreamingAssetsPath();
    // The address LoadData reads: a file:// URL of "<asset folder>/GameConfigurations.bin".
    static std::string ConfigurationAddress();
};
