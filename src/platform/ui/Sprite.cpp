/*
 * Holds a picture whose pixels come by one of three routes: handed over at construction, painted
 * on the first call of pixels, or painted by paintWith with fonts. All three go through
 * paintedOnce_, so the pixels are made once even when threads ask together, and painted_ tells
 * readers that they are there.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace skyhop {

namespace {

// FNV-1a over the size and the bytes: two pictures with the same digest are taken as the same.
std::string digest(int width, int height, const std::vector<std::uint8_t>& pixels) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ULL; };
    for (const int side : {width, height})
        for (int shift = 0; shift < 32; shift += 8) mix(static_cast<std::uint8_t>(side >> shift));
    for (const std::uint8_t byte : pixels) mix(byte);
    return "pixels " + std::to_string(width) + "x" + std::to_string(height) + " " + std::to_string(hash);
}

}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : name_(std::move(name)), width_(width), height_(height) {
    // Uses up the once flag, so pixels returns these bytes instead of looking for a painter.
    std::call_once(paintedOnce_, [&] { pixels_ = std::move(pixels); });
    painted_.store(true, std::memory_order_release);
}

Sprite::Sprite(std::string name, int width, int height, std::string content, Painter painter)
    : name_(std::move(name)), width_(width), height_(height), content_(std::move(content)), painter_(std::move(painter)) {}

Sprite::Sprite(std::string name, Lettering lettering)
    : name_(std::move(name)), width_(0), height_(0), lettering_(std::move(lettering)) {
    const Lettering& text = *lettering_;
    // Equal content means an equal picture, so a field of Lettering that changes the look has to
    // be part of this string.
    content_ = "lettering \"" + text.text + "\" of \"" + text.canvasText + "\" at " + std::to_string(text.pixelSize) +
               (text.bold ? " bold" : "");
    for (int channel = 0; channel < 4; ++channel) content_ += " " + std::to_string(text.ink[channel]);
}

void Sprite::paintWith(LetteringPainter& painter) const {
    if (!lettering_) return;
    std::call_once(paintedOnce_, [&] {
        const glm::ivec2 canvas = painter.canvasSize(*lettering_);
        pixels_ = painter.paint(*lettering_, canvas);
        width_ = canvas.x;
        height_ = canvas.y;
        // Set last, so a thread that sees painted() true also sees the size and the pixels.
        painted_.store(true, std::memory_order_release);
    });
}

const std::string& Sprite::content() const {
    std::call_once(contentOnce_, [this] {
        // The digest needs the pixels, so asking for an empty content paints the sprite now if a
        // painter still has to.
        if (content_.empty()) content_ = digest(width_, height_, pixels());
    });
    return content_;
}

const std::vector<std::uint8_t>& Sprite::pixels() const {
    std::call_once(paintedOnce_, [this] {
        // An exception leaves the once flag unused, so a text sprite can still be painted by
        // paintWith later, and a painter that failed is run again on the next call.
        if (!painter_) throw std::logic_error("sprite " + name_ + " is text, which only a renderer with fonts paints");
        std::vector<std::uint8_t> painted = painter_();
        if (painted.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4)
            throw std::logic_error("sprite " + name_ + " was painted with " + std::to_string(painted.size()) +
                                   " bytes for " + std::to_string(width_) + "x" + std::to_string(height_) + " pixels");
        pixels_ = std::move(painted);
        // Releases what the painter captured, as it is not needed again.
        painter_ = nullptr;
        painted_.store(true, std::memory_order_release);
    });
    return pixels_;
}

std::shared_ptr<Sprite> Sprite::solid(std::string name, glm::vec4 color) {
    std::vector<std::uint8_t> pixel;
    // Adding 0.5 rounds to the nearest byte: a channel of 0.5 gives 127.5 + 0.5 = 128.
    for (int channel = 0; channel < 4; ++channel)
        pixel.push_back(static_cast<std::uint8_t>(std::clamp(color[channel], 0.0f, 1.0f) * 255.0f + 0.5f));
    return std::make_shared<Sprite>(std::move(name), 1, 1, std::move(pixel));
}

}  // namespace skyhop
