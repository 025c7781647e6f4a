/*
 * Checks the preference store against real SQLite files: what is read back, when a write reaches
 * the disk, how refused writes are kept and retried, and what becomes of damaged, locked, newer or
 * unwritable files. The fixture owns a temporary folder and a quiet log. Tests close a store by
 * ending its scope and open another one to tell saved values from cached ones, or look at the file
 * through a second plain Database connection, which sees committed rows only. Warnings are counted
 * as part of the expected result, so some tests clear the log once their files are prepared.
 */
#include "platform/store/PreferenceStore.h"

#include "TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Schema.h"

namespace skyhop {
namespace {

namespace fs = std::filesystem;


// A file that cannot be opened gives an empty string, so a comparison with the expected bytes
// fails instead of throwing.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// caller opens the file with SQLite.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes follow a fixed formula, so each run sees the same garbage: the first is 13, the second
// (7919 + 13) % 251 = 151.
std::string garbage(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
    return bytes;
}

// Reads the first column of the first row. The expectation does not stop the test, so the SQL must
// be one that yields a row.
std::int64_t queryInteger(Database& database, std::string_view sql) {
    Statement query = database.prepare(sql);
    EXPECT_TRUE(query.step()) << sql;
    return query.columnInteger(0);
}

std::string queryText(Database& database, std::string_view sql) {
    Statement query = database.prepare(sql);
    EXPECT_TRUE(query.step()) << sql;
    // Copied into a string because the text belongs to the statement, which is gone when this
    // returns.
    return std::string(query.columnText(0));
}

// Files moved aside as damaged: the main files only, not their -wal/-shm companions.
std::vector<fs::path> damagedFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A log moved aside with its file keeps its suffix at the very end, as in
        // "prefs.sqlite3.damaged-100-wal", so the ending tells it from a main file.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with("prefs.sqlite3.damaged-") && !companion) found.push_back(entry.path());
    }
    return found;
}

// Each test gets its own folder and log. Every call of open() builds a new store on that same
// folder, so a call made after the earlier store is gone shows what reached the file. The echo is
// off because many cases provoke warnings on purpose, and warnings() counts those of all stores
// that share the log.
class PreferenceStoreTest : public ::testing::Test {
protected:
    PreferenceStoreTest() { log.setEcho(false); }

    PreferenceStore open() { return PreferenceStore(DataFolder(temp.path()), log); }
    fs::path file() const { return temp.path() / "prefs.sqlite3"; }

    int warnings() const {
        return static_cast<int>(
            std::count_if(log.lines().begin(), log.lines().end(),
                          [](const Log::Line& line) { return line.level == Log::Level::Warning; }));
    }

    TempFolder temp;
    Log log;
};

// A missing key is an ordinary case: each getter hands back the default it was given and logs
// nothing. stored() is what tells a missing key from one that holds the default.
TEST_F(PreferenceStoreTest, MissingKeyReadsTheDefault) {
    const PreferenceStore store = open();
    EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), 0.0f);
    EXPECT_EQ(store.getFloat("currentLevel", 1.0f), 1.0f);
    EXPECT_EQ(store.getInt("playerInt", 1), 1);
    EXPECT_EQ(store.getInt("soundOn", -4), -4);
    EXPECT_FALSE(store.stored("playerTotalCoins").has_value());
    EXPECT_EQ(warnings(), 0);
}

// A getter converts between the two types only where the number survives. 3.0 reads as the int 3,
// but 2.5 has a fraction, 3.0e9 is above the largest int, 2147483647, and 9e999 overflows to
// infinity, so getInt gives its default -7 for these three.
TEST_F(PreferenceStoreTest, ReadWithTheOtherTypeReadsTheSameNumber) {
    struct Case {
        const char* key;
        const char* sql;  // the value as another tool, an older build or a hand edit writes it
        float asFloat;    // read with the default -7.5
        int asInt;        // read with the default -7
    };
    const Case cases[] = {
        {"gems", "5000", 5000.0f, 5000},
        {"wholeFloat", "3.0", 3.0f, 3},
        {"negative", "-12", -12.0f, -12},
        {"fraction", "2.5", 2.5f, -7},
        {"beyondAnInt", "3.0e9", 3.0e9f, -7},
        {"infinite", "9e999", std::numeric_limits<float>::infinity(), -7},
    };
    {
        // Plain SQL puts values into the file in forms the setters did not choose. The block
        // closes this connection before a store opens the file.
        Database database(file());
        Schema::migrate(database);
        for (const Case& c : cases)
            database.execute(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.sql + ")");
    }
    // The first pass rewrites each key as a float after checking it, and the second reads those
    // rows from the file. The key "gems" starts as the integer 5000, becomes the real 5000.0, and
    // must still read as the int 5000.
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after a write of its own type and reopening" : "as found");
        PreferenceStore store = open();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store.getFloat(c.key, -7.5f), c.asFloat);
            EXPECT_EQ(store.getInt(c.key, -7), c.asInt);
            if (!reopened) store.setFloat(c.key, store.getFloat(c.key, 0.0f));
        }
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(PreferenceStoreTest, FloatsAndIntsSurviveReopeningBitForBitWithTheirType) {
    using Value = PreferenceStore::Value;
    // Zero and one appear both as floats and as ints, so a store that kept the number but lost the
    // type would be caught. The limits, the denormal and the float next to 1 show that nothing is
    // rounded on the way through SQLite's eight-byte real.
    const Value values[] = {
        0.0f,
        -0.0f,
        1.0f,
        11.0f,
        0.1f,
        -123456.789f,
        16777216.0f,
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::nextafter(1.0f, 2.0f),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        0,
        1,
        -1,
        7,
        1000000,
        std::numeric_limits<int>::max(),
        std::numeric_limits<int>::min(),
    };
    auto keyOf = [](std::size_t i) { return "value" + std::to_string(i); };
    {
        PreferenceStore store = open();
        for (std::size_t i = 0; i < std::size(values); ++i) {
            if (const float* real = std::get_if<float>(&values[i])) store.setFloat(keyOf(i), *real);
            else store.setInt(keyOf(i), std::get<int>(values[i]));
        }
    }
    const PreferenceStore store = open();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(keyOf(i));
        const std::optional<Value> stored = store.stored(keyOf(i));
        ASSERT_TRUE(stored.has_value());
        ASSERT_EQ(stored->index(), values[i].index()) << "read back with the type it was written with";
        if (const float* real = std::get_if<float>(&values[i])) {
            // The bits are compared because == holds between 0.0 and -0.0 and would hide a lost
            // sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store.getFloat(keyOf(i), 42.0f)), std::bit_cast<std::uint32_t>(*real));
        } else {
            EXPECT_EQ(store.getInt(keyOf(i), 42), std::get<int>(values[i]));
        }
    }
    EXPECT_EQ(warnings(), 0);
}

