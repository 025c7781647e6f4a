#pragma once

#include "platform/core/SceneManager.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace skyhop {

class HeadlessGame;

struct AutoplayOptions {
    int level = 1;
    int ball = 1;
    int runs = 1;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
    // The bot plays with a person's limits (HumanPlayer); run R uses seed S + R - 1.
    bool human = false;
};

// How one run of the bot ended.
struct BotRun {
    enum class Outcome { Won, Lost, TimedOut, Stopped };

    Outcome outcome = Outcome::TimedOut;
    int steps = 0;
    int gems = 0;
    int hearts = 0;
    long frames = 0;
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;

    // Game time over wall time.
    double timesRealTime() const;
    std::string describe() const;
};

// The bot plays one run of the level scene (a course file of the request replaces the shipped one);
// at the save-me panel it gives up.
BotRun playBotRun(HeadlessGame& game, const SceneRequest& request);

// One run of the bot with a person's limits, its hand seeded with seed.
BotRun playHumanRun(HeadlessGame& game, const SceneRequest& request, std::uint32_t seed);

// "level 11 (Level 10)": the level number and its label.
std::string levelName(int level);

// `skyhop autoplay`: the bot plays runs of a level headless and prints how each one ended.
// Returns 2, with the course's message, when the level cannot be built; 130 or 143 when SIGINT or
// SIGTERM stopped it.
int runAutoplay(const AutoplayOptions& options);

}  // namespace skyhop
