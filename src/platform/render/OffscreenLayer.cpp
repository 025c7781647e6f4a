/*
 * Redirects drawing into a texture of a chosen size, then spreads that texture over another
 * framebuffer with one screen-covering triangle. begin saves the current framebuffer and viewport,
 * makes new storage if the size changed and binds the layer; end puts the saved state back. The
 * draw calls and bindTexture come after that, and judge the scale by the viewport that begin
 * saved, not by the one current when they run.
 */
#include "platform/render/OffscreenLayer.h"

#include "platform/render/Shaders.h"

#include <stdexcept>
#include <string>

namespace skyhop {

OffscreenLayer::OffscreenLayer(Buffers buffers, Smoothing smoothing)
    : program_("stretch", std::string(Shaders::screenTriangle) + Shaders::stretchVertex, Shaders::stretchFragment),
      framebuffer_(GlName::framebuffer()),
      buffers_(buffers),
      smoothing_(smoothing) {
    program_.use();
    ShaderProgram::set(program_.uniform("uLayer"), 0);
}

void OffscreenLayer::begin(glm::ivec2 size) {
    // The binding has to be read before resize, which binds the layer's own framebuffer and would
    // otherwise be remembered as the one to return to.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_.data());
    if (size != size_) resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glViewport(0, 0, size_.x, size_.y);
}

void OffscreenLayer::end() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void OffscreenLayer::drawBehind() const {
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL lets a triangle lying at the far plane pass where the depth is still at its
    // cleared value; GL_LESS would reject it there. Depth writes are off so the picture leaves the
    // buffer as it was.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    stretch();
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void OffscreenLayer::drawOver() const {
    glDisable(GL_DEPTH_TEST);
    stretch();
}

void OffscreenLayer::drawBlendedOver() const {
    glDisable(GL_DEPTH_TEST);
    stretch(Blend::Over);
}

// Both sides must match exactly: a 960 x 540 layer under a 1920 x 1080 viewport covers pixels with
// a texelSide of 2, while a viewport 1081 high does not.
bool OffscreenLayer::coversPixels(int texelSide) const {
    return previousViewport_[2] == texelSide * size_.x && previousViewport_[3] == texelSide * size_.y;
}

void OffscreenLayer::bindTexture(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    // Filling from the nearest texel costs a software rasteriser far less than blending four.
    // Over its own size a layer's texels fall on pixel centres, so the two give the same
    // picture; each texel of a half-size layer covers two by two pixels: copied, it is as sharp
    // as the layer can be.
    const bool copied = coversPixels(1) || (smoothing_ == Smoothing::ExceptAtHalfSize && coversPixels(2));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, copied ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, copied ? GL_NEAREST : GL_LINEAR);
}

void OffscreenLayer::stretch(Blend blend) const {
    program_.use();
    bindTexture(GL_TEXTURE0);
    if (blend == Blend::Over) {
        glEnable(GL_BLEND);
        // The source colour is already multiplied by its alpha, so it is added whole and only what
        // lies behind is dimmed.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    triangle_.draw();
}

void OffscreenLayer::resize(glm::ivec2 size) {
    size_ = size;
    texture_ = GlName::texture();
    glBindTexture(GL_TEXTURE_2D, texture_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter needs them, so a plain filter
    // must be set. Clamping keeps the blend at one edge from picking up texels of the opposite
    // edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.id(), 0);
    // Depth and stencil share one packed renderbuffer, remade with the texture so that its size
    // always matches.
    if (buffers_ == Buffers::ColourDepthStencil) {
        depthStencil_ = GlName::renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_.id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("cannot make an offscreen layer of " + std::to_string(size.x) + " x " +
                                 std::to_string(size.y) + " pixels");
}

}  // namespace skyhop
