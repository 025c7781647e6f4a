/*
 * Drawing goes into multisampled renderbuffers, which cannot be read back or scaled directly. Both
 * ways out, to memory and to the window, therefore first resolve the colour into a second,
 * single-sampled framebuffer and work from that. Both then bind the drawing framebuffer again, so
 * more can be drawn into the target without another bind().
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <stdexcept>

namespace skyhop {

namespace {

// Leaves the new renderbuffer bound. With samples at 0 the storage is plain, one sample a pixel.
GlName storage(GLenum format, glm::ivec2 size, int samples) {
    GlName buffer = GlName::renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
}

// Tests whichever framebuffer is bound now, so it must run after the attachments are made and
// before another is bound.
void checkComplete(const char* what) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error(std::string("cannot make the ") + what + " framebuffer");
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples)
    : size_(width, height),
      samples_(0),
      drawFramebuffer_(GlName::framebuffer()),
      resolveFramebuffer_(GlName::framebuffer()) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Asking for more samples than the driver's limit is a GL error, so a request for 4 where the
    // limit is 2 becomes 2.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
    colour_ = storage(GL_RGBA8, size_, samples_);
    depthStencil_ = storage(GL_DEPTH24_STENCIL8, size_, samples_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_.id());
    checkComplete("drawing");
    resolveColour_ = storage(GL_RGBA8, size_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.id());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_.id());
    checkComplete("resolving");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id()); }

void RenderTarget::resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_.id());
    // A multisampled source needs both rectangles alike; any scaling has to wait for a second
    // blit.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_.id());
}

void RenderTarget::present(glm::ivec2 windowSize) const {
    resolve();
    const float scale = std::min(static_cast<float>(windowSize.x) / static_cast<float>(size_.x),
                                 static_cast<float>(windowSize.y) / static_cast<float>(size_.y));
    // A 540 x 960 target in a 1920 x 1080 window has scale 1.125: it is shown at 607 x 1080, with
    // its left edge at 656. At least one pixel is kept each way in a tiny window.
    const glm::ivec2 shown = glm::max(glm::ivec2(glm::vec2(size_) * scale), glm::ivec2(1));
    const glm::ivec2 corner = (windowSize - shown) / 2;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, size_.x, size_.y, corner.x, corner.y, corner.x + shown.x, corner.y + shown.y,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
    resolve();
    std::vector<std::uint8_t> rows(static_cast<size_t>(size_.x * size_.y * 4));
    // Rows must lie tightly packed, as the buffer has no room for padding between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.id());
    // GL reads bottom row first; image files start at the top.
    const size_t stride = static_cast<size_t>(size_.x) * 4;
    // Rows are swapped in pairs from the outside in; with an odd height the middle one is already
    // in place.
    for (int y = 0; y < size_.y / 2; ++y)
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((size_.y - 1 - y) * stride));
    return rows;
}

}  // namespace skyhop
