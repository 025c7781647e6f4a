#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skyhop {

// The folder the game writes its files in, made sure to exist and to be writable; the game
// opens its preference store there.
class DataFolder {
public:
    // Looks an environment variable up; nullopt when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // $SKYHOP_DATA_DIR, else $XDG_DATA_HOME/skyhop, else ~/.local/share/skyhop. Empty variables
    // count as unset and a relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    // Throws StoreError when not even HOME is set.
    static std::filesystem::path locate(const Environment& environment);
    // The same, from this process's environment.
    static std::filesystem::path locate();

    // Creates the folder and any missing parents with mode 0700 (an existing folder keeps its
    // mode). Throws StoreError naming the folder when it cannot be created or written.
    explicit DataFolder(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace skyhop
