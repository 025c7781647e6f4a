#pragma once

#include "state/GhostRun.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

class Engine;
struct CommandLine;

// `skyhop replay`: a level's kept best run (--level N) or a recorded session file, played again
// from its input. In a window it is a film (ReplayFilm: Escape pauses, Escape again stops); with
// --check it plays headless and says whether the level's best run reaches the end it had.
struct ReplayRequest {
    std::optional<int> level;
    std::optional<std::filesystem::path> file;
    bool check = false;
    std::optional<std::filesystem::path> dataDir;
};

ReplayRequest replayRequest(const CommandLine& command);

// Plays the level's best run headless. Returns the exit status: 0 when it reaches the recorded
// end, 1 when it does not, 2 when there is none to play.
int checkReplay(const ReplayRequest& request);

// The level's kept run, whatever build and course it was played on; nullopt, with a message on
// stderr, when there is none or it cannot be read.
std::optional<GhostRun> keptRun(int level, const std::optional<std::filesystem::path>& dataDir);
// The kept run as a scenario: its input from the level's load on, then the end it reached.
std::string checkedScenario(const GhostRun& run);
// "won, 99 steps, 80 gems".
std::string outcome(const GhostRun& run);
// "best run of level 5 (Level 4)".
std::string replayName(int level);

// Plays a scenario's text on a fresh store, calling afterFrame (when given) after every frame.
// Returns the exit status: 0 when every expectation passed, 1 when one failed, 2 when the text
// cannot be parsed or carried out.
int playReplay(const std::filesystem::path& name, std::string_view text, const std::function<void(Engine&)>& afterFrame);

}  // namespace skyhop
