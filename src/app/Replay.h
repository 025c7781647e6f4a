#pragma once

#include <filesystem>
#include <optional>

namespace skyhop {

// `skyhop replay`: a level's kept best run (--level N) or a recorded session file, played again
// from its input. In a window it is a film (Escape pauses, Escape again stops); with --check it
// plays headless and says whether the level's best run reaches the end it had.
struct ReplayRequest {
    std::optional<int> level;
    std::optional<std::filesystem::path> file;
    bool check = false;
    std::optional<std::filesystem::path> dataDir;
};

// Returns the exit status: 0 when the replay reached the recorded end (or the film was watched),
// 1 when it did not, 2 when there is nothing to replay or no window can open.
int runReplay(const ReplayRequest& request);

}  // namespace skyhop
