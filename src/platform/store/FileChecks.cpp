#include "platform/store/FileChecks.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/Database.h"

namespace skyhop {

namespace {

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

}  // namespace

// The game's own SQL is fixed, so when it fails as SQL on a file (a table that the schema version
// says is missing is there, a header this SQLite does not support), the file is not what it says:
// damage. A full disk, a read-only file or a lock come with other codes and are no damage.
StoreError asDamage(const StoreError& error) {
    if ((error.sqliteCode() & 0xff) != SQLITE_ERROR) return error;
    return StoreError(error.what(), SQLITE_CORRUPT);
}

void checkIndexWritable(const std::filesystem::path& file) {
    std::filesystem::path index = file;
    index += "-shm";
    if (isImmutable(index))
        throw StoreError(index.string() + ": the log's index is immutable and takes no writes", SQLITE_READONLY);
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

}  // namespace skyhop
