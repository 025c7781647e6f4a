#pragma once

#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <string_view>

namespace skyhop {

// How a surface looks: a base colour (alpha below 1 blends it), light it gives off itself, an
// optional picture multiplied in, and how glossy it is. Named float properties carry settings a
// particular use reads, such as the sky's "_Rotation".
struct Material {
    glm::vec4 color{1.0f};
    glm::vec3 emissive{0.0f};
    SpriteRef texture;
    // Specular exponent; 0 gives a matte surface without highlights.
    float shininess = 0.0f;
    // Strength of the highlight and of the sky's sheen at grazing angles.
    float specular = 0.5f;
    std::map<std::string, float, std::less<>> floats;

    float getFloat(std::string_view name, float fallback = 0.0f) const;
    void setFloat(std::string_view name, float value);
    bool transparent() const { return color.a < 0.999f; }

    static Material matte(glm::vec4 color);
    static Material glossy(glm::vec4 color, float shininess, float specular = 0.8f);
};

}  // namespace skyhop
