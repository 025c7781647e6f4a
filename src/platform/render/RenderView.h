#pragma once

#include <glm/glm.hpp>

namespace skyhop {

// Where the frame is seen from: the main camera's matrices and the target's size in pixels.
struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float verticalFov = 1.0f;  // radians
    glm::ivec2 pixels{1};

    // Depth along the view axis; larger is farther.
    float depthOf(glm::vec3 world) const { return glm::dot(world - eye, forward); }
    // Pixels covered by one world unit at that depth.
    float pixelsPerUnit(float depth) const;
};

}  // namespace skyhop
