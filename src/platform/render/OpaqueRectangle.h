#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace skyhop {

// A rectangle of whole pixels, from the bottom left as OpenGL counts them.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The largest rectangle of a picture (rows of RGBA bytes, bottom row first) whose every pixel is
// fully opaque, so that nothing behind it can show; empty when no pixel is.
PixelRect largestOpaqueRectangle(std::span<const std::uint8_t> rgba, glm::ivec2 size);

}  // namespace skyhop
