#include "course/heartSpin.h"

#include "platform/core/Transform.h"

namespace skyhop {

void heartSpin::onUpdate() { transform().rotate({0.0f, 0.0f, 0.8f}); }

}  // namespace skyhop
