#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>

namespace skyhop {

// Builds the scene, lets it run the given number of frames at 1/60 s and writes the last one,
// drawn at the 1080 x 1920 reference size, as a PNG; returns the exit status (2 when there is
// no display or no such scene, 1 when drawing or writing fails). Needs a display, but shows no
// window and plays no sound.
int takeScreenshot(const LaunchOptions& options, int scene, int frames, const std::filesystem::path& out);

}  // namespace skyhop
