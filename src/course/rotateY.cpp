/*
 * Applies up to three shared turns per frame.
 */
#include "course/rotateY.h"

#include "platform/core/Transform.h"

namespace skyhop {

void rotateY::onUpdate() {
    static const glm::quat aboutY = eulerToQuat({0.0f, step, 0.0f});
    static const glm::quat aboutX = eulerToQuat({step, 0.0f, 0.0f});
    static const glm::quat aboutZ = eulerToQuat({0.0f, 0.0f, step});
    // Turns do not commute, so this order decides the orientation when several axes are on.
    if (spinY == 1) transform().turnBy(aboutY);
    if (spinX == 1) transform().turnBy(aboutX);
    if (spinZ == 1) transform().turnBy(aboutZ);
}

}  // namespace skyhop