TEST_F(PreferenceStoreTest, LastWriteWinsEvenAcrossTypes) {
    {
        PreferenceStore store = open();
        store.setFloat("a", 1.5f);
        store.setFloat("a", 2.5f);
        store.setFloat("b", 1.5f);
        store.setInt("b", 4);
        store.setInt("c", 4);
        store.setFloat("c", 8.0f);
    }
    const PreferenceStore store = open();
    EXPECT_EQ(store.stored("a"), PreferenceStore::Value(2.5f));
    EXPECT_EQ(store.stored("b"), PreferenceStore::Value(4));
    EXPECT_EQ(store.getFloat("b", -1.0f), 4.0f);
    EXPECT_EQ(store.stored("c"), PreferenceStore::Value(8.0f));
    EXPECT_EQ(store.getInt("c", -1), 8);
}

TEST_F(PreferenceStoreTest, KeysAreStoredAsGivenWhateverTheyHold) {
    // Quotes and pieces of SQL come back intact only if a key reaches SQLite as data and not as
    // part of the statement's text. The key with a zero byte is given its length, 10, because a
    // plain literal would end at "nul". The last two keys differ by one character at the end,
    // which a prefix match would confuse.
    const std::string keys[] = {
        "",
        "with space",
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "x', 1); --",
        "%_*?",
        "ключ",
        std::string("nul\0inside", 10),
        "playerTotalCoins",
        "playerTotalCoins0",
    };
    {
        PreferenceStore store = open();
        // Each key gets its own number, from 100 up, so two keys that fell together would show as
        // a wrong value.
        for (std::size_t i = 0; i < std::size(keys); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    }
    const PreferenceStore store = open();
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // This key would exist if the longer one had been cut at its zero byte.
    EXPECT_FALSE(store.stored("nul").has_value());
}

// The second connection reads while the store is still open, so a row it finds was committed by
// the setter itself and not when the store closed. The typeof() in the query shows that 3.0f is
// kept as a real although it is a whole number.
TEST_F(PreferenceStoreTest, EachWriteIsCommittedAtOnce) {
    PreferenceStore store = open();
    Database other(file());

    store.setFloat("playerRedHearts", 3.0f);
    EXPECT_EQ(
        queryText(other, "SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'playerRedHearts'"),
        "real 3.0");
    store.setInt("playerInt", 5);
    EXPECT_EQ(queryText(other, "SELECT typeof(value) || ' ' || value FROM prefs WHERE key = 'playerInt'"),
              "integer 5");
    // Write-ahead logging is what lets another connection read while the store is writing.
    EXPECT_EQ(queryText(other, "PRAGMA journal_mode"), "wal");
}

TEST_F(PreferenceStoreTest, WritesOfAnotherProcessAreSeenAfterItExits) {
    struct Case {
        const char* name;
        bool closesStore;
    };
    for (const Case c :
         {Case{"child closes the store", true}, Case{"child dies with the store open", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases use the same folder, so each writes its own number; with one number for both,
        // the second case could pass on what the first had left.
        const float hearts = c.closesStore ? 5.0f : 6.0f;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Held in an optional so that one case can close the store before _exit and the other
            // can leave it open.
            std::optional<PreferenceStore> store(open());
            store->setFloat("playerRedHearts", hearts);
            store->setInt("playerInt", 4);
            if (c.closesStore) store.reset();
            // _exit ends the child without running destructors. The child therefore does not
            // remove the folder it shares with the parent, and in the second case the store is
            // never closed, so its writes have to be found by the next process.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // This store closes at the end of the pass, which frees the folder for the next child; a
        // process is refused while another holds the folder.
        PreferenceStore store = open();
        EXPECT_EQ(store.getFloat("playerRedHearts", 0.0f), hearts);
        EXPECT_EQ(store.getInt("playerInt", 1), 4);
    }
}

TEST_F(PreferenceStoreTest, WriteOfThisProcessIsSeenByTheNextProcess) {
    {
        // The block closes the store before the fork. An SQLite connection must not be used across
        // a fork, and the lock on the folder would turn the child away.
        PreferenceStore store = open();
        store.setFloat("currentLevel", 7.0f);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log childLog;
        childLog.setEcho(false);
        const PreferenceStore store(DataFolder(temp.path()), childLog);
        // The result travels in the exit status, because a failed expectation inside the child
        // would not reach the parent's test run.
        _exit(store.getFloat("currentLevel", 1.0f) == 7.0f ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child read another value";
    EXPECT_EQ(open().getFloat("currentLevel", 1.0f), 7.0f);
}

// SQLite turns a NaN into NULL, so the store has to refuse it before the write. The refusal covers
// the cached value too: "coins" still reads 1.5 in the same session, and "fresh" does not come
// into being. Each refused call logs one warning, which makes two.
TEST_F(PreferenceStoreTest, NotANumberIsRefusedAndTheOldValueKept) {
    {
        PreferenceStore store = open();
        store.setFloat("coins", 1.5f);
        store.setFloat("coins", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store.getFloat("coins", 0.0f), 1.5f);
        store.setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
        EXPECT_FALSE(store.stored("fresh").has_value());
    }
    EXPECT_EQ(warnings(), 2);
    EXPECT_EQ(open().getFloat("coins", 0.0f), 1.5f);
}

TEST_F(PreferenceStoreTest, WriteBlockedByAnotherConnectionIsKeptForTheSession) {
    PreferenceStore store = open();
    store.setFloat("coins", 1.0f);
    Database other(file());
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's next write is refused for certain.
    other.execute("BEGIN IMMEDIATE");

    // The refused write does not throw. The session reads 2.0 from the cache, one warning is
    // logged, and the next write after the lock is gone goes through without a second one.
    store.setFloat("coins", 2.0f);

    EXPECT_EQ(store.getFloat("coins", 0.0f), 2.0f);
    EXPECT_EQ(warnings(), 1);
    other.execute("ROLLBACK");
    store.setFloat("coins", 3.0f);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(queryInteger(other, "SELECT value FROM prefs WHERE key = 'coins'"), 3);
}

// saveAtQuit() makes the refused setter calls again from the cached values and returns a message
// naming what is still unsaved. With the lock gone, "coins" and "playerInt" reach the file and
// just the daily reward is named; with the lock held, all three are.
TEST_F(PreferenceStoreTest, QuitRetriesTheRefusedWritesAndSaysWhatIsStillNotSaved) {
    struct Case {
        const char* name;
        bool lockLetGoBeforeQuitting;
    };
    int folderNumber = 0;
    for (const Case c : {Case{"the lock is let go before quitting", true}, Case{"the lock is still held", false}}) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, "1" and then "2", so nothing saved by the first can
        // be read in the second.
        PreferenceStore store(DataFolder(temp.path() / std::to_string(++folderNumber)), log);
        store.setFloat("coins", 1.0f);
        Database other(store.file());
        other.execute("BEGIN IMMEDIATE");
        store.setFloat("coins", 2.0f);
        store.setInt("playerInt", 4);
        // The store keeps the label of a failed write made this way, not the work itself. That is
        // why the label turns up in the message at quitting even when the lock is gone by then.
        store.writeAlongside("daily reward",
                             [&] { store.database().execute("INSERT INTO daily_reward VALUES (1, 1, 1)"); });
        EXPECT_FALSE(store.savesChanges());
        if (c.lockLetGoBeforeQuitting) other.execute("ROLLBACK");

        const std::string unsaved = store.saveAtQuit();

        // A stand-in's write is its own to make again; the store only tells of it.
        const std::string notSaved = "not saved to " + store.file().string() + " (" + store.file().string() +
                                     ": database is locked): ";
        if (c.lockLetGoBeforeQuitting) {
            EXPECT_EQ(unsaved, notSaved + "daily reward");
            EXPECT_EQ(queryInteger(other, "SELECT value FROM prefs WHERE key = 'coins'"), 2);
            EXPECT_EQ(queryInteger(other, "SELECT value FROM prefs WHERE key = 'playerInt'"), 4);
        } else {
            EXPECT_EQ(unsaved, notSaved + "\"coins\", \"playerInt\" and daily reward");
            other.execute("ROLLBACK");
        }
    }
}

TEST_F(PreferenceStoreTest, AStoreInMemoryOrFromANewerBuildSaysAtQuitThatNothingIsSaved) {
    // The path runs through a regular file, so the folder cannot be created and openIn() falls
    // back to a store in memory.
    const fs::path throughAFile = temp.path() / "file" / "skyhop";
    writeBytes(temp.path() / "file", "not a folder");
    const auto inMemory = PreferenceStore::openIn(throughAFile, log);
    inMemory->setFloat("coins", 3.0f);
    EXPECT_FALSE(inMemory->savesChanges());
    EXPECT_NE(inMemory->saveAtQuit().find("nothing of this session is saved: data folder " + throughAFile.string()),
              std::string::npos);

    {
        Database newer(file());
        // The version number in the file is set above what this build knows, which makes the store
        // leave the file alone.
        newer.execute("PRAGMA user_version = 99");
    }
    PreferenceStore store = open();
    EXPECT_FALSE(store.savesChanges());
    EXPECT_EQ(store.saveAtQuit(),
              "nothing of this session is saved: " + file().string() + " comes from a newer version of the game");
}

TEST_F(PreferenceStoreTest, AnotherProcessOnTheFolderIsRefusedWhileTheStoreIsOpen) {
    const fs::path message = temp.path() / "message";
    // Tries to open the folder from a second process. The result is 2 if the store refused with a
    // StoreError, 0 if the write was made, and -1 if the child was killed by a signal. The text of
    // the error comes back through a file, since the child's memory is its own.
    const auto tryInChild = [&] {
        const pid_t child = fork();
        if (child == 0) {
            Log childLog;
            childLog.setEcho(false);
            try {
                PreferenceStore::openIn(temp.path(), childLog)->setFloat("coins", 99.0f);
            } catch (const StoreError& error) {
                // The temporary stream is closed at the end of this statement, which matters
                // because _exit would not flush it.
                std::ofstream(message) << error.what();
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    {
        PreferenceStore store = open();
        store.setFloat("coins", 5.0f);

        EXPECT_EQ(tryInChild(), 2);
        // The message names the holder by process id and program name, so this expectation depends
        // on the test program being called unit_tests.
        EXPECT_EQ(bytesOf(message), "data folder " + temp.path().string() + " is in use by another Skyhop, process " +
                                        std::to_string(getpid()) +
                                        " (unit_tests); close that one first, or give this one another --data-dir");
        EXPECT_EQ(store.getFloat("coins", 0.0f), 5.0f);
    }
    // The same attempt succeeds once the parent's store is gone. Its 99, read back below, shows
    // that the child really could write and that the earlier refusal was due to the lock.
    EXPECT_EQ(tryInChild(), 0) << "the lock outlived the store";
    EXPECT_EQ(open().getFloat("coins", 0.0f), 99.0f);
}

TEST_F(PreferenceStoreTest, AKilledGameLeavesNoLockBehind) {
    const pid_t child = fork();
    if (child == 0) {
        Log childLog;
        childLog.setEcho(false);
        PreferenceStore store(DataFolder(temp.path()), childLog);
        store.setFloat("coins", 7.0f);
        // SIGKILL cannot be caught, so neither the store's destructor nor any other cleanup runs
        // in the child.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The lock file stays on disk, but its presence does not count as a lock: the system releases
    // a process's locks when it dies. The store opened next therefore gets the folder and reads
    // the 7.0 that was committed before the kill.
    EXPECT_TRUE(fs::exists(temp.path() / "prefs.sqlite3.lock"));
    EXPECT_EQ(open().getFloat("coins", 0.0f), 7.0f);
}

// Opening a FIFO can block until someone opens its other end, so the store has to look at the kind
// of file before it opens it. The rule covers the main file, its two companions and the lock file.
// Such a file is reported by name and left where it is, not moved aside as damaged.
TEST_F(PreferenceStoreTest, AStoreFileThatIsNoRegularFileIsRefusedAtOnce) {
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) {
        SCOPED_TRACE(std::string("prefs.sqlite3") + suffix);
        const TempFolder folder;
        const fs::path fifo = (folder.path() / "prefs.sqlite3").string() + suffix;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        try {
            PreferenceStore::openIn(folder.path(), log);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_EQ(std::string(error.what()), fifo.string() + ": not a regular file; move it away and start again");
        }
        EXPECT_TRUE(damagedFiles(folder.path()).empty());
    }
}

// The immutable flag on a file, as chattr +i sets it, taken off again when the test ends.
class ImmutableFlag {
public:
    explicit ImmutableFlag(fs::path file) : file_(std::move(file)) { set_ = change(true); }
    // An immutable file cannot be deleted, not even by root, so the flag has to come off before
    // the temporary folder is removed. The object is a local of the test and so is destroyed
    // before the fixture's folder.
    ~ImmutableFlag() { lift(); }
    ImmutableFlag(const ImmutableFlag&) = delete;
    ImmutableFlag& operator=(const ImmutableFlag&) = delete;

    // False where the file system or the user cannot make a file immutable.
    bool set() const { return set_; }
    void lift() {
        // set_ stays true if the flag could not be taken off, so the destructor tries again; after
        // a success a second call does nothing.
        if (set_) set_ = !change(false);
    }

private:
    bool change(bool on) const {
        // Opened for reading only, because the system refuses to open an immutable file for
        // writing and the flag could then not be lifted.
        const int descriptor = ::open(file_.c_str(), O_RDONLY);
        if (descriptor < 0) return false;
        int flags = 0;
        // The present flags are read first and one bit is changed, so the file's other flags
        // survive. If reading them fails, nothing is written back.
        bool changed = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        changed = changed && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        close(descriptor);
        return changed;
    }

    fs::path file_;
    bool set_ = false;
};

TEST_F(PreferenceStoreTest, AnImmutableLogIndexMidSessionIsARefusedWrite) {
    std::optional<PreferenceStore> store(open());
    store->setFloat("coins", 1.0f);
    // The first write above has created the log's index, and the store is still open, so the file
    // is there to be flagged.
    ImmutableFlag immutable(file().string() + "-shm");
    if (!immutable.set()) GTEST_SKIP() << "this file system or user cannot make a file immutable";

    // These 39 writes are all refused, yet they cost one warning in all, and "coins" is named once
    // in the message at quitting.
    for (int coins = 2; coins <= 40; ++coins) store->setFloat("coins", static_cast<float>(coins));
    store->writeAlongside("daily reward",
                          [&] { store->database().execute("INSERT INTO daily_reward VALUES (1, 1, 1)"); });
    store->checkpoint();

    EXPECT_EQ(store->getFloat("coins", 0.0f), 40.0f) << "the game goes on with the cached values";
    EXPECT_FALSE(store->savesChanges());
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(store->saveAtQuit(), "not saved to " + file().string() + " (" + file().string() +
                                       "-shm: the log's index is immutable and takes no writes): \"coins\" and daily reward");
    // The store is closed while the flag is still on, so closing it cannot save the missed values
    // either. The flag is lifted afterwards so that the next store can use the file, which still
    // holds 1.0.
    store.reset();
    immutable.lift();
    EXPECT_EQ(open().getFloat("coins", 0.0f), 1.0f) << "the next launch reads what the file held";
}

TEST_F(PreferenceStoreTest, TransactionCommitsAllItsWritesAtOnce) {
    PreferenceStore store = open();
    store.setFloat("playerTotalCoins", 30.0f);
    Database other(file());
    // Reads through the other connection, so it returns 30 inside the transaction and 0 after the
    // commit.
    const auto storedCoins = [&] { return queryInteger(other, "SELECT value FROM prefs WHERE key = 'playerTotalCoins'"); };

    const bool kept = store.transaction([&] {
        store.setInt("marbleBought", 1);
        store.setInt("playerInt", 4);
        EXPECT_EQ(storedCoins(), 30) << "another connection sees a write before the commit";
        store.setFloat("playerTotalCoins", 0.0f);
    });

    EXPECT_TRUE(kept);
    EXPECT_EQ(storedCoins(), 0);
    EXPECT_EQ(queryInteger(other, "SELECT value FROM prefs WHERE key = 'marbleBought'"), 1);
    EXPECT_EQ(queryInteger(other, "SELECT value FROM prefs WHERE key = 'playerInt'"), 4);
    EXPECT_EQ(warnings(), 0);
}

// A transaction that fails must undo its writes in two places: the cached values, checked while
// the store is open, and the file, checked after reopening. A refusal by the database makes
// transaction() return false with one warning. An exception from the work passes on to the caller
// with no warning.
TEST_F(PreferenceStoreTest, FailureInATransactionLeavesNothingWritten) {
    struct Case {
        const char* name;
        // Sets up the failure; the work then writes three keys.
        std::function<void(Database& other)> prepare;
        bool throwsAfterFirstWrite;
        int warnings;
    };
    const Case cases[] = {
        {"the second write is refused",
         [](Database& other) {
             // The trigger refuses only "playerInt", the second key written, so the first write
             // succeeds and has to be rolled back.
             other.execute("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'playerInt' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
         },
         false, 1},
        {"another connection holds the write lock", [](Database& other) { other.execute("BEGIN IMMEDIATE"); }, false, 1},
        {"the work throws after the first write", [](Database&) {}, true, 0},
    };
    int folderNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder folder(temp.path() / std::to_string(++folderNumber));
        log.clear();
        {
            PreferenceStore store(folder, log);
            store.setFloat("playerTotalCoins", 30.0f);
            // Declared after the store, so it closes first; closing ends its open transaction and
            // lets go of the lock it took in the second case.
            Database other(store.file());
            c.prepare(other);
            const auto work = [&] {
                store.setInt("marbleBought", 1);
                if (c.throwsAfterFirstWrite) throw std::runtime_error("stop");
                store.setInt("playerInt", 4);
                store.setFloat("playerTotalCoins", 0.0f);
            };
            if (c.throwsAfterFirstWrite) {
                EXPECT_THROW(store.transaction(work), std::runtime_error);
            } else {
                EXPECT_FALSE(store.transaction(work));
            }
            EXPECT_FALSE(store.stored("marbleBought").has_value()) << "the session kept a write";
            EXPECT_FALSE(store.stored("playerInt").has_value());
            EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), 30.0f);
            EXPECT_EQ(warnings(), c.warnings);
        }
        const PreferenceStore reopened(folder, log);
        EXPECT_FALSE(reopened.stored("marbleBought").has_value()) << "the file kept a write";
        EXPECT_FALSE(reopened.stored("playerInt").has_value());
        EXPECT_EQ(reopened.getFloat("playerTotalCoins", 0.0f), 30.0f);
    }
}

TEST_F(PreferenceStoreTest, CheckpointMovesEverythingIntoTheMainFile) {
    PreferenceStore store = open();
    for (int i = 0; i < 20; ++i) {
        // Twenty writes go to eleven keys, so some are written twice: key 8 gets 8 and then 19,
        // and key 0 gets 0 and then 11. The copy below must hold the later values.
        store.setFloat("playerBestDistance" + std::to_string(i % 11), static_cast<float>(i));
    }
    const fs::path wal = file().string() + "-wal";
    // If the log were empty already, the checks after the checkpoint would prove nothing.
    ASSERT_GT(fs::file_size(wal), 0u);

    store.checkpoint();

    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(warnings(), 0);
    // The main file alone, without its log, must hold every write.
    const TempFolder copy;
    fs::copy_file(file(), copy.path() / "prefs.sqlite3");
    const PreferenceStore copied(DataFolder(copy.path()), log);
    EXPECT_EQ(copied.getFloat("playerBestDistance8", -1.0f), 19.0f);
    EXPECT_EQ(copied.getFloat("playerBestDistance0", -1.0f), 11.0f);
}

// A real store file with enough keys to span several pages.
std::string realStoreBytes(Log& log) {
    const TempFolder source;
    {
        // The block closes the store before the bytes are read. The last connection to close moves
        // the log into the main file, so that file is complete without its companions.
        PreferenceStore store(DataFolder(source.path()), log);
        for (int i = 0; i < 400; ++i) store.setFloat("playerBestDistance" + std::to_string(i), 1.5f * i);
    }
    return bytesOf(source.path() / "prefs.sqlite3");
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // SQLite writes its page numbers and counts with the highest byte first. The cast to unsigned
    // char keeps bytes from 0x80 up from being sign-extended. The bytes 00 00 13 88 give 5000.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// A store file whose rows all read well but whose free-page list is broken: only the check at
// open finds it, and later writes would spread the damage.
std::string brokenFreeListBytes(Log& log, const std::string& extraSql = "") {
    const TempFolder source;
    const fs::path file = source.path() / "prefs.sqlite3";
    {
        PreferenceStore store(DataFolder(source.path()), log);
        for (int i = 0; i < 400; ++i) store.setFloat("playerBestDistance" + std::to_string(i), 1.5f * i);
        // Deletes every key with a 1 or a 2 in it, which empties whole pages and puts them on the
        // free list. Callers have to remember that "playerBestDistance1" is not in the result.
        store.database().execute("DELETE FROM prefs WHERE key GLOB '*[12]*'");
        if (!extraSql.empty()) store.database().execute(extraSql);
    }
    std::string bytes = bytesOf(file);
    // The header holds the page size at offset 16 and the first free-list page at offset 32.
    const std::size_t pageSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) << 8 |
                                                          static_cast<unsigned char>(bytes[17]));
    const std::uint32_t trunk = bigEndianAt(bytes, 32);
    EXPECT_NE(trunk, 0u) << "no free pages to damage";
    // The trunk page's second word counts its leaves; claim far more than fit in the page.
    const std::size_t leafCount = (trunk - 1) * pageSize + 4;
    // The length is given because the literal starts with zero bytes. The count becomes 5000; at
    // four bytes a leaf that is 20000 bytes, far more than a page of 4096 holds.
    bytes.replace(leafCount, 4, std::string("\x00\x00\x13\x88", 4));
    return bytes;
}

TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreBegins) {
    const std::string real = realStoreBytes(log);
    // The file must have several pages, so that cutting off the last one leaves the table's first
    // page in place.
    ASSERT_GT(real.size(), 4u * 4096u);
    struct Case {
        const char* name;
        std::string main;
        std::string wal;  // empty: no log file beside it
        bool firstKeyKept;  // "playerBestDistance1", in the table's first page, is still readable
    };
    // The flag is true for the truncated file alone. The file with the broken free list has
    // readable rows, but its builder deleted "playerBestDistance1" along with the other keys that
    // hold a 1 or a 2.
    const Case cases[] = {
        {"garbage bytes", garbage(4096), "", false},
        {"garbage shorter than a header", garbage(40), "", false},
        {"truncated database", real.substr(0, real.size() - 4096), "", true},
        {"database with its header wiped", std::string(100, '\0') + real.substr(100), "", false},
        {"database with a broken free list", brokenFreeListBytes(log), "", false},
        {"garbage with a log beside it", garbage(8192), garbage(5000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        writeBytes(folder.path() / "prefs.sqlite3", c.main);
        if (!c.wal.empty()) writeBytes(folder.path() / "prefs.sqlite3-wal", c.wal);
        Log caseLog;
        caseLog.setEcho(false);
        // The name of the file moved aside ends in the time of the move. Taking the clock before
        // and after the opening gives the range that number must lie in.
        const std::time_t before = std::time(nullptr);

        // Held in an optional so that the store can be closed further down, before a second one
        // opens the same folder.
        std::optional<PreferenceStore> store(PreferenceStore(DataFolder(folder.path()), caseLog));

        const std::time_t after = std::time(nullptr);
        const std::vector<fs::path> aside = damagedFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u);
        const std::string name = aside[0].filename().string();
        const std::time_t stamp = std::stoll(name.substr(std::string("prefs.sqlite3.damaged-").size()));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of binary bytes.
        EXPECT_TRUE(bytesOf(aside[0]) == c.main) << "the damaged file was changed";
        if (!c.wal.empty()) {
            EXPECT_TRUE(bytesOf(aside[0].string() + "-wal") == c.wal) << "its log was not kept as it was";
        }
        ASSERT_EQ(caseLog.lines().size(), 1u);
        EXPECT_EQ(caseLog.lines()[0].level, Log::Level::Warning);
        EXPECT_NE(caseLog.lines()[0].text.find(aside[0].string()), std::string::npos)
            << caseLog.lines()[0].text;

        EXPECT_EQ(store->stored("playerBestDistance1").has_value(), c.firstKeyKept);
        store->setFloat("playerTotalCoins", 9.0f);
        store.reset();
        // The second opening meets the fresh file. It must read what was written to it, log
        // nothing more and move nothing aside.
        const PreferenceStore reopened(DataFolder(folder.path()), caseLog);
        EXPECT_EQ(reopened.getFloat("playerTotalCoins", 0.0f), 9.0f);
        EXPECT_EQ(caseLog.lines().size(), 1u);
        EXPECT_EQ(damagedFiles(folder.path()).size(), 1u);
    }
}

// Counts the lines of one level that contain the given text, so a test can check what a warning
// says as well as how many there are.
int countOf(const Log& log, Log::Level level, const std::string& part) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const Log::Line& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    }));
}

