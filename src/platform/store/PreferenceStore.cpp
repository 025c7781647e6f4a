/*
 * Keeps the game's values in memory and writes each change through to an SQLite file. A read looks
 * only in cache_; a set changes cache_ first and then goes through write and save to the prepared
 * upsert. A write the file refuses is noted in refusals_, and the next one that lands, or the
 * quit, tries the missed values again from the cache. Inside transaction a refused write throws
 * instead, and the cache goes back to a copy taken before the work. The flags writable_ and
 * inMemory_, set while the database opens, decide whether changes can reach the file at all.
 */
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/FileChecks.h"
#include "platform/store/StoreOpening.h"

namespace skyhop {

namespace {

// The low byte is the primary code; extended codes carry their detail in the higher bits.
bool isFull(const StoreError& error) { return (error.sqliteCode() & 0xff) == SQLITE_FULL; }

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

// Members are initialised in the order the header declares them, so lock_ is held before the file
// is opened, and cache_ and refusals_ exist by then. The upsert is prepared only for a writable
// store; each path to save tests writable_ first, so save does not meet an empty upsert_.
PreferenceStore::PreferenceStore(const DataFolder& folder, Log& log)
    : log_(&log),
      file_(folder.path() / fileName),
      refusals_(file_),
      lock_(std::in_place, folder.path()),
      database_(opened(StoreOpening(file_, cache_, refusals_, log).inFolder())) {
    if (writable_) upsert_.emplace(database_.prepare(upsertSql));
}

std::unique_ptr<PreferenceStore> PreferenceStore::openIn(const std::filesystem::path& folder, Log& log) {
    try {
        // DataFolder is built inside the try, so a folder that cannot be made leads to the store
        // in memory too.
        return std::make_unique<PreferenceStore>(DataFolder(folder), log);
    } catch (const StoreError& error) {
        if (!error.isRefusedWrite()) throw;
        return std::make_unique<PreferenceStore>(folder, error, log);
    }
}

PreferenceStore::PreferenceStore(const std::filesystem::path& folder, const StoreError& refused, Log& log)
    : log_(&log),
      file_(folder / fileName),
      refusals_(file_),
      database_(opened(StoreOpening(file_, cache_, refusals_, log).inMemory(refused))) {
    if (writable_) upsert_.emplace(database_.prepare(upsertSql));
}

// Runs while database_ is being initialised. The flags it sets are declared earlier, so their
// default values are already in place and cannot overwrite these.
Database PreferenceStore::opened(OpenedStore store) {
    writable_ = store.writable;
    inMemory_ = store.inMemory;
    return std::move(store.database);
}

template <typename T>
T PreferenceStore::read(std::string_view key, T defaultValue) const {
    const auto entry = cache_.find(key);
    if (entry == cache_.end()) return defaultValue;
    // A number that T cannot hold falls back to the default: a stored 2.0 reads as the int 2, a
    // stored 2.5 as defaultValue.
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
        // Both ends belong to the range: with 0 to 1, a value of 1 stays and 1.5 is dropped.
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
        deleteRowsQuietly(database(), dropped);
    } catch (const StoreError&) {
    }
}

// Gives the value in the type it was stored with, without the conversion that read makes, so
// startAfresh writes a kept float back as a float.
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
        // SQLite reports a blocked checkpoint as a result row with 1 in its first column, not as
        // an error, so the catch below would miss it.
        if (statement.columnInteger(0) != 0 && !refusals_.anyUnsaved()) {
            log_->warning("checkpoint of " + file_.string() + " blocked by another connection");
        }
    } catch (const StoreError& error) {
        // Writes refused already said that saving does not work.
        if (!refusals_.anyUnsaved()) log_->warning(std::string("cannot checkpoint ") + error.what());
    }
}

std::filesystem::path PreferenceStore::startAfresh(const std::vector<std::string_view>& kept) {
    if (!writable_) throw StoreError(file_.string() + " is from a newer game and is never written");
    const std::filesystem::path aside = asideName(file_, "reset");
    // The copy comes first: if it throws, neither the table nor the cache has been touched. SQLite
    // does not run VACUUM inside a transaction, so startAfresh cannot be part of the work given to
    // transaction.
    Statement copy = database_.prepare("VACUUM INTO ?1");
    copy.bindText(1, aside.string());
    copy.run();
    std::vector<std::pair<std::string, Value>> keep;
    for (std::string_view key : kept)
        if (const std::optional<Value> value = stored(key)) keep.emplace_back(std::string(key), *value);
    database_.execute("DELETE FROM prefs");
    cache_.clear();
    // Must come before the writes below: during a spell of refusals, a write that lands retries
    // the noted keys through cache_.at, which throws for a key that was just cleared.
    refusals_.forgetUnsaved();
    for (const auto& [key, value] : keep) write(key, value);
    log_->info("progress reset; the old progress is kept in " + aside.string());
    return aside;
}

void PreferenceStore::write(std::string_view key, Value value) {
    if (const auto entry = cache_.find(key); entry != cache_.end()) {
        entry->second = value;
    } else {
        cache_.emplace(key, value);
    }
    // The cache already holds the value, so it lasts this session whatever happens here. Only a
    // save that lands during a spell of refusals goes on to retry the missed keys.
    if (!writable_ || !save(key, value) || !refusals_.refusing()) return;
    refusals_.keySaved(key);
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
        // SQLite cannot checkpoint inside an open write transaction, so no room is made here: a
        // full disk goes straight to the catch and ends the work.
        if (inTransaction_) {
            upsert();
        } else {
            writeMakingRoom(upsert);
        }
        return true;
    } catch (const StoreError& error) {
        // Inside a transaction the failure rolls back every write of it instead.
        if (inTransaction_) throw;
        refusals_.noteUnsaved(key, error, *log_);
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
    // save reads this flag to choose between throwing and noting a failure, so each way out of the
    // try below clears it.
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
        // This may call write twice, the second time after a full disk, so write must bear being
        // started again from its beginning.
        writeMakingRoom(write);
    } catch (const StoreError& error) {
        refusals_.noteTableRefused(what, error, *log_);
        return false;
    }
    refusals_.tableSaved(what);
    if (refusals_.refusing()) saveUnsaved();
    return true;
}

// A write that the disk refuses as full may fit once the log is in the file: the log then starts
// again from its beginning instead of growing.
void PreferenceStore::writeMakingRoom(const std::function<void()>& write) {
    try {
        write();
    } catch (const StoreError& error) {
        if (!isFull(error)) throw;
        // PASSIVE copies what it can without waiting for other connections. If the second attempt
        // fails as well, its error reaches the caller.
        database_.execute("PRAGMA wal_checkpoint(PASSIVE)");
        write();
    }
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
               refusals_.lastRefusal() + ")";
    }
    // Retried before the checkpoint, so that values landing now are moved out of the log with the
    // rest.
    if (refusals_.anyUnsaved()) saveUnsaved();
    checkpoint();
    return refusals_.notSaved();
}

// The file takes writes again: what it missed meanwhile is written now.
void PreferenceStore::saveUnsaved() {
    // The value is looked up at the retry: a key refused at 3 and then set to 5 is written as 5.
    // Calling save and not write keeps a success here from starting another retry inside this one.
    refusals_.retryUnsaved([this](const std::string& key) { return save(key, cache_.at(key)); }, *log_);
}

}  // namespace skyhop
