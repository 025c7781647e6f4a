#include "app/ScenarioRunner.h"

#include "app/ScenarioCommands.h"
#include "app/ScenarioSession.h"

#include <exception>
#include <iostream>

namespace skyhop {

CompiledScenario CompiledScenario::compile(const std::filesystem::path& file) {
    CompiledScenario compiled;
    for (const ScenarioLine& line : readScenario(file)) {
        compiled.lines.push_back(line.line());
        compiled.steps.push_back(compileScenarioCommand(line));
    }
    return compiled;
}

void CompiledScenario::play(ScenarioSession& session) const {
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i](session);
        } catch (const std::exception& error) {
            // A fault of the game, not of the file: it fails the file's run and the rest goes on.
            session.expect(lines[i], false, "the command to run", std::string("an error: ") + error.what());
            return;
        }
    }
}

int runScenarios(const std::vector<std::filesystem::path>& files,
                 const std::optional<std::filesystem::path>& dataDir) {
    ScenarioTally tally;
    bool unreadable = false;
    for (const auto& file : files) {
        try {
            const CompiledScenario scenario = CompiledScenario::compile(file);
            ScenarioSession session(file, dataDir, tally);
            scenario.play(session);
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
