#pragma once

#include "app/LaunchOptions.h"
#include "services/ServiceSettings.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace skyhop {

class Engine;
class Log;
class PreferenceStore;

// The folder, inside the player's data folder, that keeps the store of courses of one's own.
inline constexpr std::string_view ownCourseFolder = "own-course";

// The data folder the options and environment name: the player's, or for a course of one's own
// the own-course folder inside it.
std::filesystem::path dataFolderOf(const LaunchOptions& options);

// Opens the preference store in dataFolderOf(options); a folder that cannot be written gives a
// store that keeps this session's changes in memory.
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
