// The bot plays while it is killed with SIGKILL at random moments, as a phone's system kills a game
// in the background. After every kill the file must pass quick_check, and no booked value may be
// lower than it was after the kill before: a commit is whole or absent, never half there. A first
// start, which makes the store, is killed at each of its steps on the files in turn.
#include "../unit/TempFolder.h"
#include "StoreSnapshot.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

namespace skyhop {
namespace {

constexpr int kills = 30;

// Starts `skyhop autoplay` on the folder with far more runs than it can finish before the kill.
pid_t startBot(const std::filesystem::path& folder, int level, int seed) {
    const std::string levelText = std::to_string(level);
    const std::string seedText = std::to_string(seed);
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(SKYHOP_BINARY, SKYHOP_BINARY, "autoplay", "--level", levelText.c_str(), "--runs", "1000", "--seed",
              seedText.c_str(), "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Starts the game on a folder without a store under strace, which kills it with SIGKILL on entering
// the nth call of the system call named; true when the kill came before the start was over.
bool firstStartKilledAt(const std::filesystem::path& folder, const std::string& call, int nth) {
    const std::string trace = "trace=" + call;
    const std::string inject = "inject=" + call + ":signal=KILL:when=" + std::to_string(nth);
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("strace", "strace", "-f", "-o", "/dev/null", "-e", trace.c_str(), "-e", inject.c_str(), SKYHOP_BINARY,
               "autoplay", "--level", "2", "--runs", "0", "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Progress a player had before the bot: two bought balls, a balance, one record.
void seedProgress(const std::filesystem::path& folder) {
    Log log;
    log.setEcho(false);
    PreferenceStore store(DataFolder(folder), log);
    store.setInt("cageBallBought", 1);
    store.setInt("marbleBought", 1);
    store.setFloat("playerTotalCoins", 40.0f);
    store.setFloat("playerBestDistance4", 12.0f);
}

TEST(KillAutoplay, BookedProgressSurvivesEveryKillWhole) {
    TempFolder folder;
    seedProgress(folder.path());
    const std::filesystem::path file = folder.path() / "prefs.sqlite3";
    StoreSnapshot before = StoreSnapshot::read(file);

    const unsigned seed = std::random_device{}();
    std::cout << "kill moments drawn with seed " << seed << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> millisecondsToKill(20, 1500);
    int killsAfterBooking = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        const int level = 1 + kill % 11;
        const int delay = millisecondsToKill(random);
        const pid_t bot = startBot(folder.path(), level, kill);
        ASSERT_GT(bot, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(bot, SIGKILL);
        int status = 0;
        waitpid(bot, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the bot ended before it was killed, status "
                                         << status;

        const StoreSnapshot after = StoreSnapshot::read(file);
        const std::string where = "kill " + std::to_string(kill) + " (level " + std::to_string(level) + ", after " +
                                  std::to_string(delay) + " ms)";
        ASSERT_EQ(after.integrity, "ok") << where;
        for (const std::string& key : bookedKeys()) EXPECT_GE(after[key], before[key]) << where << ": " << key;
        killsAfterBooking += after["playerTotalCoins"] > before["playerTotalCoins"];
        before = after;
    }
    std::cout << kills << " kills, " << killsAfterBooking << " of them after a run was booked" << std::endl;
    // Kills that only ever hit the start-up would prove nothing about booking.
    EXPECT_GT(killsAfterBooking, kills / 4);
    EXPECT_EQ(before["cageBallBought"], 1.0);
    EXPECT_EQ(before["marbleBought"], 1.0);

    // The game itself opens the file without finding any damage.
    Log log;
    log.setEcho(false);
    PreferenceStore store(DataFolder(folder.path()), log);
    for (const Log::Line& line : log.lines()) ADD_FAILURE() << "on opening: " << line.text;
    EXPECT_EQ(store.getFloat("playerTotalCoins", -1.0f), static_cast<float>(before["playerTotalCoins"]));
}

// Wherever the first start dies while it makes the store (creating, writing, syncing, renaming or
// removing a file), the next start finds a store that opens without a warning and keeps a write.
TEST(KillAutoplay, AFirstStartKilledAtAnyStepOnItsFilesLeavesAStoreThatOpens) {
    if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed (scripts/bootstrap)";
    for (const std::string call : {"openat", "write", "pwrite64", "ftruncate", "fsync", "fdatasync", "rename", "unlink"}) {
        int kills = 0;
        for (int nth = 1;; ++nth) {
            TempFolder folder;
            if (!firstStartKilledAt(folder.path(), call, nth)) break;
            ++kills;
            const std::string where = "killed at " + call + " number " + std::to_string(nth);
            Log log;
            log.setEcho(false);
            {
                PreferenceStore store(DataFolder(folder.path()), log);
                EXPECT_TRUE(store.savesChanges()) << where;
                store.setInt("playerSelect", 4);
            }
            PreferenceStore reopened(DataFolder(folder.path()), log);
            EXPECT_EQ(reopened.getInt("playerSelect", 0), 4) << where;
            for (const Log::Line& line : log.lines()) ADD_FAILURE() << where << ": " << line.text;
        }
        // A call the start never makes would test nothing; one that strace cannot stop, neither.
        EXPECT_GT(kills, 0) << call;
        std::cout << call << ": killed at each of " << kills << " calls" << std::endl;
    }
}

}  // namespace
}  // namespace skyhop
