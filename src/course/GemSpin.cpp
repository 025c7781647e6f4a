#include "course/GemSpin.h"

#include "platform/core/Transform.h"

namespace skyhop {

void GemSpin::onUpdate() { transform().rotate({0.0f, 0.8f, 0.0f}); }

}  // namespace skyhop
