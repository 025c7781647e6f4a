#include "ball/BallOutline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"

#include <glm/geometric.hpp>

namespace skyhop {

void BallOutline::onLateUpdate() {
    const Camera* camera = Camera::main(scene());
    if (!ball || !camera) return;
    const glm::vec3 centre = ball->transform().position();
    const glm::vec3 away = centre - camera->transform().position();
    if (glm::length(away) <= 0.0f) return;
    transform().setPosition(centre + glm::normalize(away) * behind);
}

}  // namespace skyhop
