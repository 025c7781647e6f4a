#pragma once

struct sqlite3_vfs;

namespace skyhop {

// A disk that can be made full: an SQLite file system, made the default while it lives, that
// passes everything to the real one except that, while full, every write, growth and sync of a file
// fails with SQLITE_FULL, as it does when no space is left. Reads go on as before.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void fill() { full_ = true; }
    void freeSpace() { full_ = false; }
    bool full() const { return full_; }
    // A disk with little room: from now on, no file may grow beyond this size (0: no limit).
    void limitFilesTo(long long bytes) { fileLimit_ = bytes; }
    // Writes refused since the disk was made.
    int refusedWrites() const { return refused_; }

    // Called by the files: the answer to a write while the disk is as it is now.
    int refuse();
    // The answer to a write that makes a file of size bytes end at end.
    int refuseGrowth(long long size, long long end);

private:
    sqlite3_vfs* real_;
    bool full_ = false;
    long long fileLimit_ = 0;
    int refused_ = 0;
};

}  // namespace skyhop
