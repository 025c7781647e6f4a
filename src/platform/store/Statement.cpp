/*
 * Wraps SQLite's prepare, bind, step and column calls around one statement handle, turning error
 * codes from preparing, binding and stepping into StoreError. Values are bound first, then step()
 * moves from row to row while the column readers look at the current one. A finished or abandoned
 * query needs reset() before new values can be bound; run() and a failing step() do that
 * themselves.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

#include <utility>

#include "platform/store/StoreError.h"

namespace skyhop {

Statement::Statement(sqlite3* connection, std::string_view sql) {
    const int code = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()),
                                        &handle_, nullptr);
    if (code != SQLITE_OK) throw StoreError::fromSqlite(connection, code);
}

Statement::~Statement() { sqlite3_finalize(handle_); }

// The source is left with a null handle, which sqlite3_finalize accepts as a no-op.
Statement::Statement(Statement&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

// After the swap, the handle this object held is finalized when other is destroyed.
Statement& Statement::operator=(Statement&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

Statement& Statement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // away before step().
    check(sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
    check(sqlite3_bind_blob(handle_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindReal(int index, double value) {
    check(sqlite3_bind_double(handle_, index, value));
    return *this;
}

Statement& Statement::bindInteger(int index, std::int64_t value) {
    check(sqlite3_bind_int64(handle_, index, value));
    return *this;
}

Statement& Statement::bindColumnOf(int index, const Statement& row, int column) {
    check(sqlite3_bind_value(handle_, index, sqlite3_column_value(row.handle_, column)));
    return *this;
}

bool Statement::step() {
    const int code = sqlite3_step(handle_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // Take the message before the reset, which releases the locks a failed step may still hold.
    const StoreError error = StoreError::fromSqlite(sqlite3_db_handle(handle_), code);
    reset();
    throw error;
}

void Statement::run() {
    while (step()) {
    }
    reset();
}

// sqlite3_reset alone would keep the old values bound. Its result is ignored because it only
// repeats the last step's error, which step() has already thrown.
void Statement::reset() {
    sqlite3_reset(handle_);
    sqlite3_clear_bindings(handle_);
}

int Statement::columnCount() const { return sqlite3_column_count(handle_); }

int Statement::columnType(int column) const { return sqlite3_column_type(handle_, column); }

double Statement::columnReal(int column) const { return sqlite3_column_double(handle_, column); }

std::int64_t Statement::columnInteger(int column) const {
    return sqlite3_column_int64(handle_, column);
}

std::string_view Statement::columnText(int column) const {
    // The text is fetched before its length: sqlite3_column_text may convert the value, and the
    // byte count must describe the converted form. An SQL NULL gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column)))
                : std::string_view();
}

std::string_view Statement::columnBlob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column)))
                 : std::string_view();
}

void Statement::check(int code) const {
    if (code != SQLITE_OK) throw StoreError::fromSqlite(sqlite3_db_handle(handle_), code);
}

}  // namespace skyhop
