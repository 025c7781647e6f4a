/*
 * Turns world points into screen pixels and pixels into world rays, both through the same
 * left-handed view and projection matrices. These are rebuilt from the transform and the public
 * fields on each call, so nothing goes stale. Both conversions need a screen of nonzero width and
 * height.
 */
#include "platform/physics/Camera.h"

#include "platform/core/Scene.h"
#include "platform/core/Services.h"

#include <glm/gtc/matrix_transform.hpp>

namespace skyhop {

// A tagged active object without a Camera is passed over and the search goes on.
Camera* Camera::main(const Scene& scene) {
    for (const auto& object : scene.objects())
        if (object->compareTag("MainCamera") && object->activeInHierarchy())
            if (auto* camera = object->getComponent<Camera>()) return camera;
    return nullptr;
}

const Screen& Camera::screen() const { return services().screen(); }

glm::mat4 Camera::viewMatrix() const {
    const glm::vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    const Screen& pixels = screen();
    const float aspect = static_cast<float>(pixels.width) / static_cast<float>(pixels.height);
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    // Here clip.w equals view.z, so a point behind the camera lands mirrored; its negative z tells
    // it apart.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixels.width),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixels.height), view.z};
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    const Screen& pixels = screen();
    const float aspect = static_cast<float>(pixels.width) / static_cast<float>(pixels.height);
    const glm::vec2 ndc{screenPoint.x / static_cast<float>(pixels.width) * 2.0f - 1.0f,
                        screenPoint.y / static_cast<float>(pixels.height) * 2.0f - 1.0f};
    const glm::mat4 inverse = glm::inverse(projectionMatrix(aspect) * viewMatrix());
    // Depth runs from -1 to 1 in this projection, so the ray starts on the near plane, not at the
    // eye.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace skyhop
