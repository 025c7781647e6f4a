#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

namespace skyhop {

// A sprite drawn over the element's RectTransform, tinted by color.
class Image : public ComponentOf<Image> {
public:
    Image() = default;
    explicit Image(SpriteRef sprite, glm::vec4 color = glm::vec4(1.0f)) : sprite(std::move(sprite)), color(color) {}

    SpriteRef sprite;
    glm::vec4 color{1.0f};
};

}  // namespace skyhop
