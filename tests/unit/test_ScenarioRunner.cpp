/*
 * Runs small scenario files through runScenarios and checks the exit status, the report and the
 * error text against exact expectations. A test writes its files into a temporary folder, hands
 * their paths to run, and reads status, out and err from the captured outcome. The tests pin three
 * statuses: 0 when the expectations hold, 1 when one fails or a file checks nothing, and 2 when a
 * file cannot be read, parsed or carried out. Failed expectations go to out, while errors of a
 * file go to err with its path and line.
 */
#include "app/ScenarioRunner.h"

#include "CommandRun.h"
#include "TempFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so files written by one test are not in the
// folder of the next.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) { return writeFile(folder / name, text); }

    using Outcome = CommandRun;
    // Without dataDir each file gets a temporary store of its own; with one, preferences carry
    // over between files and between calls.
    Outcome run(const std::vector<fs::path>& files, std::optional<fs::path> dataDir = std::nullopt) {
        return CommandRun::of([&] { return runScenarios(files, dataDir); });
    }

    TempFolder temp;
    // Refers into temp, so temp has to stay declared above it: members are initialised in the
    // order of their declaration.
    const fs::path& folder = temp.path();
};

}  // namespace

// A column points at the word at fault, counted from 1. "expect text label " is 18 characters
// long, so the unclosed quote is reported at 19. A missing word is reported where it would have
// begun: after "seed" and one space, at 6. The last case expects control bytes to be printed as
// visible \x text, so that a terminal does not act on them.
TEST_F(ScenarioRunnerTest, BrokenFilesAreReportedWithLineAndColumnAndNothingOfThemRuns) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each file starts with a good line, so the fault sits on line 2 or later.
    const std::vector<Case> cases{
        {"load 98\n  jump 3\n", ":3:3: unknown command 'jump'"},
        {"frames many\n", ":2:8: expected a whole number, got 'many'"},
        {"expect text label \"open\n", ":2:19: unterminated quoted word"},
        {"expect active label maybe\n", ":2:21: expected yes or no, got 'maybe'"},
        {"# fine\nkey up\n", ":3:5: expected left, right, enter, escape or pause, got 'up'"},
        {"frames 1 2\n", ":2:10: unexpected word '2'"},
        {"expect colour label red\n", ":2:8: unknown expectation 'colour'"},
        {"pref text key 1\n", ":2:6: expected float or int, got 'text'"},
        {"seed\n", ":2:6: 'seed' needs more words"},
        // Found by the scenario fuzz target: the seconds overflowed the clock's count.
        {"clock back 722222222222222222222\n", ":2:12: expected hours from 0 to 87600"},
        {"clock forward -1\n", ":2:15: expected hours from 0 to 87600"},
        {"clock noon extra\n", ":2:12: unexpected word 'extra'"},
        {"key \x1b[2J\x1b]0;x\x07\n", ":2:5: expected left, right, enter, escape or pause, got '\\x1b[2J\\x1b]0;x\\x07'"},
    };
    // Every case writes the same bad.scn anew, one at a time, since the expected message contains
    // the file's path.
    for (const Case& c : cases) {
        const fs::path file = write("bad.scn", "pref int written 1\n" + c.text);
        const Outcome outcome = run({file});
        EXPECT_EQ(outcome.status, 2) << c.text;
        EXPECT_EQ(outcome.err, file.string() + c.message + "\n");
        EXPECT_EQ(outcome.out, "0 passed, 0 failed\n");
    }
}

TEST_F(ScenarioRunnerTest, ErrorMessagesNameLineAndColumnExactly) {
    const fs::path file = write("bad.scn", "load 98\n\n# comment\nexpect scene 98\n   frames x\n");
    const Outcome outcome = run({file});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, file.string() + ":5:11: expected a whole number, got 'x'\n");
    EXPECT_EQ(outcome.out, "0 passed, 0 failed\n") << "nothing of a broken file runs";
}

