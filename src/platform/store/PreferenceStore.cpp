#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cmath>
#include <ctime>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileChecks.h"
#include "platform/store/Salvage.h"
#include "platform/store/Schema.h"

namespace skyhop {

namespace {

constexpr std::string_view upsertSql = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";

// The log goes into the file at SQLite's usual 1000 pages (4 MB); on a disk with less room than
// a few such logs, every 16 pages (a run books a dozen values), so that it never fills the disk.
// A checkpoint syncs both files, which costs milliseconds: not after every few commits where
// there is room.
constexpr int logFramesBeforeCheckpoint = 1000;
constexpr int logFramesBeforeCheckpointWhenShort = 16;
constexpr double shortOfRoomBytes = 16.0 * 1024 * 1024;
// What is left of the log's file after it starts again: a nearly full disk gets its room back.
constexpr int logBytesKept = 64 * 1024;

// Room left on the folder's disk for this user; none when the system cannot tell.
double freeBytes(const std::filesystem::path& folder) {
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) != 0) return 0.0;
    return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize);
}

bool isFull(const StoreError& error) { return (error.sqliteCode() & 0xff) == SQLITE_FULL; }

std::string inQuotes(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '"').append(key).append(1, '"');
    return text;
}

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view why = "damaged") {
    const std::string stem = file.string() + "." + std::string(why) + "-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = stem;
    // A second damaged file within the same second must not replace the first.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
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
                bindStoredValue(insert, 2, value);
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
    // A data folder with little room left must not fill up with the log.
    database.execute("PRAGMA journal_size_limit = " + std::to_string(logBytesKept));
    database.checkpointWhen([folder = file_.parent_path()](int frames) {
        return frames >= logFramesBeforeCheckpoint ||
               (frames >= logFramesBeforeCheckpointWhenShort && freeBytes(folder) < shortOfRoomBytes);
    });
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
        if (const auto value = storedValueOf(rows, 1)) {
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
    const auto upsert = [&] {
        upsert_->bindText(1, key);
        bindStoredValue(*upsert_, 2, value);
        upsert_->run();
    };
    try {
        checkLogIndex();
        if (inTransaction_) {
            upsert();
        } else {
            writeMakingRoom(upsert);
        }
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
        writeMakingRoom(write);
    } catch (const StoreError& error) {
        noteRefused(what, error);
        refusedTables_.emplace(what);
        return false;
    }
    if (const auto missed = refusedTables_.find(what); missed != refusedTables_.end()) refusedTables_.erase(missed);
    if (refusing_) saveUnsaved();
    return true;
}

// A write that the disk refuses as full may fit once the log is in the file: the log then starts
// again from its beginning instead of growing.
void PreferenceStore::writeMakingRoom(const std::function<void()>& write) {
    try {
        write();
    } catch (const StoreError& error) {
        if (!isFull(error)) throw;
        database_.execute("PRAGMA wal_checkpoint(PASSIVE)");
        write();
    }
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
