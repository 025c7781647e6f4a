#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace skyhop {

class Log;

// A settings file that cannot be used; the message names file, line and column.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outside services' identifiers and switches. They come from content/settings.toml and may be
// overridden by the user's own settings file; being keys, they are never logged.
struct ServiceSettings {
    std::string advertsGameId;
    std::string rewardedAdUnitId;
    bool advertsTestMode = false;
    std::string analyticsKey;

    // The shipped file, then the user's file when there is one. A file that cannot be used is
    // a warning naming it, and the settings of the files before it stand.
    static ServiceSettings read(const std::filesystem::path& shipped, const std::optional<std::filesystem::path>& user,
                                Log& log);
    // Applies one file over these settings: every key it names replaces the value. Throws
    // SettingsError for a missing or broken file, an unknown key or a value of the wrong type.
    void apply(const std::filesystem::path& file);

    // $XDG_CONFIG_HOME/skyhop/settings.toml, else ~/.config/skyhop/settings.toml.
    static std::optional<std::filesystem::path> userFile();
};

}  // namespace skyhop
