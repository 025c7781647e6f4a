#include "course/missleRotate.h"

#include "platform/core/Transform.h"

namespace skyhop {

void missleRotate::onUpdate() { transform().rotate({0.5f, 0.0f, 0.0f}); }

}  // namespace skyhop
