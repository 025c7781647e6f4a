#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace skyhop {

class ScenarioSession;

// A scenario file checked whole, ready to play: its commands and the lines they stand on.
struct CompiledScenario {
    std::vector<int> lines;
    std::vector<std::function<void(ScenarioSession&)>> steps;

    // Throws ScenarioError ("FILE:LINE:COLUMN: message") for a file that cannot be read or parsed.
    static CompiledScenario compile(const std::filesystem::path& file);
    // A scenario's text, named by file in its messages.
    static CompiledScenario compile(const std::filesystem::path& file, std::string_view text);
    // Plays every command on the session; an error of the game fails the file's run there. Throws
    // ScenarioError ("FILE:LINE: message") for a line that cannot be carried out, such as the load
    // of a scene that does not exist or cannot be built.
    void play(ScenarioSession& session) const;
};

// `skyhop scenario FILE...`: plays each file headless in order and prints the failed
// expectations and a closing "N passed, N failed"; a file that checks nothing counts as one
// failure ("FILE: no expectations"). Returns the exit status: 0 all passed, 1 some failed, 2 a
// file could not be read, parsed or carried out.
int runScenarios(const std::vector<std::filesystem::path>& files,
                 const std::optional<std::filesystem::path>& dataDir);

}  // namespace skyhop
