// The save store: records and preferences on SQLite, the file layout other tools rely on, and
// what happens to unreadable files, unreadable values and failed writes.
#include "engine/storage/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::Json;

// A second connection to the store's file, as an outside tool would open it.
class RawDb {
  public:
    // Opens read-write and creates the file when it is absent, so a wrong path shows up as an
    // empty database, not as an error.
    explicit RawDb(const std::filesystem::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
        // While the store holds a lock, SQLite retries for up to 2000 ms here before a statement
        // gives up with SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
    }
    // sqlite3_close refuses to close while a prepared statement is open, so a statement prepared
    // through get() must be finalized before the RawDb goes out of scope.
    ~RawDb() { sqlite3_close(db_); }
    sqlite3* get() const { return db_; }
    int Exec(const std::string& sql) {
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }
    // Every row of the query, its columns joined by '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* s = nullptr;
        // If the SQL does not compile, s stays null: the loop is skipped, finalizing null does
        // nothing, and the caller gets an empty list.
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                // SQLite converts numbers to text here, so an integer 1 comes back as "1"; a null
                // pointer stands for SQL NULL. The text is valid until the next step, so it is
                // copied into the row at once.
                const unsigned char* t = sqlite3_column_text(s, i);
                if (i) row += '|';
                row += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(s);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
};

// googletest builds a new fixture for each test, so every test starts with its own empty folder.
class SaveStoreTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    // The store is given the folder and picks the file name itself; raw connections have to use
    // that same name or they would open a different database.
    std::filesystem::path file() const { return dir / "save.db"; }
};

TEST_F(SaveStoreTest, RecordsRoundTripInMemoryAndOnDisk) {
    const Json record = {{"Money", 12.5},
                         {"KeyNum", 3},
                         {"Name", "骨架"},
                         {"WorldDatas", Json::array({{{"ItemIndex", 4}}, {{"ItemIndex", 0}}})},
                         {"EventNum", nullptr}};
    // An empty path asks for a store in memory. The on-disk round leaves its file in the folder
    // for the check after the loop.
    for (bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "on disk" : "in memory");
        eng::SaveStore store(onDisk ? dir.path() : std::filesystem::path());
        ASSERT_TRUE(store.available());
        EXPECT_EQ(store.inMemory(), !onDisk);
        EXPECT_FALSE(store.HasKey("PlayerData"));
        EXPECT_EQ(store.Read("PlayerData"), std::nullopt);

        ASSERT_TRUE(store.Write("PlayerData", record));
        ASSERT_TRUE(store.Write("HasUserConsent", true));
        EXPECT_TRUE(store.HasKey("PlayerData"));
        EXPECT_EQ(store.Read("PlayerData"), record);
        EXPECT_EQ(store.Read("HasUserConsent"), Json(true));

        ASSERT_TRUE(store.Write("PlayerData", {{"Money", 1}}));  // replaces, no merge
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 1}}));
        ASSERT_TRUE(store.Delete("PlayerData"));
        EXPECT_FALSE(store.HasKey("PlayerData"));
        EXPECT_TRUE(store.Delete("PlayerData"));  // deleting an absent key is fine
        // The inner list consists of pairs that start with a string, so nlohmann::json builds an
        // object from it and not an array.
        ASSERT_TRUE(store.WriteBatch({{"A", 1}, {"B", {{"x", 1}, {"y", 2}, {"z", 3}}}}));
        EXPECT_EQ(store.Read("B"), Json({{"x", 1}, {"y", 2}, {"z", 3}}));
    }
    // The loop's stores are destroyed by now, so these values can come from the file alone.
    eng::SaveStore reopened(dir.path());
    EXPECT_EQ(reopened.Read("HasUserConsent"), Json(true));
    EXPECT_EQ(reopened.Read("A"), Json(1));
}

