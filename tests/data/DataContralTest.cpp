// Loading at start-up: the configuration file through the web layer, then the saved record from
// the store (defaults on a first start, merged on later ones), and what happens when either is
// unreadable.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/storage/FaultVfs.h"

namespace {

using Json = nlohmann::json;

// Keeps the game's files in a temporary folder that outlasts the engine, so a test can save, start
// a new engine on the same data and see what is loaded. Tests damage the configuration or the
// stored record between two starts.
class DataContralTest : public ::testing::Test {
  protected:
    // Declared first because the assets path is built from it. Members are destroyed in reverse
    // order, so the engine also goes before the folder.
    test::TempDir dir;
    // A space in the folder name: the file address must encode it.
    std::filesystem::path assets = dir / "packaged assets";
    std::unique_ptr<eng::Engine> engine;
    // Completed loads over all starts of one test; a load that fails does not raise it.
    int finished = 0;

    // Writes a small configuration with three food items, so tests that use it know which item
    // belongs to which index.
    DataContralTest() {
        std::filesystem::create_directories(assets);
        GameConfigurations tables;
        for (const char* id : {"Apple", "Banana", "Cookie"}) {
            auto* item = tables.add_m_newitemdata();
            item->set_id(id);
            item->set_name(id);
        }
        tables.add_m_highttaskdata()->set_targeth(2);
        WriteTables(tables.SerializeAsString());
    }
    void WriteTables(const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before an engine reads it. An existing file is replaced.
        std::ofstream(assets / "GameConfigurations.bin", std::ios::binary) << bytes;
    }
    void StartEngine() {
        engine.reset();  // the previous run's engine goes first, as on a console restart
        eng::EngineConfig cfg;
        cfg.dataDir = dir / "data";
        cfg.settings.Set("assets_dir", assets.string());
        engine = std::make_unique<eng::Engine>(cfg);
    }
    // A new engine on the same data folder that loads and runs a few frames.
    void Boot() {
        StartEngine();
        // Loading finishes during later frames, which is why some ticks follow; without them
        // nothing would be loaded yet.
        DataContral::LoadData([this] { ++finished; });
        for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60.0);
    }
    // Reads through the store, not from the record in memory. A missing key gives a JSON null,
    // which equals no record.
    Json Stored() {
        auto v = engine->saveStore().Read(PlayerData::kSaveKey);
        return v ? *v : Json();
    }
    // Built by PlayerData itself, so the expected values follow any change to the defaults.
    static Json Defaults() {
        PlayerData p;
        p.InitDefault();
        return p.ToJson();
    }
    // Replaces the stored record's text behind the store's back, as a damaged file would.
    void WriteRawRecord(const std::string& text) {
        // The store must let go of the database before it is opened directly. There is no engine
        // after this call, so Boot or StartEngine has to come next.
        engine.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "save.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO records(key, value) VALUES ('PlayerData', ?)",
                           -1, &st, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
};

// Checks the order of a first start: LoadData returns with nothing loaded and nothing stored, then
// the frames bring the tables, the default record and its first save.
TEST_F(DataContralTest, FirstStartReadsTheTablesThenSavesTheDefaults) {
    StartEngine();
    DataContral::LoadData([this] { ++finished; });
    EXPECT_EQ(DataContral::playerData, nullptr);  // the tables come first, asynchronously
    EXPECT_FALSE(engine->saveStore().HasKey(PlayerData::kSaveKey));
    for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60.0);
    EXPECT_EQ(finished, 1);
    ASSERT_NE(DataContral::ExcleData, nullptr);
    EXPECT_EQ(DataContral::ExcleData->m_newitemdata_size(), 3);
    ASSERT_NE(DataContral::playerData, nullptr);
    ASSERT_NE(DataContral::Player, nullptr);
    // The model works on the same record object, so a change through either is seen by both.
    EXPECT_EQ(DataContral::Player->Data, DataContral::playerData.get());
    EXPECT_EQ(DataContral::playerData->ToJson(), Defaults());
    EXPECT_EQ(Stored(), Defaults());
    // Addresses are compared because the current world must be the element itself; changes to a
    // copy would not be saved.
    EXPECT_EQ(&DataContral::CurrentWorld(), &DataContral::playerData->WorldDatas[0]);
    EXPECT_EQ(DataContral::ItemName(1), "Item/Banana");  // no localization table in this run
    eng::Log::Capture log;
    // Three items have the indexes 0 to 2, so 3 is just past the end: an empty name and a log
    // line, no failure.
    EXPECT_EQ(DataContral::ItemName(3), "");
    EXPECT_TRUE(log.Contains("no food item 3"));
}

