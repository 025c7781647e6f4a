/*
 * Computes position and yaw afresh from the clock, so no error adds up between frames.
 */
#include "menus/Drift.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>
#include <numbers>

namespace skyhop {

void Drift::onUpdate() {
    const float seconds = time().unscaledTime();
    const float angle = 2.0f * std::numbers::pi_v<float> * seconds / period + phase;
    // The sway runs at half the angle, so the whole path repeats after two periods.
    transform().setPosition(rest + glm::vec3(sway * std::cos(angle * 0.5f), rise * std::sin(angle), 0.0f));
    transform().setEulerAngles({0.0f, yaw + degreesPerSecond * seconds, 0.0f});
}

}  // namespace skyhop
