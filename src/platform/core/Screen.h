#pragma once

#include <algorithm>

namespace skyhop {

// The drawable screen in pixels, origin bottom left. The UI is laid out in a 1080 x 1920
// portrait reference and scaled to fit.
struct Screen {
    static constexpr float referenceWidth = 1080.0f;
    static constexpr float referenceHeight = 1920.0f;

    int width = 1080;
    int height = 1920;

    // Pixels per reference unit.
    float uiScale() const { return std::min(width / referenceWidth, height / referenceHeight); }
};

}  // namespace skyhop
