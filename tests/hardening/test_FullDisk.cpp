// The disk fills up in the middle of play (every write SQLite makes is refused with SQLITE_FULL, by
// a file system put in front of the real one) and frees up again later.
#include "../unit/TempFolder.h"
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "FullDisk.h"
#include "StoreSnapshot.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

constexpr int level = 2;  // "Level 1": gems on the way and a finish the bot reaches
constexpr int homeScene = 0;

std::string linesOf(const Log& log) {
    std::string text;
    for (const Log::Line& line : log.lines()) text += "\n  " + line.text;
    return text;
}

int warningsAbout(const Log& log, const std::string& part) {
    int count = 0;
    for (const Log::Line& line : log.lines())
        count += line.level == Log::Level::Warning && line.text.find(part) != std::string::npos;
    return count;
}

// Plays one run with room, three on a full disk and one after space returns, comparing at each
// stage the values in memory with those in the file.
TEST(FullDisk, PlayGoesOnWithOneWarningAndTheNextWriteSavesTheWholeBalance) {
    // Made first so that it is the default before the game opens its store, and destroyed last,
    // after the store has closed.
    FullDisk disk;
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "prefs.sqlite3";
    float balance = 0.0f;
    {
        HeadlessGame game(folder.path());
        Log& log = game.engine().log();
        log.setEcho(false);
        PreferenceStore& prefs = game.engine().prefs();
        // These values come back in the checks during the spell and after the relaunch, so losing
        // older progress shows up as well as losing new gems.
        prefs.setInt("cageBallBought", 1);
        prefs.setFloat("playerTotalCoins", 50.0f);
        prefs.setFloat("playerBestDistance7", 33.0f);
        ASSERT_NE(playBotRun(game, {level, {}}).outcome, BotRun::Outcome::TimedOut);
        const StoreSnapshot saved = StoreSnapshot::read(file);
        const float savedBalance = prefs.getFloat("playerTotalCoins", -1.0f);
        // The first run has to be in the file already, or the later comparison with this snapshot
        // would prove little.
        ASSERT_EQ(saved["playerTotalCoins"], savedBalance);

        // Cleared so that the warning counts below cover only the spell on the full disk.
        log.clear();
        disk.fill();
        for (int run = 1; run <= 3; ++run) {
            // Between runs the player goes home and back, where the services write their own tables.
            game.load({homeScene, {}});
            for (int frame = 0; frame < 60; ++frame) game.runFrame();
            EXPECT_NE(playBotRun(game, {level, {}}).outcome, BotRun::Outcome::TimedOut)
                << "run " << run << " on the full disk";
        }
        // The ball shop browsed during the spell: a value that play itself never writes again.
        prefs.setInt("playerSelect", 5);
        EXPECT_GT(disk.refusedWrites(), 0) << "the runs wrote nothing, so the full disk was never met";
        // One warning for the whole spell, the services' own tables in the file included.
        EXPECT_EQ(warningsAbout(log, "cannot save preferences"), 1) << linesOf(log);
        EXPECT_EQ(warningsAbout(log, ""), 1) << linesOf(log);
        balance = prefs.getFloat("playerTotalCoins", -1.0f);
        EXPECT_GT(balance, savedBalance) << "the gems of the runs on the full disk count in this session";
        EXPECT_EQ(prefs.getInt("cageBallBought", 0), 1);
        EXPECT_EQ(prefs.getFloat("playerBestDistance7", 0.0f), 33.0f);
        // The snapshot opens the file through the full disk too, which works because reads are not
        // refused.
        const StoreSnapshot duringFull = StoreSnapshot::read(file);
        EXPECT_EQ(duringFull.integrity, "ok");
        EXPECT_EQ(duringFull.values, saved.values) << "what the file held before the disk filled up is kept as it was";

        disk.freeSpace();
        ASSERT_NE(playBotRun(game, {level, {}}).outcome, BotRun::Outcome::TimedOut);
        EXPECT_EQ(log.count("preferences are saved to " + file.string() + " again"), 1);
        // Taken again after the last run, since the relaunched store is compared with this final
        // balance.
        balance = prefs.getFloat("playerTotalCoins", -1.0f);
        const StoreSnapshot afterwards = StoreSnapshot::read(file);
        EXPECT_EQ(afterwards["playerTotalCoins"], balance);
        EXPECT_EQ(afterwards["playerSelect"], 5.0) << "a value written only while the disk was full";
        for (const std::string& key : bookedKeys()) {
            // The stored value is an optional variant; its number is widened to double to compare
            // with the file, and an absent key counts as 0, matching what the snapshot returns for
            // one.
            const auto held = prefs.stored(key);
            const double value = held ? std::visit([](auto number) { return static_cast<double>(number); }, *held) : 0.0;
            EXPECT_EQ(afterwards[key], value) << key;
        }
    }
    Log log;
    log.setEcho(false);
    // A fresh store on the same folder, opened after the game is gone, can only get these values
    // from what was saved.
    const PreferenceStore relaunched(DataFolder(folder.path()), log);
    EXPECT_EQ(relaunched.getFloat("playerTotalCoins", -1.0f), balance);
    EXPECT_EQ(relaunched.getInt("cageBallBought", 0), 1);
    EXPECT_EQ(relaunched.getInt("playerSelect", 0), 5);
    EXPECT_EQ(relaunched.getFloat("playerBestDistance7", 0.0f), 33.0f);
}

TEST(FullDisk, ADiskWithLittleRoomIsNotFilledUpByTheLog) {
    FullDisk disk;
    // The limit of 98304 bytes holds for each file on its own, and the disk itself is never filled
    // here, so a refused write can only come from a file growing past it.
    disk.limitFilesTo(96 * 1024);
    TempFolder folder;
    float balance = 0.0f;
    {
        HeadlessGame game(folder.path());
        game.engine().log().setEcho(false);
        for (int run = 1; run <= 12; ++run) {
            game.load({homeScene, {}});
            game.runFrame();
            ASSERT_NE(playBotRun(game, {level, {}}).outcome, BotRun::Outcome::TimedOut) << "run " << run;
        }
        EXPECT_EQ(disk.refusedWrites(), 0) << linesOf(game.engine().log());
        EXPECT_TRUE(game.engine().prefs().savesChanges());
        balance = game.engine().prefs().getFloat("playerTotalCoins", -1.0f);
        // Without any gems earned, the comparison after reopening would say little about what the
        // runs saved.
        EXPECT_GT(balance, 0.0f);
    }
    Log log;
    log.setEcho(false);
    EXPECT_EQ(PreferenceStore(DataFolder(folder.path()), log).getFloat("playerTotalCoins", -1.0f), balance);
}

}  // namespace
}  // namespace skyhop
