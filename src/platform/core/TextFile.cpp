/*
 * Opens a content file without blocking, measures it through the open descriptor, then reads it
 * whole and checks its text. Each check that fails throws TextFile::Error, so a caller gets the
 * whole accepted text or an exception. Size is tested before reading and again as bytes arrive;
 * line lengths come last, once the byte-order mark is gone.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

namespace skyhop {

TextFile::Error::Error(int line, int column, const std::string& message)
    : std::runtime_error(message), line_(line), column_(column) {}

namespace {

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // Without O_NONBLOCK opening a pipe would wait for a writer that may never come.
        : descriptor_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

// Called once S_ISREG has failed, so whatever the three tests leave over is called a device.
std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

std::string tooLarge(const std::string& what) {
    return "larger than " + std::to_string(TextFile::maxBytes / (1024 * 1024)) + " MB, too large for a " + what;
}

std::string readAll(int descriptor, const std::string& what) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // A read may return less than a full buffer, so only 0 marks the end of the file.
        if (got == 0) return text;
        if (got < 0) throw TextFile::Error(1, 1, "cannot read the " + what);
        text.append(buffer, static_cast<size_t>(got));
        // The file may have grown since it was measured.
        if (text.size() > TextFile::maxBytes) throw TextFile::Error(1, 1, tooLarge(what));
    }
}

void checkLineLengths(std::string_view text) {
    int line = 1;
    for (size_t start = 0; start < text.size(); ++line) {
        const size_t end = std::min(text.find('\n', start), text.size());
        // Lengths are in bytes without the newline: 4096 pass, 4097 are refused at column 4097.
        if (end - start > TextFile::maxLineLength)
            throw TextFile::Error(line, static_cast<int>(TextFile::maxLineLength) + 1,
                                  "a line longer than " + std::to_string(TextFile::maxLineLength) + " characters");
        // Steps over the newline; after a last line without one, start passes the size and the
        // loop ends.
        start = end + 1;
    }
}

}  // namespace

std::string TextFile::read(const std::filesystem::path& file, const std::string& what) {
    const OpenFile open(file);
    struct stat status {};
    // Measuring the descriptor rather than the path means the checks hold for the very file that
    // is read.
    if (open.descriptor() < 0 || ::fstat(open.descriptor(), &status) != 0) throw Error(1, 1, "cannot read the " + what);
    if (!S_ISREG(status.st_mode)) throw Error(1, 1, notRegular(status.st_mode) + ", not a " + what);
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) throw Error(1, 1, tooLarge(what));
    std::string text = readAll(open.descriptor(), what);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    checkLineLengths(text);
    return text;
}

}  // namespace skyhop