TEST_F(DataContralTest, TheShippedConfigurationLoadsWithEveryItemAndRival) {
    // The packaged file the build writes next to the game.
    auto shipped = std::filesystem::path(MUNCHORA_BINARY).parent_path() / "assets";
    assets = shipped;
    Boot();
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(DataContral::ExcleData->m_newitemdata_size(), 51);
    // The number of rival rows in the file has to match the constant in the code, which also sets
    // the length of AIActiveTimes.
    EXPECT_EQ(DataContral::ExcleData->m_aidata_size(), int(PlayerData::kRivalCount));
    EXPECT_EQ(DataContral::playerData->AIActiveTimes.size(), PlayerData::kRivalCount);
}

// Changes three kinds of field, a number, a value inside a list and an optional map, and expects
// them back after a new start.
TEST_F(DataContralTest, ARestartMergesTheStoredRecordBack) {
    Boot();
    DataContral::playerData->Money = 1234.5f;
    DataContral::playerData->WorldDatas[0].ItemIndex = 6;
    DataContral::playerData->EventNum = std::map<std::string, int32_t>{{"battle_start", 2}};
    DataContral::SaveData();
    Boot();
    EXPECT_EQ(finished, 2);
    ASSERT_NE(DataContral::playerData, nullptr);
    // An exact comparison works here, because a float holds 1234.5 without rounding.
    EXPECT_EQ(DataContral::playerData->Money, 1234.5f);
    EXPECT_EQ(DataContral::playerData->WorldDatas[0].ItemIndex, 6);
    EXPECT_EQ(DataContral::playerData->EventNum->at("battle_start"), 2);
    // Merging must fill the two default worlds in place; appending the stored ones would give
    // four.
    EXPECT_EQ(DataContral::playerData->WorldDatas.size(), 2u);
}

TEST_F(DataContralTest, AnUnreadableConfigurationStopsLoadingAndSavesNothing) {
    Boot();
    DataContral::playerData->Money = 42;
    DataContral::SaveData();
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* logged;
    };
    for (const Case& c :
         {Case{"missing file", [&] { std::filesystem::remove(assets / "GameConfigurations.bin"); },
               "GameConfigurations.bin could not be read: "},
          Case{"not a message", [&] { WriteTables("\xff\xff\xff\xff"); },
               "GameConfigurations.bin could not be decoded"},
          Case{"empty file", [&] { WriteTables(""); },
               "GameConfigurations.bin could not be read: "},
          Case{"a folder in its place",
               [&] {
                   std::filesystem::remove(assets / "GameConfigurations.bin");
                   std::filesystem::create_directory(assets / "GameConfigurations.bin");
               },
               "GameConfigurations.bin could not be read: "},
          Case{"only fields of no table", [&] { WriteTables(std::string("\xf8\x7f\x01", 3)); },
               "holds none of the tables"}}) {
        std::error_code ec;
        std::filesystem::remove(assets / "GameConfigurations.bin", ec);  // a folder of the last
        c.damage();
        eng::Log::Capture log;
        Boot();
        EXPECT_EQ(std::count_if(log.errors().begin(), log.errors().end(),
                                [](const std::string& e) {
                                    return e.find("GameConfigurations.bin") != std::string::npos;
                                }),
                  1)
            << c.what;
        EXPECT_EQ(finished, 1) << c.what;
        EXPECT_EQ(DataContral::ExcleData, nullptr) << c.what;
        EXPECT_EQ(DataContral::playerData, nullptr) << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        DataContral::SaveData();  // nothing loaded: nothing to save
        engine->SetFocus(false);
        EXPECT_EQ(Stored()["Money"], 42) << c.what;
    }
}

// Tables decoded ahead are taken only when the file the request reads holds the same bytes: a
// file changed in between is decoded again, a damaged one is still refused.
TEST_F(DataContralTest, TablesReadAheadAreTakenOnlyForTheSameBytes) {
    GameConfigurations other;
    other.add_m_newitemdata()->set_id("Durian");
    for (const char* change : {"none", "other tables", "damage"}) {
        SCOPED_TRACE(change);
        GameConfigurations tables;
        tables.add_m_newitemdata()->set_id("Apple");
        WriteTables(tables.SerializeAsString());
        StartEngine();
        DataContral::ReadAhead();
        if (std::string(change) == "other tables") WriteTables(other.SerializeAsString());
        if (std::string(change) == "damage") WriteTables("\xff\xff\xff\xff");
        eng::Log::Capture log;
        DataContral::LoadData([this] { ++finished; });
        for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60.0);
        if (std::string(change) == "damage") {
            EXPECT_EQ(DataContral::ExcleData, nullptr);
            EXPECT_TRUE(log.Contains("GameConfigurations.bin could not be decoded"));
        } else {
            ASSERT_NE(DataContral::ExcleData, nullptr);
            EXPECT_EQ(DataContral::ExcleData->m_newitemdata(0).id(),
                      std::string(change) == "none" ? "Apple" : "Durian");
        }
    }
}

