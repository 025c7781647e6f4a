/*
 * Checks how service settings are read from TOML files: a shipped file first, then the user's file
 * over it, key by key. Two ways in are tested. ServiceSettings::read combines both files and
 * reports a bad user file as a warning in the log, while apply reads a single file and throws a
 * SettingsError that names the file, line and column. Tests write their files into a temporary
 * folder and then look at the resulting fields and the log's lines.
 */
#include "platform/core/Log.h"
#include "services/ServiceSettings.h"
#include "TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

namespace skyhop {

namespace {

// GoogleTest builds a new fixture for each test, so files and log lines of one test are not seen
// by another.
class ServiceSettingsTest : public ::testing::Test {
protected:
    ServiceSettingsTest() { log.setEcho(false); }

    std::filesystem::path write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = temp.path() / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is returned. Writing to the same name again replaces the old text, which the
        // loops over cases rely on.
        std::ofstream(file) << text;
        return file;
    }

    TempFolder temp;
    Log log;
};

TEST_F(ServiceSettingsTest, TheUsersFileOverridesTheShippedOneKeyByKey) {
    const auto shipped = write("shipped.toml", "[adverts]\ngameId = \"1111111\"\nrewardedAdUnitId = \"unit-a\"\ntestMode = false\n");
    // Holds no rewardedAdUnitId, so that value must come through from the shipped file, while the
    // other two change.
    const auto user = write("user.toml", "[adverts]\ntestMode = true\ngameId = \"2222222\"\n");
    const ServiceSettings settings = ServiceSettings::read(shipped, user, log);
    EXPECT_EQ(settings.advertsGameId, "2222222");
    EXPECT_EQ(settings.rewardedAdUnitId, "unit-a");
    EXPECT_TRUE(settings.advertsTestMode);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServiceSettingsTest, TheAnalyticsKeyIsASettingTheUsersFileMayReplace) {
    const auto shipped = write("shipped.toml", "[adverts]\ngameId = \"1111111\"\n[analytics]\nkey = \"AAAAABBBBBCCCCCDDDDD\"\n");
    // std::nullopt means there is no user file to look for at all, unlike a path at which nothing
    // exists.
    EXPECT_EQ(ServiceSettings::read(shipped, std::nullopt, log).analyticsKey, "AAAAABBBBBCCCCCDDDDD");
    const auto user = write("user.toml", "[analytics]\nkey = \"EEEEEFFFFFGGGGGHHHHH\"\n");
    const ServiceSettings settings = ServiceSettings::read(shipped, user, log);
    EXPECT_EQ(settings.analyticsKey, "EEEEEFFFFFGGGGGHHHHH");
    EXPECT_EQ(settings.advertsGameId, "1111111");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServiceSettingsTest, AMissingUserFileIsNoError) {
    const auto shipped = write("shipped.toml", "[adverts]\ngameId = \"1111111\"\n");
    const ServiceSettings settings = ServiceSettings::read(shipped, temp.path() / "none.toml", log);
    EXPECT_EQ(settings.advertsGameId, "1111111");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ServiceSettingsTest, ABrokenFileNamesFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;  // file:line:column after the folder
        const char* says;
    };
    // A wrong type is reported at the value and an unknown name at the key: in gameId = 1234567
    // the value starts at column 10. Columns count characters, not bytes, so a two-byte letter
    // earlier in the line moves the place by one. Quotes decide where a string ends: single quotes
    // take a backslash as it stands, and in a run of five closing quotes the first two belong to
    // the text. A place that ends in a colon leaves the column open.
    const Case cases[] = {
        {"[adverts]\ngameId = \"1111111\nx = 1\n", "broken.toml:2:", ""},
        {"[adverts]\ngameId = 1234567\n", "broken.toml:2:10", "gameId must be a quoted string"},
        {"[adverts]\ntestMode = \"yes\"\n", "broken.toml:2:12", "testMode must be true or false"},
        {"[adverts]\n\nbannerId = \"x\"\n", "broken.toml:3:1", "unknown key 'bannerId'"},
        {"[payments]\nkey = \"x\"\n", "broken.toml:1:", "unknown section 'payments'"},
        {"[analytics]\ngameId = \"1111111\"\n", "broken.toml:2:1", "unknown key 'gameId'"},
        {"[analytics]\nkey = true\n", "broken.toml:2:7", "key must be a quoted string"},
        // A letter beyond ASCII where only a key or whitespace may stand.
        {"\u00e9 = 1\n", "broken.toml:1:1", "saw '\u00e9' outside a quoted string or a comment"},
        {"[adverts]\ngameId = \"1\" \u0455\n", "broken.toml:2:14", "saw '\u0455'"},
        {"[adverts]\n# caf\u00e9\ngameId = \"\u00e9\" # \u00e9\n\u3001\n", "broken.toml:4:1", "saw '\u3001'"},
        {"[adverts]\ngameId = '1\\' \ufc10\n", "broken.toml:2:15", "saw '\ufc10'"},
        {"[adverts]\ngameId = \"\u00e9\\\"\" \u00e9\n", "broken.toml:2:16", "saw '\u00e9'"},
        {"[adverts]\ngameId = \"\"\"1\"\"\"\"\u00e9\n", "broken.toml:2:18", "saw '\u00e9'"},
        {"[adverts]\ngameId = \"\"\"1\"\"\u00e9\"\"\"\"\"\u00e9\n", "broken.toml:2:22", "saw '\u00e9'"},
        {"[adverts]\ngameId = '''\u00e9''''' \u00e9\n", "broken.toml:2:20", "saw '\u00e9'"},
        {"[adverts]\ngameId = 1\xff\n", "broken.toml:2:11", "saw '\\xff'"},
        // In a multi-line string the parser looks at what follows a backslash as possible blanks.
        {"[adverts]\ngameId = \"\"\"1\\\u00e9\"\"\"\n", "broken.toml:2:15", "saw '\u00e9' after a backslash"},
        {"[adverts]\ngameId = \"\"\"1\\ \u00e9\"\"\"\n", "broken.toml:2:16", "saw '\u00e9' where a backslash"},
        {"[adverts]\ngameId = \"\"\"1\\\n\n  \u00e9\"\"\"\n", "broken.toml:4:3", "saw '\u00e9' where a backslash"},
    };
    for (const Case& c : cases) {
        const auto file = write("broken.toml", c.text);
        // Settings start afresh for each case, so nothing applied earlier can affect the next
        // file.
        ServiceSettings settings;
        try {
            settings.apply(file);
            // Reached only when apply did not throw; the loop then goes on to the remaining cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            // The place begins with the file's name, so joining it to the folder gives the full
            // text expected in the message, such as the path followed by :2:10.
            EXPECT_NE(message.find((temp.path() / c.where).string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

TEST_F(ServiceSettingsTest, LettersBeyondAsciiInStringsAndCommentsAreReadAsTheyStand) {
    struct Case {
        const char* text;
        const char* gameId;
    };
    // A line break straight after the opening triple quotes is dropped, and a backslash at a
    // line's end removes the break and the indent after it, so a, backslash, break, b reads as ab.
    // Four closing quotes leave one in the text. Quoted section and key names count the same as
    // bare ones.
    const Case cases[] = {
        {"# caf\u00e9\n[adverts] # \u3001\ngameId = \"\u00e9\u3001\ufc10\"\n", "\u00e9\u3001\ufc10"},
        {"[adverts]\ngameId = '\u00e9\\'\n", "\u00e9\\"},
        {"[adverts]\ngameId = \"a\\\"\u00e9\\\\\"\n", "a\"\u00e9\\"},
        {"[adverts]\ngameId = \"\"\"\n\u00e9\"\"\u00e9\"\n\u0455\"\"\"\"\n", "\u00e9\"\"\u00e9\"\n\u0455\""},
        {"[adverts]\ngameId = \"\"\"a\\\n  b\u00e9\\\\\u00e9\"\"\"\n", "ab\u00e9\\\u00e9"},
        {"[adverts]\ngameId = '''\u00e9''\u00e9\n\u0455'''''\n", "\u00e9''\u00e9\n\u0455''"},
        {"[\"adverts\"]\n\"gameId\" = \"\\u00e9\"\n", "\u00e9"},
    };
    for (const Case& c : cases) {
        ServiceSettings settings;
        try {
            settings.apply(write("letters.toml", c.text));
        } catch (const SettingsError& error) {
            ADD_FAILURE() << "refused: " << c.text << "\n" << error.what();
        }
        EXPECT_EQ(settings.advertsGameId, c.gameId) << c.text;
    }
}

TEST_F(ServiceSettingsTest, ABrokenUserFileIsAWarningAndTheShippedSettingsStand) {
    const auto shipped = write("shipped.toml", "[adverts]\ngameId = \"1111111\"\n");
    // testMode is valid and stands before the bad line, yet it must stay false afterwards: a
    // broken user file is dropped whole, not applied up to the error.
    const auto user = write("user.toml", "[adverts]\ntestMode = true\ngameId = 99\n");
    const ServiceSettings settings = ServiceSettings::read(shipped, user, log);
    EXPECT_EQ(settings.advertsGameId, "1111111");
    EXPECT_FALSE(settings.advertsTestMode);
    // Must hold before the first line is read below, as indexing an empty log would be undefined.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, Log::Level::Warning);
    EXPECT_NE(log.lines()[0].text.find("user.toml:3:"), std::string::npos) << log.lines()[0].text;
}

// A settings file that is a pipe would hold the game's start for ever.
TEST_F(ServiceSettingsTest, AUserFileThatIsAPipeIsAWarningAtOnce) {
    const auto shipped = write("shipped.toml", "[adverts]\ngameId = \"1111111\"\n");
    const std::filesystem::path user = temp.path() / "user.toml";
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does so here. The reader must therefore find out what the file is before it opens it in the
    // ordinary way.
    ASSERT_EQ(mkfifo(user.c_str(), 0600), 0);
    const ServiceSettings settings = ServiceSettings::read(shipped, user, log);
    EXPECT_EQ(settings.advertsGameId, "1111111");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("user.toml:1:1: a pipe, not a settings file"), std::string::npos)
        << log.lines()[0].text;
}

TEST_F(ServiceSettingsTest, TheShippedSettingsHoldASevenDigitGameIdentifier) {
    const ServiceSettings settings =
        ServiceSettings::read(std::filesystem::path(SKYHOP_CONTENT_DIR) / "settings.toml", std::nullopt, log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(settings.advertsGameId.size(), 7u);
    // npos means no character outside the digits was found. An empty text would pass this too,
    // hence the separate check of its length.
    EXPECT_EQ(settings.advertsGameId.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(settings.rewardedAdUnitId.empty());
    EXPECT_EQ(settings.analyticsKey.size(), 20u);
    EXPECT_EQ(settings.analyticsKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
}

TEST_F(ServiceSettingsTest, TheUsersFileLivesInTheConfigFolder) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv is called, since changing the variable may make the pointer from getenv
    // invalid.
    const std::string before = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/config-here", 1);
    EXPECT_EQ(ServiceSettings::userFile(), std::filesystem::path("/tmp/config-here/skyhop/settings.toml"));
    // Puts the variable back, or removes it if it was not set, because the environment is shared
    // by the whole process and later tests would see the change.
    if (saved) setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace

}  // namespace skyhop
