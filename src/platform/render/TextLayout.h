#pragma once

#include "platform/render/GlyphCache.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace skyhop {

// A laid-out piece of text: glyph pictures placed from the block's top left, y down.
struct TextBlock {
    struct Glyph {
        glm::vec2 position;
        glm::vec2 size;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        int page;
    };
    std::vector<Glyph> glyphs;
    glm::vec2 size{0.0f};
};

// Turns text into placed glyphs: lines break at '\n' and, given a width, between words that
// would run past it; sizes may change along a line (rich text), lines share their baseline.
// Results are kept, since most labels show the same text frame after frame.
class TextLayout {
public:
    explicit TextLayout(GlyphCache& glyphs) : glyphs_(&glyphs) {}

    // maxWidth 0: no wrapping. Lines are aligned within maxWidth, or within the widest line.
    const TextBlock& layout(const std::vector<RichText::Run>& runs, FontStyle style, float maxWidth, TextAlign align);
    const TextBlock& layout(std::string_view text, int pixelSize, FontStyle style, TextAlign align);

    GlyphCache& glyphs() { return *glyphs_; }

    // A character of the text with the size it is drawn at.
    struct Item {
        char32_t codepoint;
        int size;
    };

private:
    struct Placed {
        char32_t codepoint;
        int size;
        float x;
    };
    struct Line {
        std::vector<Placed> items;
        float width = 0.0f;
        int lastSize = 0;
    };

    std::vector<Line> breakLines(const std::vector<RichText::Run>& runs, FontStyle style, float maxWidth);
    float advance(const std::vector<Item>& items, size_t begin, size_t end, FontStyle style);
    void append(Line& line, const std::vector<Item>& items, size_t begin, size_t end, FontStyle style);
    TextBlock place(const std::vector<Line>& lines, FontStyle style, float maxWidth, TextAlign align);

    GlyphCache* glyphs_;
    std::unordered_map<std::string, TextBlock> cache_;
};

// The code points of UTF-8 text; a malformed byte stands for itself.
std::u32string decodeUtf8(std::string_view text);

}  // namespace skyhop
