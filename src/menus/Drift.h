#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace skyhop {

// Lets its object float in the air: it rises and sinks around where it was placed, sways a little
// sideways and slowly turns. Each object's own phase keeps a group from moving in step. Real time,
// as the home screen may be entered with the game paused.
class Drift : public ComponentOf<Drift> {
public:
    glm::vec3 rest{0.0f};
    float yaw = 0.0f;
    float phase = 0.0f;
    float rise = 0.18f;
    float sway = 0.08f;
    float period = 4.0f;
    float degreesPerSecond = 6.0f;

    void onUpdate() override;
};

}  // namespace skyhop
