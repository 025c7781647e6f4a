/*
 * Replaces a file by way of a temporary one in the same folder: checkWritable rejects an
 * unsuitable target, writeAll fills and syncs the temporary file, and rename puts it in place. If
 * a step fails once the temporary file is open, it is removed before fail throws.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace skyhop {

namespace {

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error("cannot write " + file.string() + ": " + reason);
}

std::filesystem::path folderOf(const std::filesystem::path& file) {
    // A bare name such as shot.png has no parent path, so the current folder is meant.
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool writeAll(int descriptor, std::string_view contents) {
    // One write may take only part of the contents, so the loop goes on with the rest; a call
    // interrupted by a signal is retried.
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return ::fsync(descriptor) == 0;
}

}  // namespace

void AtomicFile::checkWritable(const std::filesystem::path& file) {
    struct stat status {};
    // A failing stat is no error here, since the file need not exist yet.
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        fail(file, S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
    if (::access(folderOf(file).c_str(), W_OK | X_OK) != 0) fail(file, std::strerror(errno));
}

void AtomicFile::write(const std::filesystem::path& file, std::string_view contents) {
    checkWritable(file);
    // Named by the process, so that two games writing one file never share the temporary one.
    const std::string temporary = file.string() + "." + std::to_string(::getpid()) + ".partial";
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) fail(file, std::strerror(errno));
    const bool written = writeAll(descriptor, contents);
    // Saved at once, because close may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = !written ? writeError : errno;
        ::unlink(temporary.c_str());
        fail(file, std::strerror(error));
    }
}

}  // namespace skyhop
