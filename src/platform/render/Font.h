#pragma once

#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string_view>

struct _TTF_Font;

namespace skyhop {

enum class FontStyle { Regular, Bold };

// One TrueType font file opened through SDL_ttf, resized on demand. Needs no window: text can be
// measured and drawn into sprites headless.
class Font {
public:
    // The file for a style: $SKYHOP_FONT when set (for every style), else DejaVu Sans.
    static std::filesystem::path pathFor(FontStyle style);

    // Throws std::runtime_error naming the file when it cannot be opened.
    explicit Font(const std::filesystem::path& path);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    // Pixel height of the em square for the calls that follow.
    void setSize(int pixelSize);
    _TTF_Font* handle() const { return font_; }

    // A line of text drawn into a sprite, tightly fitting its line height.
    std::shared_ptr<Sprite> textSprite(std::string_view text, int pixelSize, glm::vec4 color);
    // The size of that sprite, measured without drawing.
    glm::ivec2 textSize(std::string_view text, int pixelSize);

private:
    _TTF_Font* font_ = nullptr;
    int size_ = 0;
};

}  // namespace skyhop