TEST_F(PreferenceStoreTest, AValueOfTheWrongTypeIsDroppedAndTheOtherKeysStay) {
    {
        PreferenceStore store = open();
        store.setFloat("playerTotalCoins", 26.0f);
        store.setInt("playerInt", 3);
        store.setFloat("currentLevel", 4.0f);
        // As a tool or a bad sector might leave it: text where a number belongs.
        store.database().execute("PRAGMA ignore_check_constraints = ON");
        store.database().execute("INSERT OR REPLACE INTO prefs VALUES ('currentLevel', 'four')");
    }

    {
        const PreferenceStore store = open();
        EXPECT_TRUE(damagedFiles(temp.path()).empty()) << "one bad value must not cost the whole file";
        EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), 26.0f);
        EXPECT_EQ(store.getInt("playerInt", 1), 3);
        EXPECT_EQ(store.getFloat("currentLevel", 1.0f), 1.0f);
        EXPECT_EQ(warnings(), 1);
        EXPECT_EQ(countOf(log, Log::Level::Warning, "\"currentLevel\""), 1);
    }
    // The first opening dropped the bad row from the file itself. If it had skipped the row in
    // memory only, this opening would warn again and the count would be 2.
    const PreferenceStore reopened = open();
    EXPECT_EQ(warnings(), 1) << "the dropped value is gone from the file";
    EXPECT_EQ(reopened.getFloat("playerTotalCoins", 0.0f), 26.0f);
}