TEST_F(SaveStoreTest, FileLayoutIsSharedWithTools) {
    {
        // The inner block keeps the store open while the tool works on the file; its end closes
        // the store before the second part inserts rows.
        eng::SaveStore store(dir.path());
        ASSERT_TRUE(store.Write("PlayerData", {{"Money", 5}}));
        eng::Prefs prefs(store);
        prefs.SetInt("FirstPlay", 1);
        prefs.SetString("QVRT_ANTIADDICTIONSYSTEM_ID", "11010519491231002X");

        RawDb tool(file());
        EXPECT_EQ(tool.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        // The whole list is compared, so an additional table in a new store would fail here.
        EXPECT_EQ(tool.Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                  (std::vector<std::string>{"prefs", "records"}));
        EXPECT_EQ(tool.Rows("SELECT key, value FROM records"),
                  std::vector<std::string>{R"(PlayerData|{"Money":5})"});
        // typeof shows the type SQLite stored, not how the value prints: a string made mostly of
        // digits has to stay text.
        EXPECT_EQ(
            tool.Rows("SELECT key, typeof(value), value FROM prefs ORDER BY key"),
            (std::vector<std::string>{"FirstPlay|integer|1",
                                      "QVRT_ANTIADDICTIONSYSTEM_ID|text|11010519491231002X"}));
        // A tool writes while the game holds the store open; the game reads it.
        ASSERT_EQ(tool.Exec(R"(INSERT INTO records VALUES('Other', '{"a":[1,2]}'))"), SQLITE_OK);
        // The insert commits by itself, so the next read can see it. In the expected value {1, 2}
        // becomes an array because its first element is not a string.
        EXPECT_EQ(store.Read("Other"), Json({{"a", {1, 2}}}));
    }
    RawDb tool(file());
    // Both rows are in the file before the Prefs below is built, so the checks hold whether it
    // loads everything at once or reads on demand.
    ASSERT_EQ(tool.Exec("INSERT INTO prefs VALUES('Written', 7), ('Real', 1.5)"), SQLITE_OK);
    eng::SaveStore store(dir.path());
    eng::Prefs prefs(store);
    EXPECT_EQ(prefs.GetInt("Written", 0), 7);
    EXPECT_EQ(prefs.GetInt("FirstPlay", 0), 1);
    EXPECT_FALSE(prefs.HasKey("Real"));  // neither an integer nor a text
}

// A text that is not JSON, or is nested so deep that copying or writing it would exhaust the
// stack, is kept aside as it is and reads as absent; a value just within the depth reads.
TEST_F(SaveStoreTest, UnreadableValueIsKeptAsideAndReadsAsAbsent) {
    // Taken from the store, so the two boundary cases, limit and limit + 1, move along with the
    // constant.
    const int limit = eng::SaveStore::kMaxValueDepth;
    // For example nested(3, "[", "]") gives "[[[]]]", three levels deep.
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* logged;  // empty: the value reads
    };
    const Case cases[] = {
        {"not JSON", R"({"Money": 1)", "is not valid JSON"},
        {"100000 nested lists", nested(100000, "[", "]"), "is nested deeper than"},
        {"100000 nested objects", nested(100000, R"({"a":)", "}") + "}", "is nested deeper than"},
        {"just past the depth", nested(limit + 1, "[", "]"), "is nested deeper than"},
        {"at the depth", nested(limit, "[", "]"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the folder too, so opening the store has to create it again.
        std::filesystem::remove_all(dir.path());
        {
            // A normal write first creates the file and its tables, and leaves a neighbouring
            // record that must survive the bad one.
            eng::SaveStore store(dir.path());
            ASSERT_TRUE(store.Write("Good", 1));
        }
        {
            RawDb db(file());
            sqlite3_stmt* s = nullptr;
            // Inserting through a raw connection bypasses the store's own handling of values, and
            // binding the text means its quotes need no escaping.
            sqlite3_prepare_v2(db.get(), "INSERT INTO records VALUES('PlayerData', ?1)", -1, &s,
                               nullptr);
            sqlite3_bind_text(s, 1, c.text.data(), int(c.text.size()), SQLITE_TRANSIENT);
            ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
            sqlite3_finalize(s);
        }

        // The store is opened before the capture starts, so the errors counted below come from the
        // read and not from opening.
        eng::SaveStore store(dir.path());
        eng::Log::Capture log;
        eng::SaveStore::ReadStatus status;
        // The status tells a value that was set aside from a key that was absent; the returned
        // optional is empty for both.
        std::optional<Json> read = store.Read("PlayerData", status);
        if (!*c.logged) {
            EXPECT_EQ(status, eng::SaveStore::ReadStatus::Found);
            EXPECT_TRUE(log.errors().empty());
            EXPECT_TRUE(read && read->is_array());
            continue;
        }
        EXPECT_EQ(read, std::nullopt);
        EXPECT_EQ(status, eng::SaveStore::ReadStatus::KeptAside);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("PlayerData"), std::string::npos);
        EXPECT_NE(log.errors()[0].find(c.logged), std::string::npos) << log.errors()[0];
        // The row has left the records table, so HasKey agrees with Read, and the neighbouring
        // record is untouched.
        EXPECT_FALSE(store.HasKey("PlayerData"));
        EXPECT_EQ(store.Read("Good"), Json(1));

        // The temporary connection closes at the end of this statement; the rows are returned by
        // value and outlive it.
        auto kept = RawDb(file()).Rows("SELECT key, value FROM records_corrupt");
        EXPECT_EQ(kept, std::vector<std::string>{"PlayerData|" + c.text});
        // The game then saves a fresh record under the same key.
        ASSERT_TRUE(store.Write("PlayerData", {{"Money", 0}}));
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 0}}));
    }
}

