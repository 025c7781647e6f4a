#include "app/ScenarioRunner.h"

#include "CommandRun.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

class ScenarioRunnerTest : public ::testing::Test {
protected:
    fs::path write(const std::string& name, const std::string& text) { return writeFile(folder / name, text); }

    using Outcome = CommandRun;
    Outcome run(const std::vector<fs::path>& files, std::optional<fs::path> dataDir = std::nullopt) {
        return CommandRun::of([&] { return runScenarios(files, dataDir); });
    }

    TempFolder temp;
    const fs::path& folder = temp.path();
};

}  // namespace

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
        {"# fine\nkey up\n", ":3:5: expected left, right or escape, got 'up'"},
        {"frames 1 2\n", ":2:10: unexpected word '2'"},
        {"expect colour label red\n", ":2:8: unknown expectation 'colour'"},
        {"pref text key 1\n", ":2:6: expected float or int, got 'text'"},
        {"seed\n", ":2:6: 'seed' needs more words"},
    };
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
    EXPECT_NE(outcome.err.find("missing.scn:1:1: cannot read the file"), std::string::npos);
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
    EXPECT_EQ(run({writes, reads}).status, 1) << "a new temporary store per file";

    const fs::path shared = folder / "shared";
    EXPECT_EQ(run({writes}, shared).status, 0);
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
