#pragma once

#include "app/LaunchOptions.h"

#include <filesystem>

namespace skyhop {

// Loads a scene, runs frames at 1/60 s and writes the last one as a PNG; returns the exit status.
int takeScreenshot(const LaunchOptions& options, int scene, int frames, const std::filesystem::path& out);

}  // namespace skyhop
