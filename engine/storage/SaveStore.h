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
// Schema version: PRAGMA user_version holds the layout's version (kSchemaVersion). A store
// without one (0, made before versions were kept) has the layout of version 1 and is stamped so.
// An older store is brought up to date at opening by the migration steps, each from version k to
// k + 1 in its own transaction; a step that fails rolls back and leaves the store unavailable for
// the run (reported once), so nothing is written over data this build cannot read. A newer store
// is used as it is: the two tables keep their layout across versions.
//
// Backups: after a successful write, when the newest backup is at least a minute of real time old
// (or there is none), a copy of the store is taken with SQLite's online backup interface on a
// worker thread, so the frame is not held up by its sync. It is written as save.backup-new.db,
// then the backups roll: save.backup-1.db (the newest) ... save.backup-3.db (the oldest), the
// oldest dropped. A backup that fails is reported once and the older ones stay as they were.
//
// Lost progress: a store that opens but holds no record at all (the file missing, empty or
// stripped of its tables) while a backup holds records has lost the player's progress. The
// newest backup with records is copied in its place (the old file kept as
// "save-lost-<YYYYMMDD-HHMMSS>.db" unless it is empty), with one error line. A store without
// records never rolls a backup with records out. A first launch (no backup with records) keeps
// its new empty store.
//
// Opening (at construction): the folder is created when missing. A file that is not a database
// or fails its integrity check is moved aside together with its -wal and -shm files (renamed
// "save-corrupt-<YYYYMMDD-HHMMSS>.db", "...db-wal", "...db-shm"); then the newest backup that
// passes the same checks is restored in its place, or, when none does, a fresh store is created.
// One error line says what happened; nothing is overwritten. A failed integrity check is run once
// more before the file is taken for damaged, so a read error that passes is not damage. Any other
// failure to open (a folder that cannot be written, a file locked by another process, a page that
// cannot be read for another reason than damage) is reported once and leaves the store without
// writes (writable() is false, every write returns false): when the file can still be opened for
// reading its records and preferences are read, else the store is unavailable and reads fail
// (ReadStatus::Failed).
//
// Durability: every write is one transaction, so a crash or kill at any moment leaves either the
// previous or the new value. The journal is synced at checkpoints (synchronous=NORMAL): after a
// power loss the last writes may be missing, but never half written. Checkpoints run on a worker
// thread with a connection of its own, once the journal has grown to checkpointPages pages (a
// checkpoint copies whole transactions and can be cut off anywhere, like any other); closing
// the store waits for one in progress and then checkpoints the rest, as the last connection does.
//
// Writes report failure (a full disk, a lock held by another process) by returning false; the
// caller keeps its data in memory and tries again at its next save point. The first failure logs
// one error line naming the key and the reason; failures for the same reason after it log only at
// debug level, until a write succeeds again. Values are never logged.
// All calls come from the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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

// A migration step: brings the store (inside an open transaction) from its version to the next.
// False, with `error` set, when it cannot; the transaction is then rolled back.
using SaveMigrationStep = bool (*)(sqlite3* db, std::string& error);

struct SaveStoreOptions {
    // Backups kept beside the store (save.backup-1.db ... save.backup-N.db); 0 takes none.
    int backupCount = 3;
    // The least real time between two backups.
    std::chrono::seconds backupInterval{60};
    // The version the store is brought to, and the steps: steps[k - 1] goes from k to k + 1.
    int schemaVersion;
    std::vector<SaveMigrationStep> migrations;
    // Called between the steps of a restore from a backup, with the step's name (tests stop the
    // process there to see that every moment leaves a store to start from).
    std::function<void(const char* step)> restoreStep;
    // Backups are taken on a worker thread; false: in the write that asks for one.
    bool backupOnThread = true;
    // The WAL journal is copied into the file (checkpointed) on a worker thread once it holds
    // this many pages, so no save waits for the file's sync; false: SQLite does it in the write
    // that fills the journal.
    bool checkpointOnThread = true;
    int checkpointPages = 1000;
    // The WAL journal; false: a rollback journal (for file systems without shared memory
    // between file handles, such as the browser's).
    bool writeAheadLog = true;
    // Called after every write that reached the file (the browser persists its files here).
    std::function<void()> onWritten;
    SaveStoreOptions();
};

