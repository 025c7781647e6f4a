/*
 * Mirrors the glyph cache's pages in OpenGL textures and turns laid-out glyphs into textured
 * quads. The cache marks the rows it changes as dirty; upload sends those rows and marks the page
 * clean, while pageTexture makes a missing texture from the whole page at once.
 */
#include "platform/render/GlyphAtlas.h"

namespace skyhop {

// The layout is given the cache, which is declared before it and so is already built.
GlyphAtlas::GlyphAtlas() : layout_(glyphs_) {}

GLuint GlyphAtlas::pageTexture(int page) {
    // Textures are made in page order, so that an index means the same page in both lists: asking
    // for page 2 first makes 0, 1 and 2.
    while (static_cast<int>(pages_.size()) <= page) {
        GlName texture = GlName::texture();
        glBindTexture(GL_TEXTURE_2D, texture.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphCache::pageSize, GlyphCache::pageSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, glyphs_.pages()[pages_.size()].pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glyphs_.pages()[pages_.size()].markClean();
        pages_.push_back(std::move(texture));
    }
    return pages_[static_cast<size_t>(page)].id();
}

bool GlyphAtlas::upload() {
    auto& pages = glyphs_.pages();
    bool uploaded = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < pages.size(); ++i) {
        GlyphCache::Page& page = pages[i];
        if (!page.dirty()) continue;
        glBindTexture(GL_TEXTURE_2D, pageTexture(static_cast<int>(i)));
        // pageTexture may just have made this texture from the full page and marked it clean,
        // which leaves no rows to send.
        if (!page.dirty()) continue;
        const size_t rowBytes = GlyphCache::pageSize * 4;
        // Full-width rows are sent, so the data needs no row stride: dirty rows 10 up to 25 make a
        // strip 15 high.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, GlyphCache::pageSize, page.dirtyBottom - page.dirtyTop,
                        GL_RGBA, GL_UNSIGNED_BYTE, page.pixels.data() + static_cast<size_t>(page.dirtyTop) * rowBytes);
        page.markClean();
        uploaded = true;
    }
    return uploaded;
}

void GlyphAtlas::addText(QuadBatch& batch, const TextBlock& block, const glm::mat4& place, glm::vec4 color) {
    const auto at = [&](float x, float y) { return glm::vec3(place * glm::vec4(x, y, 0.0f, 1.0f)); };
    for (const TextBlock::Glyph& glyph : block.glyphs) {
        const glm::vec2 low = glyph.position;
        const glm::vec2 high = glyph.position + glyph.size;
        // Block y runs down and page rows run up: the glyph's top edge is its high v.
        batch.add(pageTexture(glyph.page), {at(low.x, high.y), at(high.x, high.y), at(high.x, low.y), at(low.x, low.y)},
                  glyph.uvMin, glyph.uvMax, color);
    }
}

}  // namespace skyhop
