#pragma once

#include <optional>

namespace skyhop {

// What each level asks of a run, by level index (level number minus 1).
struct LevelGoal {
    int length;                     // steps the win tile credits; a run needs them for the bonus
    std::optional<float> gemTarget;  // gems that earn the all-gems bonus
    float bonus;
};

// The goal of a level index 0..10; nullopt for any other index.
std::optional<LevelGoal> levelGoal(int levelIndex);

}  // namespace skyhop
