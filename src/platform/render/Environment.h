#pragma once

#include "platform/core/Component.h"
#include "platform/render/Lighting.h"

namespace skyhop {

class Scene;

// Sets a scene's lighting: the first active one in the scene counts; without one the renderer
// lights the scene with the defaults of Lighting.
class Environment : public ComponentOf<Environment> {
public:
    DrawRole drawRole() const override { return DrawRole::Environment; }

    Environment() = default;
    explicit Environment(Lighting lighting) : lighting(lighting) {}

    static Lighting of(const Scene& scene);

    Lighting lighting;
};

}  // namespace skyhop
