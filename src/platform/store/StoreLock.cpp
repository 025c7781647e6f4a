#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/store/StoreError.h"

namespace skyhop {

namespace {

struct flock wholeFileWriteLock() {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return lock;
}

// "process 1234 (skyhop)", or as much of it as the system tells.
std::string holderOf(int descriptor) {
    struct flock lock = wholeFileWriteLock();
    if (fcntl(descriptor, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK || lock.l_pid <= 0) return "another process";
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(lock.l_pid) + "/comm"), name);
    return "process " + std::to_string(lock.l_pid) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

StoreLock::StoreLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    // O_NONBLOCK: a FIFO put in the file's place must not hang the game at open.
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    if (descriptor_ < 0) throw StoreError("cannot lock " + file.string() + ": " + std::generic_category().message(errno));
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor_);
        throw StoreError(file.string() + ": not a regular file; move it away and start again", SQLITE_MISMATCH);
    }
    struct flock lock = wholeFileWriteLock();
    if (fcntl(descriptor_, F_SETLK, &lock) == 0) return;
    const bool held = errno == EACCES || errno == EAGAIN;
    const std::string holder = held ? holderOf(descriptor_) : std::string();
    close(descriptor_);
    descriptor_ = -1;
    // A file system without record locks: the store works on as it would with the lock.
    if (!held) return;
    throw StoreError("data folder " + folder.string() + " is in use by another Skyhop, " + holder +
                         "; close that one first, or give this one another --data-dir",
                     SQLITE_BUSY);
}

StoreLock::~StoreLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

StoreLock::StoreLock(StoreLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

}  // namespace skyhop
