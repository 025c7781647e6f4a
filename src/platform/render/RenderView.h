#pragma once

#include <glm/glm.hpp>

#include <array>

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
    // Beyond this distance everything has faded into the sky; 0 for no limit.
    float hazeLimit = 0.0f;

    // Sets the matrices and the planes of the view's frustum from them.
    void setMatrices(const glm::mat4& viewMatrix, const glm::mat4& projectionMatrix);
    // Whether any of a sphere can be seen: inside the frustum and nearer than the haze limit.
    bool sees(glm::vec3 centre, float radius) const;

    // Depth along the view axis; larger is farther.
    float depthOf(glm::vec3 world) const { return glm::dot(world - eye, forward); }
    // Pixels covered by one world unit at that depth.
    float pixelsPerUnit(float depth) const;

private:
    std::array<glm::vec4, 6> planes_{};  // inward normals, normalised
};

}  // namespace skyhop
