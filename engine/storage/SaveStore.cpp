#include "engine/storage/SaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <future>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr const char* kFileName = "save.db";
// A backup being written, before it takes its place as backup 1.
constexpr const char* kBackupInProgress = "save.backup-new.db";
// Backups looked for when restoring, whatever the count kept now.
constexpr int kBackupsLookedFor = 9;

// Local wall-clock time for the names of files and rows kept aside ("20250131-235959").
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const char* suffix) {
    return std::filesystem::path(p.string() + suffix);
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Finalizes a statement pointer and clears it.
void Finalize(sqlite3_stmt*& stmt) {
    if (stmt) sqlite3_finalize(stmt);
    stmt = nullptr;
}

// Runs a prepared statement that returns no rows, then resets it for the next use.
int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The first column of the first row of a query as an integer; nullopt when it yields no row.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<int64_t> out;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        out = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return out;
}

std::string ErrorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Checks a store file as opening checks the store, without changing it: a database that passes
// its integrity check and has both tables in their layout. Empty when good, else what is wrong.
std::string CheckStoreFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string why;
    if (rc != SQLITE_OK) {
        why = ErrorOf(db, rc);
    } else {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            if (!t || std::string(reinterpret_cast<const char*>(t)) != "ok")
                why = "integrity check failed";
        } else {
            why = ErrorOf(db, rc);
        }
        sqlite3_finalize(stmt);
        for (const char* sql :
             {"SELECT key, value FROM records LIMIT 0", "SELECT key, value FROM prefs LIMIT 0"}) {
            if (!why.empty()) break;
            stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
                why = std::string("unexpected table layout: ") + sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return why;
}

// True when the store's records table holds at least one row.
bool HoldsRecords(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    bool rows =
        sqlite3_prepare_v2(db, "SELECT 1 FROM records LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return rows;
}

// True when the store file passes the opening checks and holds at least one record.
bool FileHoldsRecords(const std::filesystem::path& file) {
    if (!CheckStoreFile(file).empty()) return false;
    sqlite3* db = nullptr;
    bool rows =
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        HoldsRecords(db);
    sqlite3_close(db);
    return rows;
}

// Flushes a file's data to the disk.
void SyncFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The result code in an integrity-check verdict that could not read a page ("... unable to get
// the page. error code=266"), if it has one.
std::optional<int> PageErrorCode(const std::string& verdict) {
    static const std::string kMarker = "error code=";
    size_t at = verdict.find(kMarker);
    if (at == std::string::npos) return std::nullopt;
    int code = 0;
    bool digits = false;
    for (size_t i = at + kMarker.size();
         i < verdict.size() && std::isdigit(uint8_t(verdict[i])) && code < 1'000'000; ++i) {
        code = code * 10 + (verdict[i] - '0');
        digits = true;
    }
    return digits ? std::optional<int>(code) : std::nullopt;
}

// Makes the renames in `folder` durable.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The worker thread's part of a backup: copies the store into kBackupInProgress with the online
// backup interface (a consistent snapshot, while the store stays open for writing), makes it a
// plain single file, then rolls the backups. Empty on success, else what went wrong (nothing is
// logged here: the main thread reports).
std::string TakeBackup(std::filesystem::path store, std::filesystem::path folder, int count) {
    const std::filesystem::path copy = folder / kBackupInProgress;
    std::error_code ec;
    std::filesystem::remove(copy, ec);
    std::filesystem::remove(WithSuffix(copy, "-journal"), ec);
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    std::string why;
    int rc = sqlite3_open_v2(store.string().c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = "open the store: " + ErrorOf(src, rc);
    } else if ((rc = sqlite3_open_v2(copy.string().c_str(), &dst,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)) !=
               SQLITE_OK) {
        why = "create " + copy.filename().string() + ": " + ErrorOf(dst, rc);
    } else {
        sqlite3_busy_timeout(src, 1000);
        sqlite3_busy_timeout(dst, 1000);
        if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
            rc = sqlite3_backup_step(b, -1);
            int finished = sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) {
                why = std::string("copy: ") + sqlite3_errstr(rc);
            } else if (finished != SQLITE_OK) {
                why = std::string("copy: ") + sqlite3_errstr(finished);
            } else if ((rc = sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr,
                                          nullptr)) != SQLITE_OK) {
                // The copy carries the store's WAL mark; a backup is one file without a log.
                why = "finish the copy: " + ErrorOf(dst, rc);
            }
        } else {
            why = "start the copy: " + ErrorOf(dst, SQLITE_NOMEM);
        }
    }
    sqlite3_close(src);
    if (dst && sqlite3_close(dst) != SQLITE_OK && why.empty()) why = "close the copy";
    if (!why.empty()) {
        std::filesystem::remove(copy, ec);
        return why;
    }
    // A store without records (its progress lost) never rolls out a backup that holds some:
    // that backup is what the next start restores.
    if (!FileHoldsRecords(copy)) {
        for (int i = 1; i <= count; ++i) {
            if (Exists(SaveStore::BackupPath(folder, i)) &&
                FileHoldsRecords(SaveStore::BackupPath(folder, i))) {
                std::filesystem::remove(copy, ec);
                return "the store holds no records while " +
                       SaveStore::BackupPath(folder, i).filename().string() +
                       " does; the backups are kept as they are";
            }
        }
    }
    // Roll: the oldest goes, each moves one place down, the new copy becomes the first.
    std::filesystem::remove(SaveStore::BackupPath(folder, count), ec);
    for (int i = count - 1; i >= 1; --i) {
        const std::filesystem::path from = SaveStore::BackupPath(folder, i);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, SaveStore::BackupPath(folder, i + 1), ec);
        if (ec) return "roll the backups: " + ec.message();
    }
    std::filesystem::rename(copy, SaveStore::BackupPath(folder, 1), ec);
    if (ec) return "roll the backups: " + ec.message();
    SyncFolder(folder);
    return "";
}

}  // namespace

