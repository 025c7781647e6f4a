#include "ball/BallOutline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"

#include <glm/geometric.hpp>

namespace skyhop {

void BallOutline::onStart() { camera_ = Camera::main(scene()); }

void BallOutline::onLateUpdate() {
    if (!ball || !camera_) return;
    const glm::vec3 centre = ball->transform().position();
    const glm::vec3 away = centre - camera_->transform().position();
    if (glm::length(away) <= 0.0f) return;
    transform().setPosition(centre + glm::normalize(away) * behind);
}

}  // namespace skyhop
