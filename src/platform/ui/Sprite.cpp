#include "platform/ui/Sprite.h"

#include <algorithm>

namespace skyhop {

std::shared_ptr<Sprite> Sprite::solid(std::string name, glm::vec4 color) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = sprite->height = 1;
    for (int channel = 0; channel < 4; ++channel)
        sprite->pixels.push_back(static_cast<std::uint8_t>(std::clamp(color[channel], 0.0f, 1.0f) * 255.0f + 0.5f));
    return sprite;
}

}  // namespace skyhop
