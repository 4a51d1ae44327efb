// SaveStore: the persistent key-value store for saved records and preferences, on SQLite.
//
// File and layout (tools and tests read and write it directly):
//   <data folder>/save.db, WAL journal, with exactly these tables:
//     records(key TEXT PRIMARY KEY, value TEXT NOT NULL)   one JSON value per key (a record is
//                                                          one JSON object, fields by name)
//     prefs(key TEXT PRIMARY KEY, value)                   an INTEGER or a TEXT per key
//   and, only once a stored record was found unreadable, records_corrupt(key, value, saved_at)
//   where such values are kept aside.
// With an empty data folder the store lives in memory (":memory:") and nothing touches the disk.
//
// Opening (at construction): the folder is created when missing. A file that is not a database
// or fails its integrity check is reported with one error line, moved aside together with its
// -wal and -shm files (renamed "save-corrupt-<YYYYMMDD-HHMMSS>.db", "...db-wal", "...db-shm"),
// and a fresh store is created; nothing is overwritten. Any other failure to open (a folder that
// cannot be written, a file locked by another process) leaves the store unavailable: it is
// reported once, reads find nothing and every write returns false.
//
// Durability: every write is one transaction, so a crash or kill at any moment leaves either the
// previous or the new value. The journal is synced at checkpoints (synchronous=NORMAL): after a
// power loss the last writes may be missing, but never half written.
//
// Writes report failure (a full disk, a lock held by another process) by returning false; the
// caller keeps its data in memory and tries again at its next save point. The first failure logs
// one error line naming the key and the reason; failures for the same reason after it log only at
// debug level, until a write succeeds again. Values are never logged.
// All calls come from the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using Json = nlohmann::json;

// A preference value as stored in the prefs table: an integer or a text.
using PrefValue = std::variant<int64_t, std::string>;

class SaveStore {
  public:
    // Opens (or creates) <dataDir>/save.db; an empty `dataDir` keeps the store in memory.
    explicit SaveStore(const std::filesystem::path& dataDir);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // --- records
    bool HasKey(const std::string& key);
    // The stored value, or nullopt when absent. A stored text that is not valid JSON is reported,
    // moved to records_corrupt (with a time stamp) and treated as absent from then on.
    std::optional<Json> Read(const std::string& key);
    // Stores `value` under `key`, replacing the previous value, in one transaction. Texts that are
    // not valid UTF-8 are stored with U+FFFD in place of the bad bytes; a discarded value (a
    // failed parse) is refused. False on failure.
    bool Write(const std::string& key, const Json& value);
    // Stores several values in one transaction: all of them or, on failure, none.
    bool WriteBatch(const std::vector<std::pair<std::string, Json>>& values);
    // Removes the key (absent keys are fine). False on failure.
    bool Delete(const std::string& key);

    // --- preferences (the prefs table; Prefs is the game-facing front)
    std::map<std::string, PrefValue> ReadAllPrefs();
    bool WritePref(const std::string& key, const PrefValue& value);
    bool DeletePref(const std::string& key);

    // False when the store could not be opened at all (see above).
    bool available() const { return db_ != nullptr; }
    bool inMemory() const { return path_.empty(); }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

  private:
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult TryOpen(std::string& error);
    bool Prepare();
    void Close();
    void KeepAside(const std::string& key, const std::string& text);
    void ReportFailure(const char* what, const std::string& key, const std::string& why);
    void ReportSuccess();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* hasStmt_ = nullptr;
    sqlite3_stmt* readStmt_ = nullptr;
    sqlite3_stmt* writeStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* prefsReadStmt_ = nullptr;
    sqlite3_stmt* prefWriteStmt_ = nullptr;
    sqlite3_stmt* prefDeleteStmt_ = nullptr;
    // The reason of the write failure last reported; empty after a successful write.
    std::string failing_;
    int repeatedFailures_ = 0;
};

}  // namespace eng
