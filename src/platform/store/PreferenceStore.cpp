#include "platform/store/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Schema.h"

namespace skyhop {

namespace {

constexpr std::string_view upsertSql = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// A run books a dozen values, a page or two each: the log stays under 100 KB.
constexpr int logPagesBeforeCheckpoint = 16;
constexpr int logBytesKept = 64 * 1024;

std::string inQuotes(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '"').append(key).append(1, '"');
    return text;
}

// The game's own SQL is fixed, so when it fails as SQL on a file (a table that the schema version
// says is missing is there, a header this SQLite does not support), the file is not what it says:
// damage. A full disk, a read-only file or a lock come with other codes and are no damage.
StoreError asDamage(const StoreError& error) {
    if ((error.sqliteCode() & 0xff) != SQLITE_ERROR) return error;
    return StoreError(error.what(), SQLITE_CORRUPT);
}

// Set on the log's index (-shm), the immutable flag turns SQLite's next write to its memory map
// of the file into a SIGBUS, which ends the game: a write is refused before that happens.
bool isImmutable(const std::filesystem::path& file) {
#ifdef __linux__
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    int flags = 0;
    const bool immutable = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL));
    close(descriptor);
    return immutable;
#else
    return false;
#endif
}

void checkIndexWritable(const std::filesystem::path& file) {
    std::filesystem::path index = file;
    index += "-shm";
    if (isImmutable(index))
        throw StoreError(index.string() + ": the log's index is immutable and takes no writes", SQLITE_READONLY);
}

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Another program holds the file's lock past the wait for it, which SQLite calls "database is
// locked": the player is told what that means and what to do.
StoreError explainedLock(const StoreError& error) {
    const int primary = error.sqliteCode() & 0xff;
    if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) return error;
    return StoreError(std::string(error.what()) +
                          ": another program has the file locked (another Skyhop on this data folder, or a tool that "
                          "has the file open); close it, or wait until it is done, and start again",
                      error.sqliteCode());
}

// A FIFO or a device in the place of the store's files would block the game on its first read,
// beyond the reach of a signal: refused before SQLite opens anything. (A folder there is a place
// that refuses the file, which SQLite reports by itself.)
void checkRegularFiles(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path path = file;
        path += suffix;
        struct stat status {};
        if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            throw StoreError(path.string() + ": not a regular file; move it away and start again", SQLITE_MISMATCH);
    }
}

// Bytes 18 and 19 of the file's header hold the versions of the format for writing and for
// reading: 1 (rollback journal) or 2 (write-ahead log). SQLite reads a file whose write version is
// higher but refuses every write to it, so one flipped byte there would lose all later progress.
void checkFormatVersions(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 20> header{};
    if (!in.read(header.data(), header.size())) return;  // a new file, or one too short for SQLite to read
    for (const int at : {18, 19}) {
        const int version = static_cast<unsigned char>(header[static_cast<size_t>(at)]);
        if (version != 1 && version != 2)
            throw StoreError(file.string() + ": unknown file format version " + std::to_string(version) +
                                 " in its header",
                             SQLITE_CORRUPT);
    }
}

// A flipped byte in the table's stored definition can make it refuse the game's own values (a
// CHECK changed), fail to run any write (a function misspelt) or turn whole floats into ints (a
// column type changed), while every read still works and all later progress would be lost. A whole
// float and an int, written, read back and rolled back, find that at open. A full disk or a
// read-only file is no damage.
void checkTakesValues(Database& database) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 2> probes{
        {{"2.0", "real"}, {"1", "integer"}}};
    std::optional<StoreError> refused;
    std::string mismatch;
    database.execute("SAVEPOINT probe");
    try {
        for (const auto& [value, type] : probes) {
            database.execute("INSERT OR REPLACE INTO prefs (key, value) VALUES ('', " + std::string(value) + ")");
            Statement kept = database.prepare("SELECT typeof(value) FROM prefs WHERE key = ''");
            const std::string keptType(kept.step() ? kept.columnText(0) : "nothing");
            if (keptType != type) mismatch = std::string(value) + " is kept as " + keptType;
        }
    } catch (const StoreError& error) {
        refused = error;
    }
    database.execute("ROLLBACK TO probe");
    database.execute("RELEASE probe");
    const int code = refused ? refused->sqliteCode() & 0xff : SQLITE_OK;
    if (code == SQLITE_CONSTRAINT || code == SQLITE_ERROR)
        throw StoreError(std::string(refused->what()) + " (the table refuses the game's values)", SQLITE_CORRUPT);
    if (!mismatch.empty())
        throw StoreError(database.file().string() + ": the table changes the game's values (" + mismatch + ")",
                         SQLITE_CORRUPT);
}

