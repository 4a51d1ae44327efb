// The save store's rolling backups, the restore of an unreadable store from the newest good one,
// and the schema version with its migration steps.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/storage/FaultVfs.h"

namespace {

using eng::Json;

// Reads a database file without changing it: the first column of every row of `sql`.
std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

std::string StoredRecord(const std::filesystem::path& file) {
    auto rows = Column(file, "SELECT value FROM records WHERE key = 'PlayerData'");
    return rows.empty() ? "" : rows[0];
}

eng::SaveStoreOptions EveryWrite() {
    eng::SaveStoreOptions o;
    o.backupInterval = std::chrono::seconds(0);
    return o;
}

class SaveStoreBackupTest : public ::testing::Test {
  public:
    test::TempDir dir;
    std::filesystem::path Backup(int i) const { return eng::SaveStore::BackupPath(dir.path(), i); }
    // Sets a preference, then saves the records {"Money": m} for each m in turn, with a backup
    // after each write.
    void SaveWithBackups(std::initializer_list<int> money) {
        eng::SaveStore store(dir.path(), EveryWrite());
        eng::Prefs(store).SetInt("FirstPlay", 1);
        store.WaitForBackup();
        for (int m : money) {
            ASSERT_TRUE(store.Write("PlayerData", {{"Money", m}}));
            store.WaitForBackup();
        }
    }
    void DamageStore() {
        std::filesystem::remove(dir / "save.db-wal");
        std::filesystem::remove(dir / "save.db-shm");
        dir.Write("save.db", "this is not a database any more");
    }
};

TEST_F(SaveStoreBackupTest, BackupsRollAndTheLastThreeAreKept) {
    SaveWithBackups({1, 2, 3, 4});  // five backups taken
    EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":4})");
    EXPECT_EQ(Column(Backup(1), "SELECT value FROM prefs WHERE key = 'FirstPlay'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(StoredRecord(Backup(2)), R"({"Money":3})");
    EXPECT_EQ(StoredRecord(Backup(3)), R"({"Money":2})");
    EXPECT_FALSE(std::filesystem::exists(Backup(4)));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.backup-new.db"));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // A backup is one plain file with the store's layout and version.
        EXPECT_FALSE(std::filesystem::exists(Backup(i).string() + "-wal"));
        EXPECT_EQ(Column(Backup(i), "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
        EXPECT_EQ(Column(Backup(i),
                         "SELECT name FROM sqlite_master WHERE type = 'table' "
                         "ORDER BY name"),
                  (std::vector<std::string>{"prefs", "records"}));
        EXPECT_EQ(Column(Backup(i), "PRAGMA user_version"), std::vector<std::string>{"1"});
    }
}

TEST_F(SaveStoreBackupTest, AtMostOneBackupAMinuteAcrossRestarts) {
    for (int run = 0; run < 2; ++run) {
        eng::SaveStore store(dir.path());
        for (int m = 0; m < 3; ++m)
            ASSERT_TRUE(store.Write("PlayerData", {{"Money", run * 10 + m}}));
        store.WaitForBackup();
    }
    // Taken on the worker after the first write of the first run, it holds one of that run's.
    const Json backedUp = Json::parse(StoredRecord(Backup(1)));
    EXPECT_LT(backedUp.value("Money", 99), 10) << backedUp;
    EXPECT_FALSE(std::filesystem::exists(Backup(2)));
    EXPECT_TRUE(eng::SaveStore(std::filesystem::path()).Write("K", 1));  // in memory: no files
}

// An unreadable store is moved aside and the newest backup that passes the checks takes its
// place, with one log line; only when none does is a fresh store started.
TEST_F(SaveStoreBackupTest, UnreadableStoreIsReplacedByTheNewestGoodBackup) {
    struct Case {
        const char* name;
        std::function<void(SaveStoreBackupTest&)> damageBackups;
        std::string record;  // after opening; empty: a fresh store
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"newest backup good",
         [](SaveStoreBackupTest&) {},
         R"({"Money":3})",
         {"moved aside", "restored the backup save.backup-1.db"}},
        {"newest backup damaged",
         [](SaveStoreBackupTest& t) { t.dir.Write("save.backup-1.db", "garbage"); },
         R"({"Money":2})",
         {"restored the backup save.backup-2.db", "save.backup-1.db: file is not a database"}},
        {"newest backup empty, next without tables",
         [](SaveStoreBackupTest& t) {
             t.dir.Write("save.backup-1.db", "");
             sqlite3* db = nullptr;
             sqlite3_open(t.Backup(2).string().c_str(), &db);
             sqlite3_exec(db, "DROP TABLE prefs", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         R"({"Money":1})",
         {"restored the backup save.backup-3.db", "save.backup-2.db: unexpected table layout"}},
        {"no backup good",
         [](SaveStoreBackupTest& t) {
             for (int i = 1; i <= 3; ++i) t.dir.Write(t.Backup(i).filename().string(), "bad");
         },
         "",
         {"no backup is good", "started a fresh store"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        SaveWithBackups({1, 2, 3});  // backups: 1 = {3}, 2 = {2}, 3 = {1}
        c.damageBackups(*this);
        DamageStore();

        eng::Log::Capture log;
        eng::SaveStore store(dir.path());
        ASSERT_EQ(log.errors().size(), 1u);
        for (const std::string& fragment : c.logged)
            EXPECT_NE(log.errors()[0].find(fragment), std::string::npos) << log.errors()[0];
        ASSERT_TRUE(store.available());
        std::optional<Json> rec = store.Read("PlayerData");
        EXPECT_EQ(rec ? rec->dump() : "", c.record);
        EXPECT_EQ(eng::Prefs(store).GetInt("FirstPlay", 0), c.record.empty() ? 0 : 1);
        EXPECT_TRUE(store.Write("PlayerData", {{"Money", 9}}));
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 9}}));
        bool aside = false;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            aside =
                aside || (e.path().filename().string().rfind("save-corrupt-", 0) == 0 &&
                          test::TempDir::ReadAll(e.path()) == "this is not a database any more");
        EXPECT_TRUE(aside);
    }
}

// A store that opens without a single record while a backup holds records has lost the
// progress: the newest backup with records takes its place, with one log line. A store whose
// backups hold no record (a first launch, or one killed before its first record) is kept.
TEST_F(SaveStoreBackupTest, StoreWithoutRecordsIsReplacedByTheNewestBackupWithRecords) {
    auto dropTables = [](const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "DROP TABLE records; DROP TABLE prefs", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    auto withoutRecords = [](const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        sqlite3_open(file.string().c_str(), &db);
        sqlite3_exec(db, "DELETE FROM records", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void(SaveStoreBackupTest&)> damage;
        std::string record;    // after opening; empty: none
        const char* restored;  // the backup named in the one error line; null: no error
        bool keptAside;
    };
    const Case cases[] = {
        {"store of 0 bytes", [](SaveStoreBackupTest& t) { t.dir.Write("save.db", ""); },
         R"({"Money":3})", "save.backup-1.db", false},
        {"store missing",
         [](SaveStoreBackupTest& t) { std::filesystem::remove(t.dir / "save.db"); },
         R"({"Money":3})", "save.backup-1.db", false},
        {"store without its tables", [&](SaveStoreBackupTest& t) { dropTables(t.dir / "save.db"); },
         R"({"Money":3})", "save.backup-1.db", false},
        {"records gone, newest backup without records too",
         [&](SaveStoreBackupTest& t) {
             withoutRecords(t.dir / "save.db");
             withoutRecords(t.Backup(1));
         },
         R"({"Money":2})", "save.backup-2.db", true},
        {"no backup holds records",
         [&](SaveStoreBackupTest& t) {
             std::filesystem::remove(t.dir / "save.db");
             for (int i = 1; i <= 3; ++i) withoutRecords(t.Backup(i));
         },
         "", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        SaveWithBackups({1, 2, 3});  // backups: 1 = {3}, 2 = {2}, 3 = {1}
        c.damage(*this);

        eng::Log::Capture log;
        {
            eng::SaveStore store(dir.path(), EveryWrite());
            ASSERT_TRUE(store.available());
            std::optional<Json> rec = store.Read("PlayerData");
            EXPECT_EQ(rec ? rec->dump() : "", c.record);
            if (c.restored) {
                ASSERT_EQ(log.errors().size(), 1u);
                EXPECT_NE(log.errors()[0].find(std::string("restored the newest backup that "
                                                           "does, ") +
                                               c.restored),
                          std::string::npos)
                    << log.errors()[0];
                EXPECT_EQ(eng::Prefs(store).GetInt("FirstPlay", 0), 1);
            } else {
                EXPECT_TRUE(log.errors().empty());
            }
            // The restored store saves and backs up as before.
            ASSERT_TRUE(store.Write("PlayerData", {{"Money", 9}}));
            store.WaitForBackup();
        }
        bool aside = false;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            aside = aside || e.path().filename().string().rfind("save-lost-", 0) == 0;
        EXPECT_EQ(aside, c.keptAside);
        EXPECT_EQ(StoredRecord(dir / "save.db"), R"({"Money":9})");
        EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":9})");
        if (c.restored)  // the backup restored from is still among the backups
            EXPECT_TRUE(StoredRecord(Backup(2)) == c.record || StoredRecord(Backup(3)) == c.record);
    }
}

// A store that has lost its records while running never rolls a backup that holds some out.
TEST_F(SaveStoreBackupTest, StoreWithoutRecordsKeepsTheBackupsThatHoldSome) {
    SaveWithBackups({1, 2, 3});
    eng::SaveStore store(dir.path(), EveryWrite());
    eng::Log::Capture log;
    ASSERT_TRUE(store.Delete("PlayerData"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(eng::Prefs(store).SetInt("Round", i));
        store.WaitForBackup();
    }
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("holds no records"), std::string::npos) << log.errors()[0];
    EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":3})");
    EXPECT_EQ(StoredRecord(Backup(2)), R"({"Money":2})");
    EXPECT_EQ(StoredRecord(Backup(3)), R"({"Money":1})");
}

// The process stopped at any step of a restore leaves a folder from which the next start
// restores the same backup, and every backup as it was.
TEST_F(SaveStoreBackupTest, RestoreStoppedAtAnyStepIsFinishedByTheNextStart) {
    for (const char* step : {"found", "kept", "copy", "rename", "restored"}) {
        SCOPED_TRACE(step);
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        SaveWithBackups({1, 2, 3});
        {
            eng::SaveStore store(dir.path());
            ASSERT_TRUE(eng::Prefs(store).SetInt("Lost", 1));  // so the lost store is kept
            ASSERT_TRUE(store.Delete("PlayerData"));
        }
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            eng::SaveStoreOptions stopping = EveryWrite();
            stopping.restoreStep = [step](const char* at) {
                if (std::string(at) == step) _exit(0);  // as a kill: no destructor runs
            };
            eng::SaveStore store(dir.path(), stopping);
            _exit(3);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);

        {
            eng::SaveStore store(dir.path(), EveryWrite());
            EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 3}}));
            EXPECT_EQ(eng::Prefs(store).GetInt("FirstPlay", 0), 1);
        }
        EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":3})");
        EXPECT_EQ(StoredRecord(Backup(2)), R"({"Money":2})");
        EXPECT_EQ(StoredRecord(Backup(3)), R"({"Money":1})");
    }
}

