// Saving under storage faults. A save of the player record, and the quit that follows it, is run
// once to count the file operations it performs; then once for every one of them with that
// operation failing (an I/O error, a full disk, a write torn in half). Afterwards the store holds
// the whole old or the whole new record (the new one exactly when the save reported success),
// it opens cleanly, and the next save succeeds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "gameplay/GameSupport.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/storage/FaultVfs.h"

namespace {

using nlohmann::json;

// A record of the size a played game has: every rival has run for a while.
std::unique_ptr<PlayerData> PlayedRecord(float money) {
    auto p = std::make_unique<PlayerData>();
    p->InitDefault();
    p->Money = money;
    p->KeyNum = int(money) % 97;
    for (size_t i = 0; i < p->AIActiveTimes.size(); ++i)
        p->AIActiveTimes[i] = float(i) * 1.37f + money;
    return p;
}

class SaveFaultTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    test::FaultVfs vfs;
    std::unique_ptr<eng::Engine> engine;

    ~SaveFaultTest() override { engine.reset(); }

    // A game run on the data folder, with `record` as its loaded record (or the stored one).
    void Start(std::unique_ptr<PlayerData> record = nullptr) {
        eng::EngineConfig cfg;
        cfg.dataDir = dir.path();
        engine = std::make_unique<eng::Engine>(cfg);
        DataContral::playerData = record ? std::move(record) : DataContral::Load<PlayerData>();
    }
    // Quits: the engine closes the store (its last checkpoint) and forgets the record.
    void Quit() { engine.reset(); }
    json Stored() {
        std::optional<json> j = engine->saveStore().Read(PlayerData::kSaveKey);
        return j ? *j : json(nullptr);
    }
    void ClearFolder() {
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(e.path());
    }
    // A folder whose store holds the old record and has been through one quit and one start.
    void StartWithOldRecord() {
        ClearFolder();
        Start(PlayedRecord(100));
        ASSERT_TRUE(DataContral::Save(*DataContral::playerData));
        Quit();
        Start();
    }
};

