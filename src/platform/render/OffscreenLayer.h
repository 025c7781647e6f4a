#pragma once

#include "platform/render/GlObjects.h"
#include "platform/render/ScreenTriangle.h"
#include "platform/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <array>

namespace skyhop {

// A picture drawn at a resolution of its own and then stretched, smoothly filtered, over the
// framebuffer that was in use: for what is soft enough (the sky) that filling fewer pixels shows
// no difference but in the time it takes, or the world when the screen has more pixels than
// the frame can afford to fill.
class OffscreenLayer {
public:
    // What is drawn into the layer: colour alone, or solid meshes too (depth and stencil).
    enum class Buffers { Colour, ColourDepthStencil };

    // How texels are spread over pixels when the layer is stretched: always blended from the
    // nearest four (a soft picture such as the sky, whose texels cover several pixels), or copied
    // when the layer has half the pixels each way, each texel a square of four, and blended at
    // other sizes (a sharp picture such as the world). Laid over its own size, a layer is copied
    // texel for texel either way.
    enum class Smoothing { Always, ExceptAtHalfSize };

    explicit OffscreenLayer(Buffers buffers = Buffers::Colour, Smoothing smoothing = Smoothing::Always);

    // Later drawing goes into the layer, size pixels large; the framebuffer and viewport in use
    // are remembered.
    void begin(glm::ivec2 size);
    // Back to the remembered framebuffer and viewport.
    void end();
    // Stretched over the pixels of the framebuffer in use that nothing has been drawn on yet
    // (depth still at the far plane).
    void drawBehind() const;
    // Stretched over the whole of the framebuffer in use.
    void drawOver() const;
    // Stretched over the whole of the framebuffer in use, its premultiplied colours blended over
    // what is there.
    void drawBlendedOver() const;
    // Its picture on that texture unit, filtered as it would be stretched over the framebuffer in
    // use (for a pass that reads several layers at once).
    void bindTexture(GLenum unit) const;

private:
    void resize(glm::ivec2 size);
    enum class Blend { Off, Over };
    void stretch(Blend blend = Blend::Off) const;
    // Whether each texel spans texelSide by texelSide pixels of the framebuffer in use.
    bool coversPixels(int texelSide) const;

    ShaderProgram program_;
    ScreenTriangle triangle_;
    GlName framebuffer_;
    GlName texture_;
    GlName depthStencil_;
    Buffers buffers_;
    Smoothing smoothing_;
    glm::ivec2 size_{0};
    GLint previousFramebuffer_ = 0;
    std::array<GLint, 4> previousViewport_{};
};

}  // namespace skyhop
