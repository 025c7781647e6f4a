/*
 * Draws a spin at start and applies it as a cached turn.
 */
#include "course/randomSpin.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace skyhop {

void randomSpin::onStart() {
    const float x = random().value();
    const float y = random().value();
    const float z = random().value();
    randomDirection = {x, y, z};
}

void randomSpin::onPhysicsStep() {
    // The cache starts as zero direction with the identity turn, so a zero direction needs no
    // conversion.
    if (randomDirection != turnDirection_) {
        turnDirection_ = randomDirection;
        turn_ = eulerToQuat(randomDirection);
    }
    transform().turnBy(turn_);
}

}  // namespace skyhop
