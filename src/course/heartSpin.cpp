/*
 * Applies one turn, built on the first update and shared by all instances.
 */
#include "course/heartSpin.h"

#include "platform/core/Transform.h"

namespace skyhop {

void heartSpin::onUpdate() {
    static const glm::quat turn = eulerToQuat({0.0f, 0.0f, 0.8f});
    transform().turnBy(turn);
}

}  // namespace skyhop
