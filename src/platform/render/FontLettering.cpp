/*
 * Measures and paints lettering by passing it to a regular or a bold font. The canvas is measured
 * from canvasText while the painted letters come from text, so the two sizes can differ and paint
 * has to fit one to the other.
 */
#include "platform/render/FontLettering.h"

#include <algorithm>

namespace skyhop {

Font& FontLettering::fontFor(const Lettering& lettering) {
    const FontStyle style = lettering.bold ? FontStyle::Bold : FontStyle::Regular;
    std::unique_ptr<Font>& font = fonts_[lettering.bold ? 1 : 0];
    // If opening throws, the slot stays empty and the next call tries again.
    if (!font) font = std::make_unique<Font>(Font::pathFor(style));
    return *font;
}

glm::ivec2 FontLettering::canvasSize(const Lettering& lettering) {
    return fontFor(lettering).textSize(lettering.canvasText, lettering.pixelSize);
}

std::vector<std::uint8_t> FontLettering::paint(const Lettering& lettering, glm::ivec2 canvas) {
    const auto letters = fontFor(lettering).textSprite(lettering.text, lettering.pixelSize, lettering.ink);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(canvas.x * canvas.y * 4), 0);
    // Rows count from the bottom, so letters sit in the canvas's bottom left corner and lose what
    // sticks out above or to the right; the rest stays transparent.
    const int rows = std::min(letters->height(), canvas.y);
    const int columns = std::min(letters->width(), canvas.x);
    for (int row = 0; row < rows; ++row)
        std::copy_n(letters->pixels().data() + static_cast<size_t>(row * letters->width() * 4), columns * 4,
                    pixels.data() + static_cast<size_t>(row * canvas.x * 4));
    return pixels;
}

}  // namespace skyhop
