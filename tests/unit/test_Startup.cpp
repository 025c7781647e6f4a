/*
 * Checks two decisions made at launch: which data folder the launch options lead to, and which
 * stored preferences survive the opening of the store. The first test runs a table of options
 * through dataFolderOf under a fixed SKYHOP_DATA_DIR. The second writes raw rows into a database,
 * then opens it twice through openPreferenceStore, so the second pass sees what the first left on
 * disk.
 */
#include "app/Startup.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/Database.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Schema.h"

namespace skyhop {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does. The old value is copied before setenv, which may invalidate the text getenv
    // returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        // An old value that was empty is set again as empty; only a variable that did not exist
        // before is removed.
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(StartupTest, AnOwnCourseNeverPlaysOnThePlayersStore) {
    // Set for the whole table, so the rows with a dataDir also show that the option wins over the
    // environment.
    const ScopedVariable dataDir("SKYHOP_DATA_DIR", "/from/environment");
    struct Case {
        const char* name;
        std::optional<fs::path> dataDir;
        std::optional<fs::path> course;
        fs::path expected;
    };
    const Case cases[] = {
        {"the environment's folder", std::nullopt, std::nullopt, "/from/environment"},
        {"the folder asked for", "/asked/for", std::nullopt, "/asked/for"},
        {"an own course in the environment's folder", std::nullopt, "mine.txt", "/from/environment/own-course"},
        {"an own course in the folder asked for", "/asked/for", "mine.txt", "/asked/for/own-course"},
        {"an own course in a folder named like the own-course one", "/asked/own-course", "mine.txt",
         "/asked/own-course/own-course"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchOptions options;
        options.dataDir = c.dataDir;
        options.course = c.course;
        EXPECT_EQ(dataFolderOf(options), c.expected);
    }
}

TEST(StartupTest, AValueOutsideItsKeysRangeReadsAsItsDefaultWithOneWarningNamingTheKey) {
    struct Case {
        const char* key;
        const char* stored;
        bool kept;
    };
    const Case cases[] = {
        {"playerInt", "0", false},
        {"playerSelect", "8", false},
        {"cageBallBought", "-1", false},
        {"soundOn", "1", true},
        {"currentLevel", "1e9", false},
        {"playerBestDistance3", "-3.0", false},
        {"playerTotalCoins", "-1e9", false},
        {"playerRedHearts", "9e999", false},
        {"playerTotalCoins10", "250.0", true},
        {"playerTotalCoins11", "-5.0", true},  // no level of that index: not one of the game's keys
    };
    const TempFolder data;
    {
        // This block closes the database before openPreferenceStore opens the same file.
        Database database(data.path() / "prefs.sqlite3");
        Schema::migrate(database);
        // The stored text goes into the SQL unquoted, so SQLite parses it as a number; 9e999
        // overflows to infinity.
        for (const Case& c : cases)
            database.execute(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.stored + ")");
    }
    LaunchOptions options;
    options.dataDir = data.path();
    for (const bool relaunched : {false, true}) {
        SCOPED_TRACE(relaunched ? "relaunched" : "first launch");
        Log log;
        log.setEcho(false);
        const std::unique_ptr<PreferenceStore> store = openPreferenceStore(options, log);
        int dropped = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            // The closing quote makes the match exact: without it, playerTotalCoins would also
            // count a warning about playerTotalCoins10.
            const std::string named = "preference \"" + std::string(c.key) + "\" in ";
            const auto warnings = std::count_if(log.lines().begin(), log.lines().end(), [&](const Log::Line& line) {
                return line.level == Log::Level::Warning && line.text.starts_with(named);
            });
            if (c.kept || relaunched) {
                EXPECT_EQ(warnings, 0);
            } else {
                EXPECT_EQ(warnings, 1);
            }
            EXPECT_EQ(store->stored(c.key).has_value(), c.kept);
            dropped += !c.kept;
        }
        // Seven of the ten rows are dropped, so the first launch logs seven lines in all and the
        // second none.
        EXPECT_EQ(log.lines().size(), relaunched ? 0u : static_cast<std::size_t>(dropped));
    }
}

}  // namespace
}  // namespace skyhop
