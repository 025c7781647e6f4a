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
    // Shows the finished frame in the window's own framebuffer of that size, scaled to fit without
    // stretching and centred, with black bars beside or above it.
    void present(glm::ivec2 windowSize) const;
    glm::ivec2 size() const { return size_; }

private:
    // The drawn frame, without its samples, into the resolving framebuffer, bound for reading.
    void resolve() const;

    glm::ivec2 size_;
    int samples_;
    GlName drawFramebuffer_;
    GlName colour_;
    GlName depthStencil_;
    GlName resolveFramebuffer_;
    GlName resolveColour_;
};

}  // namespace skyhop