void checkIntact(Database& database) {
    // A value of the wrong type breaks only the table's CHECK; loading drops such a row by itself,
    // so it must not cost the whole file.
    database.execute("PRAGMA ignore_check_constraints = ON");
    // The full check, not quick_check: a flipped byte in a key leaves a row out of key order,
    // which quick_check passes and which then hides the row from every later write of its key.
    // On a file of a few dozen rows it costs no more.
    Statement check = database.prepare("PRAGMA integrity_check(1)");
    const bool answered = check.step();
    const std::string verdict(answered ? check.columnText(0) : "no answer to integrity_check");
    database.execute("PRAGMA ignore_check_constraints = OFF");
    if (verdict != "ok") {
        throw StoreError(database.file().string() + ": " + verdict, SQLITE_CORRUPT);
    }
}

// Our own writes hold exact floats and ints; anything else came from outside the game.
std::optional<PreferenceStore::Value> valueOf(const Statement& row, int column) {
    if (row.columnType(column) == SQLITE_FLOAT) {
        const double value = row.columnReal(column);
        if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max()) {
            return std::nullopt;
        }
        return static_cast<float>(value);
    }
    if (row.columnType(column) == SQLITE_INTEGER) {
        const std::int64_t value = row.columnInteger(column);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    return std::nullopt;
}

// Another tool, an older build or a hand edit may write 5000 where the game writes 5000.0: the
// number is what counts. A float reads as an int only when it is one.
template <typename T, typename Stored>
std::optional<T> convertedTo(Stored stored) {
    if constexpr (std::is_same_v<T, Stored> || std::is_same_v<T, float>) {
        return static_cast<T>(stored);
    } else {
        const bool whole = std::trunc(stored) == stored && stored >= static_cast<float>(std::numeric_limits<int>::min()) &&
                           stored < -static_cast<float>(std::numeric_limits<int>::min());
        if (!whole) return std::nullopt;
        return static_cast<int>(stored);
    }
}

void bindValue(Statement& statement, int index, const PreferenceStore::Value& value) {
    // A float widens to double exactly, and narrows back to the same float on reading.
    if (const float* real = std::get_if<float>(&value)) {
        statement.bindReal(index, *real);
    } else {
        statement.bindInteger(index, std::get<int>(value));
    }
}

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view why = "damaged") {
    const std::string stem = file.string() + "." + std::string(why) + "-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = stem;
    // A second damaged file within the same second must not replace the first.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

void removeWithCompanions(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::remove(file.string() + suffix, ignored);
    }
}

// What a damaged file still holds: the rows of its prefs table that SQLite can read.
struct Salvage {
    std::map<std::string, PreferenceStore::Value, std::less<>> values;
    std::set<std::string, std::less<>> seen;
    int dropped = 0;          // rows read whose value is not a float or an int
    int tableRows = 0;        // rows of the services' tables carried into the fresh file
    bool incomplete = false;  // some of the file could not be read
};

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
            if (const auto value = valueOf(rows, 1)) {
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

}  // namespace

PreferenceStore::PreferenceStore(const DataFolder& folder, Log& log)
    : log_(&log), file_(folder.path() / fileName), lock_(std::in_place, folder.path()), database_(openOrStartAfresh()) {
    if (writable_) upsert_.emplace(database_.prepare(upsertSql));
}

template <typename T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto entry = cache_.find(key);
    if (entry == cache_.end()) return defaultValue;
    return std::visit([](auto stored) { return convertedTo<T>(stored); }, entry->second).value_or(defaultValue);
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, defaultValue);
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const { return read(key, defaultValue); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log_->warning("not saving preference " + inQuotes(key) + ": not a number");
        return;
    }
    write(key, value);
}

void PreferenceStore::setInt(std::string_view key, int value) { write(key, value); }

