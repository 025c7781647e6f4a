#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

// Tumbles a decoration at a steady rate of its own, drawn at start: up to one degree about each
// of its axes per physics step.
class randomSpin : public ComponentOf<randomSpin> {
public:
    glm::vec3 randomDirection{0.0f};

    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace skyhop
