/*
 * Opens a preference file read-only through SQLite, runs a quick check and copies the key and
 * value pairs into a map, so the result outlives the connection. A file that cannot be opened
 * throws, while a failure to prepare either query ends up as the integrity text. Lookups then work
 * on the copy alone.
 */
#include "StoreSnapshot.h"

#include <sqlite3.h>

#include <stdexcept>

namespace skyhop {

namespace {

// A statement that is finalized however the reading ends.
class Query {
public:
    Query(sqlite3* connection, const char* sql) {
        if (sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(connection));
    }
    ~Query() { sqlite3_finalize(statement_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool step() { return sqlite3_step(statement_) == SQLITE_ROW; }
    std::string text(int column) const {
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    double real(int column) const { return sqlite3_column_double(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

StoreSnapshot StoreSnapshot::read(const std::filesystem::path& file) {
    sqlite3* connection = nullptr;
    // Read only: it reads the log a killed writer left through the log's index, and on closing it
    // neither checkpoints nor deletes the log, which would do the next launch's work for it.
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, so it is closed here too,
        // after its message has been copied out.
        const std::string message = sqlite3_errmsg(connection);
        sqlite3_close(connection);
        throw std::runtime_error(file.string() + ": " + message);
    }
    StoreSnapshot snapshot;
    // Both queries are destroyed on leaving this block, before sqlite3_close, which refuses to
    // close a connection that still has unfinalized statements.
    try {
        Query check(connection, "PRAGMA quick_check");
        snapshot.integrity = check.step() ? check.text(0) : "no answer";
        Query rows(connection, "SELECT key, value FROM prefs");
        while (rows.step()) snapshot.values[rows.text(0)] = rows.real(1);
    } catch (const std::runtime_error& error) {
        snapshot.integrity = error.what();
    }
    sqlite3_close(connection);
    return snapshot;
}

double StoreSnapshot::operator[](const std::string& key) const {
    // Looks up with find, since the map's own operator[] would insert a missing key and is not
    // const.
    const auto found = values.find(key);
    return found == values.end() ? 0.0 : found->second;
}

std::vector<std::string> bookedKeys() {
    std::vector<std::string> keys{"playerTotalCoins",  "cageBallBought",   "discoBallBought",  "marbleBought",
                                  "paperBallBought",   "biomeBallBought",  "bowlingBallBought"};
    // Eleven indexes with two keys each, added to the seven above, give 29 keys.
    for (int index = 0; index <= 10; ++index) {
        keys.push_back("playerBestDistance" + std::to_string(index));
        keys.push_back("playerTotalCoins" + std::to_string(index));
    }
    return keys;
}

}  // namespace skyhop
