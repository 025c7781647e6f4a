/*
 * Puts a thin SQLite file system in front of the real one, so that writes can be refused on
 * demand. The FullDisk constructor registers it as the default, after which connections opened
 * without naming a file system get their files from shimOpen. Each such file wraps a real one:
 * calls pass through, but writes, truncations and syncs first ask the one live FullDisk, found
 * through a shared pointer, for SQLITE_OK or SQLITE_FULL. That FullDisk must outlive the
 * connections opened through it.
 */
#include "FullDisk.h"

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace skyhop {

namespace {

// One open file: our header, then the real file system's own file right behind it.
struct ShimFile {
    // Must stay the first member: SQLite sees only this base, and its pointer is cast back to
    // ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs shimVfs;
sqlite3_io_methods shimMethods;
FullDisk* disk = nullptr;

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }

int shimClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}
// Only growth counts against the size limit, so the write's end is compared with the current size.
// In a file of 8192 bytes, 4096 bytes at offset 4096 end at 8192 and are no growth; at offset 8192
// they end at 12288 and are. A refusal returns before the real write, so the file stays as it was.
int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_int64 size = 0;
    if (const int code = realOf(file)->pMethods->xFileSize(realOf(file), &size)) return code;
    if (const int refused = disk->refuseGrowth(size, offset + amount)) return refused;
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}
// The new size plays the part of the write's end, so shrinking passes the limit but is still
// refused while the disk is full.
int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_int64 current = 0;
    if (const int code = realOf(file)->pMethods->xFileSize(realOf(file), &current)) return code;
    if (const int refused = disk->refuseGrowth(current, size)) return refused;
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}
int shimSync(sqlite3_file* file, int flags) {
    if (const int refused = disk->refuse()) return refused;
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}
int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}
int shimLock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xLock(realOf(file), level); }
int shimUnlock(sqlite3_file* file, int level) { return realOf(file)->pMethods->xUnlock(realOf(file), level); }
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* argument) {
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}
int shimSectorSize(sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); }
int shimDeviceCharacteristics(sqlite3_file* file) {
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}
int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, memory);
}
int shimShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags);
}
void shimShmBarrier(sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); }
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int shimOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    ShimFile* shim = reinterpret_cast<ShimFile*>(file);
    // The real file lives in the same allocation, directly after the header; szOsFile in the
    // constructor reserves the room for both.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int code = real->xOpen(real, name, shim->real, flags, outFlags);
    // SQLite calls xClose even after a failed open once pMethods is set; the real file decides.
    shim->base.pMethods = shim->real->pMethods ? &shimMethods : nullptr;
    return code;
}

// Calls the real file system's own function, handing it the real vfs instead of ours. The argument
// types are spelled out at each use so that the instance has the signature of the field it fills.
template <auto member, class... Arguments>
int forward(sqlite3_vfs* vfs, Arguments... arguments) {
    sqlite3_vfs* real = static_cast<sqlite3_vfs*>(vfs->pAppData);
    return (real->*member)(real, arguments...);
}

}  // namespace

FullDisk::FullDisk() : real_(sqlite3_vfs_find(nullptr)) {
    if (disk) throw std::logic_error("one full disk at a time");
    disk = this;
    shimMethods = {};
    shimMethods.iVersion = 2;  // memory-mapped reads (version 3) stay off, so every page is read through us
    shimMethods.xClose = shimClose;
    shimMethods.xRead = shimRead;
    shimMethods.xWrite = shimWrite;
    shimMethods.xTruncate = shimTruncate;
    shimMethods.xSync = shimSync;
    shimMethods.xFileSize = shimFileSize;
    shimMethods.xLock = shimLock;
    shimMethods.xUnlock = shimUnlock;
    shimMethods.xCheckReservedLock = shimCheckReservedLock;
    shimMethods.xFileControl = shimFileControl;
    shimMethods.xSectorSize = shimSectorSize;
    shimMethods.xDeviceCharacteristics = shimDeviceCharacteristics;
    shimMethods.xShmMap = shimShmMap;
    shimMethods.xShmLock = shimShmLock;
    shimMethods.xShmBarrier = shimShmBarrier;
    shimMethods.xShmUnmap = shimShmUnmap;

    shimVfs = *real_;
    shimVfs.zName = "skyhop-full-disk";
    shimVfs.pAppData = real_;
    shimVfs.pNext = nullptr;
    shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = forward<&sqlite3_vfs::xDelete, const char*, int>;
    shimVfs.xAccess = forward<&sqlite3_vfs::xAccess, const char*, int, int*>;
    shimVfs.xFullPathname = forward<&sqlite3_vfs::xFullPathname, const char*, int, char*>;
    shimVfs.xDlOpen = nullptr;
    shimVfs.xDlError = nullptr;
    shimVfs.xDlSym = nullptr;
    shimVfs.xDlClose = nullptr;
    shimVfs.xRandomness = forward<&sqlite3_vfs::xRandomness, int, char*>;
    shimVfs.xSleep = forward<&sqlite3_vfs::xSleep, int>;
    shimVfs.xCurrentTime = forward<&sqlite3_vfs::xCurrentTime, double*>;
    shimVfs.xGetLastError = forward<&sqlite3_vfs::xGetLastError, int, char*>;
    shimVfs.xCurrentTimeInt64 = forward<&sqlite3_vfs::xCurrentTimeInt64, sqlite3_int64*>;
    shimVfs.iVersion = 2;
    // The 1 makes it the default. Connections opened earlier keep the file system they were opened
    // with.
    sqlite3_vfs_register(&shimVfs, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&shimVfs);
    disk = nullptr;
}

// SQLITE_OK is zero, so the callers take it as leave to go on; a refusal is counted once per call.
int FullDisk::refuse() {
    if (!full_) return SQLITE_OK;
    ++refused_;
    return SQLITE_FULL;
}

int FullDisk::refuseGrowth(long long size, long long end) {
    // A write within the limit still depends on whether the disk is full. With a limit of 98304,
    // growing from 94208 to 98304 gets past this test, while growing on to 102400 is refused. A
    // file already beyond the limit can still be overwritten in place.
    if (fileLimit_ == 0 || end <= size || end <= fileLimit_) return refuse();
    ++refused_;
    return SQLITE_FULL;
}

}  // namespace skyhop