void PreferenceStore::dropOutOfRange(const std::vector<ValueRange>& ranges) {
    std::vector<std::string> dropped;
    for (const ValueRange& range : ranges) {
        const auto entry = cache_.find(range.key);
        if (entry == cache_.end()) continue;
        const double value = std::visit([](auto number) { return static_cast<double>(number); }, entry->second);
        if (value >= range.lowest && value <= range.highest) continue;
        log_->warning("preference " + inQuotes(range.key) + " in " + file_.string() + " holds " + numberText(value) +
                      ", outside " + numberText(range.lowest) + " to " + numberText(range.highest) +
                      "; it reads as its default");
        cache_.erase(entry);
        dropped.push_back(range.key);
    }
    // As for a value of the wrong type: a file that refuses writes drops them again next launch.
    if (!writable_ || dropped.empty()) return;
    try {
        Statement drop = database().prepare("DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : dropped) {
            drop.bindText(1, key);
            drop.run();
        }
    } catch (const StoreError&) {
    }
}

std::optional<PreferenceStore::Value> PreferenceStore::stored(std::string_view key) const {
    const auto entry = cache_.find(key);
    if (entry == cache_.end()) return std::nullopt;
    return entry->second;
}

void PreferenceStore::checkpoint() {
    if (!writable_) return;
    try {
        checkLogIndex();
        // Under synchronous=NORMAL SQLite syncs the log before copying it into the file and the file
        // after, so all that was committed is on the disk; TRUNCATE then empties the log.
        Statement statement = database_.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
        statement.step();
        if (statement.columnInteger(0) != 0 && unsaved_.empty()) {
            log_->warning("checkpoint of " + file_.string() + " blocked by another connection");
        }
    } catch (const StoreError& error) {
        // Writes refused already said that saving does not work.
        if (unsaved_.empty()) log_->warning(std::string("cannot checkpoint ") + error.what());
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::openIn(const std::filesystem::path& folder, Log& log) {
    try {
        return std::make_unique<PreferenceStore>(DataFolder(folder), log);
    } catch (const StoreError& error) {
        if (!error.isRefusedWrite()) throw;
        return std::make_unique<PreferenceStore>(folder, error, log);
    }
}

PreferenceStore::PreferenceStore(const std::filesystem::path& folder, const StoreError& refused, Log& log)
    : log_(&log), file_(folder / fileName), database_(openInMemory(refused)) {
    if (writable_) upsert_.emplace(database_.prepare(upsertSql));
}

Database PreferenceStore::openOrStartAfresh() {
    try {
        return openInFolder();
    } catch (const StoreError& error) {
        if (!error.isRefusedWrite()) throw;
        return openInMemory(error);
    }
}

Database PreferenceStore::openInFolder() {
    try {
        return open();
    } catch (const StoreError& error) {
        if (!error.isDamage()) throw;
        const std::filesystem::path aside = moveAside();
        Database fresh = open();
        const Salvage salvage = salvageRows(aside, file_.string() + ".salvage", fresh);
        carryOver(fresh, salvage.values);
        log_->warning(std::string("preference store damaged (") + error.what() + "), moved to " + aside.string() +
                      "; starting afresh: " + describe(salvage));
        return fresh;
    }
}

// The folder refuses the file, its write-ahead log or its writes: the session plays on from a
// copy in memory of what the file holds, and what it changes is gone at quit.
Database PreferenceStore::openInMemory(const StoreError& refused) {
    cache_.clear();
    inMemory_ = true;
    lastRefusal_ = refused.what();
    Database memory = Database::inMemory();
    std::string held = "no saved progress found there";
    checkRegularFiles(file_);
    if (std::filesystem::exists(file_)) {
        try {
            Database::readOnly(file_).copyTo(memory);
            checkAndLoad(memory);
            held = "the saved progress is read";
        } catch (const StoreError& error) {
            memory = Database::inMemory();
            cache_.clear();
            writable_ = true;
            Schema::migrate(memory);
            held = std::string("the saved progress cannot be read (") + error.what() + ")";
        }
    } else {
        Schema::migrate(memory);
    }
    log_->warning("data folder " + file_.parent_path().string() +
                  " cannot be written, so nothing of this session will be saved (" + refused.what() + "); " + held);
    return memory;
}

void PreferenceStore::carryOver(Database& fresh, const std::map<std::string, Value, std::less<>>& values) {
    try {
        Statement insert = fresh.prepare(upsertSql);
        fresh.transaction([&] {
            for (const auto& [key, value] : values) {
                insert.bindText(1, key);
                bindValue(insert, 2, value);
                insert.run();
            }
        });
    } catch (const StoreError& error) {
        for (const auto& entry : values) noteUnsaved(entry.first, error);
    }
    cache_.insert(values.begin(), values.end());
}

Database PreferenceStore::open() {
    cache_.clear();
    checkRegularFiles(file_);
    checkIndexWritable(file_);
    Database database(file_);
    try {
        checkAndLoad(database);
    } catch (const StoreError& error) {
        const StoreError reason = asDamage(error);
        if (reason.isDamage()) database.keepLogOnClose();
        throw explainedLock(reason);
    }
    return database;
}

void PreferenceStore::checkAndLoad(Database& database) {
    checkFormatVersions(database.file());
    checkIntact(database);
    // A read-only file, or a folder with no room for the log's index, opens for reading only.
    if (database.readOnly()) throw StoreError(database.file().string() + ": opens for reading only", SQLITE_READONLY);
    if (Schema::versionOf(database) > Schema::latestVersion()) {
        loadNewerFile(database);
        return;
    }
    // WAL with NORMAL: a commit is an append without a sync, yet the file stays consistent
    // through a crash or a power cut; only the last commits before a power cut can be lost.
    database.execute("PRAGMA journal_mode = WAL");
    database.execute("PRAGMA synchronous = NORMAL");
    // A data folder with little room left must not fill up with the log: a few pages on, the log
    // goes into the file after a commit, and starts again cut back to that size.
    database.execute("PRAGMA wal_autocheckpoint = " + std::to_string(logPagesBeforeCheckpoint));
    database.execute("PRAGMA journal_size_limit = " + std::to_string(logBytesKept));
    Schema::migrate(database);
    // Some refusals show only at the first write (the log's index kept in memory, a full disk):
    // one write now, which changes nothing, finds them before the game relies on the file.
    database.execute("PRAGMA user_version = " + std::to_string(Schema::versionOf(database)));
    checkTakesValues(database);
    loadCache(database);
}

std::filesystem::path PreferenceStore::startAfresh(const std::vector<std::string_view>& kept) {
    if (!writable_) throw StoreError(file_.string() + " is from a newer game and is never written");
    const std::filesystem::path aside = asideName(file_, "reset");
    Statement copy = database_.prepare("VACUUM INTO ?1");
    copy.bindText(1, aside.string());
    copy.run();
    std::vector<std::pair<std::string, Value>> keep;
    for (std::string_view key : kept)
        if (const std::optional<Value> value = stored(key)) keep.emplace_back(std::string(key), *value);
    database_.execute("DELETE FROM prefs");
    cache_.clear();
    unsaved_.clear();
    for (const auto& [key, value] : keep) write(key, value);
    log_->info("progress reset; the old progress is kept in " + aside.string());
    return aside;
}

std::filesystem::path PreferenceStore::moveAside() {
    const std::filesystem::path aside = asideName(file_);
    // The log and shared-memory files go along: a stale log left beside a fresh file would be
    // replayed into it, and beside the moved file it still opens with it for a look.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file_;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            throw StoreError("cannot move damaged " + from.string() + " aside: " + error.message());
        }
    }
    return aside;
}

