/*
 * Picks a folder from environment variables and makes it ready for writing. The lookup is passed
 * in as a function, so the order of choices runs the same on the process's environment or on a
 * substitute. Choosing touches no disk; the constructor does that, walking the path from its root
 * down, and failures there reach the caller as a StoreError with the system's reason.
 */
#include "platform/store/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/store/StoreError.h"

namespace skyhop {

namespace {

std::optional<std::string> nonEmpty(const DataFolder::Environment& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& folder, int error) {
    throw StoreError(std::string(what) + " data folder " + folder.string() + ": " +
                     std::generic_category().message(error));
}

// Follows symbolic links, so a link to a folder passes. On false, error tells a missing path
// (ENOENT) from a file in the way (ENOTDIR).
bool isFolder(const std::filesystem::path& path, int& error) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        error = errno;
        return false;
    }
    error = S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    return error == 0;
}

// Makes one level of the folder; the chmod undoes a umask that would lock the owner out.
void makeLevel(const std::filesystem::path& level, const std::filesystem::path& folder) {
    int error = 0;
    if (isFolder(level, error)) return;
    if (error != ENOENT) fail("cannot create", folder, error);
    // EEXIST means another process made it since the check above; the next line confirms that it
    // is a folder.
    if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) fail("cannot create", folder, errno);
    if (!isFolder(level, error)) fail("cannot create", folder, error);
    // Reached only for a level that was missing, and before the next one is made inside it.
    chmod(level.c_str(), 0700);
}

}  // namespace

std::filesystem::path DataFolder::locate(const Environment& environment) {
    // Taken as given, even when relative.
    if (auto own = nonEmpty(environment, "SKYHOP_DATA_DIR")) return *own;
    if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
        return std::filesystem::path(*xdg) / "skyhop";
    }
    if (auto home = nonEmpty(environment, "HOME")) {
        return std::filesystem::path(*home) / ".local" / "share" / "skyhop";
    }
    throw StoreError("cannot find a data folder: set SKYHOP_DATA_DIR, XDG_DATA_HOME or HOME");
}

std::filesystem::path DataFolder::locate() {
    return locate([](std::string_view name) -> std::optional<std::string> {
        // A string_view need not end in a null, which getenv requires, hence the copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return value;
    });
}

DataFolder::DataFolder(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::path level;
    // "/a/b/" gives the levels "/", "/a" and "/a/b"; the trailing slash yields an empty part,
    // which is skipped.
    for (const auto& part : path_) {
        level /= part;
        if (!part.empty()) makeLevel(level, path_);
    }
    // Creating files in a folder takes both write and search permission. An empty path makes no
    // level and fails here.
    if (access(path_.c_str(), W_OK | X_OK) != 0) fail("cannot write in", path_, errno);
}

}  // namespace skyhop
