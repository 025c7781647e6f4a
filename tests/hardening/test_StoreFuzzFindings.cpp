// Store files the fuzzer found the opener mishandling, damaged here in the same way on a file of
// today's layout. Each must be taken as damaged: moved aside, its values salvaged into a fresh
// store, and the next write must land and be there on the next launch.
#include "../unit/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace skyhop {
namespace {

// Replaces the first occurrence of a text in the file with another of the same length.
void patchText(const std::filesystem::path& file, const std::string& from, const std::string& to) {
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

struct Finding {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    // Whether SQLite can still read the rows; a file it cannot read at all is only moved aside.
    bool salvaged = true;
};

const Finding findings[] = {
    // quick_check passes a row out of key order; a write of "playerTotalCoins" then found no row
    // to replace, added a second one, and the next launch read the old balance back.
    {"a bit flipped in a key leaves its row out of key order",
     [](const std::filesystem::path& file) { patchText(file, "playerTotalCoins3", "playerTo[alCoins3"); }},
    // The step creating the first service table failed ("table house_adverts already exists"):
    // the store did not open and the game could not start.
    {"the schema version (header bytes 60-63) below the tables the file has",
     [](const std::filesystem::path& file) { patchByte(file, 63, 1); }},
    // SQLite read the file and refused every write: all later progress was lost, launch after launch.
    {"the write version (header byte 18) above 2",
     [](const std::filesystem::path& file) { patchByte(file, 18, 0x3e); }},
    // Every float was refused by the CHECK; the store warned once and lost all progress after it.
    {"the table's stored definition changed ('real' to 'roal')",
     [](const std::filesystem::path& file) { patchText(file, "'real'", "'roal'"); }},
    // "unknown function: typeof()" on every write: the store did not open and the game could not start.
    {"a function in the table's stored definition misspelt",
     [](const std::filesystem::path& file) { patchText(file, "typeof(", "typ\xe5of("); }},
    // The column's type became NUMERIC: every whole float was kept as an int, which reads as the
    // default, so the balance and the records read 0 on the next launch.
    {"the value column's type in the stored definition changed",
     [](const std::filesystem::path& file) { patchText(file, "value NOT NULL CHECK", "value pOT NULL CHECK"); }},
    // "unsupported file format": the store did not open and the game could not start.
    {"the schema format (header bytes 44-47) unknown",
     [](const std::filesystem::path& file) { patchByte(file, 47, static_cast<char>(0xfb)); }, false},
};

void PrintTo(const Finding& finding, std::ostream* out) { *out << finding.what; }

class StoreFuzzFindings : public testing::TestWithParam<Finding> {};

TEST_P(StoreFuzzFindings, DamagedFileIsMovedAsideWithItsValuesAndTheNextWriteLands) {
    const Finding& finding = GetParam();
    SCOPED_TRACE(finding.what);
    TempFolder folder;
    Log log;
    log.setEcho(false);
    {
        PreferenceStore store(DataFolder(folder.path()), log);
        for (int index = 0; index <= 10; ++index)
            store.setFloat("playerTotalCoins" + std::to_string(index), static_cast<float>(index));
        store.setFloat("playerTotalCoins", 139.0f);
        store.setInt("biomeBallBought", 1);
    }
    finding.damage(folder.path() / "prefs.sqlite3");

    {
        std::optional<PreferenceStore> store;
        ASSERT_NO_THROW(store.emplace(DataFolder(folder.path()), log));
        EXPECT_TRUE(warned(log, "preference store damaged")) << "the file was taken as sound";
        if (finding.salvaged) {
            EXPECT_EQ(store->getFloat("playerTotalCoins", -1.0f), 139.0f);
            EXPECT_EQ(store->getInt("biomeBallBought", 0), 1);
        }
        store->setFloat("playerTotalCoins", 140.0f);
    }
    EXPECT_FALSE(warned(log, "cannot save preferences"));
    const PreferenceStore reopened(DataFolder(folder.path()), log);
    EXPECT_EQ(reopened.getFloat("playerTotalCoins", -1.0f), 140.0f);
}

INSTANTIATE_TEST_SUITE_P(Headers, StoreFuzzFindings, testing::ValuesIn(findings));

}  // namespace
}  // namespace skyhop
