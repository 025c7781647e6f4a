#pragma once

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace skyhop {

// A line of text to be drawn as a picture by what draws with fonts (the renderer): at the bottom
// left of a clear canvas that fits canvasText, the text itself or a longer one that it begins, so
// that the pictures of a word's beginnings line up.
struct Lettering {
    std::string text;
    std::string canvasText;
    int pixelSize = 0;
    bool bold = false;
    glm::vec4 ink{1.0f};
};

// Measures and draws letterings with fonts.
class LetteringPainter {
public:
    virtual glm::ivec2 canvasSize(const Lettering& lettering) = 0;
    // canvas.x * canvas.y * 4 bytes, row 0 at the bottom.
    virtual std::vector<std::uint8_t> paint(const Lettering& lettering, glm::ivec2 canvas) = 0;

protected:
    ~LetteringPainter() = default;
};

// A picture made in code: RGBA pixels, row 0 at the bottom. Its content says what it depicts:
// sprites of one content look the same, so a renderer keeps one texture for all of them. A
// sprite may be painted only when its pixels are first asked for (a renderer asks when it
// uploads it), so a game that draws nothing paints nothing.
class Sprite {
public:
    using Painter = std::function<std::vector<std::uint8_t>()>;

    // A picture whose pixels are at hand; the pixels themselves are its content, told by a
    // digest of them made when the content is first asked for.
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> pixels);
    // A picture the painter paints when its pixels are first asked for.
    Sprite(std::string name, int width, int height, std::string content, Painter painter);
    // A picture of text, measured and painted only by what draws it (paintWith), so that a game
    // that draws nothing needs no fonts. Until then its size is 0 x 0 and it has no pixels.
    Sprite(std::string name, Lettering lettering);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& content() const;

    // width * height * 4 bytes, painted now when they are not yet.
    const std::vector<std::uint8_t>& pixels() const;
    bool painted() const { return painted_.load(std::memory_order_acquire); }

    static std::shared_ptr<Sprite> solid(std::string name, glm::vec4 color);

    // A picture of text is measured and painted now with the painter's fonts, if it is not yet;
    // any other picture is left as it is.
    void paintWith(LetteringPainter& painter) const;

private:
    std::string name_;
    mutable int width_;
    mutable int height_;
    std::optional<Lettering> lettering_;
    mutable std::string content_;
    mutable std::once_flag contentOnce_;
    mutable Painter painter_;
    mutable std::once_flag paintedOnce_;
    mutable std::atomic<bool> painted_{false};
    mutable std::vector<std::uint8_t> pixels_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace skyhop