// A backup that cannot be written is reported once; the store and the older backups are as
// they were, and the next backup works once the disk does.
TEST_F(SaveStoreBackupTest, FailedBackupKeepsTheOlderOnes) {
    test::FaultVfs vfs;
    eng::SaveStore store(dir.path(), EveryWrite());
    ASSERT_TRUE(store.Write("PlayerData", {{"Money", 1}}));
    store.WaitForBackup();

    eng::Log::Capture log;
    vfs.Arm({test::FaultOp::Write, 1, SQLITE_FULL, true, false, "backup"});
    for (int m = 2; m <= 4; ++m) {
        ASSERT_TRUE(store.Write("PlayerData", {{"Money", m}}));
        store.WaitForBackup();
    }
    EXPECT_GE(vfs.failures(), 3);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("could not take a backup"), std::string::npos)
        << log.errors()[0];
    EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":1})");
    EXPECT_FALSE(std::filesystem::exists(Backup(2)));
    EXPECT_FALSE(std::filesystem::exists(dir / "save.backup-new.db"));

    vfs.Disarm();
    ASSERT_TRUE(store.Write("PlayerData", {{"Money", 5}}));
    store.WaitForBackup();
    EXPECT_EQ(StoredRecord(Backup(1)), R"({"Money":5})");
    EXPECT_EQ(StoredRecord(Backup(2)), R"({"Money":1})");
    EXPECT_EQ(log.errors().size(), 1u);
}

