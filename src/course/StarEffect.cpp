/*
 * Starts a routine that destroys its own object once `lifetime` seconds have passed.
 */
#include "course/StarEffect.h"

#include "platform/engine/Engine.h"

namespace skyhop {

void StarEffect::onStart() { startRoutine("removeWhenDone", removeWhenDone()); }

Routine StarEffect::removeWhenDone() {
    co_await waitSeconds(lifetime);
    scene().destroy(gameObject());
}

}  // namespace skyhop
