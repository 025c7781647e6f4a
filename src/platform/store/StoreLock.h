#pragma once

#include <filesystem>
#include <string_view>

namespace skyhop {

// A data folder's store belongs to one game process at a time: two would each write their own
// cached balances over the other's. The lock is a record lock on a file beside the store, held
// while the store is open; the system drops it when the process ends in any way, so a killed game
// leaves nothing behind that blocks the next one. The lock is the process's: a second store of
// the same process on the folder shares it, and closing either lets it go.
class StoreLock {
public:
    static constexpr std::string_view fileName = "prefs.sqlite3.lock";

    // Throws StoreError naming the folder and the process that holds it (SQLITE_BUSY). A folder
    // that refuses the lock file is a refused write, as for the store's own files.
    explicit StoreLock(const std::filesystem::path& folder);
    ~StoreLock();
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace skyhop
