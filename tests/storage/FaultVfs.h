// FaultVfs: a SQLite VFS that passes everything to the platform's default VFS, counts the
// operations that change files (write, sync, truncate, delete), reads and opens, and fails the
// one chosen.
//
// While a FaultVfs object lives it is SQLite's default VFS, so every connection opened in that
// time (the save store's, its backups') goes through it; connections opened before keep theirs.
// The destructor restores the previous default. One object at a time. Counting and arming are
// guarded by a mutex: connections of other threads may run through it too.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <string>

struct sqlite3_vfs;

namespace test {

// Open: a file opened for writing is opened for reading only (a read-only folder or file); one
// that does not exist then fails to open, as it cannot be created.
enum class FaultOp { Write, Sync, Truncate, Delete, Read, Open };
// The operations that change files.
inline constexpr std::array<FaultOp, 4> kFaultOps = {FaultOp::Write, FaultOp::Sync,
                                                     FaultOp::Truncate, FaultOp::Delete};
const char* FaultOpName(FaultOp op);

struct Fault {
    FaultOp op = FaultOp::Write;
    int nth = 1;               // the 1-based operation of that kind, counted from Arm
    int code = 0;              // the SQLite result code answered; 0: the op's own I/O error code
    bool persistent = false;   // also fail every later operation of that kind (a full disk)
    bool tornWrite = false;    // a failing write stores its first half before failing
    std::string pathContains;  // only operations on files whose name contains this count
};

class FaultVfs {
  public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Starts counting from zero and fails the chosen operation.
    void Arm(const Fault& fault);
    // Starts counting from zero with no fault (to learn how many operations something does).
    void Count(const std::string& pathContains = "");
    // No more faults; the counts stay readable.
    void Disarm();

    // Operations of a kind (on matching files) since the last Arm or Count.
    int count(FaultOp op) const;
    // How many operations were failed since the last Arm.
    int failures() const;

    // Called by the shim's methods: true when this operation must fail, with its result code.
    bool Decide(FaultOp op, const char* path, int& code, bool& torn);

  private:
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs* vfs_ = nullptr;
    mutable std::mutex mutex_;
    bool armed_ = false;
    Fault fault_;
    std::string filter_;
    std::array<int, 6> counts_{};
    int failures_ = 0;
};

}  // namespace test