// A file with one row in any one table is a configuration (only one with none is refused).
TEST_F(DataContralTest, OneRowInAnyTableIsEnoughToLoad) {
    const google::protobuf::Descriptor* d = GameConfigurations::descriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* table = d->field(i);
        SCOPED_TRACE(table->name());
        GameConfigurations tables;
        tables.GetReflection()->AddMessage(&tables, table);
        WriteTables(tables.SerializeAsString());
        eng::Log::Capture log;
        Boot();
        EXPECT_FALSE(log.Contains("holds none of the tables"));
        EXPECT_NE(DataContral::ExcleData, nullptr);
    }
}

// A record that is not JSON, or nested far deeper than any record (a copy of it would exhaust
// the stack), is kept aside as it is, with one line, and the game starts from the defaults.
TEST_F(DataContralTest, AStoredRecordThatCannotBeReadIsKeptAsideAndDefaultsLoad) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {std::string("{\"Money\": 12, broken"), deep}) {
        SCOPED_TRACE(text.substr(0, 20));
        Boot();
        WriteRawRecord(text);
        eng::Log::Capture log;
        Boot();
        ASSERT_NE(DataContral::playerData, nullptr);
        EXPECT_EQ(DataContral::playerData->ToJson(), Defaults());
        EXPECT_EQ(Stored(), Defaults());
        EXPECT_EQ(std::count_if(log.errors().begin(), log.errors().end(),
                                [](const std::string& e) {
                                    return e.find("PlayerData") != std::string::npos;
                                }),
                  1);
        engine.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "save.db").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT value FROM records_corrupt WHERE key = 'PlayerData' "
                           "ORDER BY rowid DESC",
                           -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), text);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

// A store that cannot be written at start (a read-only folder or file) is still read: the
// player's record and preferences play on (no first-launch flow), nothing is saved over them,
// and one toast tells the player that progress cannot be saved.
TEST_F(DataContralTest, AStoreThatCannotBeWrittenIsReadAndThePlayerIsToldOnce) {
    Boot();
    DataContral::playerData->Money = 42;
    DataContral::SaveData();
    engine->prefs().SetInt("FirstPlay", 1);
    engine.reset();
    {
        test::FaultVfs vfs;  // every file opened for writing is opened for reading only
        vfs.Arm({test::FaultOp::Open, 1, 0, true, false, ""});
        eng::Log::Capture log;
        Boot();
        ASSERT_NE(DataContral::playerData, nullptr);
        EXPECT_EQ(DataContral::playerData->Money, 42);
        EXPECT_EQ(engine->prefs().GetInt("FirstPlay", 0), 1);
        EXPECT_FALSE(engine->saveStore().writable());
        EXPECT_TRUE(log.Contains("cannot be written"));
        auto& bridge = dynamic_cast<eng::RecordingJavaBridge&>(engine->javaBridge());
        EXPECT_EQ(bridge.toasts(),
                  std::vector<std::string>{engine->localization().Get("save_CannotSave")});
        DataContral::playerData->Money = 50;
        DataContral::SaveData();
        engine->SetFocus(false);
        for (int i = 0; i < 5; ++i) engine->Tick(1.0 / 60.0);
        EXPECT_EQ(bridge.toasts().size(), 1u);
        engine.reset();
    }
    Boot();
    EXPECT_EQ(DataContral::playerData->Money, 42);
    EXPECT_TRUE(engine->saveStore().writable());
    EXPECT_TRUE(dynamic_cast<eng::RecordingJavaBridge&>(engine->javaBridge()).toasts().empty());
}

// An array is valid JSON, so the store reads it without trouble and it is the loading code that
// turns it down. It stays in the ordinary records table under a new key, unlike text that cannot
// be parsed.
TEST_F(DataContralTest, AStoredValueThatIsNotARecordIsKeptAside) {
    Boot();
    engine->saveStore().Write(PlayerData::kSaveKey, Json::array({1, 2}));
    eng::Log::Capture log;
    Boot();
    EXPECT_EQ(DataContral::playerData->ToJson(), Defaults());
    EXPECT_TRUE(log.Contains("is not a record; kept aside as PlayerData.unreadable-"));
    // The store's raw rows hold the old value under the aside key.
    engine.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "save.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The key is matched by its beginning, as the test does not know what follows the dash.
    sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key LIKE 'PlayerData.unreadable-%'", -1,
                       &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Parsed before comparing, so the spacing of the stored text does not matter.
    EXPECT_EQ(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
              Json::array({1, 2}));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace
