/*
 * Wraps scenery around the camera: the update tests its position, the late update drifts it.
 */
#include "course/move.h"

#include "platform/core/Scene.h"
#include "state/Tags.h"

namespace skyhop {

void move::onStart() { Player = scene().findWithTag(tags::mainCamera); }

void move::onUpdate() {
    if (!Player) return;
    const glm::vec3 own = transform().position();
    const float cameraZ = Player->transform().position().z;
    // Only z changes; with the camera at z 10 the piece lands at 60.
    if (own.z <= cameraZ) transform().setPosition({own.x, own.y, cameraZ + aheadOfCamera});
}

void move::onLateUpdate() { transform().translate(transform().forward() * drift); }

}  // namespace skyhop
