#include "platform/store/StoreError.h"

#include <sqlite3.h>

namespace skyhop {

StoreError::StoreError(const std::string& message, int sqliteCode)
    : std::runtime_error(message), sqliteCode_(sqliteCode) {}

StoreError StoreError::fromSqlite(sqlite3* connection, int code) {
    const char* file = connection ? sqlite3_db_filename(connection, "main") : nullptr;
    const char* reason = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    return StoreError(std::string(file && *file ? file : "database") + ": " + reason, code);
}

bool StoreError::isDamage() const {
    // Extended codes carry the primary code in their low byte.
    const int primary = sqliteCode_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool StoreError::isRefusedWrite() const {
    // Code 0: the file system refused before SQLite was asked (the folder itself).
    switch (sqliteCode_ & 0xff) {
        case 0:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

}  // namespace skyhop