// The check at open fails, so the file is moved aside, but its rows are copied into the new one
// first. Rows that hold a usable number are kept, the text row is counted as dropped, and a single
// warning reports both figures along with the name of the moved file.
TEST_F(PreferenceStoreTest, ADamagedFileGivesItsReadableValuesToTheFreshStore) {
    // A broken free list fails the check at open although every row reads well; one row holds text.
    writeBytes(file(), brokenFreeListBytes(log, "PRAGMA ignore_check_constraints = ON;"
                                                "INSERT INTO prefs VALUES ('playerName', 'ada')"));
    {
        // The file holds the keys without a 1 or a 2 in their number, value 1.5 x that number.
        log.clear();
        const PreferenceStore store = open();
        ASSERT_EQ(damagedFiles(temp.path()).size(), 1u);
        for (const int i : {0, 3, 9, 30, 399})
            EXPECT_EQ(store.getFloat("playerBestDistance" + std::to_string(i), -1.0f), 1.5f * i) << i;
        EXPECT_FALSE(store.stored("playerBestDistance1").has_value());
        EXPECT_FALSE(store.stored("playerName").has_value());
        ASSERT_EQ(warnings(), 1);
        EXPECT_NE(log.lines()[0].text.find(damagedFiles(temp.path())[0].string()), std::string::npos);
        // Counts the keys the builder did not delete, those with neither a 1 nor a 2: 8 below ten,
        // 7 * 8 = 56 with two digits and 8 * 8 = 64 with three, 128 in all.
        int kept = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string digits = std::to_string(i);
            kept += digits.find_first_of("12") == std::string::npos;
        }
        EXPECT_NE(log.lines()[0].text.find("kept " + std::to_string(kept) + " values, dropped 1 "), std::string::npos)
            << log.lines()[0].text;
    }
    const PreferenceStore reopened = open();
    EXPECT_EQ(reopened.getFloat("playerBestDistance399", -1.0f), 1.5f * 399) << "carried into the fresh file";
    EXPECT_EQ(warnings(), 1);
}

