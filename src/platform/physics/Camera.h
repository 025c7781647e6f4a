#pragma once

#include "platform/core/Component.h"
#include "platform/physics/Ray.h"

#include <glm/glm.hpp>

namespace skyhop {

class Scene;
struct Screen;

// A perspective camera looking down its object's forward (+z) axis. The camera on the object
// tagged "MainCamera" is the one the game is seen through and tapped through.
class Camera : public ComponentOf<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    glm::vec4 clearColor{0.45f, 0.7f, 0.95f, 1.0f};

    // The camera of the first active object tagged "MainCamera", or null.
    static Camera* main(const Scene& scene);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;

    // Screen pixels (origin bottom left) of a world point; z is its distance along the view axis.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    // The ray from the camera through a screen pixel.
    Ray screenPointToRay(glm::vec2 screenPoint) const;

private:
    const Screen& screen() const;
};

}  // namespace skyhop
