#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>
#include <optional>

namespace skyhop {

// What a screenshot shows: a scene after some frames, or the state a scenario file plays to,
// then the frames. The game runs headless on a store of its own (in a temporary folder unless
// --data-dir names one), so a screenshot never touches the player's progress.
struct ScreenshotRequest {
    int scene = 0;
    std::optional<std::filesystem::path> scenario;
    int frames = 60;
    std::filesystem::path out;
    // The screen it is drawn at; a scenario's own screen command sets another.
    int width = 1080;
    int height = 1920;
};

// Writes the request's last frame, drawn at the game's screen size, as a PNG; returns the
// exit status (2 when there is no display, no such scene, a scene that cannot be built or a broken
// scenario file, 1 when drawing or writing fails or an expectation of the scenario failed, 130 or
// 143 when SIGINT or SIGTERM ended it first). A scenario that only sets the screen up, checking
// nothing, is taken as it is. Needs a display, but shows no window and plays no sound.
int takeScreenshot(const LaunchOptions& options, const ScreenshotRequest& request);

// Writes the game's icon, size pixels square, as a PNG with transparent corners; needs no display.
// Returns the exit status (2 for a size out of range, 1 when the file cannot be written).
int writeIcon(int size, const std::filesystem::path& out);

}  // namespace skyhop
