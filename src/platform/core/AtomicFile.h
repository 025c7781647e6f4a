#pragma once

#include <filesystem>
#include <string_view>

namespace skyhop {

// A file the game writes whole (a screenshot, a recorded session): written beside its place
// under a temporary name, flushed to the disk and only then renamed over it, so that a full disk
// or a crash leaves the old file or none, never a cut one. Errors are std::runtime_error naming
// the file and the reason.
class AtomicFile {
public:
    static void write(const std::filesystem::path& file, std::string_view contents);
    // Throws unless write could put a file there: its folder takes new files, and what stands
    // there now, if anything, is a regular file (a device or a folder is never replaced).
    static void checkWritable(const std::filesystem::path& file);
};

}  // namespace skyhop
