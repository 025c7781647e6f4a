#include "scenes/GameContext.h"

#include <cstdlib>

namespace skyhop {

std::filesystem::path GameContext::defaultContentDir() {
    if (const char* dir = std::getenv("SKYHOP_CONTENT_DIR"); dir && *dir) return dir;
    return SKYHOP_CONTENT_DIR;
}

}  // namespace skyhop
