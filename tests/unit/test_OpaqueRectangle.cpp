/*
 * Checks largestOpaqueRectangle against small pictures drawn as text: picture turns rows of
 * characters into RGBA bytes, and the test compares the rectangle found with the one the Case
 * expects.
 */
#include "platform/render/OpaqueRectangle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace skyhop;

namespace skyhop {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PixelRect; a failure then prints size and position.
void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << rect.width << " x " << rect.height << " at " << rect.x << ", " << rect.y;
}

}  // namespace skyhop

namespace {

// Rows from the bottom up: '#' fully opaque, '+' all but opaque, '.' clear.
std::vector<std::uint8_t> picture(const std::vector<std::string>& rows) {
    std::vector<std::uint8_t> rgba;
    for (const std::string& row : rows)
        for (char pixel : row) rgba.insert(rgba.end(), {10, 20, 30, static_cast<std::uint8_t>(pixel == '#' ? 255 : pixel == '+' ? 254 : 0)});
    return rgba;
}

struct Case {
    const char* what;
    std::vector<std::string> rows;
    PixelRect largest;
};

}  // namespace

TEST(OpaqueRectangle, TheLargestRectangleOfOpaquePixelsIsFound) {
    // Rectangles are {x, y, width, height}. With the hole at column 1, the right two columns give
    // 2 x 3 = 6 pixels against 4 for a full row.
    const std::vector<Case> cases{
        {"nothing opaque", {"...", "..."}, {}},
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"a hole leaves the tallest columns", {"####", "#.##", "####"}, {2, 0, 2, 3}},
        {"all but opaque is not opaque", {"##+#"}, {0, 0, 2, 1}},
        {"rows count from the bottom", {"..", "##"}, {0, 1, 2, 1}},
        {"a wide bar beats a tall post", {"#.....", "#.....", "######", "######", "#....."}, {0, 2, 6, 2}},
    };
    for (const Case& c : cases) {
        const glm::ivec2 size{static_cast<int>(c.rows.front().size()), static_cast<int>(c.rows.size())};
        EXPECT_EQ(largestOpaqueRectangle(picture(c.rows), size), c.largest) << c.what;
    }
}
