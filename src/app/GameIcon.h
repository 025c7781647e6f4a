#pragma once

#include <cstdint>
#include <vector>

namespace skyhop {

// The game's icon, painted in code so that no image file ships with it: the orange ball over
// three cyan tiles of the first course, under its blue sky, on a rounded square. Needs no display.
class GameIcon {
public:
    static constexpr int smallestSize = 16;
    static constexpr int largestSize = 1024;

    // RGBA rows, top row first, size pixels square (smallestSize to largestSize; throws
    // std::invalid_argument outside that range). The corners outside the square are transparent.
    static std::vector<std::uint8_t> paint(int size);
};

}  // namespace skyhop
