#pragma once

#include "app/CommandLine.h"

#include <functional>

namespace skyhop {

// Runs the command that needs a window (play, screenshot).
using WindowCommand = std::function<int(const CommandLine&)>;

// The whole program but for the window: parses the command line, runs the headless commands
// itself and hands the window's to `window`; bad arguments and a store that cannot be opened end
// it with a message and status 2.
int commandMain(int argc, char** argv, const WindowCommand& window);

}  // namespace skyhop
