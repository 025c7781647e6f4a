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

void randomSpin::onPhysicsStep() { transform().rotate(randomDirection); }

}  // namespace skyhop