// The recovery also covers the tables that the services keep in the same database. The rows
// planted here number 1 + 2 + 1 + 2 + 1 = 7, the figure the warning must give; a row added to the
// list changes that figure as well.
TEST_F(PreferenceStoreTest, ADamagedFileGivesTheServicesTablesTheirReadableRows) {
    struct Table {
        const char* name;
        const char* rows;
        std::int64_t count;
    };
    const Table tables[] = {
        {"daily_reward", "(1, 3, 20000)", 1},
        {"rate_prompt", "('answered', 1), ('asked', 2)", 2},
        {"house_adverts", "('banner', 4)", 1},
        {"analytics_events", "(1, 10, 'start', ''), (2, 20, 'start', '')", 2},
        {"reminders", "(1, 'Get your reward!', 'Play today', 's', 'l', '', 100, 186500)", 1},
    };
    std::string sql;
    for (const Table& table : tables) sql += std::string("INSERT INTO ") + table.name + " VALUES " + table.rows + ";";
    writeBytes(file(), brokenFreeListBytes(log, sql));
    log.clear();
    {
        const PreferenceStore store = open();
        ASSERT_EQ(damagedFiles(temp.path()).size(), 1u);
        ASSERT_EQ(warnings(), 1);
        EXPECT_NE(log.lines()[0].text.find(", and 7 rows of the services' tables"), std::string::npos)
            << log.lines()[0].text;
    }
    // Opened after the store has closed, so the rows counted here are those in the fresh file.
    Database fresh(file());
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        EXPECT_EQ(queryInteger(fresh, std::string("SELECT count(*) FROM ") + table.name), table.count);
    }
    // The planted row was (1, 3, 20000), so this also shows that the values landed in their own
    // columns.
    EXPECT_EQ(queryText(fresh, "SELECT claims || ' ' || last_claim_day FROM daily_reward"), "3 20000");
    EXPECT_EQ(queryInteger(fresh, "SELECT value FROM rate_prompt WHERE name = 'answered'"), 1);
    EXPECT_EQ(queryText(fresh, "SELECT title FROM reminders"), "Get your reward!");
}