struct SaveStore::BackupJob {
    std::future<std::string> outcome;
};

struct SaveStore::CheckpointJob {
    std::future<std::string> outcome;
};

namespace {

// The worker thread's checkpoint: a connection of its own copies what it can of the journal into
// the file without holding up the store's writes (a passive checkpoint). Empty when it worked.
std::string Checkpoint(const std::filesystem::path& store) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(store.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 1000);
        // A connection opens the journal at its first read: a checkpoint before any would find
        // no journal and copy nothing (and say it worked).
        rc = sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    }
    int logged = -1, copied = -1;
    if (rc == SQLITE_OK)
        rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    if (rc == SQLITE_OK && logged < 0) why = "the file is not in write-ahead-log mode";
    if (rc != SQLITE_OK) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (db) sqlite3_close(db);
    return why;
}

}  // namespace

SaveStoreOptions::SaveStoreOptions()
    : schemaVersion(SaveStore::kSchemaVersion), migrations(SaveStore::Migrations()) {}

const std::vector<SaveMigrationStep>& SaveStore::Migrations() {
    static const std::vector<SaveMigrationStep> steps = {};
    return steps;
}

std::filesystem::path SaveStore::BackupPath(const std::filesystem::path& dataDir, int index) {
    return dataDir / ("save.backup-" + std::to_string(index) + ".db");
}

