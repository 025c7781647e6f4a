#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace skyhop {

// Tumbles a decoration at a steady rate of its own, drawn at start: up to one degree about each
// of its axes per physics step.
class randomSpin : public ComponentOf<randomSpin> {
public:
    glm::vec3 randomDirection{0.0f};

    void onStart() override;
    void onPhysicsStep() override;

private:
    // randomDirection as a turn, made again only when the direction changes.
    glm::vec3 turnDirection_{0.0f};
    glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace skyhop
