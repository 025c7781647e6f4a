#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace skyhop {

// A content file the player may hand the game (a course, a scenario), read whole only after the
// checks that keep a wrong one from hanging it or eating its memory: a regular file (a pipe or a
// device is refused at once, never waited on), at most maxBytes long, no line longer than
// maxLineLength. A UTF-8 byte-order mark at the start, as some editors write, is dropped.
class TextFile {
public:
    static constexpr std::uintmax_t maxBytes = 16 * 1024 * 1024;
    static constexpr std::size_t maxLineLength = 4096;

    // Why a file was refused, and where: line and column 1 unless a line is too long.
    class Error : public std::runtime_error {
    public:
        Error(int line, int column, const std::string& message);
        int line() const { return line_; }
        int column() const { return column_; }

    private:
        int line_;
        int column_;
    };

    // The text of file; what names the file in messages ("course", "scenario file").
    static std::string read(const std::filesystem::path& file, const std::string& what);
};

}  // namespace skyhop
