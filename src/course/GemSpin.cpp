/*
 * Applies the same small rotation on each update, regardless of frame time.
 */
#include "course/GemSpin.h"

#include "platform/core/Transform.h"

namespace skyhop {

void GemSpin::onUpdate() {
    static const glm::quat turn = eulerToQuat({0.0f, 0.8f, 0.0f});
    transform().turnBy(turn);
}

}  // namespace skyhop
