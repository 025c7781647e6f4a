#include "course/ufoRotate.h"

#include "platform/core/Transform.h"

namespace skyhop {

void ufoRotate::onUpdate() { transform().rotate({0.0f, 0.0f, 0.5f}); }

}  // namespace skyhop
