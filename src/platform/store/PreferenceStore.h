#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/Database.h"
#include "platform/store/Statement.h"
#include "platform/store/StoreCache.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLock.h"
#include "platform/store/StoredValue.h"
#include "platform/store/ValueRange.h"
#include "platform/store/WriteRefusals.h"

namespace skyhop {

class DataFolder;
class Log;
struct OpenedStore;

// The game's saved progress: typed float and int values by key, in prefs.sqlite3 of the data
// folder. Reads come from memory; every write is committed to the file at once, so a crash of
// the game loses nothing written. One game process owns the file at a time: writes made by
// another process while this store is open are seen the next time it opens.
class PreferenceStore {
public:
    using Value = StoredValue;

    static constexpr std::string_view fileName = "prefs.sqlite3";

    // A damaged file is moved aside (prefs.sqlite3.damaged-<unix time>) and a fresh store begins
    // with every value that can still be read from it, with one warning that names the file and
    // counts what was kept and dropped. A value that is not a float or an int is dropped with a
    // warning and reads as the default. Throws StoreError when the file cannot be opened for any
    // other reason. The log must outlive the store.
    PreferenceStore(const DataFolder& folder, Log& log);
    // The store of the data folder, made as above. A folder that cannot be made, or written (not
    // even the file's write-ahead log), still gives a store: it holds a copy in memory of what the
    // file there still holds, takes this session's changes in memory only, and says so in one
    // warning that names the folder. Throws StoreError for other reasons (the file is locked).
    static std::unique_ptr<PreferenceStore> openIn(const std::filesystem::path& folder, Log& log);
    // That store for a folder that refused (refused says how).
    PreferenceStore(const std::filesystem::path& folder, const StoreError& refused, Log& log);

    // A read of a missing key returns the default. A key stored with the other type reads as the
    // same number: an int always, a float only when it is a whole number an int holds.
    float getFloat(std::string_view key, float defaultValue) const;
    int getInt(std::string_view key, int defaultValue) const;
    // A write that cannot reach the file is kept for this session: the first of a spell of failed
    // writes is logged as a warning, and the next write that succeeds saves what was missed and
    // logs that saving works again. A NaN is refused with a warning, as SQLite cannot store one.
    void setFloat(std::string_view key, float value);
    void setInt(std::string_view key, int value);

    // Runs the writes of work as one transaction: the file and this session get all of them, or,
    // when one cannot be saved, none (with a warning). A write that fails ends the work there.
    // Returns whether the writes were kept. Transactions do not nest.
    bool transaction(const std::function<void()>& work);

    // Later warnings go to this log (the engine's, once the store is handed to it).
    void writeWarningsTo(Log& log) { log_ = &log; }

    // A value outside its key's range can only come from damage or a hand edit: it is dropped, so
    // the key reads as its default, with one warning naming the key.
    void dropOutOfRange(const std::vector<ValueRange>& ranges);

    // What the key holds; nullopt when it was never written.
    std::optional<Value> stored(std::string_view key) const;

    // The player's fresh start: a copy of the whole file goes aside (prefs.sqlite3.reset-<unix
    // time>, as a damaged file does), then every value but the kept keys is forgotten. Returns
    // the copy's path. Throws StoreError when no copy can be made; nothing is forgotten then.
    std::filesystem::path startAfresh(const std::vector<std::string_view>& kept);

    // Moves the write-ahead log into the file and syncs both to disk; run when the game goes to
    // the background.
    void checkpoint();
    // Run when the game quits: tries the writes the file refused once more, then checkpoints.
    // Returns what is still not saved, as a line for the player (the file, why, and the keys and
    // tables); empty when everything is saved.
    std::string saveAtQuit();
    // Whether what changes now reaches the file: false for a store in memory, a file from a newer
    // build, or one that refused the last write (until a later write lands).
    bool savesChanges() const { return writable_ && !inMemory_ && !refusals_.refusing(); }

    // False for a file from a newer build: it is read, never written, and changes last this session.
    bool writable() const { return writable_; }
    const std::filesystem::path& file() const { return file_; }
    // For the services' stand-ins, which keep their tables in the same file. Throws StoreError, as
    // a refused write, while the file's log index cannot be written.
    Database& database();
    // Runs a write of a stand-in's own table (what names it). One that the file refuses joins the
    // spell of refused writes, which warns once for the values and the tables together; one that
    // lands ends the spell as a value's write does. Returns whether it landed; a file that must
    // not be written is left alone.
    bool writeAlongside(std::string_view what, const std::function<void()>& write);

private:
    Database opened(OpenedStore store);
    template <typename T>
    T read(std::string_view key, T defaultValue) const;
    void write(std::string_view key, Value value);
    bool save(std::string_view key, const Value& value);
    void saveUnsaved();
    void writeMakingRoom(const std::function<void()>& write);
    void checkLogIndex();

    // Declared before database_: opening the database fills the cache, notes the values it could
    // not carry over from a damaged file, and sets writable_ and inMemory_.
    Log* log_;
    std::filesystem::path file_;
    StoreCache cache_;
    WriteRefusals refusals_;
    bool writable_ = true;
    // The folder refused the file: the store is a copy in memory.
    bool inMemory_ = false;
    bool inTransaction_ = false;
    // Taken before the file is opened; none for a store in memory.
    std::optional<StoreLock> lock_;
    Database database_;
    std::optional<Statement> upsert_;
};

}  // namespace skyhop
