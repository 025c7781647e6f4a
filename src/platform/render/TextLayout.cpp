/*
 * Turns runs of text into positioned glyph quads in stages: the runs are flattened into code
 * points that carry their size, breakLines groups these into lines with running x positions, and
 * place aligns the lines and stacks them downwards. Both layout overloads end in the same cache,
 * so only a new combination of text, style, width and alignment goes through the stages. Breaking
 * and placing must use the same glyph source, or widths and pictures would disagree.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace skyhop {

namespace {

constexpr size_t cacheLimit = 2048;

using Item = TextLayout::Item;

std::vector<Item> itemsOf(const std::vector<RichText::Run>& runs) {
    std::vector<Item> items;
    for (const RichText::Run& run : runs)
        for (char32_t codepoint : decodeUtf8(run.text)) items.push_back({codepoint, std::max(run.size, 1)});
    return items;
}

// Has to hold every input that changes the result; one left out would make different layouts share
// an entry.
std::string cacheKey(const std::vector<RichText::Run>& runs, FontStyle style, float maxWidth, TextAlign align) {
    std::string key = std::to_string(static_cast<int>(style)) + '|' + std::to_string(static_cast<int>(align)) + '|' +
                      std::to_string(maxWidth);
    // Lengths keep runs apart whatever characters their text holds.
    for (const RichText::Run& run : runs)
        key += '|' + std::to_string(run.size) + ':' + std::to_string(run.text.size()) + ':' + run.text;
    return key;
}

float alignFactor(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return 0.0f;
        case TextAlign::Center: return 0.5f;
        case TextAlign::Right: return 1.0f;
    }
    return 0.5f;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string decoded;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or
        // an impossible lead. For C3 A9 the length is 2, the mask 0x7f >> 2 keeps 3, and 3 << 6 |
        // 0x29 gives U+00E9.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        char32_t codepoint = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3f);
        }
        decoded += valid ? codepoint : static_cast<char32_t>(lead);
        // Steps one byte past a malformed lead, so decoding picks up again at the next byte and
        // the loop always advances.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return decoded;
}

const TextBlock& TextLayout::layout(std::string_view text, int pixelSize, FontStyle style, TextAlign align) {
    return layout(std::vector<RichText::Run>{{std::string(text), pixelSize}}, style, 0.0f, align);
}

const TextBlock& TextLayout::layout(const std::vector<RichText::Run>& runs, FontStyle style, float maxWidth,
                                    TextAlign align) {
    std::string key = cacheKey(runs, style, maxWidth, align);
    if (const auto found = cache_.find(key); found != cache_.end()) return found->second;
    // Drops everything at the limit, which ends the references handed out earlier; other
    // insertions leave them valid, as unordered_map does not move its elements.
    if (cache_.size() >= cacheLimit) cache_.clear();
    TextBlock block = place(breakLines(runs, style, maxWidth), style, maxWidth, align);
    return cache_.emplace(std::move(key), std::move(block)).first->second;
}

std::vector<TextLayout::Line> TextLayout::breakLines(const std::vector<RichText::Run>& runs, FontStyle style,
                                                     float maxWidth) {
    const std::vector<Item> items = itemsOf(runs);
    // Starts with one line even for empty text, so place has a line to measure.
    std::vector<Line> lines{Line{{}, 0.0f, items.empty() ? 0 : items.front().size}};
    for (size_t i = 0; i < items.size();) {
        if (items[i].codepoint == U'\n') {
            // The new line takes the size of the break, which gives it a height if nothing
            // follows.
            lines.push_back({{}, 0.0f, items[i].size});
            ++i;
            continue;
        }
        // One word, or one run of spaces, at a time.
        const bool spaces = items[i].codepoint == U' ';
        size_t end = i + 1;
        while (end < items.size() && items[end].codepoint != U'\n' && (items[end].codepoint == U' ') == spaces) ++end;
        const bool wraps = maxWidth > 0.0f;
        // A word wider than maxWidth on an empty line is not broken; it stays whole and runs over.
        if (!spaces && wraps && !lines.back().items.empty() && lines.back().width + advance(items, i, end, style) > maxWidth) {
            while (!lines.back().items.empty() && lines.back().items.back().codepoint == U' ') lines.back().items.pop_back();
            lines.push_back({{}, 0.0f, items[i].size});
        }
        // A wrapped line does not begin with the spaces it was broken at.
        const bool leading = spaces && wraps && lines.size() > 1 && lines.back().items.empty();
        if (!leading) append(lines.back(), items, i, end, style);
        i = end;
    }
    return lines;
}

float TextLayout::advance(const std::vector<Item>& items, size_t begin, size_t end, FontStyle style) {
    float width = 0.0f;
    for (size_t k = begin; k < end; ++k) width += glyphs_->glyph(style, items[k].size, items[k].codepoint).advance;
    return width;
}

void TextLayout::append(Line& line, const std::vector<Item>& items, size_t begin, size_t end, FontStyle style) {
    for (size_t k = begin; k < end; ++k) {
        const Item& item = items[k];
        // Kerning applies only between neighbours of one size, and is added before x is stored so
        // that it shifts this glyph too.
        if (!line.items.empty() && line.items.back().size == item.size)
            line.width += glyphs_->kerning(style, item.size, line.items.back().codepoint, item.codepoint);
        line.items.push_back({item.codepoint, item.size, line.width});
        line.width += glyphs_->glyph(style, item.size, item.codepoint).advance;
        line.lastSize = item.size;
    }
}

TextBlock TextLayout::place(const std::vector<Line>& lines, FontStyle style, float maxWidth, TextAlign align) {
    TextBlock block;
    float widest = 0.0f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float alignWidth = maxWidth > 0.0f ? maxWidth : widest;
    float top = 0.0f;
    for (const Line& line : lines) {
        // Starting from lastSize gives an empty line its height; the tallest ascent then sets a
        // baseline that mixed sizes share.
        GlyphCache::Metrics metrics = glyphs_->metrics(style, std::max(line.lastSize, 1));
        for (const Placed& item : line.items) {
            const GlyphCache::Metrics own = glyphs_->metrics(style, item.size);
            metrics.ascent = std::max(metrics.ascent, own.ascent);
            metrics.lineSkip = std::max(metrics.lineSkip, own.lineSkip);
        }
        // With 200 to align in and a line of 120, Center shifts by 40 and Right by 80.
        const float shift = (alignWidth - line.width) * alignFactor(align);
        const float baseline = top + metrics.ascent;
        for (const Placed& item : line.items) {
            const GlyphCache::Glyph& glyph = glyphs_->glyph(style, item.size, item.codepoint);
            // Glyphs with no width need no quad; their advance is already in the x of what
            // follows.
            if (glyph.size.x <= 0.0f) continue;
            block.glyphs.push_back({glm::vec2(shift + item.x, baseline) + glyph.offset, glyph.size, glyph.uvMin,
                                    glyph.uvMax, glyph.page});
        }
        top += metrics.lineSkip;
    }
    block.size = {alignWidth, top};
    return block;
}

}  // namespace skyhop