// Which keys sit on the missing last page depends on how SQLite laid out the table. The test
// therefore counts the keys that survived, checks that each has its right value, and compares the
// count with the one in the warning.
TEST_F(PreferenceStoreTest, ATruncatedFileKeepsWhatCanStillBeRead) {
    const std::string real = realStoreBytes(log);
    writeBytes(file(), real.substr(0, real.size() - 4096));
    log.clear();
    int kept = 0;
    {
        const PreferenceStore store = open();
        ASSERT_EQ(damagedFiles(temp.path()).size(), 1u);
        for (int i = 0; i < 400; ++i) {
            const std::string key = "playerBestDistance" + std::to_string(i);
            if (!store.stored(key)) continue;
            ++kept;
            EXPECT_EQ(store.getFloat(key, -1.0f), 1.5f * i) << key;
        }
        EXPECT_GT(kept, 0) << "all but the last page is there";
        EXPECT_LT(kept, 400);
        ASSERT_EQ(warnings(), 1);
        EXPECT_NE(log.lines()[0].text.find("kept " + std::to_string(kept) + " values"), std::string::npos)
            << log.lines()[0].text;
        EXPECT_NE(log.lines()[0].text.find("could not be read"), std::string::npos) << log.lines()[0].text;
    }
    const PreferenceStore reopened = open();
    int reread = 0;
    for (int i = 0; i < 400; ++i) reread += reopened.stored("playerBestDistance" + std::to_string(i)).has_value();
    // The same number after reopening shows that the kept values were written to the fresh file
    // and not just cached.
    EXPECT_EQ(reread, kept);
}

// The leaf pages of the preference table, in file order: b-tree leaves that hold keys.
std::vector<std::size_t> preferenceLeafPages(const std::string& bytes) {
    constexpr std::size_t pageSize = 4096;
    std::vector<std::size_t> pages;
    // Starts at index 1 because the first page begins with the file's header, where the other
    // pages have their type byte. The index counts from 0, so a page's bytes start at index *
    // 4096.
    for (std::size_t page = 1; (page + 1) * pageSize <= bytes.size(); ++page) {
        const std::string_view content(bytes.data() + page * pageSize, pageSize);
        const unsigned char type = static_cast<unsigned char>(content[0]);
        // These are the type bytes of an index leaf and a table leaf. Both are accepted, so the
        // search works whichever kind of b-tree holds the keys. The text search then leaves out
        // the leaves of other tables.
        const bool leaf = type == 0x0A || type == 0x0D;
        if (leaf && content.find("playerBestDistance") != std::string_view::npos) pages.push_back(page);
    }
    return pages;
}