class SaveStore {
  public:
    // The version of the layout this build writes.
    static constexpr int kSchemaVersion = 1;
    // The migration steps of this build, from version 1 on (none yet).
    static const std::vector<SaveMigrationStep>& Migrations();

    // Opens (or creates) <dataDir>/save.db; an empty `dataDir` keeps the store in memory.
    explicit SaveStore(const std::filesystem::path& dataDir,
                       const SaveStoreOptions& options = SaveStoreOptions());
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // --- records
    bool HasKey(const std::string& key);
    // Values nested deeper than this (arrays and objects within each other) are not read.
    static constexpr int kMaxValueDepth = 256;

    // The stored value, or nullopt when absent. A stored text that is not valid JSON, or nested
    // deeper than kMaxValueDepth, is reported, moved to records_corrupt (with a time stamp) and
    // treated as absent from then on.
    std::optional<Json> Read(const std::string& key);
    // What a read found when it gives no value: Absent (nothing stored under the key),
    // KeptAside (a text that was not a readable value, now in records_corrupt), or Failed (the
    // store could not be read: an I/O error, a lock held by another process, a store that is not
    // open; or a bad text that could not be kept aside). After Failed a value may still be stored:
    // the caller must not write over the key.
    enum class ReadStatus { Found, Absent, KeptAside, Failed };
    std::optional<Json> Read(const std::string& key, ReadStatus& status);
    // Stores `value` under `key`, replacing the previous value, in one transaction. Texts that are
    // not valid UTF-8 are stored with U+FFFD in place of the bad bytes; a discarded value (a
    // failed parse) is refused. False on failure.
    bool Write(const std::string& key, const Json& value);
    // Stores the text of a JSON value the caller wrote itself (one a JSON reader takes: an object
    // for a record), as Write does with a value's text. False on failure.
    bool WriteText(const std::string& key, const std::string& jsonText);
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
    // True when the store takes writes: open, and not opened for reading only.
    bool writable() const { return db_ != nullptr && !readOnly_; }
    bool inMemory() const { return path_.empty(); }
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    // The file of backup `index` (1 = the newest) of the store in `dataDir`.
    static std::filesystem::path BackupPath(const std::filesystem::path& dataDir, int index);
    // Waits for a backup being taken to finish and reports its outcome (the destructor does it
    // too; tests call it to see the files).
    void WaitForBackup();

  private:
    // False, reported, when the store takes no writes.
    bool CanWrite(const std::string& key);
    // Stores texts already written (valid JSON) in one transaction.
    bool WriteTexts(const std::vector<std::pair<std::string, std::string>>& values);

    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult TryOpen(std::string& error);
    bool Migrate(std::string& error);
    bool Prepare();
    std::string RestoreBackup();
    OpenResult RestoreLostStore(std::string& error);
    bool OpenForReading();
    std::string PutInPlace(const std::filesystem::path& backup);
    void Step(const char* name);
    void MaybeBackup();
    void Close();
    bool KeepAside(const std::string& key, const std::string& text, const std::string& why);
    void ReportFailure(const char* what, const std::string& key, const std::string& why);
    void ReportSuccess();

    std::filesystem::path path_;
    SaveStoreOptions options_;
    sqlite3* db_ = nullptr;
    // Opened for reading only: every write fails.
    bool readOnly_ = false;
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
    // The backup being taken on the worker thread, and when the last one began.
    struct BackupJob;
    std::unique_ptr<BackupJob> backup_;
    std::optional<std::chrono::steady_clock::time_point> lastBackup_;
    // What went wrong with the last backup (reported once); empty when it worked.
    std::string backupFailing_;
    // The checkpoint running on the worker thread; the journal's pages after the last commit.
    struct CheckpointJob;
    std::unique_ptr<CheckpointJob> checkpoint_;
    int walPages_ = 0;
    std::string checkpointFailing_;
    void MaybeCheckpoint();
    void WaitForCheckpoint();
    static int OnWalCommit(void* store, sqlite3* db, const char* name, int pages);
};

}  // namespace eng
