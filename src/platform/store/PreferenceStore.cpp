#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Schema.h"

namespace skyhop {

namespace {

constexpr std::string_view upsertSql = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

std::string quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '"').append(key).append(1, '"');
    return text;
}

void checkIntact(Database& database) {
    Statement check = database.prepare("PRAGMA quick_check(1)");
    const bool answered = check.step();
    const std::string_view verdict = answered ? check.columnText(0) : "no answer to quick_check";
    if (verdict != "ok") {
        throw StoreError(database.file().string() + ": " + std::string(verdict), SQLITE_CORRUPT);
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

void bindValue(Statement& statement, int index, const PreferenceStore::Value& value) {
    // A float widens to double exactly, and narrows back to the same float on reading.
    if (const float* real = std::get_if<float>(&value)) {
        statement.bindReal(index, *real);
    } else {
        statement.bindInteger(index, std::get<int>(value));
    }
}

std::filesystem::path asideName(const std::filesystem::path& file) {
    const std::string stem = file.string() + ".damaged-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = stem;
    // A second damaged file within the same second must not replace the first.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

}  // namespace

PreferenceStore::PreferenceStore(const DataFolder& folder, Log& log)
    : log_(&log), file_(folder.path() / fileName), database_(openOrStartAfresh()) {
    if (writable_) upsert_.emplace(database_.prepare(upsertSql));
}

template <typename T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto entry = cache_.find(key);
    if (entry == cache_.end()) return defaultValue;
    const T* value = std::get_if<T>(&entry->second);
    return value ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    return read(key, defaultValue);
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const { return read(key, defaultValue); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log_->warning("not saving preference " + quoted(key) + ": not a number");
        return;
    }
    write(key, value);
}

void PreferenceStore::setInt(std::string_view key, int value) { write(key, value); }

std::optional<PreferenceStore::Value> PreferenceStore::stored(std::string_view key) const {
    const auto entry = cache_.find(key);
    if (entry == cache_.end()) return std::nullopt;
    return entry->second;
}

void PreferenceStore::checkpoint() {
    if (!writable_) return;
    try {
        // Under synchronous=NORMAL SQLite syncs the log before copying it into the file and the file
        // after, so all that was committed is on the disk; TRUNCATE then empties the log.
        Statement statement = database_.prepare("PRAGMA wal_checkpoint(TRUNCATE)");
        statement.step();
        if (statement.columnInteger(0) != 0) {
            log_->warning("checkpoint of " + file_.string() + " blocked by another connection");
        }
    } catch (const StoreError& error) {
        log_->warning(std::string("cannot checkpoint ") + error.what());
    }
}

Database PreferenceStore::openOrStartAfresh() {
    try {
        return open();
    } catch (const StoreError& error) {
        if (!error.isDamage()) throw;
        moveAside(error);
        return open();
    }
}

Database PreferenceStore::open() {
    cache_.clear();
    Database database(file_);
    try {
        checkAndLoad(database);
    } catch (const StoreError& error) {
        if (error.isDamage()) database.keepLogOnClose();
        throw;
    }
    return database;
}

void PreferenceStore::checkAndLoad(Database& database) {
    checkIntact(database);
    if (Schema::versionOf(database) > Schema::latestVersion()) {
        loadNewerFile(database);
        return;
    }
    // WAL with NORMAL: a commit is an append without a sync, yet the file stays consistent
    // through a crash or a power cut; only the last commits before a power cut can be lost.
    database.execute("PRAGMA journal_mode = WAL");
    database.execute("PRAGMA synchronous = NORMAL");
    Schema::migrate(database);
    loadCache(database);
}

void PreferenceStore::moveAside(const StoreError& damage) {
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
    log_->warning(std::string("preference store damaged (") + damage.what() + "), moved to " +
                 aside.string() + "; starting afresh");
}

void PreferenceStore::loadCache(Database& database) {
    Statement rows = database.prepare("SELECT key, value FROM prefs");
    while (rows.step()) {
        const std::string_view key = rows.columnText(0);
        if (const auto value = valueOf(rows, 1)) {
            cache_.emplace(key, *value);
        } else {
            log_->warning("ignoring preference " + quoted(key) + " in " + file_.string() +
                         ": not a float or an int");
        }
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
    if (!writable_) return;
    try {
        save(key, value);
    } catch (const StoreError& error) {
        // Inside a transaction the failure rolls back every write of it instead.
        if (inTransaction_) throw;
        log_->warning("cannot save preference " + quoted(key) + ": " + error.what());
    }
}

void PreferenceStore::save(std::string_view key, const Value& value) {
    upsert_->bindText(1, key);
    bindValue(*upsert_, 2, value);
    upsert_->run();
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

}  // namespace skyhop
