#include "platform/store/Salvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"

namespace skyhop {

namespace {

void removeWithCompanions(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// The services' tables of a fresh file: every table of ours but the preferences.
std::vector<std::string> serviceTables(Database& fresh) {
    std::vector<std::string> tables;
    Statement names = fresh.prepare(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name <> 'prefs' AND name NOT LIKE 'sqlite%'");
    while (names.step()) tables.emplace_back(names.columnText(0));
    return tables;
}

// Copies what SQLite can read of one table into the fresh file, in key order and then from the
// other end, past a damaged page; a row the fresh file has already, or refuses, is left out.
// False when some of the table could not be read. A table the damaged file lacks (an older
// build's) has nothing to give.
bool copyReadableRows(Database& damaged, Database& fresh, const std::string& table) {
    Statement insert = fresh.prepare("SELECT * FROM " + table);
    std::string sql = "INSERT OR IGNORE INTO " + table + " VALUES (?1";
    for (int column = 2; column <= insert.columnCount(); ++column) sql += ", ?" + std::to_string(column);
    insert = fresh.prepare(sql + ")");
    for (const char* order : {"", " ORDER BY 1 DESC"}) {
        std::optional<Statement> rows;
        try {
            rows.emplace(damaged.prepare("SELECT * FROM " + table + order));
        } catch (const StoreError& error) {
            return (error.sqliteCode() & 0xff) == SQLITE_ERROR;  // no such table
        }
        try {
            while (rows->step()) {
                for (int column = 0; column < rows->columnCount(); ++column)
                    insert.bindColumnOf(column + 1, *rows, column);
                try {
                    insert.run();
                } catch (const StoreError&) {
                    insert.reset();
                }
            }
            return true;
        } catch (const StoreError&) {
        }
    }
    return false;
}

std::int64_t rowCount(Database& database, const std::string& table) {
    Statement count = database.prepare("SELECT count(*) FROM " + table);
    count.step();
    return count.columnInteger(0);
}

void salvageTables(Database& damaged, Database& fresh, Salvage& salvage) {
    for (const std::string& table : serviceTables(fresh)) {
        salvage.incomplete |= !copyReadableRows(damaged, fresh, table);
        salvage.tableRows += static_cast<int>(rowCount(fresh, table));
    }
}

// Reads rows in the query's order until one cannot be read (false) or one was read before.
bool scanRows(Database& database, std::string_view sql, Salvage& salvage) {
    try {
        Statement rows = database.prepare(sql);
        while (rows.step()) {
            const auto [key, fresh] = salvage.seen.emplace(rows.columnText(0));
            if (!fresh) return true;
            if (const auto value = storedValueOf(rows, 1)) {
                salvage.values.emplace(*key, *value);
            } else {
                ++salvage.dropped;
            }
        }
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace

// Reads a copy of the damaged file (with its log, which SQLite replays into the copy), so the file
// moved aside stays as it was. The table is a b-tree in key order: read from both ends, it yields
// the rows on either side of a damaged page.
Salvage salvageRows(const std::filesystem::path& damaged, const std::filesystem::path& scratch, Database& fresh) {
    Salvage salvage;
    removeWithCompanions(scratch);
    std::error_code error;
    std::filesystem::copy_file(damaged, scratch, error);
    if (!error && std::filesystem::exists(damaged.string() + "-wal"))
        std::filesystem::copy_file(damaged.string() + "-wal", scratch.string() + "-wal", error);
    if (error) {
        salvage.incomplete = true;
    } else {
        try {
            Database database(scratch);
            // Lets SQLite read a file shorter than its header says (a truncated one) as far as it
            // goes, instead of refusing it whole; harmless on a copy that is only read.
            database.execute("PRAGMA writable_schema = ON");
            if (!scanRows(database, "SELECT key, value FROM prefs", salvage)) {
                salvage.incomplete = true;
                scanRows(database, "SELECT key, value FROM prefs ORDER BY key DESC", salvage);
            }
            salvageTables(database, fresh, salvage);
        } catch (const StoreError&) {
            salvage.incomplete = true;
        }
    }
    removeWithCompanions(scratch);
    return salvage;
}

std::string describe(const Salvage& salvage) {
    std::string text = "kept " + std::to_string(salvage.values.size()) + " values, dropped " +
                       std::to_string(salvage.dropped) + " that were not a float or an int";
    if (salvage.tableRows > 0) text += ", and " + std::to_string(salvage.tableRows) + " rows of the services' tables";
    if (salvage.incomplete) text += "; the rest of the file could not be read";
    return text;
}

}  // namespace skyhop