TEST_F(SaveFaultTest, EveryFailedOperationOfASaveLeavesTheOldOrTheNewRecord) {
    const json oldRecord = PlayedRecord(100)->ToJson(), newRecord = PlayedRecord(250)->ToJson(),
               nextRecord = PlayedRecord(400)->ToJson();

    // What one save and the quit after it do to the files.
    StartWithOldRecord();
    vfs.Count();
    DataContral::playerData = PlayedRecord(250);
    ASSERT_TRUE(DataContral::Save(*DataContral::playerData));
    Quit();
    std::array<int, 4> performed{};
    for (test::FaultOp op : test::kFaultOps) performed[size_t(op)] = vfs.count(op);
    ASSERT_GT(performed[size_t(test::FaultOp::Write)], 2);
    ASSERT_GT(performed[size_t(test::FaultOp::Sync)], 0);

    struct Variant {
        const char* name;
        test::FaultOp op;
        int code;
        bool persistent, torn;
    };
    const Variant variants[] = {
        {"write fails", test::FaultOp::Write, 0, false, false},
        {"write torn in half", test::FaultOp::Write, 0, false, true},
        {"disk full", test::FaultOp::Write, SQLITE_FULL, true, false},
        {"sync fails", test::FaultOp::Sync, 0, false, false},
        {"sync keeps failing", test::FaultOp::Sync, 0, true, false},
        {"truncate fails", test::FaultOp::Truncate, 0, false, false},
        {"delete fails", test::FaultOp::Delete, 0, false, false},
    };
    int cases = 0;
    for (const Variant& v : variants) {
        for (int n = 1; n <= performed[size_t(v.op)]; ++n) {
            SCOPED_TRACE(std::string(v.name) + ", operation " + std::to_string(n) + " of " +
                         std::to_string(performed[size_t(v.op)]));
            ++cases;
            StartWithOldRecord();
            ASSERT_EQ(Stored(), oldRecord);

            eng::Log::Capture log;
            vfs.Arm({v.op, n, v.code, v.persistent, v.torn, ""});
            DataContral::playerData = PlayedRecord(250);
            const bool saved = DataContral::Save(*DataContral::playerData);
            EXPECT_LE(log.errors().size(), 1u);
            EXPECT_EQ(saved, log.errors().empty());
            EXPECT_EQ(Stored(), saved ? newRecord : oldRecord);
            Quit();  // still failing: the last checkpoint meets the fault too
            EXPECT_GE(vfs.failures(), 1);
            vfs.Disarm();

            log.Clear();
            Start();
            EXPECT_TRUE(log.errors().empty()) << log.errors().front();
            EXPECT_EQ(Stored(), saved ? newRecord : oldRecord);
            EXPECT_EQ(DataContral::playerData->ToJson(), saved ? newRecord : oldRecord);
            DataContral::playerData = PlayedRecord(400);
            EXPECT_TRUE(DataContral::Save(*DataContral::playerData));
            Quit();
            Start();
            EXPECT_EQ(Stored(), nextRecord);
            Quit();
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
    EXPECT_GT(cases, 5);
}

}  // namespace

// The disk fills up while the game runs: the record stays in memory, the first failed save point
// logs one error line and the later ones none, and the first save point after space is freed
// stores exactly the record in memory.
TEST_F(SaveFaultTest, FullDiskKeepsTheRecordInMemoryUntilTheNextSavePointThatWorks) {
    Start(PlayedRecord(100));
    ASSERT_TRUE(DataContral::Save(*DataContral::playerData));
    engine->saveStore().WaitForBackup();  // the first backup is taken before the disk fills
    eng::GameObject* support = eng::GameObject::Create("GameSupport");
    support->AddComponent<GameSupport>();
    auto play = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine->Tick(1.0 / 60.0);
    };

    eng::Log::Capture log;
    vfs.Arm({test::FaultOp::Write, 1, SQLITE_FULL, true, false, ""});
    for (int minute = 0; minute < 4; ++minute) {
        DataContral::playerData->Money += 10;
        play(61);                 // one periodic save point
        engine->SetFocus(false);  // and two more
        engine->SetFocus(true);
    }
    EXPECT_GE(vfs.failures(), 12);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("PlayerData"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("full"), std::string::npos) << log.errors()[0];
    EXPECT_LT(log.lines().size(), 20u);  // a line per save point at most, nothing per frame
    EXPECT_FLOAT_EQ(DataContral::playerData->Money, 140);
    EXPECT_EQ(Stored(), PlayedRecord(100)->ToJson());

    vfs.Disarm();  // space is freed
    const json inMemory = DataContral::playerData->ToJson();
    play(61);
    EXPECT_EQ(Stored(), inMemory);
    EXPECT_EQ(log.errors().size(), 1u);
    Quit();
    Start();
    EXPECT_EQ(DataContral::playerData->ToJson(), inMemory);
}

// A read fails while the game starts (for every read that opening and loading perform): the game
// either loads the record or starts from the defaults in memory without ever saving over the
// stored record in that run; the store is not taken for damaged and moved aside; the next start
// finds the record again.
TEST_F(SaveFaultTest, ARecordThatCannotBeReadIsNeverSavedOver) {
    const json played = PlayedRecord(100)->ToJson();
    auto prepare = [&] {
        ClearFolder();
        Start(PlayedRecord(100));
        ASSERT_TRUE(DataContral::Save(*DataContral::playerData));
        Quit();
    };
    prepare();
    vfs.Count();
    Start();
    Quit();
    const int reads = vfs.count(test::FaultOp::Read);
    ASSERT_GT(reads, 2);
    for (int n = 1; n <= reads; ++n) {
        SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(reads));
        prepare();
        vfs.Arm({test::FaultOp::Read, n, 0, false, false, ""});
        Start();
        vfs.Disarm();
        const bool readWhole = DataContral::playerData->ToJson() == played;
        DataContral::playerData->Money += 1;
        const json played1 = DataContral::playerData->ToJson();
        // A save point of that run. A store opened for reading only (its opening failed on the
        // read) refuses it; one that read the record whole takes it.
        const bool saved = DataContral::Save(*DataContral::playerData);
        EXPECT_TRUE(readWhole || !saved);
        Quit();
        Start();
        EXPECT_EQ(Stored(), saved ? played1 : played);
        Quit();
        // A read that failed is not damage: nothing was moved aside.
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_NE(e.path().filename().string().rfind("save-corrupt-", 0), 0u) << e.path();
    }
}
