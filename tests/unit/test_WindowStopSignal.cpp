#include "GameProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace skyhop;
namespace fs = std::filesystem;

// The window and the screenshot end cleanly between frames on SIGINT or SIGTERM, with the
// status a shell gives a program that signal ended; the screenshot writes no picture.
TEST(WindowStopSignal, WindowAndScreenshotEndCleanlyOnInterruptAndTerminate) {
    struct Case {
        std::vector<std::string> arguments;
        int signal;
        int status;
    };
    const std::vector<Case> cases{
        {{"--mute"}, SIGINT, 130},
        {{"--mute"}, SIGTERM, 143},
        {{"screenshot", "--scene", "2", "--frames", "100000000"}, SIGINT, 130},
        {{"screenshot", "--scene", "2", "--frames", "100000000"}, SIGTERM, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + std::to_string(c.signal));
        const TempFolder data;
        const fs::path picture = data.path() / "shot.png";
        std::vector<std::string> arguments = c.arguments;
        for (const std::string& more : {std::string("--data-dir"), data.path().string()}) arguments.push_back(more);
        if (arguments[0] == "screenshot") arguments.push_back(picture.string());
        GameProcess game(arguments);
        ASSERT_TRUE(game.waitFor(data.path() / "prefs.sqlite3"));
        game.send(c.signal);
        EXPECT_EQ(game.wait(), c.status);
        EXPECT_FALSE(fs::exists(picture));
        EXPECT_FALSE(fs::exists(data.path() / "prefs.sqlite3-wal") &&
                     fs::file_size(data.path() / "prefs.sqlite3-wal") > 0);
    }
}
