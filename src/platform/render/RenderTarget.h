#pragma once

#include "platform/render/GlObjects.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace skyhop {

// An offscreen framebuffer with colour, depth and stencil, multisampled where the driver
// allows, for frames that are read back rather than shown (screenshots, tests).
class RenderTarget {
public:
    // Throws std::runtime_error when the driver cannot make such a framebuffer.
    RenderTarget(int width, int height, int samples = 4);

    // Later drawing goes into this target.
    void bind() const;
    // The finished frame as RGBA rows, top row first (as image files store them).
    std::vector<std::uint8_t> readPixels() const;
    glm::ivec2 size() const { return size_; }

private:
    glm::ivec2 size_;
    int samples_;
    GlName drawFramebuffer_;
    GlName colour_;
    GlName depthStencil_;
    GlName resolveFramebuffer_;
    GlName resolveColour_;
};

}  // namespace skyhop