SaveStore::SaveStore(const std::filesystem::path& dataDir, const SaveStoreOptions& options)
    : options_(options) {
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        path_ = dataDir / kFileName;
    }
    std::string error;
    OpenResult r = TryOpen(error);
    if (r == OpenResult::Corrupt) {
        Close();
        // Keep the unreadable file for inspection and put the newest good backup, or a fresh
        // store, in its place.
        std::filesystem::path aside = path_.parent_path() / ("save-corrupt-" + TimeStamp() + ".db");
        for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n)
            aside = path_.parent_path() /
                    ("save-corrupt-" + TimeStamp() + "-" + std::to_string(n) + ".db");
        std::error_code ec;
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            Log::Error("Save store ", path_.string(), " is unreadable (", error,
                       ") and could not be moved aside (", ec.message(),
                       "); saving is off for this run");
            return;
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (Exists(WithSuffix(path_, suffix)))
                std::filesystem::rename(WithSuffix(path_, suffix), WithSuffix(aside, suffix),
                                        ignored);
        }
        std::string restored = RestoreBackup();
        Log::Error("Save store ", path_.string(), " is unreadable (", error, "); moved aside as ",
                   aside.filename().string(), restored);
        r = TryOpen(error);
    }
    if (r == OpenResult::Ok && !path_.empty() && !HoldsRecords(db_)) r = RestoreLostStore(error);
    if (r != OpenResult::Ok) {
        Close();
        // What cannot be written (a read-only folder, a full disk) may still be read: the
        // player's progress plays on, and nothing is saved in this run.
        if (r == OpenResult::Failed && !path_.empty() && OpenForReading()) {
            Log::Error("Save store ", path_.string(), " cannot be written (", error,
                       "); its records are read, saving is off for this run");
            return;
        }
        Log::Error("Save store ", path_.empty() ? std::string(":memory:") : path_.string(),
                   " cannot be opened (", error, "); saving is off for this run");
    }
}

bool SaveStore::OpenForReading() {
    if (!Exists(path_)) return false;
    // A URI, so the file can be opened as immutable: its path with the URI's own marks escaped.
    std::string uri = "file:";
    for (char c : path_.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[uint8_t(c) >> 4];
            uri += kHex[uint8_t(c) & 15];
        } else {
            uri += c;
        }
    }
    // A store in WAL mode is read through its log when the log's files can be opened; when they
    // cannot be (a folder that may not be written), the file alone is read as it is.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        const std::string address = uri + query;
        if (sqlite3_open_v2(address.c_str(), &db_,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 250);
            // A layout this build would have to migrate first is not read (0: the first one).
            const int64_t layout =
                std::max<int64_t>(QueryInt(db_, "PRAGMA user_version").value_or(-1), 1);
            if (QueryInt(db_, "SELECT count(*) FROM records").has_value() &&
                QueryInt(db_, "SELECT count(*) FROM prefs").has_value() &&
                layout >= options_.schemaVersion && Prepare()) {
                readOnly_ = true;
                return true;
            }
        }
        Close();
    }
    return false;
}

std::string SaveStore::RestoreBackup() {
    const std::filesystem::path folder = path_.parent_path();
    std::string skipped;
    for (int i = 1; i <= kBackupsLookedFor; ++i) {
        const std::filesystem::path backup = BackupPath(folder, i);
        if (!Exists(backup)) continue;
        std::string why = CheckStoreFile(backup);
        if (why.empty()) {
            why = PutInPlace(backup);
            if (why.empty())
                return " and restored the backup " + backup.filename().string() +
                       (skipped.empty() ? "" : " (" + skipped + ")");
        }
        skipped += (skipped.empty() ? "" : "; ") + backup.filename().string() + ": " + why;
    }
    if (skipped.empty()) return " and started a fresh store";
    return "; no backup is good (" + skipped + "), started a fresh store";
}

std::string SaveStore::PutInPlace(const std::filesystem::path& backup) {
    // Copied under another name, synced and renamed over the store, so the store file is the
    // old one or the whole backup whenever the process stops.
    const std::filesystem::path copy = WithSuffix(path_, ".restoring");
    std::error_code ec;
    Step("copy");
    std::filesystem::copy_file(backup, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
        SyncFile(copy);
        Step("rename");
        std::filesystem::rename(copy, path_, ec);
    }
    if (!ec) {
        SyncFolder(path_.parent_path());
        Step("restored");
        return "";
    }
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
    return "could not be copied: " + ec.message();
}

