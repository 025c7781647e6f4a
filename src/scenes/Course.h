#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skyhop {

// A course file that cannot be read: "FILE:LINE:COLUMN: message".
class CourseError : public std::runtime_error {
public:
    CourseError(const std::filesystem::path& file, int line, int column, const std::string& message);
};

enum class TileKind { None, Good, Yellow, Red, Tutorial, Win, Fake };

// A course as its text file describes it: one row of five lanes per line, nearest row first.
// Rows are 0.5 apart along z, the first at z = 0; lanes sit at x = -1, -0.5, 0, 0.5 and 1.
//
//     # a cell per lane: G good, Y yellow, R red, T tutorial, W win, F fake, . no tile
//     G G G G G
//     . Y . R .
struct Course {
    static constexpr int lanes = 5;
    static constexpr float rowSpacing = 0.5f;
    static constexpr float laneSpacing = 0.5f;

    struct Row {
        std::array<TileKind, lanes> tiles{};
    };

    std::vector<Row> rows;

    static Course parse(const std::filesystem::path& file, std::string_view text);
    static Course load(const std::filesystem::path& file);

    static float laneX(int lane) { return (static_cast<float>(lane) - 2.0f) * laneSpacing; }
    static float rowZ(int row) { return static_cast<float>(row) * rowSpacing; }
};

}  // namespace skyhop
