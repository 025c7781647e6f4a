#pragma once

#include "platform/render/Font.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace skyhop {

// Glyphs rasterised by SDL_ttf at the sizes asked for, packed into RGBA pages (white, alpha
// premultiplied). It works on the CPU only; a renderer uploads the rows of each page that
// changed since it last looked.
class GlyphCache {
public:
    static constexpr int pageSize = 1024;

    struct Glyph {
        glm::vec2 offset{0.0f};  // top left of the picture from the pen on the baseline, y down
        glm::vec2 size{0.0f};    // pixels; zero for blanks
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
        int page = 0;
    };
    struct Metrics {
        float ascent = 0.0f;
        float lineSkip = 0.0f;
    };
    struct Page {
        std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(pageSize * pageSize * 4, 0);
        int dirtyTop = pageSize;  // rows [dirtyTop, dirtyBottom) changed since markClean
        int dirtyBottom = 0;
        bool dirty() const { return dirtyTop < dirtyBottom; }
        void markClean() { dirtyTop = pageSize, dirtyBottom = 0; }
    };

    // Opens the regular and bold faces (Font::pathFor); throws when either is missing.
    GlyphCache();

    const Glyph& glyph(FontStyle style, int pixelSize, char32_t codepoint);
    Metrics metrics(FontStyle style, int pixelSize);
    float kerning(FontStyle style, int pixelSize, char32_t left, char32_t right);

    std::vector<Page>& pages() { return pages_; }

private:
    Font& font(FontStyle style, int pixelSize);
    Glyph rasterise(FontStyle style, int pixelSize, char32_t codepoint);
    // Copies the surface's ink (x, y, width, height) into the last page; returns where it went.
    glm::ivec2 store(const SDL_Surface& surface, glm::ivec4 ink);
    glm::ivec2 reserve(glm::ivec2 size);

    Font regular_;
    Font bold_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;
    std::map<std::pair<int, int>, Metrics> metrics_;
    std::vector<Page> pages_;
    glm::ivec2 shelfCursor_{0};
    int shelfHeight_ = 0;
};

}  // namespace skyhop