SaveStore::OpenResult SaveStore::RestoreLostStore(std::string& error) {
    // A store without a single record while a backup holds some has lost the player's progress
    // (a file emptied, deleted or stripped of its tables): the newest such backup takes its place.
    // A true first launch has no backup with records and goes on with the empty store.
    const std::filesystem::path folder = path_.parent_path();
    std::filesystem::path backup;
    for (int i = 1; i <= kBackupsLookedFor && backup.empty(); ++i)
        if (Exists(BackupPath(folder, i)) && FileHoldsRecords(BackupPath(folder, i)))
            backup = BackupPath(folder, i);
    if (backup.empty()) return OpenResult::Ok;
    Step("found");
    // Preferences or tables of its own are kept for a look; the empty tables opening has just
    // made are not.
    const bool worthKeeping =
        QueryInt(db_, "SELECT count(*) FROM prefs").value_or(0) > 0 ||
        QueryInt(db_,
                 "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('records', 'prefs') "
                 "AND name NOT LIKE 'sqlite_autoindex%'")
                .value_or(0) > 0;
    Close();  // the last connection: its log is checkpointed into the file and removed

    // The store's file is kept beside it under another name (a second link: it stays the store
    // until the backup's copy is renamed over it).
    std::string kept;
    std::error_code ec;
    if (worthKeeping) {
        std::filesystem::path aside = folder / ("save-lost-" + TimeStamp() + ".db");
        for (int n = 2; Exists(aside); ++n)
            aside = folder / ("save-lost-" + TimeStamp() + "-" + std::to_string(n) + ".db");
        std::filesystem::create_hard_link(path_, aside, ec);
        if (ec) std::filesystem::copy_file(path_, aside, ec);
        kept = ec ? "" : "; the store is kept as " + aside.filename().string();
    }
    // A log the closing left behind belongs to the old file and must not meet the backup.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(WithSuffix(path_, suffix), ignored);
    }
    Step("kept");
    std::string why = PutInPlace(backup);
    if (!why.empty()) {
        Log::Error("Save store ", path_.string(), " holds no records while the backup ",
                   backup.filename().string(), " does, which ", why,
                   "; the store is used as it is");
    } else {
        Log::Error("Save store ", path_.string(), " holds no records (its progress is lost); ",
                   "restored the newest backup that does, ", backup.filename().string(), kept);
    }
    return TryOpen(error);
}

void SaveStore::Step(const char* name) {
    if (options_.restoreStep) options_.restoreStep(name);
}

