#include "platform/store/Database.h"

#include <sqlite3.h>

#include <utility>

#include "platform/store/StoreError.h"

namespace skyhop {

namespace {

// Another process (a second game instance, a tool reading the file) may hold the write lock for
// a moment; waiting this long beats losing a write, and is still short of a noticeable stall.
constexpr int busyTimeoutMs = 250;

}  // namespace

Database::Database(const std::filesystem::path& file) : file_(file) {
    const int code = sqlite3_open_v2(file.c_str(), &handle_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // The handle is allocated even when opening fails, and must be closed.
        const StoreError error(file.string() + ": " + sqlite3_errstr(code), code);
        sqlite3_close(handle_);
        throw error;
    }
    sqlite3_extended_result_codes(handle_, 1);
    sqlite3_busy_timeout(handle_, busyTimeoutMs);
}

Database::~Database() { sqlite3_close_v2(handle_); }

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), file_(std::move(other.file_)) {}

Database& Database::operator=(Database&& other) noexcept {
    std::swap(handle_, other.handle_);
    std::swap(file_, other.file_);
    return *this;
}

void Database::execute(const std::string& sql) {
    const int code = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throw StoreError::fromSqlite(handle_, code);
}

Statement Database::prepare(std::string_view sql) { return Statement(handle_, sql); }

void Database::transaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock first, so two processes cannot both read, then both write.
    execute("BEGIN IMMEDIATE");
    try {
        work();
        execute("COMMIT");
    } catch (...) {
        rollbackQuietly();
        throw;
    }
}

void Database::keepLogOnClose() {
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Database::rollbackQuietly() noexcept {
    // SQLite may already have rolled back on its own after some errors.
    if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace skyhop
