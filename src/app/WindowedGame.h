#pragma once

#include "app/LaunchOptions.h"

namespace skyhop {

// Plays the game in a window until the player closes it; returns the exit status.
int playInWindow(const LaunchOptions& options);

}  // namespace skyhop
