/*
 * Puts a thin layer between SQLite and its default VFS, written as plain functions with the
 * signatures SQLite's C tables ask for. SQLite enters through Open, which wraps the base's file in
 * a ShimFile; later calls on that file arrive through kMethods and are forwarded to the wrapped
 * one. Reads, writes, truncates, syncs, deletes and opens for writing first ask Decide on the one
 * living FaultVfs, which counts them and says whether to fail. Open files and connections keep
 * pointers into this layer, so they must be closed before the FaultVfs is destroyed.
 */
#include "tests/storage/FaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace test {
namespace {

// SQLite's callbacks are plain functions, so they reach the object through this pointer. They read
// it without a lock: create and destroy the FaultVfs while no connection is at work.
FaultVfs* g_owner = nullptr;

// A file of the shim: our header, then the base VFS's own file object.
struct ShimFile {
    // Must stay the first member: SQLite handles the file as a sqlite3_file*, and the casts below
    // turn that pointer back into a ShimFile.
    sqlite3_file base;
    // Points just behind this struct, into the same block of memory, so it is never freed on its
    // own.
    sqlite3_file* real;
    const char* path;  // owned by SQLite for as long as the file is open
};

// The base's methods must be given the base's own VFS object, not ours, because they read their
// own data from it.
sqlite3_vfs* Base(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}
// SQLite opens temporary files without a name; they get "", which no non-empty filter matches.
const char* PathOf(sqlite3_file* f) {
    const char* p = reinterpret_cast<ShimFile*>(f)->path;
    return p ? p : "";
}

int Close(sqlite3_file* f) {
    int rc = Real(f)->pMethods->xClose(Real(f));
    return rc;
}
// A failed read returns before the base is called and leaves the buffer untouched.
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    int code = 0;
    bool torn = false;
    if (g_owner && g_owner->Decide(FaultOp::Read, PathOf(f), code, torn))
        return code ? code : SQLITE_IOERR_READ;
    return Real(f)->pMethods->xRead(Real(f), buf, n, off);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    int code = 0;
    bool torn = false;
    if (g_owner && g_owner->Decide(FaultOp::Write, PathOf(f), code, torn)) {
        // A torn write of 4096 bytes stores the first 2048 and still reports failure. The inner
        // result is dropped because the caller gets an error either way; a one-byte write has no
        // half and stores nothing.
        if (torn && n > 1) Real(f)->pMethods->xWrite(Real(f), buf, n / 2, off);
        return code ? code : SQLITE_IOERR_WRITE;
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    int code = 0;
    bool torn = false;
    if (g_owner && g_owner->Decide(FaultOp::Truncate, PathOf(f), code, torn))
        return code ? code : SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// A failed sync skips the base's sync, but what earlier writes put into the file stays there.
int Sync(sqlite3_file* f, int flags) {
    int code = 0;
    bool torn = false;
    if (g_owner && g_owner->Decide(FaultOp::Sync, PathOf(f), code, torn))
        return code ? code : SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The write-ahead log's index is shared through this mapping. Changes made in the mapped memory do
// not pass through Write, so they are neither counted nor failed.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// Pages that SQLite reads through a memory map come this way and are not counted as reads.
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), off, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), off, p);
}

