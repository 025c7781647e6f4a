#include "scenes/GameContext.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace skyhop {

namespace {

// An installed game keeps its content in PREFIX/share/skyhop beside PREFIX/bin/skyhop, wherever
// the prefix was moved to; nullopt when the program does not run from such a tree.
std::optional<std::filesystem::path> installedContentDir() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const std::filesystem::path dir = program.parent_path().parent_path() / "share" / "skyhop";
    if (program.parent_path().filename() != "bin" || !std::filesystem::is_directory(dir / "courses", error)) return std::nullopt;
    return dir;
}

}  // namespace

std::filesystem::path GameContext::defaultContentDir() {
    if (const char* dir = std::getenv("SKYHOP_CONTENT_DIR"); dir && *dir) return dir;
    static const std::filesystem::path found = installedContentDir().value_or(SKYHOP_CONTENT_DIR);
    return found;
}

}  // namespace skyhop