// Bytes that are not UTF-8 are replaced (dumping would otherwise throw); a failed parse has no
// JSON text at all and is refused, keeping the stored value.
TEST_F(SaveStoreTest, ValuesWithoutAFaithfulJsonTextAreHandled) {
    // The literals are split because a hex escape swallows all hex digits after it: "\xffb" would
    // be one escape, not a byte and the letter b. EF BF BD is the UTF-8 form of U+FFFD, the
    // replacement character.
    const std::string bad = std::string("a\xff") + "b",
                      replaced = std::string("a\xEF\xBF\xBD") + "b";
    eng::SaveStore store(dir.path());
    ASSERT_TRUE(store.Write("K", {{"name", bad}}));
    EXPECT_EQ(store.Read("K"), Json({{"name", replaced}}));
    eng::Log::Capture log;
    // With exceptions turned off, a failed parse returns a discarded value instead of throwing,
    // and that is what Write gets here.
    EXPECT_FALSE(store.Write("K", Json::parse("{broken", nullptr, false)));
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(store.Read("K"), Json({{"name", replaced}}));
}

// A damaged file is reported once, kept byte for byte under a new name, and replaced by a
// fresh store that works.
TEST_F(SaveStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreCreated) {
    auto damagedDatabase = [this] {
        {
            eng::SaveStoreOptions noBackups;
            noBackups.backupCount = 0;
            eng::SaveStore store(dir.path(), noBackups);
            std::vector<std::pair<std::string, Json>> many;
            // Record i repeats one letter 300 times: k0 is all 'a', k27 all 'b'. Together that is
            // 60,000 characters, so the file reaches well past the range overwritten below.
            for (int i = 0; i < 200; ++i)
                many.push_back({std::string("k").append(std::to_string(i)),
                                std::string(300, char('a' + i % 26))});
            store.WriteBatch(many);
        }
        // Read after the store has closed, because the last connection to close normally folds the
        // write-ahead log into the main file.
        std::string bytes = test::TempDir::ReadAll(file());
        // Overwrites bytes 4112 to 12287. The SQLite header in the first 100 bytes stays intact,
        // so the file still looks like a database and the damage has to be found deeper in.
        for (size_t i = 4096 + 16; i < bytes.size() && i < 3 * 4096; ++i) bytes[i] = char(0x5A);
        return bytes;
    };
    struct Case {
        const char* name;
        // A function and not a string, because the damaged database is built in the test folder
        // itself and so must be made after the loop has emptied it.
        std::function<std::string()> contents;
    };
    const Case cases[] = {
        {"not a database", [] { return std::string("this is a text file, not a store\n"); }},
        {"damaged pages", damagedDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder itself is kept: dir.Write opens a plain file stream, which does not create
        // folders.
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        const std::string bytes = c.contents();
        dir.Write("save.db", bytes);
        dir.Write("save.db-wal", "");

        eng::Log::Capture log;
        eng::SaveStore store(dir.path());
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("moved aside"), std::string::npos) << log.errors()[0];

        std::vector<std::filesystem::path> aside;
        // rfind with position 0 can match just at the start of the name, so this is a prefix test.
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("save-corrupt-", 0) == 0)
                aside.push_back(e.path());
        ASSERT_FALSE(aside.empty());
        // More than one file may carry the prefix. A name ending in ".db" sorts before the same
        // name with a suffix such as "-wal", so the database comes first.
        std::sort(aside.begin(), aside.end());
        EXPECT_EQ(aside[0].extension(), ".db");
        EXPECT_EQ(test::TempDir::ReadAll(aside[0]), bytes);

        ASSERT_TRUE(store.available());
        // k1 was in the damaged database; the new store starts empty and does not salvage it.
        EXPECT_FALSE(store.HasKey("k1"));
        EXPECT_TRUE(store.Write("PlayerData", {{"Money", 2}}));
        EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 2}}));
    }
}

