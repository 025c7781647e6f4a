/*
 * Scales the turn by the frame's time, so its speed does not depend on the frame rate.
 */
#include "menus/Turntable.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace skyhop {

void Turntable::onUpdate() { transform().rotate({0.0f, degreesPerSecond * time().deltaTime(), 0.0f}); }

}  // namespace skyhop
