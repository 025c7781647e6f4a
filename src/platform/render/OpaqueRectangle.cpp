/*
 * Finds the largest fully opaque rectangle in one pass over the rows. For each column it keeps the
 * run of opaque pixels ending at the current row, and largestOnRow finds the best rectangle whose
 * top edge is on that row. The best over the rows wins, and the first found is kept on a tie.
 */
#include "platform/render/OpaqueRectangle.h"

#include <cstddef>
#include <vector>

namespace skyhop {

namespace {

constexpr std::uint8_t opaque = 255;

// The largest rectangle standing on the row whose columns have these heights of opaque pixels
// down from it (the largest rectangle under a histogram, with a stack of rising columns).
PixelRect largestOnRow(const std::vector<int>& heights, int row, std::vector<int>& rising) {
    PixelRect best;
    // The row before leaves its closing column on the stack, an index past the end of heights, so
    // the stack must start empty.
    rising.clear();
    const int columns = static_cast<int>(heights.size());
    // The extra column of height 0 closes whatever is still open. Heights 2, 3, 1 on row 4 give
    // areas 3, then 4, then 3; the best is x 0, y 3, 2 wide and 2 high.
    for (int column = 0; column <= columns; ++column) {
        const int height = column < columns ? heights[static_cast<size_t>(column)] : 0;
        while (!rising.empty() && heights[static_cast<size_t>(rising.back())] >= height) {
            const int tallest = heights[static_cast<size_t>(rising.back())];
            rising.pop_back();
            const int left = rising.empty() ? 0 : rising.back() + 1;
            const PixelRect candidate{left, row - tallest + 1, column - left, tallest};
            if (candidate.width * candidate.height > best.width * best.height) best = candidate;
        }
        rising.push_back(column);
    }
    return best;
}

}  // namespace

PixelRect largestOpaqueRectangle(std::span<const std::uint8_t> rgba, glm::ivec2 size) {
    PixelRect best;
    std::vector<int> heights(static_cast<size_t>(size.x), 0);
    std::vector<int> rising;
    rising.reserve(heights.size() + 1);
    for (int row = 0; row < size.y; ++row) {
        for (int column = 0; column < size.x; ++column) {
            const size_t alpha = (static_cast<size_t>(row) * static_cast<size_t>(size.x) + static_cast<size_t>(column)) * 4 + 3;
            int& height = heights[static_cast<size_t>(column)];
            height = rgba[alpha] == opaque ? height + 1 : 0;
        }
        const PixelRect candidate = largestOnRow(heights, row, rising);
        if (candidate.width * candidate.height > best.width * best.height) best = candidate;
    }
    return best;
}

}  // namespace skyhop
