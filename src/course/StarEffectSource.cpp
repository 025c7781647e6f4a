/*
 * Copies the latest effect, or the original if that is gone; with neither left, nothing spawns.
 */
#include "course/StarEffectSource.h"

#include "platform/core/Scene.h"

namespace skyhop {

void StarEffectSource::spawn(Scene& scene, const Transform& at) {
    GameObject* source = latest_ ? latest_.get() : original_.get();
    if (!source) return;
    latest_ = ObjectRef(&scene.instantiate(*source, at.position(), at.rotation()));
}

}  // namespace skyhop