TEST_F(SaveStoreTest, FailedWriteReturnsFalseAndKeepsThePreviousValue) {
    eng::SaveStore store(dir.path());
    ASSERT_TRUE(store.Write("PlayerData", {{"Money", 1}}));
    eng::Prefs prefs(store);
    {
        // In WAL mode this lock stops other writers but not readers, so the store's writes fail
        // while the file stays readable.
        RawDb other(file());  // another writer holds the write lock
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        eng::Log::Capture log;
        EXPECT_FALSE(store.Write("PlayerData", {{"Money", 2}}));
        // The batch is all or nothing: neither of its keys may show a new value once the lock is
        // gone.
        EXPECT_FALSE(store.WriteBatch({{"PlayerData", 3}, {"Other", 4}}));
        EXPECT_FALSE(prefs.SetInt("FirstPlay", 1));
        ASSERT_EQ(log.errors().size(), 1u);  // one line while the same cause lasts
        EXPECT_NE(log.errors()[0].find("locked"), std::string::npos) << log.errors()[0];
        EXPECT_EQ(prefs.GetInt("FirstPlay", 0), 1);  // still held in memory for this run
        other.Exec("ROLLBACK");
    }
    EXPECT_EQ(store.Read("PlayerData"), Json({{"Money", 1}}));
    EXPECT_FALSE(store.HasKey("Other"));
    // Once writing works again, a new failure is reported again.
    ASSERT_TRUE(store.Write("PlayerData", {{"Money", 5}}));
    // The successful write just above ended the first run of failures, so the same cause must
    // produce a new log line.
    RawDb other(file());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    eng::Log::Capture log;
    EXPECT_FALSE(store.Write("PlayerData", {{"Money", 6}}));
    EXPECT_EQ(log.errors().size(), 1u);
    other.Exec("ROLLBACK");
}

TEST_F(SaveStoreTest, StoreThatCannotBeOpenedFailsEveryWrite) {
    // A regular file cannot hold save.db, so the store has no place to put its database.
    dir.Write("blocker", "a file where the data folder should be");
    // Capturing starts before the constructor runs, because opening is what logs the error here.
    eng::Log::Capture log;
    eng::SaveStore store(dir / "blocker");
    EXPECT_FALSE(store.available());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FALSE(store.Write("PlayerData", {{"Money", 1}}));
    EXPECT_EQ(store.Read("PlayerData"), std::nullopt);
    eng::Prefs prefs(store);
    EXPECT_FALSE(prefs.SetString("Name", "x"));
    // Preferences keep the value in memory even though no write can succeed, so the running game
    // still sees its own setting.
    EXPECT_EQ(prefs.GetString("Name"), "x");
    EXPECT_EQ(test::TempDir::ReadAll(dir / "blocker"), "a file where the data folder should be");
}

TEST_F(SaveStoreTest, PrefsGettersFallBackOnMissingOrMismatchedValues) {
    {
        eng::SaveStore store(dir.path());
        eng::Prefs prefs(store);
        prefs.SetInt("FirstPlay", 1);
        prefs.SetString("QVRT_ANTIADDICTIONSYSTEM_ID", "440524188001010014");
        prefs.SetInt("Gone", 5);
        prefs.DeleteKey("Gone");
    }
    // The temporary connection is closed by the end of this line, before the store opens. The
    // value is far above 2147483647, the largest 32-bit int.
    RawDb(file()).Exec("INSERT INTO prefs VALUES('Huge', 9000000000)");
    eng::SaveStore store(dir.path());
    eng::Prefs prefs(store);
    struct Case {
        const char* key;
        int asInt;
        std::string asString;
    };
    const Case cases[] = {
        {"FirstPlay", 1, "def"}, {"QVRT_ANTIADDICTIONSYSTEM_ID", -1, "440524188001010014"},
        {"Gone", -1, "def"},     {"Missing", -1, "def"},
        {"Huge", -1, "def"},  // outside int
    };
    // Both getters run on every key. Types are not converted: the integer 1 read as a string gives
    // "def", not "1", and a text read as an integer gives -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetString(c.key, "def"), c.asString);
    }
    EXPECT_TRUE(prefs.HasKey("FirstPlay"));
    EXPECT_FALSE(prefs.HasKey("Gone"));
}

}  // namespace
