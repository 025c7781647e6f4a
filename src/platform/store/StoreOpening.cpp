#include "platform/store/StoreOpening.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/store/FileChecks.h"
#include "platform/store/Salvage.h"
#include "platform/store/Schema.h"
#include "platform/store/Statement.h"
#include "platform/store/WriteRefusals.h"

namespace skyhop {

namespace {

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

// Moves a damaged file aside, with its log and shared-memory files; returns where it went.
std::filesystem::path moveAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = asideName(file, "damaged");
    // The log and shared-memory files go along: a stale log left beside a fresh file would be
    // replayed into it, and beside the moved file it still opens with it for a look.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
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

// Neither the file nor its log is there: the store begins now.
bool isNew(const std::filesystem::path& file) {
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    return !std::filesystem::exists(file, error) && !error && !std::filesystem::exists(log, error) && !error;
}

// A new store is made whole in memory and put in its place in one piece, with one sync: SQLite
// would sync a new file four times just to turn its write-ahead log on. A crash leaves no store
// or a whole one. The folder itself is synced when SQLite creates the log at the first commit,
// before anything written to the log can count.
void putNewStore(const std::filesystem::path& file) {
    Database fresh = Database::inMemory();
    Schema::migrate(fresh);
    std::string image = fresh.image();
    // Header bytes 18 and 19, the format's versions for writing and reading: 2 is the
    // write-ahead log, as `PRAGMA journal_mode = WAL` would leave them.
    image[18] = image[19] = 2;
    try {
        AtomicFile::write(file, image);
    } catch (const std::runtime_error& error) {
        // Code 0: the folder refuses the file.
        throw StoreError(error.what());
    }
}

}  // namespace

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view why) {
    const std::string stem = file.string() + "." + std::string(why) + "-" + std::to_string(std::time(nullptr));
    std::filesystem::path aside = stem;
    // A second damaged file within the same second must not replace the first.
    for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
    return aside;
}

StoreOpening::StoreOpening(const std::filesystem::path& file, StoreCache& cache, WriteRefusals& refusals, Log& log)
    : file_(file), cache_(cache), refusals_(refusals), log_(log) {}

OpenedStore StoreOpening::inFolder() { return opened(openOrStartAfresh()); }

OpenedStore StoreOpening::inMemory(const StoreError& refused) { return opened(openInMemory(refused)); }

OpenedStore StoreOpening::opened(Database database) const { return {std::move(database), writable_, inMemory_}; }

Database StoreOpening::openOrStartAfresh() {
    try {
        return openInFolder();
    } catch (const StoreError& error) {
        if (!error.isRefusedWrite()) throw;
        return openInMemory(error);
    }
}

Database StoreOpening::openInFolder() {
    try {
        return open();
    } catch (const StoreError& error) {
        if (!error.isDamage()) throw;
        const std::filesystem::path aside = moveAside(file_);
        Database fresh = open();
        const Salvage salvage = salvageRows(aside, file_.string() + ".salvage", fresh);
        carryOver(fresh, salvage.values);
        log_.warning(std::string("preference store damaged (") + error.what() + "), moved to " + aside.string() +
                     "; starting afresh: " + describe(salvage));
        return fresh;
    }
}

// The folder refuses the file, its write-ahead log or its writes: the session plays on from a
// copy in memory of what the file holds, and what it changes is gone at quit.
Database StoreOpening::openInMemory(const StoreError& refused) {
    cache_.clear();
    inMemory_ = true;
    refusals_.folderRefused(refused);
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
    log_.warning("data folder " + file_.parent_path().string() +
                 " cannot be written, so nothing of this session will be saved (" + refused.what() + "); " + held);
    return memory;
}

void StoreOpening::carryOver(Database& fresh, const std::map<std::string, StoredValue, std::less<>>& values) {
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
        for (const auto& entry : values) refusals_.noteUnsaved(entry.first, error, log_);
    }
    cache_.insert(values.begin(), values.end());
}

Database StoreOpening::open() {
    cache_.clear();
    checkRegularFiles(file_);
    checkIndexWritable(file_);
    if (isNew(file_)) putNewStore(file_);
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

void StoreOpening::checkAndLoad(Database& database) {
    checkFormatVersions(database.file());
    checkIntact(database);
    // A read-only file, or a folder with no room for the log's index, opens for reading only.
    if (database.readOnly()) throw StoreError(database.file().string() + ": opens for reading only", SQLITE_READONLY);
    if (Schema::versionOf(database) > Schema::latestVersion()) {
        loadNewerFile(database);
        return;
    }
    prepareForWrites(database);
    Schema::migrate(database);
    // Some refusals show only at the first write (the log's index kept in memory, a full disk):
    // one write now, which changes nothing, finds them before the game relies on the file.
    database.execute("PRAGMA user_version = " + std::to_string(Schema::versionOf(database)));
    checkTakesValues(database);
    loadCache(database);
}

void StoreOpening::prepareForWrites(Database& database) {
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
}

void StoreOpening::loadCache(Database& database) {
    std::vector<std::string> wrongType;
    Statement rows = database.prepare("SELECT key, value FROM prefs");
    while (rows.step()) {
        const std::string_view key = rows.columnText(0);
        if (const auto value = storedValueOf(rows, 1)) {
            cache_.emplace(key, *value);
        } else {
            log_.warning("dropping preference " + inQuotes(key) + " in " + file_.string() +
                         ": not a float or an int; it reads as its default");
            wrongType.emplace_back(key);
        }
    }
    // A file from a newer build is left as it is.
    if (writable_ && !wrongType.empty()) deleteRowsQuietly(database, wrongType);
}

// A file from a newer build is read as far as this build understands it and is never written,
// not even by the checkpoint SQLite makes on closing: that build's tables, values and log stay
// as it left them, so going back to it loses nothing. What this session changes lives in memory
// only, and the warning says so.
void StoreOpening::loadNewerFile(Database& database) {
    writable_ = false;
    database.keepLogOnClose();
    log_.warning(file_.string() + " comes from a newer version of the game (schema " +
                 std::to_string(Schema::versionOf(database)) + ", this one knows " +
                 std::to_string(Schema::latestVersion()) + "); changes will not be saved");
    try {
        loadCache(database);
    } catch (const StoreError& error) {
        cache_.clear();
        log_.warning(std::string("cannot read the preferences, using defaults: ") + error.what());
    }
}

}  // namespace skyhop
