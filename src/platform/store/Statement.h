#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace skyhop {

// One prepared SQL statement, kept and run again and again; values go in as bound parameters,
// never spliced into the SQL text. Errors throw StoreError.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite.
    Statement& bindText(int index, std::string_view text);
    Statement& bindReal(int index, double value);
    Statement& bindInteger(int index, std::int64_t value);
    Statement& bindBlob(int index, std::string_view bytes);
    // The value of a column of another statement's current row, whatever its type.
    Statement& bindColumnOf(int index, const Statement& row, int column);

    // Advances to the next row: true while a row is ready, false once the statement is done.
    bool step();
    // Runs a statement that returns no rows, then readies it for the next run.
    void run();
    // Readies the statement to run again, with no values bound.
    void reset();

    int columnCount() const;
    // Columns count from 0; the type is one of SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT,
    // SQLITE_BLOB, SQLITE_NULL.
    int columnType(int column) const;
    double columnReal(int column) const;
    std::int64_t columnInteger(int column) const;
    // Valid until the next step or reset.
    std::string_view columnText(int column) const;
    std::string_view columnBlob(int column) const;

private:
    void check(int code) const;

    sqlite3_stmt* handle_ = nullptr;
};

}  // namespace skyhop
