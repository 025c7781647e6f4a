#pragma once

#include <filesystem>
#include <optional>

namespace skyhop {

// How the game was asked to start, from the command line.
struct LaunchOptions {
    std::optional<std::filesystem::path> dataDir;
    bool fullscreen = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool mute = false;
    bool showFps = false;
    bool verbose = false;  // the game's information lines on stderr too
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> course;  // a course of one's own, played in every level scene
};

}  // namespace skyhop
