// Fuzzes the store opener with a real prefs.sqlite3 (and, when the input asks, the write-ahead log
// beside it) whose bytes the input flips. Whatever the damage, the store opens: it reads the file,
// salvages it or moves it aside, never throws or crashes, and afterwards a write lands and a
// reopened store finds it in a file that passes quick_check.
#include "FuzzChecks.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using skyhop::fuzz::fault;

struct Original {
    std::vector<char> file;
    std::vector<char> log;  // the -wal file of a store still open, empty for a closed one
};

fs::path scratch;
Original closedStore;
Original openStore;

std::vector<char> contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void clearScratch() {
    for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path());
}

// Progress as a player would have it: a balance, records of a few levels, bought balls.
void play(skyhop::PreferenceStore& store, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        store.setFloat("playerTotalCoins", static_cast<float>(100 + round));
        store.setFloat("playerBestDistance" + std::to_string(round % 11), static_cast<float>(20 + round));
        store.setFloat("playerTotalCoins" + std::to_string(round % 11), static_cast<float>(round));
        store.setInt("playerInt", 1 + round % 7);
    }
    store.setInt("cageBallBought", 1);
    store.setInt("marbleBought", 1);
}

void makeOriginals() {
    skyhop::Log log;
    log.setEcho(false);
    const skyhop::DataFolder folder(scratch);
    {
        skyhop::PreferenceStore store(folder, log);
        play(store, 40);
        store.checkpoint();
    }
    closedStore.file = contentsOf(scratch / skyhop::PreferenceStore::fileName);
    {
        skyhop::PreferenceStore store(folder, log);
        store.checkpoint();
        play(store, 25);
        openStore.file = contentsOf(scratch / skyhop::PreferenceStore::fileName);
        openStore.log = contentsOf(scratch / "prefs.sqlite3-wal");
    }
    clearScratch();
}

// The first byte picks the original; every further four flip one byte: three give its place in
// the file and the log taken as one run of bytes, the fourth the bits to flip.
Original damaged(const std::uint8_t* data, std::size_t size) {
    Original copy = (size > 0 && (data[0] & 1)) ? openStore : closedStore;
    const std::size_t total = copy.file.size() + copy.log.size();
    for (std::size_t i = 1; i + 4 <= size; i += 4) {
        const std::size_t at = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % total;
        const char flip = static_cast<char>(data[i + 3] ? data[i + 3] : 0xff);
        if (at < copy.file.size())
            copy.file[at] ^= flip;
        else
            copy.log[at - copy.file.size()] ^= flip;
    }
    return copy;
}

void checkQuick(const fs::path& file) {
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) fault("cannot reopen");
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &check, nullptr);
    const bool ok = sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(connection);
    if (!ok) fault("the store left a file that fails quick_check");
}

// The store's warnings, for a fault's message.
std::string told(const skyhop::Log& log) {
    std::string text;
    for (const skyhop::Log::Line& line : log.lines()) text += "\n  " + line.text;
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/skyhop-fuzz-store-XXXXXX";
    if (!mkdtemp(name)) fault("no scratch folder");
    scratch = name;
    makeOriginals();
    std::atexit([] { fs::remove_all(scratch); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clearScratch();
    const Original input = damaged(data, size);
    writeFile(scratch / skyhop::PreferenceStore::fileName, input.file);
    if (!input.log.empty()) writeFile(scratch / "prefs.sqlite3-wal", input.log);

    skyhop::Log log;
    log.setEcho(false);
    const skyhop::DataFolder folder(scratch);
    bool writable = true;
    try {
        skyhop::PreferenceStore store(folder, log);
        writable = store.writable();
        store.setFloat("playerTotalCoins", 4321.0f);
        store.setInt("bowlingBallBought", 1);
    } catch (const skyhop::StoreError& error) {
        fault("the store did not open (SQLite code " + std::to_string(error.sqliteCode()) + "): " + error.what() +
              told(log));
    }
    // A flip in the schema version can make the file look like a newer build's: it stays unwritten.
    if (!writable) return 0;
    try {
        skyhop::PreferenceStore reopened(folder, log);
        if (reopened.getFloat("playerTotalCoins", 0.0f) != 4321.0f || reopened.getInt("bowlingBallBought", 0) != 1)
            fault("a write after opening was lost" + told(log));
    } catch (const std::exception& error) {
        fault(std::string("the store did not reopen: ") + error.what() + told(log));
    }
    checkQuick(scratch / skyhop::PreferenceStore::fileName);
    return 0;
}
