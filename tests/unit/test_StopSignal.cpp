#include "GameProcess.h"
#include "TempFolder.h"

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace skyhop;
namespace fs = std::filesystem;

// The bot stops between frames on SIGINT, SIGTERM or SIGHUP, with the status a shell gives a program
// that signal ended, and leaves a checkpointed store: the main file alone holds its writes.
TEST(StopSignal, AutoplayEndsCleanlyOnInterruptAndTerminate) {
    struct Case {
        int signal;
        int status;
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(c.signal);
        const TempFolder data;
        GameProcess game({"autoplay", "--level", "2", "--ball", "3", "--runs", "1000000", "--data-dir",
                          data.path().string()});
        ASSERT_TRUE(game.waitFor(data.path() / "prefs.sqlite3"));
        game.send(c.signal);
        EXPECT_EQ(game.wait(), c.status);

        EXPECT_FALSE(fs::exists(data.path() / "prefs.sqlite3-wal") &&
                     fs::file_size(data.path() / "prefs.sqlite3-wal") > 0)
            << "the log was not checkpointed into the file";
        const TempFolder copy;
        fs::copy_file(data.path() / "prefs.sqlite3", copy.path() / "prefs.sqlite3");
        Log log;
        log.setEcho(false);
        const PreferenceStore store(DataFolder(copy.path()), log);
        EXPECT_EQ(store.getInt("playerInt", 1), 3) << "the ball chosen for the runs";
        EXPECT_EQ(log.lines().size(), 0u);
    }
}

// A bot on a store of its own, in a temporary folder, takes the folder away when the terminal
// it runs in is closed.
TEST(StopSignal, HangUpRemovesTheTemporaryDataFolder) {
    const TempFolder temp;
    GameProcess game({"autoplay", "--level", "2", "--runs", "1000000"}, {{{"TMPDIR", temp.path().string()}}, {}});
    const auto storeMade = [&] {
        for (const fs::directory_entry& entry : fs::directory_iterator(temp.path()))
            if (fs::exists(entry.path() / "prefs.sqlite3")) return true;
        return false;
    };
    for (int tries = 0; tries < 6000 && !storeMade(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(storeMade());
    game.send(SIGHUP);
    EXPECT_EQ(game.wait(), 129);
    EXPECT_TRUE(fs::is_empty(temp.path()));
}
