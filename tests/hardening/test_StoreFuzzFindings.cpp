// Store files the fuzzer found the opener mishandling, rebuilt byte for byte so they stay what they
// were found as whatever else the file holds.
#include "../unit/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace skyhop {
namespace {

// Replaces the first occurrence of a text in the file with another of the same length.
void patchFile(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
    bytes.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void patchByte(const std::filesystem::path& file, std::streamoff at, char value) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(at);
    io.put(value);
    ASSERT_TRUE(io.good()) << file;
}

bool warned(const Log& log, const std::string& part) {
    for (const Log::Line& line : log.lines())
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

// One flipped bit in a key ("playerTotalCoins3" to "playerTo[alCoins3") leaves its row out of key
// order. quick_check passes such a file; a write of "playerTotalCoins" then found no row to
// replace, added a second one, and the next launch read the old balance back.
TEST(StoreFuzzFindings, KeyOutOfOrderIsDamageAndTheNextWriteLands) {
    TempFolder folder;
    Log log;
    log.setEcho(false);
    {
        PreferenceStore store(DataFolder(folder.path()), log);
        for (int index = 0; index <= 10; ++index)
            store.setFloat("playerTotalCoins" + std::to_string(index), static_cast<float>(index));
        store.setFloat("playerTotalCoins", 139.0f);
        store.setFloat("playerBestDistance2", 55.0f);
        store.checkpoint();
    }
    patchFile(folder.path() / "prefs.sqlite3", "playerTotalCoins3", "playerTo[alCoins3");

    {
        PreferenceStore store(DataFolder(folder.path()), log);
        EXPECT_TRUE(warned(log, "preference store damaged")) << "the file was taken as sound";
        EXPECT_EQ(store.getFloat("playerTotalCoins", -1.0f), 139.0f);
        EXPECT_EQ(store.getFloat("playerBestDistance2", -1.0f), 55.0f);
        store.setFloat("playerTotalCoins", 4321.0f);
    }
    const PreferenceStore reopened(DataFolder(folder.path()), log);
    EXPECT_EQ(reopened.getFloat("playerTotalCoins", -1.0f), 4321.0f);
}

// A flipped bit in the header's schema version made it lower than the tables the file has: the
// step that creates the first service table failed ("table house_adverts already exists"), the
// store did not open and the game could not start.
TEST(StoreFuzzFindings, SchemaVersionBelowItsTablesIsDamageAndTheValuesAreKept) {
    TempFolder folder;
    Log log;
    log.setEcho(false);
    {
        PreferenceStore store(DataFolder(folder.path()), log);
        store.setFloat("playerTotalCoins", 139.0f);
        store.setInt("discoBallBought", 1);
    }
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "prefs.sqlite3").c_str(), &connection), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(connection, "PRAGMA user_version = 1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(connection);

    {
        std::optional<PreferenceStore> store;
        ASSERT_NO_THROW(store.emplace(DataFolder(folder.path()), log));
        EXPECT_TRUE(warned(log, "preference store damaged")) << "the file was taken as sound";
        EXPECT_EQ(store->getFloat("playerTotalCoins", -1.0f), 139.0f);
        EXPECT_EQ(store->getInt("discoBallBought", 0), 1);
        store->setFloat("playerTotalCoins", 140.0f);
    }
    const PreferenceStore reopened(DataFolder(folder.path()), log);
    EXPECT_EQ(reopened.getFloat("playerTotalCoins", -1.0f), 140.0f);
}

// A flipped byte in the header's write version (byte 18, 2 for a file with a write-ahead log):
// SQLite read the file and refused every write to it, so all progress after it was lost, launch
// after launch, behind a warning that the file was read-only.
TEST(StoreFuzzFindings, UnknownWriteVersionIsDamageAndTheNextWriteLands) {
    TempFolder folder;
    Log log;
    log.setEcho(false);
    {
        PreferenceStore store(DataFolder(folder.path()), log);
        store.setFloat("playerTotalCoins", 139.0f);
        store.setInt("biomeBallBought", 1);
    }
    patchByte(folder.path() / "prefs.sqlite3", 18, 0x3e);

    {
        PreferenceStore store(DataFolder(folder.path()), log);
        EXPECT_TRUE(warned(log, "preference store damaged")) << "the file was taken as sound";
        EXPECT_EQ(store.getFloat("playerTotalCoins", -1.0f), 139.0f);
        EXPECT_EQ(store.getInt("biomeBallBought", 0), 1);
        store.setFloat("playerTotalCoins", 140.0f);
    }
    EXPECT_FALSE(warned(log, "cannot save preferences"));
    const PreferenceStore reopened(DataFolder(folder.path()), log);
    EXPECT_EQ(reopened.getFloat("playerTotalCoins", -1.0f), 140.0f);
}

}  // namespace
}  // namespace skyhop