TEST_F(PreferenceStoreTest, ADamagedPageInTheMiddleOfTheTableKeepsTheRowsOnBothSidesOfIt) {
    std::string bytes = realStoreBytes(log);
    const std::vector<std::size_t> leaves = preferenceLeafPages(bytes);
    ASSERT_GE(leaves.size(), 3u) << "a table of several pages";
    // Zeroes the middle leaf, for example index 2 of 5. Zero is not a valid page type, so the page
    // cannot be read, while its neighbours stay whole.
    bytes.replace(leaves[leaves.size() / 2] * 4096, 4096, std::string(4096, '\0'));
    writeBytes(file(), bytes);
    log.clear();
    const PreferenceStore store = open();
    ASSERT_EQ(damagedFiles(temp.path()).size(), 1u);
    // Key order: "playerBestDistance0" comes first, "playerBestDistance99" last.
    EXPECT_EQ(store.getFloat("playerBestDistance0", -1.0f), 0.0f) << "the rows before the damaged page";
    // This key lies beyond the damage in key order, so it is found only if the recovery goes on
    // past the bad page. One that stopped there would lose about half the table, which the limit
    // of 200 below also catches.
    EXPECT_EQ(store.getFloat("playerBestDistance99", -1.0f), 1.5f * 99) << "the rows after the damaged page";
    int kept = 0;
    for (int i = 0; i < 400; ++i) kept += store.stored("playerBestDistance" + std::to_string(i)).has_value();
    EXPECT_LT(kept, 400) << "the damaged page's rows are gone";
    EXPECT_GT(kept, 200) << "the rows of one page, not half the table";
}

TEST_F(PreferenceStoreTest, AStoreThatRefusesWritesWarnsOnceAndSavesWhatItMissedOnRecovery) {
    PreferenceStore store = open();
    store.setFloat("playerTotalCoins", 1.0f);
    // Root writes through any file mode, so the connection itself is made to refuse writes, as
    // SQLite refuses them on a read-only file: SQLITE_READONLY for every write.
    store.database().execute("PRAGMA query_only = ON");

    // Four refused writes of one key and one of another make five, but just the first of them is
    // reported.
    for (int i = 2; i <= 5; ++i) store.setFloat("playerTotalCoins", static_cast<float>(i));
    store.setInt("playerInt", 4);

    EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), 5.0f) << "the game goes on with the cached values";
    EXPECT_EQ(store.getInt("playerInt", 1), 4);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(countOf(log, Log::Level::Warning, "cannot save preferences to " + file().string()), 1);

    store.database().execute("PRAGMA query_only = OFF");
    // Writing another key is enough to show the store that saving works again. It then also writes
    // the values it had missed, the 5.0 and the 4, and notes the recovery as information and not
    // as a warning.
    store.setFloat("currentLevel", 3.0f);

    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(countOf(log, Log::Level::Info, "saved to " + file().string() + " again"), 1);
    // Opened while the first store is still open, so its values come from the file and not from
    // that store's cache. The lock on the folder turns away other processes, not a second store in
    // this one.
    const PreferenceStore other(DataFolder(temp.path()), log);
    EXPECT_EQ(other.getFloat("currentLevel", 0.0f), 3.0f);
    EXPECT_EQ(other.getFloat("playerTotalCoins", 0.0f), 5.0f) << "missed writes are saved on recovery";
    EXPECT_EQ(other.getInt("playerInt", 1), 4);
}

