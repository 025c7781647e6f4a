#pragma once

#include "app/LaunchOptions.h"
#include "services/ServiceSettings.h"

#include <memory>

namespace skyhop {

class Engine;
class Log;
class PreferenceStore;

// Opens the player's preference store in the data folder the options and environment name; a
// folder that cannot be written gives a store that keeps this session's changes in memory.
std::unique_ptr<PreferenceStore> openPreferenceStore(const LaunchOptions& options, Log& log);

struct GameContext;

// The outside services' settings: content/settings.toml, then (withUserFile) the user's own
// settings file. A file that cannot be used is a warning in the log.
ServiceSettings readServiceSettings(bool withUserFile, Log& log);

// Registers every scene builder of the game with the engine; the builders share the context
// returned, which lives as long as they do. The services' stand-ins keep their tables in the
// engine's preference store.
std::shared_ptr<GameContext> registerScenes(Engine& engine, ServiceSettings settings);

// Puts the run counters and static flags back as they are at program start.
void resetSharedState();

}  // namespace skyhop
