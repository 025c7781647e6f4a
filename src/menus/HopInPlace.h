#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

// Bounces its object on the spot, as the ball bounces on a tile: up and down on a parabola, from
// where it stands to height above it and back, once every period. Real time, so a screen entered
// with the game paused still moves.
class HopInPlace : public ComponentOf<HopInPlace> {
public:
    glm::vec3 rest{0.0f};
    float height = 0.3f;
    float period = 0.8f;

    void onUpdate() override;
};

}  // namespace skyhop
