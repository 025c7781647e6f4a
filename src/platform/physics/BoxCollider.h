#pragma once

#include "platform/physics/Collider.h"

namespace skyhop {

// A box volume: tiles, hazards, pickups and tap targets.
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    // Edge lengths in the object's own axes, before scale.
    glm::vec3 size{1.0f};

    ColliderShape shape(glm::vec3 worldScale) const override;
};

}  // namespace skyhop