// Both openings can fall within the same second, so a name made from the time alone could be taken
// already. Both damaged files must survive, and their sizes, 2000 and 3000 bytes, tell them apart.
TEST_F(PreferenceStoreTest, SecondDamagedFileDoesNotReplaceTheFirst) {
    writeBytes(file(), garbage(3000));
    open();
    writeBytes(file(), garbage(2000));
    open();

    const std::vector<fs::path> aside = damagedFiles(temp.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::size_t> sizes = {fs::file_size(aside[0]), fs::file_size(aside[1])};
    // The order in which a directory is listed is not fixed, so the sizes are sorted before they
    // are compared.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2000, 3000}));
    EXPECT_EQ(warnings(), 2);
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherConnectionIsNotTakenForDamaged) {
    // The store is a temporary that closes at the end of the statement, so the connection below
    // can take the whole file for itself.
    open().setFloat("coins", 5.0f);
    {
        Database other(file());
        // The exclusive locking mode keeps other connections from reading too. A plain write
        // transaction would not do that on a file with a write-ahead log, and the store could
        // still open.
        other.execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");

        try {
            open();
            ADD_FAILURE() << "opened";
        } catch (const StoreError& error) {
            EXPECT_NE(std::string(error.what()).find("database is locked: another program has the file locked (another "
                                                     "Skyhop on this data folder, or a tool that has the file open); "
                                                     "close it, or wait until it is done, and start again"),
                      std::string::npos)
                << error.what();
        }
    }
    // A locked file is as unreadable at that moment as a damaged one, but moving it aside would
    // take away good progress. The 5.0 is still there once the lock is gone.
    EXPECT_TRUE(damagedFiles(temp.path()).empty());
    EXPECT_EQ(open().getFloat("coins", 0.0f), 5.0f);
    EXPECT_EQ(warnings(), 0);
}

// A file without a version number may be empty, may belong partly to something else or may already
// hold preferences. In each case the store brings it to the latest version in place: the foreign
// table keeps its row, and the 6 in the untyped prefs table is still read.
TEST_F(PreferenceStoreTest, FileWithoutSchemaVersionIsMigrated) {
    struct Case {
        const char* name;
        const char* setup;  // SQL run on the file first; nullptr leaves it empty
        int ball;           // what "playerInt" reads with default 1
        bool keepsNotes;
    };
    const Case cases[] = {
        {"empty file", nullptr, 1, false},
        {"database with another table", "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('kept')",
         1, true},
        {"database with a prefs table already",
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('playerInt', 6)", 6,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const fs::path path = folder.path() / "prefs.sqlite3";
        // SQLite takes a file of zero bytes for an empty database, so this is not a damaged file.
        writeBytes(path, "");
        // The connection is a temporary, closed again before the store opens the file.
        if (c.setup) Database(path).execute(c.setup);

        {
            PreferenceStore store(DataFolder(folder.path()), log);
            EXPECT_TRUE(store.writable());
            EXPECT_EQ(store.getInt("playerInt", 1), c.ball);
            store.setFloat("playerTotalCoins", 3.0f);
        }

        Database database(path);
        EXPECT_EQ(Schema::versionOf(database), Schema::latestVersion());
        EXPECT_EQ(queryInteger(database, "SELECT count(*) FROM prefs WHERE key = 'playerTotalCoins'"), 1);
        if (c.keepsNotes) {
            EXPECT_EQ(queryText(database, "SELECT text FROM notes"), "kept");
        }
        EXPECT_EQ(warnings(), 0);
    }
}

// The table is made by hand, without the check that would refuse such rows. 1e300 is above the
// largest float, about 3.4e38, and 1099511627776 is 2 to the power of 40, too large for an int.
// Each of the four unusable values costs one warning, and the two good ones are read as usual.
TEST_F(PreferenceStoreTest, ValuesThatAreNeitherFloatNorIntReadAsMissing) {
    Database(file()).execute(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
        "INSERT INTO prefs VALUES ('text', 'twelve'), ('huge real', 1e300), ('huge integer', 1099511627776),"
        " ('blob', x'00ff'), ('real', 2.5), ('integer', 7)");

    const PreferenceStore store = open();

    for (const char* key : {"text", "huge real", "huge integer", "blob"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store.stored(key).has_value());
    }
    EXPECT_EQ(store.stored("real"), PreferenceStore::Value(2.5f));
    EXPECT_EQ(store.stored("integer"), PreferenceStore::Value(7));
    EXPECT_EQ(warnings(), 4);
}

TEST_F(PreferenceStoreTest, FileFromANewerVersionIsReadAndLeftAlone) {
    struct Case {
        const char* name;
        const char* change;  // what the newer version did to the file
        bool valuesReadable;
    };
    const Case cases[] = {
        {"added a table", "CREATE TABLE future (x)", true},
        {"renamed the prefs table", "ALTER TABLE prefs RENAME TO settings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder folder;
        const fs::path path = folder.path() / "prefs.sqlite3";
        {
            PreferenceStore store(DataFolder(folder.path()), log);
            store.setFloat("playerTotalCoins", 40.0f);
        }
        {
            Database database(path);
            database.execute(c.change);
            // One above the latest version this build knows is enough to count as newer, and it
            // stays so when the schema grows.
            database.execute("PRAGMA user_version = " + std::to_string(Schema::latestVersion() + 1));
        }
        // Taken after the connection has closed, so the change and the new version number are
        // already in the main file.
        const std::string before = bytesOf(path);
        log.clear();

        {
            PreferenceStore store(DataFolder(folder.path()), log);
            EXPECT_FALSE(store.writable());
            // With the prefs table renamed there is nothing to read, so the getter gives its
            // default of 0.0.
            EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), c.valuesReadable ? 40.0f : 0.0f);
            // The new value lives in the session only: it reads back as 41, while neither this
            // call nor the checkpoint may change a byte of the file.
            store.setFloat("playerTotalCoins", 41.0f);
            EXPECT_EQ(store.getFloat("playerTotalCoins", 0.0f), 41.0f);
            store.checkpoint();
        }

        EXPECT_TRUE(bytesOf(path) == before) << "the newer file was changed";
        EXPECT_GE(warnings(), 1);
        EXPECT_TRUE(damagedFiles(folder.path()).empty());
    }
}

TEST_F(PreferenceStoreTest, OpeningCreatesTheFileInAMissingFolder) {
    // Two levels of folders are missing, so both have to be created before SQLite can make the
    // file.
    const fs::path folder = temp.path() / "nested" / "skyhop";
    const PreferenceStore store(DataFolder(folder), log);
    EXPECT_EQ(store.file(), folder / "prefs.sqlite3");
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.sqlite3"));
}

// The tests run as root, whom permission bits do not stop, so the folder refuses the store's
// files in ways that stop root too: the folder's path runs through a regular file, or the place
// of the file's write-ahead log or of its index is taken by a folder.
TEST_F(PreferenceStoreTest, AFolderThatCannotBeMadeGivesAStoreInMemoryWithOneWarning) {
    const fs::path file = temp.path() / "file";
    writeBytes(file, "not a folder");
    const fs::path folder = file / "skyhop";

    // openIn() gives a working store in memory where the folder cannot be made, so the game can go
    // on without saving.
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::openIn(folder, log);

    EXPECT_EQ(store->getFloat("playerTotalCoins", 7.0f), 7.0f);
    store->setFloat("playerTotalCoins", 12.0f);
    store->setInt("playerInt", 3);
    // In memory a transaction still reports success, so a purchase made of several writes goes
    // through as usual.
    EXPECT_TRUE(store->transaction([&] { store->setFloat("playerRedHearts", 2.0f); }));
    store->checkpoint();
    EXPECT_EQ(store->getFloat("playerTotalCoins", 0.0f), 12.0f);
    EXPECT_EQ(store->getInt("playerInt", 1), 3);
    EXPECT_EQ(store->getFloat("playerRedHearts", 0.0f), 2.0f);
    // The services' stand-ins keep their tables in the same database.
    store->database().execute("INSERT INTO rate_prompt (name, value) VALUES ('launches', 1)");
    // The single warning comes from the opening; the writes, the transaction and the checkpoint
    // that follow add none.
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(countOf(log, Log::Level::Warning, "data folder " + folder.string() + " cannot be written"), 1);
    EXPECT_EQ(bytesOf(file), "not a folder");
}

TEST_F(PreferenceStoreTest, AFolderThatTakesNoWriteAheadLogPlaysOnFromTheSavedProgress) {
    struct Case {
        const char* taken;   // the companion file whose place a folder takes
        const char* folder;  // the data folder's name: SQLite reads the file through a URI
    };
    // In a URI a question mark starts the query, a hash sign starts the fragment and %20 stands
    // for a space. A folder with this name is found only if the store escapes its path.
    for (const Case& c : {Case{"prefs.sqlite3-wal", "skyhop"}, Case{"prefs.sqlite3-shm", "odd ?#%20 name"}}) {
        SCOPED_TRACE(c.taken);
        const TempFolder scratch;
        const fs::path folder = scratch.path() / c.folder;
        {
            PreferenceStore saved(DataFolder(folder), log);
            saved.setFloat("playerTotalCoins", 40.0f);
            saved.setInt("playerInt", 5);
            // Moves the values into the main file, because the log's place is about to be taken by
            // a folder.
            saved.checkpoint();
        }
        std::error_code ignored;
        // The companion file may be gone already after the store closed, so an error here does not
        // matter. The assertion below makes sure that the folder really took its place.
        fs::remove(folder / c.taken, ignored);
        ASSERT_TRUE(fs::create_directory(folder / c.taken));
        const std::string before = bytesOf(folder / "prefs.sqlite3");
        log.clear();

        {
            const std::unique_ptr<PreferenceStore> store = PreferenceStore::openIn(folder, log);
            EXPECT_EQ(store->getFloat("playerTotalCoins", 0.0f), 40.0f) << "the saved progress is read";
            EXPECT_EQ(store->getInt("playerInt", 1), 5);
            store->setFloat("playerTotalCoins", 41.0f);
            store->setFloat("currentLevel", 2.0f);
            EXPECT_EQ(store->getFloat("playerTotalCoins", 0.0f), 41.0f) << "the game goes on with the cached values";
            store->checkpoint();
        }

        EXPECT_EQ(warnings(), 1);
        EXPECT_EQ(countOf(log, Log::Level::Warning, "data folder " + folder.string() + " cannot be written"), 1);
        // The 41 was held for the session only, so the saved file must still match byte for byte.
        EXPECT_TRUE(bytesOf(folder / "prefs.sqlite3") == before) << "the file was changed";
    }
}

}  // namespace
}  // namespace skyhop
