/*
 * Answers a level's goal from a fixed table whose row order is the level index.
 */
#include "state/Levels.h"

#include <array>

namespace skyhop {

std::optional<LevelGoal> levelGoal(int levelIndex) {
    static constexpr std::array<LevelGoal, 11> goals{{
        {51, 9.0f, 5.0f},
        {110, 48.0f, 50.0f},
        {110, 60.0f, 50.0f},
        {82, 26.0f, 50.0f},
        {99, 51.0f, 50.0f},
        {49, 60.0f, 50.0f},
        {92, 38.0f, 50.0f},
        {89, 55.0f, 50.0f},
        {102, 37.0f, 50.0f},
        {110, 92.0f, 50.0f},
        {110, std::nullopt, 0.0f},
    }};
    // Tested before the cast, which would turn -1 into a huge index; 11 rows allow 0 to 10.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(goals.size())) return std::nullopt;
    return goals[static_cast<size_t>(levelIndex)];
}

}  // namespace skyhop
