/*
 * Applies one turn, made on the first update and shared between instances.
 */
#include "course/ufoRotate.h"

#include "platform/core/Transform.h"

namespace skyhop {

void ufoRotate::onUpdate() {
    static const glm::quat turn = eulerToQuat({0.0f, 0.0f, 0.5f});
    transform().turnBy(turn);
}

}  // namespace skyhop
