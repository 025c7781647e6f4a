/*
 * One turn, built on the first update, serves every instance each frame.
 */
#include "course/missleRotate.h"

#include "platform/core/Transform.h"

namespace skyhop {

void missleRotate::onUpdate() {
    static const glm::quat turn = eulerToQuat({0.5f, 0.0f, 0.0f});
    transform().turnBy(turn);
}

}  // namespace skyhop
