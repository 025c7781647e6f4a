#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

namespace skyhop {

// A sprite in the world at its object's position: turned to face the camera, or lying flat in
// the object's own xy plane (a sign or a decal that keeps its orientation).
class SpriteRenderer : public ComponentOf<SpriteRenderer> {
public:
    DrawRole drawRole() const override { return DrawRole::Sprite; }

    SpriteRenderer() = default;
    SpriteRenderer(SpriteRef sprite, glm::vec2 size) : sprite(std::move(sprite)), size(size) {}

    SpriteRef sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};  // world units, before the object's scale
    bool facesCamera = true;
    // Added light (sparkles, glows) rather than covering what is behind.
    bool additive = false;
    bool visible = true;
};

}  // namespace skyhop