void SaveStore::MaybeBackup() {
    if (path_.empty() || options_.backupCount <= 0) return;
    if (backup_) {
        if (backup_->outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        WaitForBackup();
    }
    const auto now = std::chrono::steady_clock::now();
    if (!lastBackup_) {
        // A backup of an earlier run counts too: at most one a minute across restarts. One that
        // reads as taken in the future (the clock was set back) does not.
        std::error_code ec;
        auto written = std::filesystem::last_write_time(BackupPath(path_.parent_path(), 1), ec);
        if (!ec) {
            auto age = std::filesystem::file_time_type::clock::now() - written;
            if (age >= age.zero() && age < options_.backupInterval)
                lastBackup_ =
                    now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(age);
        }
    }
    if (lastBackup_ && now - *lastBackup_ < options_.backupInterval) return;
    lastBackup_ = now;
    try {
        auto job = std::make_unique<BackupJob>();
        if (options_.backupOnThread) {
            job->outcome = std::async(std::launch::async, TakeBackup, path_, path_.parent_path(),
                                      options_.backupCount);
        } else {
            std::promise<std::string> done;
            done.set_value(TakeBackup(path_, path_.parent_path(), options_.backupCount));
            job->outcome = done.get_future();
        }
        backup_ = std::move(job);
    } catch (const std::exception& e) {  // no thread could be started
        Log::Error("Save store: could not start a backup (", e.what(), ")");
    }
}

int SaveStore::OnWalCommit(void* store, sqlite3*, const char*, int pages) {
    static_cast<SaveStore*>(store)->walPages_ = pages;
    return SQLITE_OK;
}

void SaveStore::MaybeCheckpoint() {
    if (path_.empty() || !options_.checkpointOnThread || walPages_ < options_.checkpointPages)
        return;
    // The log starts again from its beginning at a write that finds it wholly copied. Writes
    // that come faster than the worker's copies (a loop of saves) never find it so: past four
    // times the threshold this write copies the rest itself, which bounds the log.
    if (walPages_ >= 4 * options_.checkpointPages) {
        WaitForCheckpoint();
        walPages_ = 0;
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return;
    }
    if (checkpoint_) {
        if (checkpoint_->outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        WaitForCheckpoint();
    }
    walPages_ = 0;  // the next commit tells how far the journal got
    try {
        auto job = std::make_unique<CheckpointJob>();
        job->outcome = std::async(std::launch::async, Checkpoint, path_);
        checkpoint_ = std::move(job);
    } catch (const std::exception& e) {  // no thread: this write checkpoints, as SQLite would
        Log::Debug("Save store: checkpoint in the write (", e.what(), ")");
        sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

void SaveStore::WaitForCheckpoint() {
    if (!checkpoint_) return;
    std::string why;
    try {
        why = checkpoint_->outcome.get();
    } catch (const std::exception& e) {
        why = e.what();
    }
    checkpoint_.reset();
    if (why.empty()) {
        checkpointFailing_.clear();
    } else if (why != checkpointFailing_) {
        // The journal keeps the writes: they are copied by a later checkpoint or at closing.
        Log::Error("Save store: could not copy the journal into the file (", why,
                   "); the journal keeps the writes");
        checkpointFailing_ = why;
    } else {
        Log::Debug("Save store: could not copy the journal into the file (", why, ") (again)");
    }
}

void SaveStore::WaitForBackup() {
    if (!backup_) return;
    std::string why;
    try {
        why = backup_->outcome.get();
    } catch (const std::exception& e) {
        why = e.what();
    }
    backup_.reset();
    if (why.empty()) {
        if (!backupFailing_.empty()) Log::Debug("Save store: backups work again");
        backupFailing_.clear();
    } else if (why != backupFailing_) {
        Log::Error("Save store: could not take a backup (", why, "); the older backups are kept");
        backupFailing_ = why;
    } else {
        Log::Debug("Save store: could not take a backup (", why, ") (again)");
    }
}

SaveStore::~SaveStore() {
    WaitForBackup();
    Close();
}

void SaveStore::Close() {
    WaitForCheckpoint();
    for (sqlite3_stmt** s : {&hasStmt_, &readStmt_, &writeStmt_, &deleteStmt_, &prefsReadStmt_,
                             &prefWriteStmt_, &prefDeleteStmt_})
        Finalize(*s);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

SaveStore::OpenResult SaveStore::TryOpen(std::string& error) {
    auto fail = [&](int rc) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int primary = rc & 0xff;
        return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? OpenResult::Corrupt
                                                                       : OpenResult::Failed;
    };
    const std::string file = path_.empty() ? ":memory:" : path_.string();
    int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 250);

    if (!path_.empty()) {
        // The first statement reads the file header: a file that is not a database fails here.
        const char* journal =
            options_.writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
        if ((rc = sqlite3_exec(db_, journal, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc);
        if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK)
            return fail(rc);
        // Taking over the commit hook turns SQLite's own checkpoints in the write off.
        if (options_.writeAheadLog && options_.checkpointOnThread)
            sqlite3_wal_hook(db_, &SaveStore::OnWalCommit, this);
        // A read that fails while the check runs shows in its verdict like damage does. Pages
        // that could not be read are not kept, so a second check reads them again: damage gives
        // the same verdict, a passing read error does not.
        std::string verdict;
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_stmt* check = nullptr;
            rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
            rc = sqlite3_step(check);
            verdict.clear();
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(check, 0);
                verdict = t ? reinterpret_cast<const char*>(t) : "";
            }
            sqlite3_finalize(check);
            if (rc != SQLITE_ROW) return fail(rc);
            if (verdict == "ok") break;
            if (attempt == 0) Log::Debug("Save store: integrity check failed once; checking again");
        }
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the report one line
            error = "integrity check: " + verdict;
            // A page that could not be read for another reason than damage (a read error, no
            // memory) says nothing about the file: it is not moved aside, the store stays closed.
            if (std::optional<int> code = PageErrorCode(verdict);
                code && (*code & 0xff) != SQLITE_CORRUPT)
                return OpenResult::Failed;
            return OpenResult::Corrupt;
        }
    }
    rc = sqlite3_exec(
        db_,
        "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value);",
        nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (!Migrate(error)) return OpenResult::Failed;
    if (!Prepare()) {
        // Tables of the same names but another layout: not a store of ours.
        error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

bool SaveStore::Migrate(std::string& error) {
    int64_t version = QueryInt(db_, "PRAGMA user_version").value_or(0);
    if (version == 0) {
        // A store from before versions were kept has the first layout. Stamping it can wait for
        // the next opening when the disk refuses it now.
        if (sqlite3_exec(db_, "PRAGMA user_version = 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            Log::Debug("Save store: could not record the version: ", sqlite3_errmsg(db_));
        version = 1;
    }
    const int64_t target = options_.schemaVersion;
    if (version > target) {
        Log::Debug("Save store: version ", version, " is newer than ", target,
                   "; its tables are used as they are");
        return true;
    }
    for (; version < target; ++version) {
        const size_t index = size_t(version - 1);
        const std::string step = "migration from version " + std::to_string(version) + " to " +
                                 std::to_string(version + 1);
        if (index >= options_.migrations.size() || !options_.migrations[index]) {
            error = step + ": there is no such step";
            return false;
        }
        std::string why;
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) why = sqlite3_errmsg(db_);
        ok = ok && options_.migrations[index](db_, why);
        const std::string stamp = "PRAGMA user_version = " + std::to_string(version + 1);
        if (ok && sqlite3_exec(db_, stamp.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok = false;
            why = sqlite3_errmsg(db_);
        }
        if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            ok = false;
            why = sqlite3_errmsg(db_);
        }
        if (!ok) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            error = step + ": " + why;
            return false;
        }
        Log::Debug("Save store: ", step, " done");
    }
    return true;
}

bool SaveStore::Prepare() {
    struct Statement {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    const Statement statements[] = {
        {&hasStmt_, "SELECT 1 FROM records WHERE key = ?1"},
        {&readStmt_, "SELECT value FROM records WHERE key = ?1"},
        {&writeStmt_,
         "INSERT INTO records(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&deleteStmt_, "DELETE FROM records WHERE key = ?1"},
        {&prefsReadStmt_, "SELECT key, value FROM prefs"},
        {&prefWriteStmt_,
         "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {&prefDeleteStmt_, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const Statement& s : statements)
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
            SQLITE_OK)
            return false;
    return true;
}

void SaveStore::ReportFailure(const char* what, const std::string& key, const std::string& why) {
    // A full disk or a held lock fails every save point until it clears: one error line for
    // the run of failures, debug lines for the repeats.
    if (why == failing_) {
        ++repeatedFailures_;
        Log::Debug("Save store: could not ", what, " \"", key, "\": ", why, " (again)");
        return;
    }
    Log::Error("Save store: could not ", what, " \"", key, "\": ", why);
    failing_ = why;
    repeatedFailures_ = 0;
}

void SaveStore::ReportSuccess() {
    MaybeCheckpoint();
    MaybeBackup();
    if (options_.onWritten) options_.onWritten();
    if (failing_.empty()) return;
    Log::Debug("Save store: writing works again after ", repeatedFailures_ + 1,
               " failed attempts (", failing_, ")");
    failing_.clear();
    repeatedFailures_ = 0;
}

bool SaveStore::HasKey(const std::string& key) {
    if (!db_) return false;
    BindText(hasStmt_, 1, key);
    int rc = sqlite3_step(hasStmt_);
    sqlite3_reset(hasStmt_);
    sqlite3_clear_bindings(hasStmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("look up", key, sqlite3_errstr(rc));
    return rc == SQLITE_ROW;
}

std::optional<Json> SaveStore::Read(const std::string& key) {
    ReadStatus ignored;
    return Read(key, ignored);
}

std::optional<Json> SaveStore::Read(const std::string& key, ReadStatus& status) {
    status = ReadStatus::Failed;
    if (!db_) return std::nullopt;
    BindText(readStmt_, 1, key);
    int rc = sqlite3_step(readStmt_);
    std::string text;
    if (rc == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(readStmt_, 0));
        if (t) text.assign(t, size_t(sqlite3_column_bytes(readStmt_, 0)));
    }
    sqlite3_reset(readStmt_);
    sqlite3_clear_bindings(readStmt_);
    if (rc == SQLITE_DONE) {
        status = ReadStatus::Absent;
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        ReportFailure("read", key, sqlite3_errstr(rc));
        return std::nullopt;
    }
    // Copying, comparing and writing a value recurse once per level of nesting: a value nested
    // deeper than any record is kept aside like a text that is not JSON, before anything
    // recurses into it (the parser itself keeps its own stack).
    bool tooDeep = false;
    Json value = Json::parse(
        text,
        [&tooDeep](int depth, Json::parse_event_t event, Json&) {
            // `depth` counts the lists and objects already open around this one.
            const bool opens = event == Json::parse_event_t::array_start ||
                               event == Json::parse_event_t::object_start;
            if (!opens || depth < kMaxValueDepth) return true;
            tooDeep = true;
            return false;
        },
        false);
    if (tooDeep || value.is_discarded()) {
        // Only once the bad text is safe in records_corrupt may the key be written over.
        const std::string why =
            tooDeep ? "is nested deeper than " + std::to_string(kMaxValueDepth) + " levels"
                    : "is not valid JSON";
        if (KeepAside(key, text, why)) status = ReadStatus::KeptAside;
        return std::nullopt;
    }
    status = ReadStatus::Found;
    return value;
}

bool SaveStore::KeepAside(const std::string& key, const std::string& text, const std::string& why) {
    // Copy and delete in one transaction: the bad value is never lost, and the key reads as
    // absent from now on (HasKey agrees with Read).
    bool ok = sqlite3_exec(db_,
                           "CREATE TABLE IF NOT EXISTS records_corrupt("
                           "key TEXT NOT NULL, value TEXT, saved_at TEXT NOT NULL)",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_stmt* copy = nullptr;
        ok = sqlite3_prepare_v2(db_,
                                "INSERT INTO records_corrupt(key, value, saved_at) "
                                "VALUES(?1, ?2, ?3)",
                                -1, &copy, nullptr) == SQLITE_OK;
        if (ok) {
            BindText(copy, 1, key);
            BindText(copy, 2, text);
            BindText(copy, 3, TimeStamp());
            ok = sqlite3_step(copy) == SQLITE_DONE;
        }
        sqlite3_finalize(copy);
        if (ok) {
            BindText(deleteStmt_, 1, key);
            ok = StepOnce(deleteStmt_) == SQLITE_DONE;
        }
        ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (ok) {
        Log::Error("Save store: record \"", key, "\" ", why,
                   "; kept aside in records_corrupt and treated as absent");
    } else {
        Log::Error("Save store: record \"", key, "\" ", why, " and could not be kept aside (",
                   sqlite3_errmsg(db_), "); treated as absent");
    }
    return ok;
}

bool SaveStore::Write(const std::string& key, const Json& value) {
    return WriteBatch({{key, value}});
}

bool SaveStore::WriteText(const std::string& key, const std::string& jsonText) {
    return WriteTexts({{key, jsonText}});
}

bool SaveStore::CanWrite(const std::string& key) {
    if (db_ && !readOnly_) return true;
    ReportFailure("write", key,
                  db_ ? "the store is open for reading only" : "the store is not open");
    return false;
}

bool SaveStore::WriteBatch(const std::vector<std::pair<std::string, Json>>& values) {
    if (values.empty()) return true;
    if (!CanWrite(values.front().first)) return false;
    // Serialise everything before touching the database, so a failure leaves it unchanged.
    std::vector<std::pair<std::string, std::string>> texts;
    texts.reserve(values.size());
    for (const auto& [key, value] : values) {
        if (value.is_discarded()) {  // the result of a failed parse: it has no JSON text
            ReportFailure("write", key, "the value is not JSON (a failed parse)");
            return false;
        }
        texts.emplace_back(key, value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
    return WriteTexts(texts);
}

bool SaveStore::WriteTexts(const std::vector<std::pair<std::string, std::string>>& values) {
    if (values.empty()) return true;
    const std::string& firstKey = values.front().first;
    if (!CanWrite(firstKey)) return false;
    const bool batch = values.size() > 1;
    if (batch && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportFailure("write", firstKey, sqlite3_errmsg(db_));
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
        BindText(writeStmt_, 1, values[i].first);
        BindText(writeStmt_, 2, values[i].second);
        int rc = StepOnce(writeStmt_);
        if (rc != SQLITE_DONE) {
            std::string why = sqlite3_errstr(rc);
            if (batch) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            ReportFailure("write", values[i].first, why);
            return false;
        }
    }
    if (batch && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::string why = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ReportFailure("write", firstKey, why);
        return false;
    }
    ReportSuccess();
    return true;
}

bool SaveStore::Delete(const std::string& key) {
    if (!db_ || readOnly_) {
        ReportFailure("delete", key,
                      db_ ? "the store is open for reading only" : "the store is not open");
        return false;
    }
    BindText(deleteStmt_, 1, key);
    int rc = StepOnce(deleteStmt_);
    if (rc != SQLITE_DONE) {
        ReportFailure("delete", key, sqlite3_errstr(rc));
        return false;
    }
    ReportSuccess();
    return true;
}

std::map<std::string, PrefValue> SaveStore::ReadAllPrefs() {
    std::map<std::string, PrefValue> out;
    if (!db_) return out;
    int rc;
    while ((rc = sqlite3_step(prefsReadStmt_)) == SQLITE_ROW) {
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(prefsReadStmt_, 0));
        if (!k) continue;
        std::string key(k, size_t(sqlite3_column_bytes(prefsReadStmt_, 0)));
        switch (sqlite3_column_type(prefsReadStmt_, 1)) {
            case SQLITE_INTEGER:
                out[key] = int64_t(sqlite3_column_int64(prefsReadStmt_, 1));
                break;
            case SQLITE_TEXT: {
                const char* t =
                    reinterpret_cast<const char*>(sqlite3_column_text(prefsReadStmt_, 1));
                out[key] = std::string(t, size_t(sqlite3_column_bytes(prefsReadStmt_, 1)));
                break;
            }
            default:  // neither an integer nor a text: not a preference the getters can read
                Log::Debug("Save store: preference \"", key, "\" is neither an integer nor a text");
                break;
        }
    }
    if (rc != SQLITE_DONE)
        Log::Error("Save store: could not read preferences: ", sqlite3_errstr(rc));
    sqlite3_reset(prefsReadStmt_);
    return out;
}

bool SaveStore::WritePref(const std::string& key, const PrefValue& value) {
    if (!db_ || readOnly_) {
        ReportFailure("write preference", key,
                      db_ ? "the store is open for reading only" : "the store is not open");
        return false;
    }
    BindText(prefWriteStmt_, 1, key);
    if (const auto* i = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(prefWriteStmt_, 2, *i);
    } else {
        BindText(prefWriteStmt_, 2, std::get<std::string>(value));
    }
    int rc = StepOnce(prefWriteStmt_);
    if (rc != SQLITE_DONE) {
        ReportFailure("write preference", key, sqlite3_errstr(rc));
        return false;
    }
    ReportSuccess();
    return true;
}

bool SaveStore::DeletePref(const std::string& key) {
    if (!db_ || readOnly_) {
        ReportFailure("delete preference", key,
                      db_ ? "the store is open for reading only" : "the store is not open");
        return false;
    }
    BindText(prefDeleteStmt_, 1, key);
    int rc = StepOnce(prefDeleteStmt_);
    if (rc != SQLITE_DONE) {
        ReportFailure("delete preference", key, sqlite3_errstr(rc));
        return false;
    }
    ReportSuccess();
    return true;
}

}  // namespace eng
