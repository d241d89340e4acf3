/*
 * Puts a second SQLite file layer in front of the default one and passes its calls on, except that
 * writes return SQLITE_FULL while a process-wide flag is set and memory mapping is turned down.
 * Opening a file fills two records in one allocation, the wrapper and the real layer's, and hands
 * SQLite the wrapper's method table; later calls on that file reach the real record through the
 * wrapper. installFaultyVfs has to run before a database is opened under the kFaultyVfs name,
 * while setDiskFull also acts on files that are already open.
 */
#include "tests/reliability/faulty_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace reliability {
namespace {

std::atomic<bool> diskFull{false};
// Null until installFaultyVfs sets it, which happens before the layer is registered, so the
// functions below use it unchecked.
sqlite3_vfs* realVfs = nullptr;

// Our file record, followed in the same allocation by the real layer's.
struct File {
    // Has to stay the first member: SQLite passes a plain sqlite3_file pointer, and real() casts
    // it back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}
const sqlite3_io_methods& m(sqlite3_file* f) {
    return *real(f)->pMethods;
}

int xClose(sqlite3_file* f) {
    return m(f).xClose(real(f));
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return m(f).xRead(real(f), p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Checked before forwarding, so a refused write leaves the real file untouched instead of
    // partly written.
    if (diskFull.load()) return SQLITE_FULL;
    return m(f).xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) {
    return m(f).xTruncate(real(f), n);
}
int xSync(sqlite3_file* f, int flags) {
    return m(f).xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* n) {
    return m(f).xFileSize(real(f), n);
}
int xLock(sqlite3_file* f, int l) {
    return m(f).xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return m(f).xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* r) {
    return m(f).xCheckReservedLock(real(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
    return m(f).xFileControl(real(f), op, a);
}
int xSectorSize(sqlite3_file* f) {
    return m(f).xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return m(f).xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
    return m(f).xShmMap(real(f), i, sz, ext, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) {
    return m(f).xShmLock(real(f), o, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    m(f).xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int del) {
    return m(f).xShmUnmap(real(f), del);
}
// No memory mapping: every write goes through xWrite.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** p) {
    *p = nullptr;
    // SQLITE_OK with a null pointer means that no mapping is available, and SQLite falls back to
    // xRead; an error code would fail the read.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 is what makes SQLite
// consider xFetch and xUnfetch.
const sqlite3_io_methods kMethods = {3,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     xFetch,
                                     xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // The real record starts right behind ours, in the extra bytes that szOsFile asks for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // SQLite may call xClose even after a failed open if pMethods is set, so it stays null
    // whenever the real layer left its own null.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int xDelete(sqlite3_vfs*, const char* n, int sync) {
    return realVfs->xDelete(realVfs, n, sync);
}
int xAccess(sqlite3_vfs*, const char* n, int flags, int* out) {
    return realVfs->xAccess(realVfs, n, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* n, int size, char* out) {
    return realVfs->xFullPathname(realVfs, n, size, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return realVfs->xRandomness(realVfs, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return realVfs->xSleep(realVfs, us);
}
int xCurrentTime(sqlite3_vfs*, double* t) {
    return realVfs->xCurrentTime(realVfs, t);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    return realVfs->xGetLastError(realVfs, n, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) {
    return realVfs->xCurrentTimeInt64(realVfs, t);
}

}  // namespace

void installFaultyVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        realVfs = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer and links the registered layers through it.
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        vfs.szOsFile = static_cast<int>(sizeof(File)) + realVfs->szOsFile;
        vfs.mxPathname = realVfs->mxPathname;
        vfs.zName = kFaultyVfs;
        vfs.xOpen = xOpen;
        vfs.xDelete = xDelete;
        vfs.xAccess = xAccess;
        vfs.xFullPathname = xFullPathname;
        vfs.xRandomness = xRandomness;
        vfs.xSleep = xSleep;
        vfs.xCurrentTime = xCurrentTime;
        vfs.xGetLastError = xGetLastError;
        vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
        // The 0 keeps the default layer as it is; only databases opened with this layer's name go
        // through it.
        sqlite3_vfs_register(&vfs, 0);
    });
}

void setDiskFull(bool full) {
    diskFull.store(full);
}

}  // namespace reliability