void PreferenceStore::loadCache(Database& database) {
    std::vector<std::string> wrongType;
    Statement rows = database.prepare("SELECT key, value FROM prefs");
    while (rows.step()) {
        const std::string_view key = rows.columnText(0);
        if (const auto value = valueOf(rows, 1)) {
            cache_.emplace(key, *value);
        } else {
            log_->warning("dropping preference " + inQuotes(key) + " in " + file_.string() +
                          ": not a float or an int; it reads as its default");
            wrongType.emplace_back(key);
        }
    }
    // A file from a newer build is left as it is; a file that refuses writes keeps the rows until
    // the next launch, which drops them again.
    if (!writable_ || wrongType.empty()) return;
    try {
        Statement drop = database.prepare("DELETE FROM prefs WHERE key = ?1");
        for (const std::string& key : wrongType) {
            drop.bindText(1, key);
            drop.run();
        }
    } catch (const StoreError&) {
    }
}

// A file from a newer build is read as far as this build understands it and is never written,
// not even by the checkpoint SQLite makes on closing: that build's tables, values and log stay
// as it left them, so going back to it loses nothing. What this session changes lives in memory
// only, and the warning says so.
void PreferenceStore::loadNewerFile(Database& database) {
    writable_ = false;
    database.keepLogOnClose();
    log_->warning(file_.string() + " comes from a newer version of the game (schema " +
                 std::to_string(Schema::versionOf(database)) + ", this one knows " +
                 std::to_string(Schema::latestVersion()) + "); changes will not be saved");
    try {
        loadCache(database);
    } catch (const StoreError& error) {
        cache_.clear();
        log_->warning(std::string("cannot read the preferences, using defaults: ") + error.what());
    }
}

