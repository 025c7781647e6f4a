#include "ball/BallOutline.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <glm/geometric.hpp>

namespace skyhop {

void BallOutline::onStart() {
    camera_ = Camera::main(scene());
    if (ball) look_ = ball->getComponent<MeshRenderer>();
    ring_ = gameObject().getComponent<SpriteRenderer>();
}

void BallOutline::onLateUpdate() {
    if (!ball || !camera_) return;
    showWithTheBall();
    const glm::vec3 centre = ball->transform().position();
    const glm::vec3 away = centre - camera_->transform().position();
    if (glm::length(away) <= 0.0f) return;
    transform().setPosition(centre + glm::normalize(away) * behind);
}

// A ball hidden after a fall takes its rim with it, or the ring alone would hang over the course.
void BallOutline::showWithTheBall() {
    if (look_ && ring_) ring_->visible = look_->visible;
}

}  // namespace skyhop
