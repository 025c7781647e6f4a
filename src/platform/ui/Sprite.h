#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace skyhop {

// A picture made in code: RGBA pixels, row 0 at the bottom. Renderers upload it on first use.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    static std::shared_ptr<Sprite> solid(std::string name, glm::vec4 color);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace skyhop
