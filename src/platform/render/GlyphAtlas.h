#pragma once

#include "platform/render/GlObjects.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/TextLayout.h"

#include <glm/glm.hpp>

#include <vector>

namespace skyhop {

// The renderer's text: glyph pages as textures, kept in step with the glyph cache, and the
// quads of laid-out text.
class GlyphAtlas {
public:
    GlyphAtlas();

    TextLayout& layout() { return layout_; }
    // Sends the glyph rows rasterised since the last call; call before drawing text.
    // Sends the glyphs added since the last upload to the GL; whether there were any.
    bool upload();
    // Adds the block's glyphs; place maps block pixels (y down) to batch coordinates.
    void addText(QuadBatch& batch, const TextBlock& block, const glm::mat4& place, glm::vec4 color);

private:
    GLuint pageTexture(int page);

    GlyphCache glyphs_;
    TextLayout layout_;
    std::vector<GlName> pages_;
};

}  // namespace skyhop
