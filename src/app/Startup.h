#pragma once

#include "app/LaunchOptions.h"

#include <memory>

namespace skyhop {

class Engine;
class Log;
class PreferenceStore;

// Opens the player's preference store in the data folder the options and environment name.
// Throws StoreError, naming the folder, when it cannot be created or written.
std::unique_ptr<PreferenceStore> openPreferenceStore(const LaunchOptions& options, Log& log);

struct GameContext;

// Registers every scene builder of the game with the engine; the builders share the context
// returned, which lives as long as they do.
std::shared_ptr<GameContext> registerScenes(Engine& engine);

// Puts the run counters and static flags back as they are at program start.
void resetSharedState();

}  // namespace skyhop
