/*
 * Places the object from the real-time clock alone.
 */
#include "menus/HopInPlace.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace skyhop {

void HopInPlace::onUpdate() {
    const float phase = std::fmod(time().unscaledTime(), period) / period;
    // At phase 0.5 the factor 4 x 0.5 x 0.5 is 1, the full height.
    transform().setPosition(rest + glm::vec3(0.0f, 4.0f * height * phase * (1.0f - phase), 0.0f));
}

}  // namespace skyhop