TEST_F(ScenarioRunnerTest, AnUnreadableFileExitsTwo) {
    const Outcome outcome = run({folder / "missing.scn"});
    EXPECT_EQ(outcome.status, 2);
    // Looks for a part of the message, so the test does not depend on how the path is printed
    // before the file name.
    EXPECT_NE(outcome.err.find("missing.scn:1:1: cannot read the scenario file"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, FailedExpectationsArePrintedAndCounted) {
    const fs::path file = write("probe.scn",
                                "load 98\n"
                                "expect text label \"ready\"\n"
                                "expect text label \"gone\"\n"
                                "expect active ghost yes\n"
                                "expect text ghost \"boo\"\n"
                                "expect scene 3\n");
    const Outcome outcome = run({file});
    EXPECT_EQ(outcome.status, 1);
    const std::string expected = file.string() + ":3: expected text \"gone\" on label, got \"ready\"\n" +
                                 file.string() + ":4: expected an active ghost, got none\n" +
                                 file.string() + ":5: expected text \"boo\" on ghost, got no active ghost\n" +
                                 file.string() + ":6: expected scene 3, got scene 98\n" +
                                 "1 passed, 4 failed\n";
    EXPECT_EQ(outcome.out, expected);
}

TEST_F(ScenarioRunnerTest, EachFileStartsFreshUnlessADataFolderIsShared) {
    const fs::path writes = write("writes.scn", "pref float playerTotalCoins 5\nexpect pref playerTotalCoins 5\n");
    const fs::path reads = write("reads.scn", "expect pref playerTotalCoins 5\n");
    // The expectation in writes.scn passes, but reads.scn opens a store without the value and
    // fails, hence 1.
    EXPECT_EQ(run({writes, reads}).status, 1) << "a new temporary store per file";

    const fs::path shared = folder / "shared";
    EXPECT_EQ(run({writes}, shared).status, 0);
    // A second call stands for a second launch: the value can only come from what the first one
    // left in the shared folder.
    const Outcome relaunch = run({reads}, shared);
    EXPECT_EQ(relaunch.status, 0) << relaunch.out;
    EXPECT_EQ(relaunch.out, "1 passed, 0 failed\n");
}

TEST_F(ScenarioRunnerTest, ABrokenFileDoesNotStopTheOthers) {
    const fs::path broken = write("broken.scn", "explode\n");
    const fs::path fine = write("fine.scn", "load 98\nexpect scene 98\n");
    const Outcome outcome = run({broken, fine});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
}

// Such a load is found out while the file runs, not while it is parsed. Expectations that passed
// before it keep their count, as in the first case, and those after it are not reached. In
// minus.scn scene 98 is still expected after the failed load, yet nothing is counted.
TEST_F(ScenarioRunnerTest, ALoadThatCannotBeCarriedOutIsAnErrorOfTheFile) {
    const fs::path fixtures = fs::path(SKYHOP_TEST_FIXTURES) / "scenarios";
    struct Case {
        fs::path file;
        std::string message;  // after "FILE:"
        std::string out;
    };
    const std::vector<Case> cases{
        {fixtures / "load_broken_course.scn",
         "4: scene 2 not loaded: " + (fixtures / "courses/broken.txt").string() + ":3:5: unknown tile 'Q'",
         "1 passed, 0 failed\n"},
        {fixtures / "load_missing_course.scn",
         "1: scene 2 not loaded: " + (fixtures / "courses/none.txt").string() + ":1:1: cannot read the course",
         "0 passed, 0 failed\n"},
        {write("minus.scn", "load 98\nload -1\nexpect scene 98\n"), "2: scene -1 does not exist", "0 passed, 0 failed\n"},
        {write("unknown.scn", "load 77\nexpect scene 98\n"), "1: scene 77 does not exist", "0 passed, 0 failed\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run({c.file});
        EXPECT_EQ(outcome.status, 2) << c.file;
        // rfind with position 0 matches at the very start or not at all, so this asks whether err
        // begins with the message; what follows it is left open.
        EXPECT_EQ(outcome.err.rfind(c.file.string() + ":" + c.message, 0), 0u) << outcome.err;
        EXPECT_EQ(outcome.out, c.out) << "nothing after the failed load runs";
    }
}

TEST_F(ScenarioRunnerTest, AFolderIsNotAScenarioFile) {
    const fs::path fine = write("fine.scn", "load 98\nexpect scene 98\n");
    const Outcome outcome = run({folder, fine});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, folder.string() + ":1:1: a folder, not a scenario file\n");
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
}

// Editors on some systems start a file with a byte-order mark; a pipe is never waited on.
TEST_F(ScenarioRunnerTest, AByteOrderMarkIsAcceptedAndAPipeIsRefusedAtOnce) {
    // The three bytes are the UTF-8 mark. A hex escape runs on as long as hex digits follow; the l
    // of "load" is none, so \xBF ends where it should.
    const fs::path marked = write("marked.scn", "\xEF\xBB\xBFload 98\nexpect scene 98\n");
    const fs::path pipe = folder / "pipe.scn";
    // Nobody writes to this pipe. An ordinary open for reading would wait for a writer and hang
    // the test, so the runner has to look at the kind of file first.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const Outcome outcome = run({marked, pipe});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, pipe.string() + ":1:1: a pipe, not a scenario file\n");
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
}

// A file without expectations adds one to the failed count, so idle.scn and empty.scn give the 2
// beside the one pass of fine.scn.
TEST_F(ScenarioRunnerTest, AFileThatChecksNothingFails) {
    const fs::path idle = write("idle.scn", "load 98\nframes 3\n");
    const fs::path empty = write("empty.scn", "# nothing here\n");
    const fs::path fine = write("fine.scn", "load 98\nexpect scene 98\n");
    const Outcome outcome = run({idle, fine, empty});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, idle.string() + ": no expectations\n" + empty.string() + ": no expectations\n" +
                               "1 passed, 2 failed\n");
}

// The columns follow from the word before the value: "dt " puts it at 4, "seconds " at 9. NaN
// needs its own care, because every ordering comparison with it is false and a plain test for too
// small or too large would let it through.
TEST_F(ScenarioRunnerTest, FrameTimesAndSpansOutsideTheirRangeAreErrorsAtTheirWord) {
    struct Case {
        std::string line;
        std::string message;
    };
    const std::string dt = ":2:4: the frame time must be more than 0 and at most 1 second, got '";
    const std::string span = ":2:9: the time to run must be from 0 to 3600 seconds, got '";
    const std::vector<Case> cases{
        {"dt inf", dt + "inf'"},          {"dt 1e6", dt + "1e6'"},   {"dt nan", dt + "nan'"},
        {"dt 0", dt + "0'"},              {"dt -0.5", dt + "-0.5'"}, {"dt 1.01", dt + "1.01'"},
        {"seconds inf", span + "inf'"},   {"seconds 1e9", span + "1e9'"}, {"seconds -3", span + "-3'"},
        {"seconds nan", span + "nan'"},   {"seconds 3600.5", span + "3600.5'"},
        {"frames 1000001", ":2:8: the frame count must be from 0 to 1000000"},
        {"until active label 1000001", ":2:20: the frame limit must be from 0 to 1000000"},
    };
    for (const Case& c : cases) {
        const fs::path file = write("time.scn", "load 98\n" + c.line + "\nexpect scene 98\n");
        const Outcome outcome = run({file});
        EXPECT_EQ(outcome.status, 2) << c.line;
        EXPECT_EQ(outcome.err, file.string() + c.message + "\n");
    }
}

TEST_F(ScenarioRunnerTest, TheEndsOfTheTimeRangesAreAccepted) {
    // An hour at one frame a second, and a span of nothing.
    const fs::path file = write("edges.scn", "load 98\ndt 1\nseconds 3600\nseconds 0\nexpect scene 98\n");
    const Outcome outcome = run({file});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "1 passed, 0 failed\n");
}

TEST_F(ScenarioRunnerTest, ASpanOfTooManyTinyFramesIsAnErrorOfItsLine) {
    const fs::path file = write("tiny.scn", "load 98\ndt 0.000001\nseconds 3600\nexpect scene 98\n");
    const Outcome outcome = run({file});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err.rfind(file.string() + ":3: 3600 seconds at a frame time of 1e-06 s would run more than", 0), 0u)
        << outcome.err;
}
