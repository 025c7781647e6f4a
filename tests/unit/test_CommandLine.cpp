/*
 * Feeds word lists to CommandLine::parse and checks either the value it returns or the UsageError
 * it throws. An accepted list yields an action, which is Play when no action word is given, along
 * with the shared options, the settings of that action and the remaining words as files. Every
 * call starts from its own list, so no case depends on an earlier one. The refused lists pin down
 * which options go with which action and which values are in range.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace skyhop;

TEST(CommandLineTest, ReadsActionsAndOptions) {
    const CommandLine play = CommandLine::parse({"--mute", "--geometry", "720x1280", "--data-dir", "/tmp/x", "--show-fps"});
    EXPECT_EQ(play.action, CommandLine::Action::Play);
    EXPECT_TRUE(play.options.mute);
    EXPECT_TRUE(play.options.showFps);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the file lists below need them for the same reason.
    EXPECT_EQ(play.options.geometry, (LaunchOptions::Geometry{720, 1280}));
    EXPECT_FALSE(play.options.fullscreen.has_value()) << "unset: as the window was last time";
    EXPECT_EQ(play.options.dataDir, std::filesystem::path("/tmp/x"));

    const CommandLine scenario = CommandLine::parse({"scenario", "--data-dir", "d", "a.scn", "b.scn"});
    EXPECT_EQ(scenario.action, CommandLine::Action::Scenario);
    EXPECT_EQ(scenario.files, (std::vector<std::filesystem::path>{"a.scn", "b.scn"}));

    const CommandLine shot = CommandLine::parse({"screenshot", "--scene", "4", "--frames", "10", "out.png"});
    EXPECT_EQ(shot.action, CommandLine::Action::Screenshot);
    EXPECT_EQ(shot.scene, 4);
    EXPECT_EQ(shot.frames, 10);
    EXPECT_FALSE(shot.iconSize.has_value());

    const CommandLine icon = CommandLine::parse({"screenshot", "--icon", "48", "icon.png"});
    EXPECT_EQ(icon.iconSize, 48);
    EXPECT_EQ(icon.files, (std::vector<std::filesystem::path>{"icon.png"}));

    const CommandLine bot = CommandLine::parse({"autoplay", "--level", "3", "--ball", "5", "--runs", "2", "--seed", "9"});
    EXPECT_EQ(bot.action, CommandLine::Action::Autoplay);
    EXPECT_EQ(bot.level, 3);
    EXPECT_EQ(bot.ball, 5);
    EXPECT_EQ(bot.runs, 2);
    EXPECT_EQ(bot.seed, 9u);

    const CommandLine reminders = CommandLine::parse({"reminders", "--data-dir", "/tmp/d"});
    EXPECT_EQ(reminders.action, CommandLine::Action::Reminders);
    EXPECT_EQ(reminders.options.dataDir, std::filesystem::path("/tmp/d"));
    const CommandLine check = CommandLine::parse({"validate", "a.txt", "b.txt"});
    EXPECT_EQ(check.action, CommandLine::Action::Validate);
    EXPECT_EQ(check.files, (std::vector<std::filesystem::path>{"a.txt", "b.txt"}));
    // validate accepts an empty file list, whereas scenario without a file is among the refused
    // lists further down.
    EXPECT_TRUE(CommandLine::parse({"validate"}).files.empty());
    EXPECT_FALSE(check.human);
    const CommandLine person = CommandLine::parse({"validate", "--human", "--seeds", "3", "a.txt"});
    EXPECT_TRUE(person.human);
    EXPECT_EQ(person.seeds, 3);
    EXPECT_EQ(person.files, (std::vector<std::filesystem::path>{"a.txt"}));
    // The seed count is 20 when --seeds is absent, so a change of that default shows up here.
    EXPECT_EQ(CommandLine::parse({"validate", "--human"}).seeds, 20);
    EXPECT_TRUE(CommandLine::parse({"autoplay", "--level", "1", "--human"}).human);
    EXPECT_FALSE(bot.human);

    const CommandLine own = CommandLine::parse({"--course", "mine.txt"});
    EXPECT_EQ(own.action, CommandLine::Action::Play);
    EXPECT_EQ(own.options.course, std::filesystem::path("mine.txt"));

    EXPECT_EQ(CommandLine::parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::parse({"--version"}).action, CommandLine::Action::Version);
    // A help option replaces the action chosen so far, so autoplay with a level still ends as
    // Help.
    EXPECT_EQ(CommandLine::parse({"--mute", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::parse({"autoplay", "--level", "2", "-h"}).action, CommandLine::Action::Help);

    // After "--" every word is a file, even one that looks like an option.
    const CommandLine ended = CommandLine::parse({"validate", "--", "-odd.txt", "--help"});
    EXPECT_EQ(ended.action, CommandLine::Action::Validate);
    EXPECT_EQ(ended.files, (std::vector<std::filesystem::path>{"-odd.txt", "--help"}));
    EXPECT_TRUE(CommandLine::parse({"validate", "--"}).files.empty());
}

TEST(CommandLineTest, WhatIsEchoedBackIsPrintable) {
    try {
        // The hex escape ends at the bracket, so the word holds one real escape byte. The message
        // must spell that byte out as four printable characters, or echoing the word would send a
        // control sequence to the terminal.
        CommandLine::parse({"--\x1b[2Jbogus"});
        FAIL();
    } catch (const UsageError& error) {
        EXPECT_EQ(std::string(error.what()), "unknown option '--\\x1b[2Jbogus'");
    }
}

TEST(CommandLineTest, RejectsBadArguments) {
    // Many entries sit one detail away from an accepted list. screenshot needs an output file and
    // exactly one of --scene and --icon. In the form of 720x1280, 0x100 asks for a width of 0. An
    // empty name is refused instead of being treated as unset, and an extra word is refused even
    // beside --help.
    const std::vector<std::vector<std::string>> bad{
        {"--bogus"},
        {"jump"},
        {"scenario"},
        {"screenshot", "out.png"},
        {"screenshot", "--scene", "two", "out.png"},
        {"screenshot", "--scene", "2"},
        {"screenshot", "--icon", "48", "--scene", "2", "out.png"},
        {"screenshot", "--icon", "big", "out.png"},
        {"--geometry", "12"},
        {"--geometry", "0x100"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--record", ""},
        {"--course", ""},
        {"scenario", "--data-dir", "", "a.scn"},
        {"--mute", "--help", "extra"},
        {"--", "file"},
        {"autoplay"},
        {"autoplay", "--level", "12"},
        {"autoplay", "--level", "2", "--ball", "8"},
        {"--help", "extra"},
        {"scenario", "--scene", "3", "a.scn"},
        {"reminders", "all"},
        {"reminders", "--level", "2"},
        {"--course"},
        {"autoplay", "--level", "2", "--course", "mine.txt"},
        {"validate", "--level", "2"},
        {"validate", "--human", "--seeds", "0"},
        {"validate", "--seeds"},
        {"autoplay", "--level", "2", "--seeds", "3"},
        {"scenario", "--human", "a.scn"},
    };
    // An exception of another type fails the check as well. The message prints the first word, so
    // each list must hold at least one.
    for (const auto& arguments : bad) EXPECT_THROW(CommandLine::parse(arguments), UsageError) << arguments.front();
}
