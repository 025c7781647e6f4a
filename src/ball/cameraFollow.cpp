/*
 * Moves the camera each late update toward the ball's x and 2 units behind its z, leaving its own
 * y alone.
 */
#include "ball/cameraFollow.h"

#include "platform/engine/Engine.h"
#include "state/Tags.h"

namespace skyhop {

void cameraFollow::onStart() { Player = scene().findWithTag(tags::player); }

void cameraFollow::onLateUpdate() {
    if (!Player) return;
    const glm::vec3 ball = Player->transform().position();
    const glm::vec3 own = transform().position();
    transform().moveToward({ball.x, own.y, ball.z - behind}, maxStep);
}

}  // namespace skyhop
