#include "app/ScenarioRunner.h"

#include "app/ScenarioCommands.h"
#include "app/ScenarioSession.h"

#include <exception>
#include <iostream>

namespace skyhop {

namespace {

struct CompiledScenario {
    std::vector<int> lines;
    std::vector<ScenarioStep> steps;
};

// The whole file is checked before any of it runs.
CompiledScenario compile(const std::filesystem::path& file) {
    CompiledScenario compiled;
    for (const ScenarioLine& line : readScenario(file)) {
        compiled.lines.push_back(line.line());
        compiled.steps.push_back(compileScenarioCommand(line));
    }
    return compiled;
}

void play(const std::filesystem::path& file, const CompiledScenario& scenario,
          const std::optional<std::filesystem::path>& dataDir, ScenarioTally& tally) {
    ScenarioSession session(file, dataDir, tally);
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        try {
            scenario.steps[i](session);
        } catch (const std::exception& error) {
            // A fault of the game, not of the file: it fails the file's run and the rest goes on.
            session.expect(scenario.lines[i], false, "the command to run", std::string("an error: ") + error.what());
            return;
        }
    }
}

}  // namespace

int runScenarios(const std::vector<std::filesystem::path>& files,
                 const std::optional<std::filesystem::path>& dataDir) {
    ScenarioTally tally;
    bool unreadable = false;
    for (const auto& file : files) {
        try {
            play(file, compile(file), dataDir, tally);
        } catch (const ScenarioError& error) {
            std::cerr << error.what() << std::endl;
            unreadable = true;
        }
    }
    std::cout << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    if (unreadable) return 2;
    return tally.failed > 0 ? 1 : 0;
}

}  // namespace skyhop
