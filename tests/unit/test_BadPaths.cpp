/*
 * Runs the game's commands as processes of their own, hands them data or temporary folders that
 * cannot be used, and checks the exit status and the printed text. Each test crosses its bad
 * folders with several commands, and every pair goes through run(), which collects the output in a
 * file under the fixture's folder. The commands are otherwise given valid arguments, so the folder
 * is what decides the outcome.
 */
#include "GameProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

// A folder the game cannot use, however it is given, ends any command with exit 2 and a line that
// names it; the game never aborts.
class BadPaths : public ::testing::Test {
protected:
    struct Outcome {
        int status;
        std::string said;
    };

    // Takes a copy of the setup to add the output file, and reads that file only after wait() has
    // returned, when the process has finished writing.
    Outcome run(const std::vector<std::string>& arguments, const GameProcess::Setup& setup) {
        GameProcess::Setup withOutput = setup;
        withOutput.output = temp.path() / "output.txt";
        GameProcess game(arguments, withOutput);
        const int status = game.wait();
        std::stringstream said;
        said << std::ifstream(withOutput.output).rdbuf();
        return {status, said.str()};
    }

    fs::path scenario() const {
        const fs::path file = temp.path() / "home.scn";
        std::ofstream(file) << "load 0\nexpect scene 0\n";
        return file;
    }

    TempFolder temp;
};

}  // namespace

TEST_F(BadPaths, ADataFolderThatCannotBeUsedIsNamedInEveryCommand) {
    const fs::path loop = temp.path() / "loop";
    // A link that points to itself can never be resolved, so opening it or creating anything below
    // it fails.
    fs::create_symlink(loop, loop);
    // A single name of 5000 characters is beyond what file systems accept, usually 255 bytes.
    const std::string tooLong = (temp.path() / std::string(5000, 'a')).string();
    for (const std::string& folder : {tooLong, loop.string()}) {
        for (const std::vector<std::string>& command :
             std::vector<std::vector<std::string>>{{"autoplay", "--level", "2", "--runs", "1"},
                                                   {"scenario", scenario().string()},
                                                   {"reminders"}}) {
            SCOPED_TRACE(command.front() + " " + folder.substr(0, 80));
            std::vector<std::string> arguments = command;
            // The option goes right behind the command's name and ahead of its own arguments, as
            // in "autoplay --data-dir <folder> --level 2 --runs 1".
            arguments.insert(arguments.begin() + 1, {"--data-dir", folder});
            const Outcome outcome = run(arguments, {});
            EXPECT_EQ(outcome.status, 2) << outcome.said;
            // Only the first 100 characters of the folder are looked for, so the check does not
            // depend on the message repeating all 5000.
            EXPECT_NE(outcome.said.find("skyhop: cannot use " + folder.substr(0, 100)), std::string::npos) << outcome.said;
        }
    }
}

TEST_F(BadPaths, ATemporaryFolderThatIsMissingOrAFileIsNamed) {
    const fs::path file = temp.path() / "file";
    std::ofstream(file) << "not a folder";
    for (const fs::path& tmpdir : {temp.path() / "missing", file}) {
        for (const std::vector<std::string>& command :
             std::vector<std::vector<std::string>>{{"autoplay", "--level", "2", "--runs", "1"},
                                                   {"scenario", scenario().string()},
                                                   {"validate"}}) {
            SCOPED_TRACE(command.front() + " " + tmpdir.string());
            const Outcome outcome = run(command, {{{"TMPDIR", tmpdir.string()}}, {}});
            EXPECT_EQ(outcome.status, 2) << outcome.said;
            EXPECT_NE(outcome.said.find("skyhop: cannot use " + tmpdir.string() + ": "), std::string::npos) << outcome.said;
        }
    }
}
