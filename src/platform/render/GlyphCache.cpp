/*
 * Rasterises glyphs on first request and packs them into page images, keeping glyphs, metrics and
 * kerning for later lookups. On a miss, rasterise crops the rendered glyph to its ink, and store
 * copies it to a place found by reserve and widens the page's dirty rows. Glyphs are packed on
 * shelves from left to right, and new ones go to the last page.
 */
#include "platform/render/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace skyhop {

namespace {

// Free pixels to the right of and above each glyph keep linear filtering from blending in its
// neighbour.
constexpr int padding = 2;

std::uint64_t glyphKey(FontStyle style, int pixelSize, char32_t codepoint) {
    // A code point fits in the low 32 bits, the size starts at bit 32 and the style at bit 52, so
    // sizes below 2^20 keep the three apart.
    return (static_cast<std::uint64_t>(style) << 52) | (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
}

// The rectangle of the surface's pixels that have any coverage: x, y, width, height.
glm::ivec4 inkBox(const SDL_Surface& surface) {
    // The box starts inside out, so the first covered pixel sets both corners, and a blank surface
    // leaves high at -1.
    glm::ivec2 low{surface.w, surface.h};
    glm::ivec2 high{-1, -1};
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x)
            if (row[x * 4 + 3] != 0) {
                low = glm::min(low, glm::ivec2(x, y));
                high = glm::max(high, glm::ivec2(x, y));
            }
    }
    if (high.x < 0) return {0, 0, 0, 0};
    // Both corners are inclusive, hence the 1: ink in columns 3 to 7 and rows 2 to 10 gives {3, 2,
    // 5, 9}.
    return {low.x, low.y, high.x - low.x + 1, high.y - low.y + 1};
}

}  // namespace

GlyphCache::GlyphCache() : regular_(Font::pathFor(FontStyle::Regular)), bold_(Font::pathFor(FontStyle::Bold)) {
    pages_.emplace_back();
}

Font& GlyphCache::font(FontStyle style, int pixelSize) {
    Font& chosen = style == FontStyle::Bold ? bold_ : regular_;
    // One Font serves all sizes of its style, so the handle suits this size only until another is
    // asked for.
    chosen.setSize(pixelSize);
    return chosen;
}

const GlyphCache::Glyph& GlyphCache::glyph(FontStyle style, int pixelSize, char32_t codepoint) {
    const std::uint64_t key = glyphKey(style, pixelSize, codepoint);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    return glyphs_.emplace(key, rasterise(style, pixelSize, codepoint)).first->second;
}

GlyphCache::Metrics GlyphCache::metrics(FontStyle style, int pixelSize) {
    const std::pair key{static_cast<int>(style), pixelSize};
    if (const auto found = metrics_.find(key); found != metrics_.end()) return found->second;
    TTF_Font* handle = font(style, pixelSize).handle();
    const Metrics measured{static_cast<float>(TTF_FontAscent(handle)), static_cast<float>(TTF_FontLineSkip(handle))};
    return metrics_.emplace(key, measured).first->second;
}

float GlyphCache::kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) {
    const std::uint64_t key = glyphKey(style, pixelSize, left) ^ (static_cast<std::uint64_t>(right) << 21);
    if (const auto found = kernings_.find(key); found != kernings_.end()) return found->second;
    const int amount = TTF_GetFontKerningSizeGlyphs32(font(style, pixelSize).handle(), left, right);
    return kernings_.emplace(key, static_cast<float>(amount)).first->second;
}

GlyphCache::Glyph GlyphCache::rasterise(FontStyle style, int pixelSize, char32_t codepoint) {
    TTF_Font* handle = font(style, pixelSize).handle();
    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A glyph that fails here or below is returned without a picture and cached like any other, so
    // it is not tried again.
    if (TTF_GlyphMetrics32(handle, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return glyph;
    glyph.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(handle, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;
    glm::ivec4 ink = inkBox(*surface);
    // Text on a huge screen may ask for a glyph larger than a page: it keeps what fits, its top left.
    ink.z = std::min(ink.z, pageSize);
    ink.w = std::min(ink.w, pageSize);
    // A glyph without ink, such as a space, takes no room on a page but keeps its advance.
    if (ink.z > 0 && ink.w > 0) {
        const glm::ivec2 at = store(*surface, ink);
        // maxY is measured up from the baseline and block y runs down, so a top 18 above it
        // becomes -18.
        glyph.offset = {static_cast<float>(minX), static_cast<float>(-maxY)};
        glyph.size = {static_cast<float>(ink.z), static_cast<float>(ink.w)};
        glyph.uvMin = glm::vec2(at) / static_cast<float>(pageSize);
        glyph.uvMax = glm::vec2(at + glm::ivec2(ink.z, ink.w)) / static_cast<float>(pageSize);
        // Read after store, which may have opened a new page.
        glyph.page = static_cast<int>(pages_.size()) - 1;
    }
    SDL_FreeSurface(surface);
    return glyph;
}

glm::ivec2 GlyphCache::store(const SDL_Surface& surface, glm::ivec4 ink) {
    // This comes before the page is looked up, because reserve may add one and the glyph belongs
    // on the last.
    const glm::ivec2 at = reserve({ink.z, ink.w});
    Page& page = pages_.back();
    for (int y = 0; y < ink.w; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + (ink.y + y) * surface.pitch;
        // Page rows run bottom up, like every texture; the glyph's top row goes highest.
        std::uint8_t* target = page.pixels.data() + ((at.y + ink.w - 1 - y) * pageSize + at.x) * 4;
        // The coverage goes into all four channels, which makes the glyph white with its colour
        // already multiplied by alpha.
        for (int x = 0; x < ink.z; ++x) std::fill_n(target + x * 4, 4, row[(ink.x + x) * 4 + 3]);
    }
    page.dirtyTop = std::min(page.dirtyTop, at.y);
    page.dirtyBottom = std::max(page.dirtyBottom, at.y + ink.w);
    return at;
}

glm::ivec2 GlyphCache::reserve(glm::ivec2 size) {
    // A 10 by 12 glyph reserves 12 by 14; the clamp lets a glyph as large as the page still fit on
    // an empty one.
    const glm::ivec2 padded = glm::min(size + glm::ivec2(padding), glm::ivec2(pageSize));
    // A full shelf is closed, and the next begins above its tallest glyph.
    if (shelfCursor_.x + padded.x > pageSize) {
        shelfCursor_ = {0, shelfCursor_.y + shelfHeight_};
        shelfHeight_ = 0;
    }
    // Checked after the shelf change, as the new shelf may be the one that no longer fits.
    if (shelfCursor_.y + padded.y > pageSize) {
        pages_.emplace_back();
        shelfCursor_ = {0, 0};
        shelfHeight_ = 0;
    }
    const glm::ivec2 at = shelfCursor_;
    shelfCursor_.x += padded.x;
    shelfHeight_ = std::max(shelfHeight_, padded.y);
    return at;
}

}  // namespace skyhop
