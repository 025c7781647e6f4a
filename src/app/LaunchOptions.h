#pragma once

#include <filesystem>
#include <optional>

namespace skyhop {

// How the game was asked to start, from the command line.
struct LaunchOptions {
    struct Geometry {
        int width = 540;
        int height = 960;
        bool operator==(const Geometry&) const = default;
    };

    std::optional<std::filesystem::path> dataDir;
    // Unset: as the window was when the game last quit.
    std::optional<bool> fullscreen;
    std::optional<Geometry> geometry;
    bool mute = false;
    bool showFps = false;
    bool verbose = false;  // the game's information lines on stderr too
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> course;  // a course of one's own, played in every level scene
};

}  // namespace skyhop
