#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace skyhop {

struct AutoplayOptions {
    int level = 1;
    int ball = 1;
    int runs = 1;
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> dataDir;
};

// `skyhop autoplay`: the bot plays runs of a level headless and prints how each one ended.
// Returns 2, with the course's message, when the level cannot be built; 130 or 143 when SIGINT or
// SIGTERM stopped it.
int runAutoplay(const AutoplayOptions& options);

}  // namespace skyhop
