#pragma once

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace skyhop {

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

private:
    std::string name_;
    int width_;
    int height_;
    mutable std::string content_;
    mutable std::once_flag contentOnce_;
    mutable Painter painter_;
    mutable std::once_flag paintedOnce_;
    mutable std::atomic<bool> painted_{false};
    mutable std::vector<std::uint8_t> pixels_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace skyhop
