#include "course/rotateY.h"

#include "platform/core/Transform.h"

namespace skyhop {

void rotateY::onUpdate() {
    if (spinY == 1) transform().rotate({0.0f, step, 0.0f});
    if (spinX == 1) transform().rotate({step, 0.0f, 0.0f});
    if (spinZ == 1) transform().rotate({0.0f, 0.0f, step});
}

}  // namespace skyhop