// ------------------------------------------------------------------ schema version

int g_stepRuns = 0;
bool RenameMoney(sqlite3* db, std::string& error) {
    ++g_stepRuns;
    if (sqlite3_exec(db, "UPDATE records SET value = replace(value, 'Money', 'Coins')", nullptr,
                     nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}
bool FailHalfway(sqlite3* db, std::string& error) {
    ++g_stepRuns;
    sqlite3_exec(db, "DELETE FROM records", nullptr, nullptr, nullptr);
    error = "the test's step gives up";
    return false;
}

TEST_F(SaveStoreBackupTest, VersionIsStampedAndMigrationStepsRunOnce) {
    {
        // A store from before versions were kept: the same tables, user_version 0.
        sqlite3* db = nullptr;
        sqlite3_open((dir / "save.db").string().c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                     "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                     R"(INSERT INTO records VALUES('PlayerData', '{"Money":7}');)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        eng::SaveStore store(dir.path());
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 7}}));
    }
    EXPECT_EQ(Column(dir / "save.db", "PRAGMA user_version"), std::vector<std::string>{"1"});

    eng::SaveStoreOptions failing;
    failing.backupCount = 0;
    failing.schemaVersion = 2;
    failing.migrations = {FailHalfway};
    g_stepRuns = 0;
    {
        eng::Log::Capture log;
        eng::SaveStore store(dir.path(), failing);
        EXPECT_EQ(g_stepRuns, 1);
        EXPECT_FALSE(store.available());  // nothing is written over what could not be moved on
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("migration from version 1 to 2"), std::string::npos)
            << log.errors()[0];
    }
    EXPECT_EQ(Column(dir / "save.db", "PRAGMA user_version"), std::vector<std::string>{"1"});
    EXPECT_EQ(StoredRecord(dir / "save.db"), R"({"Money":7})");

    eng::SaveStoreOptions migrating = failing;
    migrating.migrations = {RenameMoney};
    g_stepRuns = 0;
    for (int open = 0; open < 2; ++open) {
        eng::SaveStore store(dir.path(), migrating);
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Coins", 7}}));
    }
    EXPECT_EQ(g_stepRuns, 1);
    EXPECT_EQ(Column(dir / "save.db", "PRAGMA user_version"), std::vector<std::string>{"2"});

    // A store of a newer build is used as it is, its version kept.
    eng::Log::Capture log;
    eng::SaveStore store(dir.path());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_TRUE(store.Write("PlayerData", {{"Coins", 8}}));
    EXPECT_EQ(Column(dir / "save.db", "PRAGMA user_version"), std::vector<std::string>{"2"});
}

}  // namespace
