/*
 * Looks up and stores a material's named floats, and builds matte and glossy presets by overriding
 * the defaults.
 */
#include "platform/render/Material.h"

namespace skyhop {

float Material::getFloat(std::string_view name, float fallback) const {
    const auto found = floats.find(name);
    return found == floats.end() ? fallback : found->second;
}

void Material::setFloat(std::string_view name, float value) {
    // The map compares without a std::string, so one is built only for a new name.
    const auto found = floats.find(name);
    if (found != floats.end())
        found->second = value;
    else
        floats.emplace(std::string(name), value);
}

Material Material::matte(glm::vec4 color) {
    Material material;
    material.color = color;
    // The default is 0.5, which would leave sheen even at zero shininess.
    material.specular = 0.0f;
    return material;
}

Material Material::glossy(glm::vec4 color, float shininess, float specular) {
    Material material;
    material.color = color;
    material.shininess = shininess;
    material.specular = specular;
    return material;
}

}  // namespace skyhop
