/*
 * Plays recorded input again by turning it into scenario text and running that through the
 * scenario compiler and a session. keptRun reads a level's run from the store, checkedScenario
 * adds its recorded end as expectations, and playReplay runs the text; checkReplay chains the
 * three and reports on stdout.
 */
#include "app/Replay.h"

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioSession.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "state/GhostRuns.h"

#include <iostream>
#include <sstream>

namespace skyhop {

namespace {

std::string counted(int count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

}  // namespace

ReplayRequest replayRequest(const CommandLine& command) {
    ReplayRequest request;
    // Level 0 on the command line counts as no level and leaves the field unset.
    if (command.level != 0) request.level = command.level;
    if (!command.files.empty()) request.file = command.files.front();
    request.check = command.check;
    request.dataDir = command.options.dataDir;
    return request;
}

std::string replayName(int level) { return "best run of " + levelName(level); }

std::string outcome(const GhostRun& run) {
    return std::string(run.won ? "won" : "lost") + ", " + counted(run.steps, "step") + ", " + counted(run.gems, "gem");
}

std::string checkedScenario(const GhostRun& run) {
    std::ostringstream text;
    // The first expectation follows the input directly, so the input must end with a line break of
    // its own. The expectations come last and are checked once all the input has been played.
    text << run.input << "expect steps " << run.steps << "\nexpect gems " << run.gems << "\nexpect active youWin "
         << (run.won ? "yes" : "no") << '\n';
    return text.str();
}

std::optional<GhostRun> keptRun(int level, const std::optional<std::filesystem::path>& dataDir) {
    Log log;
    // The log stays quiet while the store is read, and its lines are written to stderr below with
    // the program's prefix.
    log.setEcho(false);
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::openIn(dataDir ? *dataDir : DataFolder::locate(), log);
    std::optional<GhostRun> run = GhostRuns(*store, log).stored(level);
    for (const Log::Line& line : log.lines()) std::cerr << "skyhop: " << line.text << '\n';
    if (!run) std::cerr << "skyhop: " << levelName(level) << " has no best run kept in " << store->file().string() << '\n';
    return run;
}

// Compiling comes before the session is made, so text that cannot be parsed starts no game. Only
// ScenarioError is caught here; anything else thrown, also from afterFrame, passes to the caller,
// and the film relies on that to stop.
int playReplay(const std::filesystem::path& name, std::string_view text, const std::function<void(Engine&)>& afterFrame) {
    try {
        const CompiledScenario scenario = CompiledScenario::compile(name, text);
        ScenarioTally tally;
        ScenarioSession session(name, std::nullopt, tally);
        if (afterFrame) session.game().afterFrame = [&] { afterFrame(session.engine()); };
        scenario.play(session);
        return tally.failed > 0 ? 1 : 0;
    } catch (const ScenarioError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}

int checkReplay(const ReplayRequest& request) {
    // The request must name a level, as it is read without a test.
    const std::optional<GhostRun> run = keptRun(*request.level, request.dataDir);
    if (!run) return 2;
    const std::string name = replayName(*request.level);
    const int status = playReplay(name, checkedScenario(*run), {});
    if (status == 0) std::cout << "the " << name << " reaches its recorded end: " << outcome(*run) << '\n';
    // Status 2 prints nothing here, because playReplay has already written the error to stderr.
    if (status == 1) std::cout << "the " << name << " does not reach its recorded end (" << outcome(*run) << ")\n";
    return status;
}

}  // namespace skyhop
