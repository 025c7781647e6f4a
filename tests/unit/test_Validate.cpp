/*
 * Runs runValidate on small course files and checks its exit status and what it prints. Each test
 * writes its courses into a temporary folder, passes their paths in one call and searches the
 * captured output for exact phrases. The status is 0 when the courses pass, 1 when a course breaks
 * a rule, and 2 when a file cannot be parsed or does not exist.
 */
#include "app/Validate.h"

#include "CommandRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

class ValidateTest : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) { return writeFile(temp.path() / name, text); }

    using Outcome = CommandRun;
    Outcome run(const std::vector<fs::path>& files) {
        return CommandRun::of([&] { return runValidate(files); });
    }

    // GoogleTest builds a new fixture for each test, so files written by one test are not in
    // another's folder.
    TempFolder temp;
};

// Rows of good tiles from row 1, then a row of win tiles.
std::string straightCourse(int winRow, const std::string& extra = "") {
    std::string text;
    // The loop stops one short of winRow: 12 gives eleven good rows and the win tiles in row 12.
    // Hazard lines in extra follow the tiles and bring their own line ends.
    for (int row = 1; row < winRow; ++row) text += "G G G G G\n";
    return text + "W W W W W\n" + extra;
}

}  // namespace

TEST_F(ValidateTest, AGoodCourseOfItsOwnPassesWithOneLine) {
    const Outcome outcome = run({write("mine.txt", straightCourse(12))});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("course of its own, "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("mine.txt: ok, won with 0 gems in"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find("failing"), std::string::npos) << outcome.out;
}

TEST_F(ValidateTest, EachBrokenRuleFailsItsLevelAndTheRunExitsOne) {
    struct Case {
        std::string name;
        std::string text;
        std::string fault;
    };
    // Level number 4 ("Level 3") is 82 steps long and asks for 26 gems.
    std::string gems = "G:gem10 G G G G\nG:gem10 G G G G\nG:gem5 G G G G\n";
    // Each course is meant to break one rule. In the gem case 10 + 10 + 5 makes 25, one under the
    // target, while 3 gem rows + 78 good rows put the win tile at step 82, the right length. The
    // first saucer goes from z 1 by 4 to -3; the last missile stands in row 14, past the win row
    // 12.
    const std::vector<Case> cases{
        {"level04.txt", straightCourse(10), "the win tile is reached at step 10, the level's length is 82"},
        {"level04.txt", gems + straightCourse(79), "the course holds 25 gems, fewer than the target 26"},
        {"level04.txt", "G G G G G\n", "no win tile"},
        {"mine.txt", straightCourse(12, "missile row=5 x=1.5 stepCount=1 speed=0.05\n"), "a hazard outside the course"},
        {"mine.txt", straightCourse(12, "ufo row=3 lane=2 zDistance=4 speed=0.05\n"),
         "a saucer from x -0.500000, z 1.000000 leaves the course at x -0.500000, z -3.000000"},
        {"mine.txt", straightCourse(12, "sideufo row=3 lane=1 xDistance=1 speed=0.05\n"),
         "a saucer from x -1.000000, z 1.000000 leaves the course at x -2.000000, z 1.000000"},
        {"mine.txt", straightCourse(12, "missile row=14 lane=2 stepCount=1 speed=0.05\n"), "a hazard outside the course"},
        {"mine.txt", "G G G G G\nG G G G G\n. . . . .\nW W W W W\n", "the bot did not win: lost"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run({write(c.name, c.text)});
        EXPECT_EQ(outcome.status, 1) << c.fault;
        EXPECT_NE(outcome.out.find(c.name + ": FAILED, " + c.fault), std::string::npos) << outcome.out;
        // A numbered file is listed by its level, any other by its full path.
        const std::string failing = c.name == "level04.txt" ? "level 4 (Level 3)" : (temp.path() / c.name).string();
        // The line end right after the name proves that nothing else is listed.
        EXPECT_NE(outcome.out.find("failing: " + failing + "\n"), std::string::npos) << outcome.out;
    }
}

TEST_F(ValidateTest, TheFailingLineNamesEveryFailingLevelAndOnlyThem) {
    fs::create_directory(temp.path() / "a");
    fs::create_directory(temp.path() / "b");
    const fs::path shortOne = temp.path() / "a" / "level05.txt";
    const fs::path noWin = temp.path() / "b" / "level07.txt";
    writeFile(shortOne, straightCourse(20));
    writeFile(noWin, "G G G G G\n");
    const Outcome outcome = run({write("mine.txt", straightCourse(8)), shortOne, noWin});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("failing: level 5 (Level 4), level 7 (Level 6)\n"), std::string::npos) << outcome.out;
}

// Each broken file is told, and the good ones are still checked.
TEST_F(ValidateTest, FilesThatCannotBeParsedExitTwoEachWithItsLineAndColumn) {
    // Columns count from 1 and include spaces, so the third tile is at column 5.
    const fs::path broken = write("broken.txt", "G G G G G\nG G Q G G\n");
    // Column 20 is the 9 itself, not the start of "lane".
    const fs::path alsoBroken = write("also.txt", "G G G G G\nmissile row=2 lane=9 stepCount=1 speed=0.1\n");
    // The good file stands between the broken ones, so its result shows that the run went on after
    // the first error.
    const Outcome outcome = run({broken, write("mine.txt", straightCourse(8)), alsoBroken});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find(broken.string() + ":2:5: unknown tile 'Q'"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(alsoBroken.string() + ":2:20: lane:"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.out.find("mine.txt: ok"), std::string::npos) << outcome.out;
    EXPECT_EQ(run({temp.path() / "missing.txt"}).status, 2);
}
