#pragma once

#include <glm/glm.hpp>

namespace skyhop {

// An axis-aligned rectangle: x, y is its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool contains(glm::vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    glm::vec2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
};

}  // namespace skyhop
