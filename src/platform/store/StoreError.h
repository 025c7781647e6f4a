#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace skyhop {

// Why the store cannot go on: the message names the folder or file and the reason, ready for the
// user (the app prints it and exits with status 2).
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message, int sqliteCode = 0);

    // The connection's last error, named after its file.
    static StoreError fromSqlite(sqlite3* connection, int code);

    // SQLite's result code; 0 when the file system, not SQLite, refused.
    int sqliteCode() const { return sqliteCode_; }

    // The file is not a database or its pages are corrupt: moving it aside is the only way on.
    bool isDamage() const;
    // The folder or the disk refuses the store's files or its writes (no permission, a read-only
    // or full disk, a path that is not a folder), as opposed to damage or another process's lock.
    bool isRefusedWrite() const;

private:
    int sqliteCode_;
};

}  // namespace skyhop
