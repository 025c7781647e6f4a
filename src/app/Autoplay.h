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
int runAutoplay(const AutoplayOptions& options);

}  // namespace skyhop
