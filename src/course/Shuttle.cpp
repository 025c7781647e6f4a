/*
 * Moves its object back and forth along one axis, swapping targets at each end.
 */
#include "course/Shuttle.h"

#include "platform/core/Transform.h"

namespace skyhop {

void Shuttle::onStart() {
    const float start = transform().position()[axis()];
    turnAround = start - distance();
    startPosition = start;
}

void Shuttle::onLateUpdate() {
    glm::vec3 target = transform().position();
    target[axis()] = down ? turnAround : startPosition;
    transform().moveToward(target, speed);
    const float at = transform().position()[axis()];
    // `down` begins false with the object already at its start, so the first update turns it
    // around here.
    if (at == startPosition)
        down = true;
    else if (at == turnAround)
        down = false;
}

}  // namespace skyhop
