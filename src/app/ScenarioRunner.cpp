#include "app/ScenarioRunner.h"

#include "app/ScenarioCommands.h"
#include "app/ScenarioSession.h"

#include <exception>
#include <iostream>
#include <optional>

namespace skyhop {

namespace {

CompiledScenario compileLines(const std::vector<ScenarioLine>& lines) {
    CompiledScenario compiled;
    for (const ScenarioLine& line : lines) {
        compiled.lines.push_back(line.line());
        compiled.steps.push_back(compileScenarioCommand(line));
    }
    return compiled;
}

}  // namespace

CompiledScenario CompiledScenario::compile(const std::filesystem::path& file) { return compileLines(readScenario(file)); }

CompiledScenario CompiledScenario::compile(const std::filesystem::path& file, std::string_view text) {
    return compileLines(splitScenario(file, text));
}

void CompiledScenario::play(ScenarioSession& session) const {
    for (size_t i = 0; i < steps.size(); ++i) {
        try {
            steps[i](session);
        } catch (const ScenarioError&) {
            throw;
        } catch (const std::exception& error) {
            // A fault of the game, not of the file: it fails the file's run and the rest goes on.
            session.expect(lines[i], false, "the command to run", std::string("an error: ") + error.what());
            return;
        }
    }
}

namespace {

// Plays one file and counts what it checks; false when it cannot be read, parsed or carried out.
bool runScenario(const std::filesystem::path& file, const std::optional<std::filesystem::path>& dataDir,
                 ScenarioTally& tally) {
    try {
        const CompiledScenario scenario = CompiledScenario::compile(file);
        ScenarioSession session(file, dataDir, tally);
        scenario.play(session);
        if (session.expectations() == 0) {
            // A file that checks nothing would pass whatever the game does.
            std::cout << file.string() << ": no expectations" << std::endl;
            ++tally.failed;
        }
        return true;
    } catch (const ScenarioError& error) {
        std::cerr << error.what() << std::endl;
        return false;
    }
}

}  // namespace

int runScenarios(const std::vector<std::filesystem::path>& files,
                 const std::optional<std::filesystem::path>& dataDir) {
    ScenarioTally tally;
    bool unreadable = false;
    for (const auto& file : files) unreadable |= !runScenario(file, dataDir, tally);
    std::cout << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
    if (unreadable) return 2;
    return tally.failed > 0 ? 1 : 0;
}

}  // namespace skyhop