// The entries are matched by position, so their order must follow sqlite3_io_methods. Version 3 is
// what makes SQLite look at the Shm entries and at Fetch and Unfetch.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(f);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    shim->path = name;
    int code = 0;
    bool torn = false;
    // Opens for reading only skip Decide and are not counted. A chosen open does not return the
    // fault's code: it only loses its write flags, and the base's answer decides what SQLite sees.
    if ((flags & SQLITE_OPEN_READWRITE) && g_owner &&
        g_owner->Decide(FaultOp::Open, name ? name : "", code, torn)) {
        // What the platform's VFS does when it may not write: it opens the file read-only.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The base fills outFlags from the changed flags, which is how SQLite learns that the file is
    // read-only.
    int rc = Base(vfs)->xOpen(Base(vfs), name, shim->real, flags, outFlags);
    // The base leaves its methods null when opening failed; so do we, so SQLite does not close.
    shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    int code = 0;
    bool torn = false;
    if (g_owner && g_owner->Decide(FaultOp::Delete, name, code, torn))
        return code ? code : SQLITE_IOERR_DELETE;
    return Base(vfs)->xDelete(Base(vfs), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Base(vfs)->xAccess(Base(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Base(vfs)->xFullPathname(Base(vfs), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return Base(vfs)->xDlOpen(Base(vfs), name);
}
void DlError(sqlite3_vfs* vfs, int n, char* out) {
    Base(vfs)->xDlError(Base(vfs), n, out);
}
void (*DlSym(sqlite3_vfs* vfs, void* h, const char* sym))(void) {
    return Base(vfs)->xDlSym(Base(vfs), h, sym);
}
void DlClose(sqlite3_vfs* vfs, void* h) {
    Base(vfs)->xDlClose(Base(vfs), h);
}
int Randomness(sqlite3_vfs* vfs, int n, char* out) {
    return Base(vfs)->xRandomness(Base(vfs), n, out);
}
int Sleep(sqlite3_vfs* vfs, int us) {
    return Base(vfs)->xSleep(Base(vfs), us);
}
int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Base(vfs)->xCurrentTime(Base(vfs), out);
}
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Base(vfs)->xGetLastError(Base(vfs), n, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Base(vfs)->xCurrentTimeInt64(Base(vfs), out);
}

}  // namespace

const char* FaultOpName(FaultOp op) {
    switch (op) {
        case FaultOp::Write:
            return "write";
        case FaultOp::Sync:
            return "sync";
        case FaultOp::Truncate:
            return "truncate";
        case FaultOp::Delete:
            return "delete";
        case FaultOp::Read:
            return "read";
        case FaultOp::Open:
            return "open";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "?";
}

FaultVfs::FaultVfs() {
    if (g_owner) throw std::logic_error("FaultVfs: one at a time");
    base_ = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which our table forwards.
    if (!base_ || base_->iVersion < 2) throw std::runtime_error("FaultVfs: no usable default VFS");
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 2;
    // SQLite allocates this many bytes per open file, so the size must hold our header and the
    // base's file object behind it.
    vfs_->szOsFile = int(sizeof(ShimFile)) + base_->szOsFile;
    vfs_->mxPathname = base_->mxPathname;
    vfs_->zName = "munchora-fault";
    vfs_->pAppData = base_;
    vfs_->xOpen = Open;
    vfs_->xDelete = Delete;
    vfs_->xAccess = Access;
    vfs_->xFullPathname = FullPathname;
    vfs_->xDlOpen = DlOpen;
    vfs_->xDlError = DlError;
    vfs_->xDlSym = DlSym;
    vfs_->xDlClose = DlClose;
    vfs_->xRandomness = Randomness;
    vfs_->xSleep = Sleep;
    vfs_->xCurrentTime = CurrentTime;
    vfs_->xGetLastError = GetLastError;
    vfs_->xCurrentTimeInt64 = CurrentTimeInt64;
    // Set before registering, so the first call through the new default already finds its owner.
    g_owner = this;
    sqlite3_vfs_register(vfs_, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(vfs_);
    // Registering the base again with 1 makes it the default once more; it was never removed from
    // SQLite's list.
    sqlite3_vfs_register(base_, 1);
    g_owner = nullptr;
    delete vfs_;
}

void FaultVfs::Arm(const Fault& fault) {
    std::lock_guard lock(mutex_);
    armed_ = true;
    fault_ = fault;
    // The fault's own filter also limits the counting, so nth numbers matching files only.
    filter_ = fault.pathContains;
    counts_ = {};
    failures_ = 0;
}

void FaultVfs::Count(const std::string& pathContains) {
    std::lock_guard lock(mutex_);
    armed_ = false;
    filter_ = pathContains;
    counts_ = {};
    failures_ = 0;
}

// Decide goes on counting after this; only the failing stops.
void FaultVfs::Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
}

int FaultVfs::count(FaultOp op) const {
    std::lock_guard lock(mutex_);
    return counts_[size_t(op)];
}

int FaultVfs::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

// Leaves code and torn alone unless it returns true. An operation on a file that does not match
// the filter is not counted at all.
bool FaultVfs::Decide(FaultOp op, const char* path, int& code, bool& torn) {
    std::lock_guard lock(mutex_);
    if (!filter_.empty() && !std::strstr(path ? path : "", filter_.c_str())) return false;
    // Counted before the fault is looked at, so operation n of a run under Count has the same
    // number in a run under Arm.
    int n = ++counts_[size_t(op)];
    if (!armed_ || op != fault_.op) return false;
    // With nth 3, operations 1 and 2 pass and 3 fails; 4 and later fail only when the fault is
    // persistent.
    if (n != fault_.nth && !(fault_.persistent && n > fault_.nth)) return false;
    ++failures_;
    code = fault_.code;
    torn = fault_.tornWrite;
    return true;
}

}  // namespace test