void PreferenceStore::write(std::string_view key, Value value) {
    if (const auto entry = cache_.find(key); entry != cache_.end()) {
        entry->second = value;
    } else {
        cache_.emplace(key, value);
    }
    if (!writable_ || !save(key, value) || !refusing_) return;
    if (const auto missed = unsaved_.find(key); missed != unsaved_.end()) unsaved_.erase(missed);
    saveUnsaved();
}

bool PreferenceStore::save(std::string_view key, const Value& value) {
    try {
        checkLogIndex();
        upsert_->bindText(1, key);
        bindValue(*upsert_, 2, value);
        upsert_->run();
        return true;
    } catch (const StoreError& error) {
        // Inside a transaction the failure rolls back every write of it instead.
        if (inTransaction_) throw;
        noteUnsaved(key, error);
        return false;
    }
}

bool PreferenceStore::transaction(const std::function<void()>& work) {
    if (!writable_) {
        work();
        return true;
    }
    // A few dozen keys: a copy is the simplest way back to the values before the work.
    auto before = cache_;
    inTransaction_ = true;
    try {
        checkLogIndex();
        database_.transaction(work);
        inTransaction_ = false;
        return true;
    } catch (const StoreError& error) {
        inTransaction_ = false;
        cache_ = std::move(before);
        log_->warning(std::string("cannot save preferences, none of the changes kept: ") + error.what());
        return false;
    } catch (...) {
        inTransaction_ = false;
        cache_ = std::move(before);
        throw;
    }
}

bool PreferenceStore::writeAlongside(std::string_view what, const std::function<void()>& write) {
    if (!writable_) return false;
    try {
        write();
    } catch (const StoreError& error) {
        noteRefused(what, error);
        refusedTables_.emplace(what);
        return false;
    }
    if (const auto missed = refusedTables_.find(what); missed != refusedTables_.end()) refusedTables_.erase(missed);
    if (refusing_) saveUnsaved();
    return true;
}

void PreferenceStore::noteUnsaved(std::string_view key, const StoreError& error) {
    noteRefused(inQuotes(key), error);
    unsaved_.emplace(key);
}

void PreferenceStore::noteRefused(std::string_view what, const StoreError& error) {
    // One warning for a whole spell of failed writes (a read-only file, a full disk), not one a frame.
    if (!refusing_) {
        log_->warning("cannot save preferences to " + file_.string() + " (" + std::string(what) + ": " + error.what() +
                      "); the game goes on, and what changes is lost at quit unless saving works again");
    }
    refusing_ = true;
    lastRefusal_ = error.what();
}

Database& PreferenceStore::database() {
    checkLogIndex();
    return database_;
}

void PreferenceStore::checkLogIndex() {
    if (inMemory_) return;
    try {
        checkIndexWritable(file_);
    } catch (const StoreError&) {
        // Closing would checkpoint, which writes to the index too; the log is replayed at the next launch.
        database_.keepLogOnClose();
        throw;
    }
}

std::string PreferenceStore::saveAtQuit() {
    if (!writable_) return "nothing of this session is saved: " + file_.string() + " comes from a newer version of the game";
    if (inMemory_) {
        return "nothing of this session is saved: data folder " + file_.parent_path().string() + " cannot be written (" +
               lastRefusal_ + ")";
    }
    if (!unsaved_.empty()) saveUnsaved();
    checkpoint();
    if (unsaved_.empty() && refusedTables_.empty()) return {};
    std::vector<std::string> lost;
    for (const std::string& key : unsaved_) lost.push_back(inQuotes(key));
    lost.insert(lost.end(), refusedTables_.begin(), refusedTables_.end());
    std::string list;
    for (std::size_t i = 0; i < lost.size(); ++i) list += (i == 0 ? "" : i + 1 == lost.size() ? " and " : ", ") + lost[i];
    return "not saved to " + file_.string() + " (" + lastRefusal_ + "): " + list;
}

// The file takes writes again: what it missed meanwhile is written now.
void PreferenceStore::saveUnsaved() {
    for (auto key = unsaved_.begin(); key != unsaved_.end(); key = unsaved_.erase(key)) {
        if (!save(*key, cache_.at(*key))) return;
    }
    refusing_ = false;
    log_->info("preferences are saved to " + file_.string() + " again");
}

}  // namespace skyhop
